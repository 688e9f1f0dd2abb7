#include "engine/ReverbState.h"

#include <algorithm>

int ReverbState::delayInSamples (double sampleRate, float seconds) noexcept
{
    return juce::jlimit (1, longestDelay, static_cast<int> (sampleRate * static_cast<double> (seconds)));
}

int ReverbState::lineLengthAt (double sampleRate) noexcept
{
    // Long enough for the mirrored samples too, at the lowest rates.
    const auto longest = delayInSamples (sampleRate, ReverbLines::longestDelaySeconds);
    return (int) juce::nextPowerOfTwo (juce::jmax (longest + 1, 2 * ReverbLines::mirroredSamples));
}

void ReverbState::prepare (double newSampleRate)
{
    prepared = false;
    sampleRate = newSampleRate;

    const auto newLength = lineLengthAt (sampleRate);
    if (newLength != lineLength || memory == nullptr)
    {
        memory.reset();
        lineLength = lineStride = 0;
        const auto newStride = newLength + ReverbLines::mirroredSamples;
        memory.reset (new float[(size_t) numLines * (size_t) newStride]);
        lineLength = newLength;
        lineStride = newStride;
    }

    std::fill_n (memory.get(), (size_t) numLines * (size_t) lineStride, 0.0f);
    writePosition = 0;

    dampingFilters.setCoefficients (makeLowPassBelowNyquist (sampleRate, dampingCutoffHz));
    dampingFilters.reset();

    prepared = true;
}
