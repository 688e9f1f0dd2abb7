#pragma once

#include "engine/EngineBlock.h"
#include "engine/LowPassBiquad.h"
#include <memory>

/** The reverb's memory: eight delay lines sharing one write position, each with a damping low-pass.

    Each line holds a power of two of samples, just enough for the longest delay the prepared
    sample rate can use, so positions wrap with a mask. After its end each line keeps a copy of
    its first samples, so that the vector kernels can read a run of samples from any position
    without wrapping.
*/
struct ReverbState
{
    static constexpr int numLines = ReverbLines::count;
    static constexpr int longestDelay = 191999;   // samples: no delay is longer, at any sample rate
    static constexpr double dampingCutoffHz = 12000.0;

    /** int (sampleRate x seconds), the product in double precision, truncated, within 1...longestDelay. */
    static int delayInSamples (double sampleRate, float seconds) noexcept;

    /** The samples each line holds at a rate: the power of two above the longest delay the rate can use. */
    static int lineLengthAt (double sampleRate) noexcept;

    /** Sizes the lines for the rate (keeping the allocation when the size stays), silences them,
        restarts the write position and sets the damping filters for the rate. Throws
        std::bad_alloc when the memory cannot be had; the state is then left unprepared. */
    void prepare (double newSampleRate);

    bool isPrepared() const noexcept { return prepared; }

    float* line (int k) noexcept { return memory.get() + k * lineStride; }

    /** The bytes of delay memory the lines hold. */
    size_t memoryBytes() const noexcept { return sizeof (float) * (size_t) numLines * (size_t) lineStride; }

    double sampleRate = 44100.0;
    int lineLength = 0;      // samples, a power of two
    int lineStride = 0;      // from one line's start to the next's: the line and its mirrored samples
    int writePosition = 0;
    LowPassBiquadBank<numLines> dampingFilters;   // one per line, all at the same cut-off

private:
    std::unique_ptr<float[]> memory;
    bool prepared = false;
};
