#pragma once

// Counts the bytes the program holds on the heap, for a test to measure the most that a piece
// of work held at once. Every malloc, calloc, realloc and free of the program passes through it
// (Qt's containers allocate with malloc, operator new does too); under AddressSanitizer, whose
// allocator the program must keep, the sanitizer's allocation hooks count instead. Link it into
// a test program of its own: it replaces the allocator of the whole process.

#include <cstddef>

namespace counting_allocator {

// The most bytes held at once from its making on, beyond those held when it was made.
class PeakSince {
public:
    PeakSince();
    std::size_t bytes() const;

private:
    long long start_;
};

} // namespace counting_allocator
