#pragma once

#include "engine/BiquadArithmetic.h"
#include "engine/EngineBlock.h"
#include <juce_audio_basics/juce_audio_basics.h>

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
    void setCoefficients (const juce::IIRCoefficients& newCoefficients) noexcept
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

/** The Butterworth low-pass of juce::IIRCoefficients::makeLowPass, with the cut-off kept
    below half the sample rate: at or above it the design has no valid poles, so low sample
    rates get the highest cut-off that still gives a stable, unity-gain low-pass. Below that
    limit the coefficients are JUCE's own. */
inline juce::IIRCoefficients makeLowPassBelowNyquist (double sampleRate, double cutoffHz)
{
    constexpr double highestCutoffRatio = 0.49;
    return juce::IIRCoefficients::makeLowPass (sampleRate, juce::jmin (cutoffHz, sampleRate * highestCutoffRatio));
}
