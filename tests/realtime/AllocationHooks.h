#pragma once

#include <cstddef>

/** Counts heap allocations made on the calling thread, by replacing the C allocator of the test
    binary (operator new allocates through it too), and can make large allocations fail. */
namespace AllocationHooks
{
    /** Allocations on this thread while a ScopedCount lives are counted. */
    class ScopedCount
    {
    public:
        ScopedCount();
        ~ScopedCount();
        long allocations() const;
    };

    /** While it lives, every allocation of more than the given size fails, as when memory runs out. */
    class ScopedFailureAbove
    {
    public:
        explicit ScopedFailureAbove (std::size_t bytes);
        ~ScopedFailureAbove();
    };
}
