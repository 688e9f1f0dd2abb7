#pragma once

#include <juce_audio_basics/juce_audio_basics.h>
#include <cmath>

/** A second-order filter with the exact arithmetic of juce::IIRFilter::processSingleSampleRaw.

    juce::IIRFilter snaps tiny outputs to zero with a test that branches on the sign of every
    sample, which mispredicts about half the time on real audio. This form computes the same
    products and sums in the same order and selects the snapped value without a branch, so its
    output is identical bit for bit at a fraction of the cost. It takes no lock: coefficients are
    only changed on the thread that runs the filter.
*/
class LowPassBiquad
{
public:
    void setCoefficients (const juce::IIRCoefficients& newCoefficients) noexcept
    {
        for (int i = 0; i < numCoefficients; ++i)
            c[i] = newCoefficients.coefficients[i];
    }

    void reset() noexcept { v1 = v2 = 0.0f; }

    inline float processSingleSampleRaw (float in) noexcept
    {
        auto out = c[0] * in + v1;
        out = snapToZero (out);

        v1 = c[1] * in - c[3] * out + v2;
        v2 = c[2] * in - c[4] * out;
        return out;
    }

private:
    static constexpr int numCoefficients = 5;

    static inline float snapToZero (float x) noexcept
    {
       #if JUCE_INTEL
        // Same rule as JUCE's snap on Intel: anything not beyond +-1e-8 (NaN included) becomes +0.
        return std::abs (x) > 1.0e-8f ? x : 0.0f;
       #else
        return x;   // JUCE does not snap on other processors either
       #endif
    }

    float c[numCoefficients] {};
    float v1 = 0.0f, v2 = 0.0f;
};

/** The Butterworth low-pass of juce::IIRCoefficients::makeLowPass, with the cut-off kept
    below half the sample rate: at or above it the design has no valid poles, so low sample
    rates get the highest cut-off that still gives a stable, unity-gain low-pass. Below that
    limit the coefficients are JUCE's own. */
inline juce::IIRCoefficients makeLowPassBelowNyquist (double sampleRate, double cutoffHz)
{
    constexpr double highestCutoffRatio = 0.4999;
    return juce::IIRCoefficients::makeLowPass (sampleRate, juce::jmin (cutoffHz, sampleRate * highestCutoffRatio));
}
