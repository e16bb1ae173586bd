#pragma once

// One period of a sine in 64000 single-precision entries, built once by the
// channel and lent read-only to every voice, which look it up instead of
// calling a sine function.
class SineTable
{
public:
    static constexpr int size = 64000;

    SineTable();
    ~SineTable();

    SineTable (const SineTable&) = delete;
    SineTable& operator= (const SineTable&) = delete;

    // phase in radians, at least 0; any such phase gives an index in 0..size-1.
    float lookup (float phase) const;

    const float* data() const { return table; }

private:
    float* table;
};
