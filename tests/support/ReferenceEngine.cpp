/*
 * Runs stereo audio in place, sample by sample, through angle, width, depth, a feedback reverb and
 * gain. Block values are worked out first; the reverb then mixes its result into each sample
 * before the gain. The delay lines, their write position and the filters carry state between
 * blocks, and the reverb is skipped until prepare() has run. The processor around the engine
 * measures peaks and handles bypass.
 */
#include "support/ReferenceEngine.h"
#include <cmath>

namespace
{
    // Line k: delay time (s), input gain, left weight, right weight.
    const float lineDelaySeconds[8] = { 0.0311f, 0.0377f, 0.0439f, 0.0523f, 0.0617f, 0.0713f, 0.0839f, 0.0973f };
    const float lineInputGain[8]    = { 0.72f, 0.68f, 0.64f, 0.60f, 0.56f, 0.52f, 0.48f, 0.44f };
    const float lineLeftWeight[8]   = { +0.90f, +0.65f, +0.45f, +0.25f, -0.20f, -0.40f, -0.60f, -0.75f };
    // The left weights in reverse line order, so a line heard mostly on one side has its mirror on
    // the other.
    const float lineRightWeight[8]  = { -0.75f, -0.60f, -0.40f, -0.20f, +0.25f, +0.45f, +0.65f, +0.90f };

    // Mode 0 NAT, 1 HAL, 2 SPA: feedback and early delay at depth 0 and 1, level, spread.
    const float feedbackAt0[3] = { 0.38f, 0.55f, 0.65f };
    const float feedbackAt1[3] = { 0.58f, 0.78f, 0.88f };
    const float earlyAt0[3]    = { 0.008f, 0.018f, 0.025f };
    const float earlyAt1[3]    = { 0.022f, 0.035f, 0.050f };
    const float modeLevel[3]   = { 0.75f, 0.90f, 0.95f };
    const float modeSpread[3]  = { 0.75f, 1.00f, 1.35f };

    float slope (float atDepth0, float atDepth1, float depth)
    {
        return atDepth0 + (atDepth1 - atDepth0) * depth;
    }

    // A NaN fails both comparisons and comes back unchanged.
    float limit (float low, float high, float x)
    {
        return x < low ? low : (x > high ? high : x);
    }

    // Gives 0 for an empty block and passes over NaN samples, since they compare false.
    float peakOf (const float* samples, int numSamples)
    {
        float peak = 0.0f;
        for (int i = 0; i < numSamples; ++i)
            if (std::abs (samples[i]) > peak)
                peak = std::abs (samples[i]);
        return peak;
    }
}

juce::IIRCoefficients ReferenceEngine::lowPass (double sampleRate, double cutoffHz)
{
    // Keeps the cutoff below half the sample rate: 18000 Hz at a rate of 32000 becomes 15680.
    return juce::IIRCoefficients::makeLowPass (sampleRate, std::min (cutoffHz, 0.49 * sampleRate));
}

int ReferenceEngine::delayInSamples (double sampleRate, float seconds)
{
    // Cuts to a whole sample: 0.0311 s at 48000 Hz is 1492.8, so 1492 if the line is long enough.
    // A delay of 0 or of the full length would read the cell about to be overwritten, hence the
    // bounds.
    const int samples = (int) (sampleRate * (double) seconds);
    return samples < 1 ? 1 : (samples > lineLength - 1 ? lineLength - 1 : samples);
}

int ReferenceEngine::earlyTapDelay (double sampleRate, int mode, float depth)
{
    const float p = limit (0.001f, 0.1f, slope (earlyAt0[mode], earlyAt1[mode], depth));
    return delayInSamples (sampleRate, p);
}

int ReferenceEngine::lineDelay (double sampleRate, int line)
{
    return delayInSamples (sampleRate, lineDelaySeconds[line]);
}

void ReferenceEngine::prepare (double newSampleRate)
{
    depthFilterLeft.reset();
    depthFilterRight.reset();

    sampleRate = newSampleRate;
    lines.setSize (numLines, lineLength);
    lines.clear();
    writePosition = 0;

    for (auto& filter : dampingFilters)
    {
        filter.setCoefficients (lowPass (sampleRate, 12000.0));
        filter.reset();
    }

    prepared = true;
}

void ReferenceEngine::process (float* left, float* right, int numSamples, const BlockParameters& params)
{
    const float gain = juce::Decibels::decibelsToGain (params.gainDecibels);

    const float a = params.angle / 90.0f;
    const float w = params.width;
    // Depth 0 gives a gain of 1 and a cutoff of 18000 Hz, depth 1 gives 0.4 and 2500 Hz.
    const float depthGain = 1.0f - 0.6f * params.depth;
    const float depthCutoff = 18000.0f - 15500.0f * params.depth;

    const auto depthCoefficients = lowPass (sampleRate, (double) depthCutoff);
    depthFilterLeft.setCoefficients (depthCoefficients);
    depthFilterRight.setCoefficients (depthCoefficients);

    for (int i = 0; i < numSamples; ++i)
    {
        // A NaN or infinity let in here would keep circulating in the filters and delay lines.
        float L = std::isfinite (left[i]) ? left[i] : 0.0f;
        float R = std::isfinite (right[i]) ? right[i] : 0.0f;

        if (params.angleOn)
        {
            // At -45 degrees a is -0.5: the right is halved and the left stays as it is.
            if (a < 0.0f)
                R = R * (1.0f + a);
            else
                L = L * (1.0f - a);
        }

        if (params.widthOn)
        {
            // Width 0 gives mono and 1 changes nothing; at 2, left 1 and right 0 become 1.5 and
            // -0.5.
            const float M = 0.5f * (L + R);
            const float S = 0.5f * (L - R) * w;
            L = M + S;
            R = M - S;
        }

        if (params.depthOn)
        {
            L = depthFilterLeft.processSingleSampleRaw (L * depthGain);
            R = depthFilterRight.processSingleSampleRaw (R * depthGain);
        }

        if (params.reverbOn && prepared)
            processReverb (L, R, params);

        left[i] = L * gain;
        right[i] = R * gain;
    }
}

// The mode indexes the tables without a check, so it must be 0, 1 or 2.
void ReferenceEngine::processReverb (float& L, float& R, const BlockParameters& params)
{
    // Block values; recomputing them per sample gives the same floats.
    const int mode = params.reverbMode;
    // Depth 0.5 and mix 0.25 give 0.3725; with both at 0, 0.12 stays wet.
    const float wet = limit (0.0f, 0.75f, 0.12f + 0.38f * params.depth + 0.25f * params.reverbMix);
    const float dry = 1.0f - wet;
    const float f = limit (0.0f, 0.995f, limit (0.0f, 0.95f, slope (feedbackAt0[mode], feedbackAt1[mode], params.depth)));
    const float v = limit (0.0f, 2.0f, modeLevel[mode]);
    const float s = limit (0.0f, 2.0f, modeSpread[mode]);
    const int P = earlyTapDelay (sampleRate, mode, params.depth);
    // The reverb turns half as far as the dry sound: -45 degrees gives -0.25.
    const float b = limit (-45.0f, 45.0f, params.angle * 0.5f) / 90.0f;

    auto read = [this] (int line, int delay)
    {
        int index = writePosition - delay;
        while (index < 0)
            index += lineLength;
        return lines.getSample (line, index);
    };

    const float x = 0.5f * (L + R);
    const float e = read (0, P);

    float y[numLines];
    for (int k = 0; k < numLines; ++k)
        y[k] = dampingFilters[(size_t) k].processSingleSampleRaw (read (k, lineDelay (sampleRate, k)));

    float sumY = y[0];
    for (int k = 1; k < numLines; ++k)
        sumY = sumY + y[k];
    // A quarter is 2/8, so with eight lines X - y[k] keeps the total energy and the decay rests on
    // f and the damping. A single y of 1 feeds back -0.75 to its own line and 0.25 to the others.
    const float X = 0.25f * sumY;

    for (int k = 0; k < numLines; ++k)
        lines.setSample (k, writePosition, x * lineInputGain[k] + f * (X - y[k]));

    float sumLeft = lineLeftWeight[0] * y[0];
    float sumRight = lineRightWeight[0] * y[0];
    for (int k = 1; k < numLines; ++k)
    {
        sumLeft = sumLeft + lineLeftWeight[k] * y[k];
        sumRight = sumRight + lineRightWeight[k] * y[k];
    }
    const float tapsLeft = 0.32f * sumLeft + 0.12f * e;
    const float tapsRight = 0.32f * sumRight + 0.12f * e;

    const float M = 0.5f * (tapsLeft + tapsRight);
    const float S = 0.5f * (tapsLeft - tapsRight) * (0.7f + 0.3f * s);
    float revL = v * (M + S);
    float revR = v * (M - S);

    writePosition = writePosition + 1;
    if (writePosition == lineLength)
        writePosition = 0;

    if (params.angleOn)
    {
        if (b < 0.0f)
            revR = revR * (1.0f + b);
        else
            revL = revL * (1.0f - b);
    }

    L = dry * L + 0.8f * wet * revL;
    R = dry * R + 0.8f * wet * revR;
}

// The buffer needs two channels even for mono input, as both are measured.
void ReferenceProcessor::processBlock (juce::AudioBuffer<float>& buffer, int numInputChannels, bool bypassed, const BlockParameters& params)
{
    const juce::ScopedNoDenormals noDenormals;
    const int n = buffer.getNumSamples();

    inputPeakLeft = peakOf (buffer.getReadPointer (0), n);
    inputPeakRight = peakOf (buffer.getReadPointer (1), n);

    // Bypass leaves the audio, the engine's state and the last output peaks as they are.
    if (bypassed)
        return;

    // With mono input the right channel is silenced before the engine runs; the input peaks were
    // taken before that.
    for (int channel = numInputChannels; channel < 2; ++channel)
        buffer.clear (channel, 0, n);

    engine.process (buffer.getWritePointer (0), buffer.getWritePointer (1), n, params);

    outputPeakLeft = peakOf (buffer.getReadPointer (0), n);
    outputPeakRight = peakOf (buffer.getReadPointer (1), n);
}
