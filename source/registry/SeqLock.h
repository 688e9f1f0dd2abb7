#pragma once

#include "registry/SharedTableLayout.h"
#include <cstring>
#include <optional>

/** One writer publishes a payload that any number of readers in other processes copy, with no
    lock between them: the writer makes the sequence odd, writes, makes it even; a reader keeps
    a copy only when the sequence was the same even number before and after it (Boehm's
    sequence lock, every word a relaxed atomic, ordered by fences).

    A writer owns a cell by its generation, claimed by compare-and-swap, so a writer that
    stalls (stopped, or killed in the middle of a write) holds up nobody: readers skip the cell
    while it is odd, and once its heartbeat has stopped another writer may claim it. A late
    writer then finds the generation changed and stops, instead of writing over the new owner.
*/
namespace SeqLock
{
    using SharedTableLayout::Published;
    using SharedTableLayout::wordsFor;

    constexpr std::uint64_t sequenceMask = 0xffffffffull;
    inline std::uint32_t generationOf (std::uint64_t control) noexcept { return (std::uint32_t) (control >> 32); }
    inline std::uint32_t sequenceOf (std::uint64_t control) noexcept  { return (std::uint32_t) (control & sequenceMask); }
    inline std::uint64_t controlOf (std::uint32_t generation, std::uint32_t sequence) noexcept
    {
        return (std::uint64_t) generation << 32 | sequence;
    }

    /** The sequence after this one; 0 (free) is skipped when it wraps. */
    inline std::uint32_t nextSequence (std::uint32_t sequence) noexcept
    {
        return sequence == 0xffffffffu ? 2u : sequence + 1;
    }

    template <typename Payload>
    void storeWords (Published<Payload>& cell, const Payload& payload) noexcept
    {
        std::uint64_t words[wordsFor<Payload>] {};
        std::memcpy (words, &payload, sizeof (Payload));
        for (std::size_t i = 0; i < wordsFor<Payload>; ++i)
            cell.words[i].store (words[i], std::memory_order_relaxed);
    }

    /** A heartbeat more than this far ahead of the reader's clock was not written by a live
        writer on this machine's clock, so it does not keep a cell alive. */
    constexpr std::uint64_t clockToleranceMs = 1000;

    inline bool isBeating (std::uint64_t heartbeatMs, std::uint64_t nowMs, std::uint64_t aliveForMs) noexcept
    {
        return heartbeatMs <= nowMs + clockToleranceMs && nowMs < heartbeatMs + aliveForMs;
    }

    /** Claims a cell that is free, or whose writer has not beaten for deadAfterMs, and publishes
        the first payload in it. Returns the generation that is now this writer's. */
    template <typename Payload>
    std::optional<std::uint32_t> claim (Published<Payload>& cell, const Payload& first, std::uint64_t nowMs, std::uint64_t deadAfterMs) noexcept
    {
        auto control = cell.control.load (std::memory_order_acquire);
        if (sequenceOf (control) != 0 && isBeating (cell.heartbeatMs.load (std::memory_order_relaxed), nowMs, deadAfterMs))
            return std::nullopt;

        auto generation = generationOf (control) + 1;
        if (generation == 0)
            generation = 1;

        if (! cell.control.compare_exchange_strong (control, controlOf (generation, 1), std::memory_order_acq_rel))
            return std::nullopt;

        cell.heartbeatMs.store (nowMs, std::memory_order_relaxed);
        std::atomic_thread_fence (std::memory_order_release);
        storeWords (cell, first);

        // Another claimer may have taken the cell meanwhile (it saw it odd with the old heartbeat):
        // then it is that one's, and this claim failed.
        auto writing = controlOf (generation, 1);
        if (! cell.control.compare_exchange_strong (writing, controlOf (generation, 2), std::memory_order_release, std::memory_order_relaxed))
            return std::nullopt;
        return generation;
    }

    /** Publishes a new payload in the writer's own cell, beating first; false when the cell is
        no longer its. The beat comes first so that a writer back from a long stall is alive
        again before it writes: nobody claims the cell in the middle of that write. */
    template <typename Payload>
    bool publish (Published<Payload>& cell, std::uint32_t generation, const Payload& payload, std::uint64_t nowMs) noexcept
    {
        auto control = cell.control.load (std::memory_order_relaxed);
        const auto sequence = sequenceOf (control);
        if (generationOf (control) != generation || sequence == 0 || (sequence & 1) != 0)
            return false;

        cell.heartbeatMs.store (nowMs, std::memory_order_relaxed);
        const auto writing = controlOf (generation, nextSequence (sequence));
        if (! cell.control.compare_exchange_strong (control, writing, std::memory_order_acq_rel, std::memory_order_relaxed))
            return false;

        std::atomic_thread_fence (std::memory_order_release);
        storeWords (cell, payload);

        auto expected = writing;
        return cell.control.compare_exchange_strong (expected, controlOf (generation, nextSequence (sequenceOf (writing))),
                                                     std::memory_order_release, std::memory_order_relaxed);
    }

    /** Tells readers the writer is alive; false when the cell is no longer its. */
    template <typename Payload>
    bool beat (Published<Payload>& cell, std::uint32_t generation, std::uint64_t nowMs) noexcept
    {
        if (generationOf (cell.control.load (std::memory_order_relaxed)) != generation)
            return false;
        cell.heartbeatMs.store (nowMs, std::memory_order_relaxed);
        return true;
    }

    /** Frees the writer's own cell. A few tries: a cell whose sequence keeps changing under
        this writer's generation is another process's doing, and is left to go stale. */
    template <typename Payload>
    void release (Published<Payload>& cell, std::uint32_t generation) noexcept
    {
        constexpr int tries = 16;
        auto control = cell.control.load (std::memory_order_relaxed);
        for (int attempt = 0; attempt < tries && generationOf (control) == generation && sequenceOf (control) != 0; ++attempt)
        {
            if (cell.control.compare_exchange_weak (control, controlOf (generation, 0), std::memory_order_release, std::memory_order_relaxed))
                return;
        }
    }

    template <typename Payload>
    struct Copy
    {
        Payload payload;
        std::uint64_t control;
        std::uint64_t heartbeatMs;
    };

    /** A consistent copy of the cell's payload, or nothing when the cell is free or was being
        written at every try. Never waits. */
    template <typename Payload>
    std::optional<Copy<Payload>> read (const Published<Payload>& cell) noexcept
    {
        constexpr int tries = 4;
        for (int attempt = 0; attempt < tries; ++attempt)
        {
            const auto before = cell.control.load (std::memory_order_acquire);
            const auto sequence = sequenceOf (before);
            if (sequence == 0)
                return std::nullopt;
            if ((sequence & 1) != 0)
                continue;

            std::uint64_t words[wordsFor<Payload>];
            for (std::size_t i = 0; i < wordsFor<Payload>; ++i)
                words[i] = cell.words[i].load (std::memory_order_relaxed);
            const auto heartbeat = cell.heartbeatMs.load (std::memory_order_relaxed);

            std::atomic_thread_fence (std::memory_order_acquire);
            if (cell.control.load (std::memory_order_relaxed) != before)
                continue;

            Copy<Payload> copy;
            std::memcpy (&copy.payload, words, sizeof (Payload));
            copy.control = before;
            copy.heartbeatMs = heartbeat;
            return copy;
        }
        return std::nullopt;
    }
}
