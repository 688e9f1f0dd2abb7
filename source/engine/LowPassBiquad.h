#pragma once

#include "engine/BiquadArithmetic.h"
#include "engine/EngineBlock.h"
#include <algorithm>
#include <cmath>

/** A low-pass biquad's five coefficients, normalised by a0 and laid out as JUCE's
    IIRCoefficients lays them out: b0, b1, b2, a1, a2. */
struct LowPassCoefficients
{
    float coefficients[5] {};
};

/** Filters sharing one set of second-order coefficients, each with its own state, computed with
    the exact arithmetic of juce::IIRFilter::processSingleSampleRaw.

    juce::IIRFilter snaps tiny outputs to zero with a test that branches on the sign of every
    sample, which mispredicts about half the time on real audio. This form computes the same
    products and sums in the same order and selects the snapped value without a branch, so its
    output is identical bit for bit at a fraction of the cost; laid out lane by lane, a bank of
    filters runs as vector code. It takes no lock: coefficients are only changed on the thread
    that runs the filters.
*/
template <int numFilters>
class LowPassBiquadBank
{
public:
    /** From LowPassCoefficients, or anything laid out as they are (JUCE's IIRCoefficients). */
    template <typename Coefficients>
    void setCoefficients (const Coefficients& newCoefficients) noexcept
    {
        for (int i = 0; i < numCoefficients; ++i)
            c[i] = newCoefficients.coefficients[i];
    }

    void reset() noexcept
    {
        for (int k = 0; k < numFilters; ++k)
            v1[k] = v2[k] = 0.0f;
    }

    /** Runs one sample through every filter: in[k] through filter k into out[k]. */
    inline void processSingleSamplesRaw (const float* in, float* out) noexcept
    {
        for (int k = 0; k < numFilters; ++k)
            out[k] = biquadStep (c, v1[k], v2[k], in[k]);
    }

    /** The coefficients and states as plain arrays, for the engine's kernels. */
    BiquadData data() noexcept { return { c, v1, v2 }; }

private:
    static constexpr int numCoefficients = 5;

    float c[numCoefficients] {};
    alignas (16) float v1[(size_t) numFilters] {};
    alignas (16) float v2[(size_t) numFilters] {};
};

/** One filter of that arithmetic, used like juce::IIRFilter. */
class LowPassBiquad : public LowPassBiquadBank<1>
{
public:
    inline float processSingleSampleRaw (float in) noexcept
    {
        float out;
        processSingleSamplesRaw (&in, &out);
        return out;
    }
};

/** The Butterworth low-pass of juce::IIRCoefficients::makeLowPass, computed here with the same
    operations in the same order (so the coefficients are JUCE's to the bit, and the engine needs
    nothing of the framework), with the cut-off kept below half the sample rate: at or above it
    the design has no valid poles, so low sample rates get the highest cut-off that still gives a
    stable, unity-gain low-pass. */
inline LowPassCoefficients makeLowPassBelowNyquist (double sampleRate, double cutoffHz)
{
    constexpr double highestCutoffRatio = 0.49;
    constexpr double pi = 3.141592653589793238L;
    constexpr double sqrt2 = 1.4142135623730950488L;

    const auto frequency = std::min (cutoffHz, sampleRate * highestCutoffRatio);
    const auto q = 1.0 / sqrt2;
    const auto n = 1.0 / std::tan (pi * frequency / sampleRate);
    const auto nSquared = n * n;
    const auto c1 = 1.0 / (1.0 + 1.0 / q * n + nSquared);

    // JUCE's IIRCoefficients (c1, c1 * 2, c1, 1, c1 * 2 * (1 - n^2), c1 * (1 - n / q + n^2)),
    // each divided by a0 = 1 in double and rounded to float.
    const auto a = 1.0 / 1.0;
    LowPassCoefficients made;
    made.coefficients[0] = (float) (c1 * a);
    made.coefficients[1] = (float) (c1 * 2.0 * a);
    made.coefficients[2] = (float) (c1 * a);
    made.coefficients[3] = (float) (c1 * 2.0 * (1.0 - nSquared) * a);
    made.coefficients[4] = (float) (c1 * (1.0 - 1.0 / q * n + nSquared) * a);
    return made;
}
