/*
 * Sizes the reverb's lines from delay times and packs them into one allocation, which prepare
 * reuses while the lengths match but clears every time, so no earlier sound carries over.
 */
#include "engine/ReverbState.h"

#include <algorithm>
#include <cstdint>

int ReverbState::delayInSamples (double sampleRate, float seconds) noexcept
{
    return std::clamp (static_cast<int> (sampleRate * static_cast<double> (seconds)), 1, longestDelay);
}

int ReverbState::lineLengthAt (double sampleRate, int k) noexcept
{
    const auto ownDelay = delayInSamples (sampleRate, ReverbLines::delaySeconds[k]);
    const auto longestRead = k == 0 ? std::max (ownDelay, delayInSamples (sampleRate, ReverbLines::longestDelaySeconds)) : ownDelay;
    // Integer division rounds up to a multiple of 16: for 1000, 1015 / 16 gives 63, so 1008.
    return (longestRead + cacheLineSamples - 1) / cacheLineSamples * cacheLineSamples;
}

void ReverbState::prepare (double newSampleRate)
{
    // Cleared first, so an allocation that throws leaves isPrepared false.
    prepared = false;
    sampleRate = newSampleRate;

    int newLengths[numLines];
    for (int k = 0; k < numLines; ++k)
        newLengths[k] = lineLengthAt (sampleRate, k);

    if (memory == nullptr || ! std::equal (newLengths, newLengths + numLines, lineLengths))
    {
        // Freed before allocating, so old and new memory never exist together; the zeroed fields
        // stay consistent if new throws.
        memory.reset();
        firstLine = nullptr;
        memorySamples = 0;
        std::fill_n (lineLengths, numLines, 0);

        size_t total = 0;
        size_t offsets[numLines];
        for (int k = 0; k < numLines; ++k)
        {
            offsets[k] = total;
            total += (size_t) newLengths[k] + ReverbLines::mirroredSamples;
        }

        // The lines start on cache-line boundaries, with room to move the first to one.
        memory.reset (new float[total + cacheLineSamples]);
        const auto address = reinterpret_cast<std::uintptr_t> (memory.get());
        const auto alignment = (size_t) cacheLineSamples * sizeof (float);
        // Moves up to the next 64-byte boundary: an address 16 bytes past one skips 48 bytes, or
        // 12 floats, within the 16 spare.
        firstLine = memory.get() + ((alignment - address % alignment) % alignment) / sizeof (float);
        memorySamples = total;
        std::copy_n (offsets, numLines, lineOffsets);
        std::copy_n (newLengths, numLines, lineLengths);
    }

    // Silences the mirrored copies too, since memorySamples counts them.
    std::fill_n (firstLine, memorySamples, 0.0f);
    std::fill_n (positions, numLines, 0);

    dampingFilters.setCoefficients (makeLowPassBelowNyquist (sampleRate, dampingCutoffHz));
    dampingFilters.reset();

    prepared = true;
}
