/*
 * Counts the heap allocations each thread makes, by replacing the global operator new and delete
 * and defining the C malloc family so each call forwards to glibc's internal allocator. Each
 * allocating path reaches noteAllocation, which adds one to a thread-local counter only while that
 * thread is armed; arm() zeroes the counter and sets the flag, and disarm() clears the flag.
 * Operator new is counted through the std::malloc it calls, so each new counts once, while free
 * and delete never count.
 */
#include "AllocationCounter.h"

#include <cstdlib>
#include <new>

// glibc's own entry points, so that malloc can be interposed here and still
// reach the real allocator (JUCE's HeapBlock allocates with malloc/realloc).
extern "C" void* __libc_malloc (std::size_t);
extern "C" void* __libc_calloc (std::size_t, std::size_t);
extern "C" void* __libc_realloc (void*, std::size_t);
extern "C" void* __libc_memalign (std::size_t, std::size_t);
extern "C" void __libc_free (void*);

namespace
{
// Both the flag and the counter are thread-local, so allocations made by other threads are never
// counted, and arming one thread leaves the others untouched.
thread_local bool armed = false;
thread_local std::size_t allocations = 0;

inline void noteAllocation()
{
    if (armed)
        ++allocations;
}

void* countedAllocate (std::size_t size)
{
    // Operator new must return a distinct block even for size zero, so a zero-size request asks
    // malloc for one byte.
    if (size == 0)
        size = 1;
    if (void* p = std::malloc (size))
        return p;
    throw std::bad_alloc();
}

void* countedAllocateAligned (std::size_t size, std::align_val_t alignment)
{
    const auto a = static_cast<std::size_t> (alignment);
    // std::aligned_alloc wants a size that is a multiple of the alignment, so the size is rounded
    // up: 20 bytes at alignment 16 gives (20 + 15) / 16 * 16 = 32, and size 0 becomes 16.
    const std::size_t rounded = ((size == 0 ? 1 : size) + a - 1) / a * a;
    if (void* p = std::aligned_alloc (a, rounded))
        return p;
    throw std::bad_alloc();
}
} // namespace

extern "C"
{
void* malloc (std::size_t size) { noteAllocation(); return __libc_malloc (size); }
void* calloc (std::size_t n, std::size_t size) { noteAllocation(); return __libc_calloc (n, size); }
// Every realloc counts as one allocation, whether it grows the block or shrinks it.
void* realloc (void* p, std::size_t size) { noteAllocation(); return __libc_realloc (p, size); }
void* aligned_alloc (std::size_t alignment, std::size_t size) { noteAllocation(); return __libc_memalign (alignment, size); }
void* memalign (std::size_t alignment, std::size_t size) { noteAllocation(); return __libc_memalign (alignment, size); }
int posix_memalign (void** out, std::size_t alignment, std::size_t size)
{
    noteAllocation();
    void* p = __libc_memalign (alignment, size);
    if (p == nullptr)
        return 12; // ENOMEM
    *out = p;
    return 0;
}
void free (void* p) { __libc_free (p); }
}

namespace allocation_counter
{
std::size_t count() { return allocations; }
// The counter is zeroed before the flag is set, so count() starts from nothing at each arm().
void arm() { allocations = 0; armed = true; }
void disarm() { armed = false; }
} // namespace allocation_counter

void* operator new (std::size_t size) { return countedAllocate (size); }
void* operator new[] (std::size_t size) { return countedAllocate (size); }
void* operator new (std::size_t size, const std::nothrow_t&) noexcept
{
    try { return countedAllocate (size); } catch (...) { return nullptr; }
}
void* operator new[] (std::size_t size, const std::nothrow_t&) noexcept
{
    try { return countedAllocate (size); } catch (...) { return nullptr; }
}
void* operator new (std::size_t size, std::align_val_t a) { return countedAllocateAligned (size, a); }
void* operator new[] (std::size_t size, std::align_val_t a) { return countedAllocateAligned (size, a); }

void operator delete (void* p) noexcept { std::free (p); }
void operator delete[] (void* p) noexcept { std::free (p); }
void operator delete (void* p, std::size_t) noexcept { std::free (p); }
void operator delete[] (void* p, std::size_t) noexcept { std::free (p); }
void operator delete (void* p, std::align_val_t) noexcept { std::free (p); }
void operator delete[] (void* p, std::align_val_t) noexcept { std::free (p); }
void operator delete (void* p, std::size_t, std::align_val_t) noexcept { std::free (p); }
void operator delete[] (void* p, std::size_t, std::align_val_t) noexcept { std::free (p); }
