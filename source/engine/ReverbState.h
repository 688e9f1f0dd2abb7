#pragma once

#include "engine/EngineBlock.h"
#include "engine/LowPassBiquad.h"
#include <memory>

/** The reverb's memory: eight delay lines, each with its write position and a damping low-pass.

    Each line holds as many samples as the longest delay read from it at the prepared rate (its
    own delay; for the first line, the early tap's ceiling), rounded up to whole cache lines. In
    every line but the first, a sample is then read for the last time at most a cache line before
    its place is written again, so the write finds that memory still in the cache, however many
    instances run in turn. After its end each line keeps a copy
    of its first samples, so that the vector kernels can read a run of samples from any position
    without wrapping.
*/
struct ReverbState
{
    static constexpr int numLines = ReverbLines::count;
    static constexpr int longestDelay = 191999;   // samples: no delay is longer, at any sample rate
    static constexpr double dampingCutoffHz = 12000.0;
    static constexpr int cacheLineSamples = 16;   // 64 bytes

    /** int (sampleRate x seconds), the product in double precision, truncated, within 1...longestDelay. */
    static int delayInSamples (double sampleRate, float seconds) noexcept;

    /** The samples line k holds at a rate: the longest delay read from it, in whole cache lines. */
    static int lineLengthAt (double sampleRate, int k) noexcept;

    /** Sizes the lines for the rate (keeping the allocation when the size stays), silences them,
        restarts the write positions and sets the damping filters for the rate. Throws
        std::bad_alloc when the memory cannot be had; the state is then left unprepared. */
    void prepare (double newSampleRate);

    bool isPrepared() const noexcept { return prepared; }

    float* line (int k) noexcept { return firstLine + lineOffsets[k]; }

    /** The bytes of delay memory the lines hold, with their mirrored samples. */
    size_t memoryBytes() const noexcept { return sizeof (float) * memorySamples; }

    double sampleRate = 44100.0;
    int lineLengths[numLines] {};
    int positions[numLines] {};   // where each line's next sample goes
    LowPassBiquadBank<numLines> dampingFilters;   // one per line, all at the same cut-off

private:
    std::unique_ptr<float[]> memory;
    float* firstLine = nullptr;
    size_t memorySamples = 0;
    size_t lineOffsets[numLines] {};
    bool prepared = false;
};
