/*
 * Puts counting versions of the C allocation functions in the test binary; each one asks admit()
 * first and passes accepted requests to glibc's own __libc_ functions. The count is kept per
 * thread, so work on other threads doesn't disturb a measurement, while the failure threshold is
 * one atomic that applies to all threads. The scope classes only set and clear this state.
 */
#include "AllocationHooks.h"

#include <atomic>
#include <cerrno>
#include <malloc.h>

extern "C"
{
    void* __libc_malloc (std::size_t);
    void* __libc_calloc (std::size_t, std::size_t);
    void* __libc_realloc (void*, std::size_t);
    void* __libc_memalign (std::size_t, std::size_t);
}

namespace
{
    thread_local bool counting = false;
    thread_local long allocationCount = 0;
    std::atomic<std::size_t> failureThreshold { 0 };   // 0: never fail

    // A request is counted even when it is then refused. With a threshold of 65536, a request for
    // 65536 bytes passes and one for 65537 gets a null pointer.
    bool admit (std::size_t bytes) noexcept
    {
        if (counting)
            ++allocationCount;

        const auto threshold = failureThreshold.load (std::memory_order_relaxed);
        return threshold == 0 || bytes <= threshold;
    }
}

extern "C"
{
    void* malloc (std::size_t bytes)
    {
        return admit (bytes) ? __libc_malloc (bytes) : nullptr;
    }

    void* calloc (std::size_t count, std::size_t size)
    {
        return admit (count * size) ? __libc_calloc (count, size) : nullptr;
    }

    void* realloc (void* pointer, std::size_t bytes)
    {
        return admit (bytes) ? __libc_realloc (pointer, bytes) : nullptr;
    }

    void* memalign (std::size_t alignment, std::size_t bytes)
    {
        return admit (bytes) ? __libc_memalign (alignment, bytes) : nullptr;
    }

    void* aligned_alloc (std::size_t alignment, std::size_t bytes)
    {
        return memalign (alignment, bytes);
    }

    int posix_memalign (void** result, std::size_t alignment, std::size_t bytes)
    {
        // memalign does the counting, so one request counts once. Failure is returned as an error
        // code and leaves *result untouched.
        auto* pointer = memalign (alignment, bytes);
        if (pointer == nullptr)
            return ENOMEM;
        *result = pointer;
        return 0;
    }
}

namespace AllocationHooks
{
    ScopedCount::ScopedCount()   { allocationCount = 0; counting = true; }
    ScopedCount::~ScopedCount()  { counting = false; }
    long ScopedCount::allocations() const { return allocationCount; }

    ScopedFailureAbove::ScopedFailureAbove (std::size_t bytes) { failureThreshold = bytes; }
    ScopedFailureAbove::~ScopedFailureAbove()                   { failureThreshold = 0; }
}
