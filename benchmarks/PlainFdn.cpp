// Compiled at -O2 without the compiler's vectoriser (see benchmarks/CMakeLists.txt): the
// baseline is scalar code as it is written.

#include "PlainFdn.h"
#include "engine/EngineBlock.h"
#include <cmath>

namespace
{
    /** A Butterworth low-pass by the bilinear transform. */
    void designLowPass (double sampleRate, double cutoffHz, float& b0, float& b1, float& b2, float& a1, float& a2)
    {
        // Taking the tangent places the corner exactly at the cutoff, which must stay below half
        // the sample rate. At 48 kHz and 12 kHz k is 1, so norm and b0 are about 0.293, a1 is 0
        // and a2 about 0.172, and a constant input passes at gain 1.
        const auto k = std::tan (3.14159265358979 * cutoffHz / sampleRate);
        const auto q = 1.0 / std::sqrt (2.0);
        const auto norm = 1.0 / (1.0 + k / q + k * k);
        b0 = (float) (k * k * norm);
        b1 = 2.0f * b0;
        b2 = b0;
        a1 = (float) (2.0 * (k * k - 1.0) * norm);
        a2 = (float) ((1.0 - k / q + k * k) * norm);
    }

    constexpr float feedback = 0.78f, dryGain = 0.7f, wetGain = 0.3f;
}

void PlainFdn::prepare (double sampleRate)
{
    for (int k = 0; k < numLines; ++k)
    {
        // assign also overwrites what an earlier run left, so preparing again starts from silence.
        // process indexes every line, so each length must come out as at least one sample.
        lines[k].assign ((size_t) std::lround (ReverbLines::delaySeconds[k] * sampleRate), 0.0f);
        positions[k] = 0;
        damping[k] = {};
        designLowPass (sampleRate, 9000.0, damping[k].b0, damping[k].b1, damping[k].b2, damping[k].a1, damping[k].a2);
    }
    dryLeft = dryRight = {};
    designLowPass (sampleRate, 12000.0, dryLeft.b0, dryLeft.b1, dryLeft.b2, dryLeft.a1, dryLeft.a2);
    dryRight = dryLeft;
}

void PlainFdn::process (float* left, float* right, int numSamples) noexcept
{
    for (int i = 0; i < numSamples; ++i)
    {
        const auto l = dryLeft.process (left[i]);
        const auto r = dryRight.process (right[i]);
        const auto send = 0.5f * (l + r);

        float y[numLines];
        float sum = 0.0f;
        for (int k = 0; k < numLines; ++k)
        {
            // The slot read here holds the line's oldest sample. It is overwritten in the next
            // loop, so the delay is exactly the line's length.
            y[k] = damping[k].process (lines[k][(size_t) positions[k]]);
            sum += y[k];
        }

        // Householder: y - (2 / N) * sum, scaled by the feedback.
        const auto reflected = (2.0f / numLines) * sum;
        float wetLeft = 0.0f, wetRight = 0.0f;
        for (int k = 0; k < numLines; ++k)
        {
            // With eight lines reflected is a quarter of the sum. If every y is 1, the sum is 8,
            // reflected is 2 and each line gets back -1 times the feedback: the reflection keeps
            // the energy and only the feedback makes it decay.
            lines[k][(size_t) positions[k]] = send * ReverbLines::inputGain[k] + feedback * (y[k] - reflected);
            if (++positions[k] == (int) lines[k].size())
                positions[k] = 0;
            wetLeft += ReverbLines::leftWeight[k] * y[k];
            wetRight += ReverbLines::rightWeight[k] * y[k];
        }

        left[i] = dryGain * l + wetGain * wetLeft;
        right[i] = dryGain * r + wetGain * wetRight;
    }
}
