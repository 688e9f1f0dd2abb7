#pragma once

#include <cmath>

#if defined (__SSE2__) || defined (_M_X64)
 #include <emmintrin.h>
#endif

/** The largest magnitude among the samples, from 0. A sample only counts when it compares
    greater than the running peak, so a NaN never raises it.

    It runs on every block, bypassed ones included, so it must cost next to nothing beside the
    host's own copy of the block. A single running peak makes every sample wait for the last
    comparison; on x86-64 four lanes of eight running peaks each take their share instead.
    MAXPS (a > b ? a : b) is exactly the rule above, and the largest of the partial peaks is the
    same value, whichever way the samples are shared out.
*/
inline float peakMagnitude (const float* samples, int numSamples) noexcept
{
    auto peak = 0.0f;
    int i = 0;

   #if defined (__SSE2__) || defined (_M_X64)
    constexpr int lanes = 4, partials = 8;
    const auto signBit = _mm_set1_ps (-0.0f);
    __m128 partialPeaks[partials];
    for (auto& p : partialPeaks)
        p = _mm_setzero_ps();

    for (; i + lanes * partials <= numSamples; i += lanes * partials)
        for (int n = 0; n < partials; ++n)
            partialPeaks[n] = _mm_max_ps (_mm_andnot_ps (signBit, _mm_loadu_ps (samples + i + lanes * n)), partialPeaks[n]);

    for (int n = 1; n < partials; ++n)
        partialPeaks[0] = _mm_max_ps (partialPeaks[n], partialPeaks[0]);

    alignas (16) float lanePeaks[lanes];
    _mm_store_ps (lanePeaks, partialPeaks[0]);
    for (auto lanePeak : lanePeaks)
        peak = lanePeak > peak ? lanePeak : peak;
   #endif

    for (; i < numSamples; ++i)
    {
        const auto magnitude = std::abs (samples[i]);
        peak = magnitude > peak ? magnitude : peak;
    }
    return peak;
}
