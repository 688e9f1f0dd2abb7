#pragma once

#include <cmath>

/** The largest magnitude among the samples, from 0. A sample only counts when it compares
    greater than the running peak, so a NaN never raises it. */
inline float peakMagnitude (const float* samples, int numSamples) noexcept
{
    auto peak = 0.0f;
    for (int i = 0; i < numSamples; ++i)
    {
        const auto magnitude = std::abs (samples[i]);
        peak = magnitude > peak ? magnitude : peak;
    }
    return peak;
}
