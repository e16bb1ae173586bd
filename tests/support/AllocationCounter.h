#pragma once

#include <cstddef>

// Counts heap allocations made by the current thread while a scope is armed.
// Link AllocationCounter.cpp into the test executable: it replaces the global
// operator new and delete and interposes glibc's malloc family. Not usable
// under the address sanitizer, which owns the allocator.
namespace allocation_counter
{
// Allocations on this thread since the last arm().
std::size_t count();
void arm();
void disarm();

class Scope
{
public:
    Scope() { arm(); }
    ~Scope() { disarm(); }
    std::size_t allocations() const { return count(); }
};
} // namespace allocation_counter
