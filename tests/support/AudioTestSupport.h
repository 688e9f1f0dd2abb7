#pragma once

#include "engine/BlockParameters.h"
#include <juce_audio_basics/juce_audio_basics.h>
#include <gtest/gtest.h>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

/** A stereo signal as two plain sample vectors. */
struct StereoSignal
{
    StereoSignal() = default;
    explicit StereoSignal (int numSamples) : left ((size_t) numSamples), right ((size_t) numSamples) {}

    int size() const { return (int) left.size(); }

    std::vector<float> left, right;
};

/** Uniform noise in -amplitude...+amplitude, different in each channel, repeatable by seed. */
inline StereoSignal makeNoise (int numSamples, juce::int64 seed, float amplitude = 0.5f)
{
    juce::Random random (seed);
    StereoSignal s (numSamples);
    for (int i = 0; i < numSamples; ++i)
    {
        s.left[(size_t) i] = amplitude * (2.0f * random.nextFloat() - 1.0f);
        s.right[(size_t) i] = amplitude * (2.0f * random.nextFloat() - 1.0f);
    }
    return s;
}

/** A single sample of value 1 in both channels at index 0. */
inline StereoSignal makeImpulse (int numSamples)
{
    StereoSignal s (numSamples);
    s.left[0] = s.right[0] = 1.0f;
    return s;
}

/** Samples start to start + length of a signal, as the stereo buffer a processor takes. */
inline juce::AudioBuffer<float> blockOf (const StereoSignal& signal, int start, int length)
{
    juce::AudioBuffer<float> block (2, length);
    block.copyFrom (0, 0, signal.left.data() + start, length);
    block.copyFrom (1, 0, signal.right.data() + start, length);
    return block;
}

inline std::uint32_t bitsOf (float x)
{
    std::uint32_t bits;
    std::memcpy (&bits, &x, sizeof bits);
    return bits;
}

/** Passes when the two runs of samples have the same bit patterns; names the first difference. */
inline ::testing::AssertionResult bitIdentical (const float* actual, const float* expected, int numSamples)
{
    // memcmp must not see the null data of an empty run, even for zero bytes.
    if (numSamples == 0 || std::memcmp (actual, expected, sizeof (float) * (size_t) numSamples) == 0)
        return ::testing::AssertionSuccess();

    int differing = 0, first = -1;
    for (int i = 0; i < numSamples; ++i)
        if (bitsOf (actual[i]) != bitsOf (expected[i]))
        {
            ++differing;
            if (first < 0)
                first = i;
        }

    return ::testing::AssertionFailure() << differing << " of " << numSamples << " samples differ; first at " << first
                                         << ": " << actual[first] << " instead of " << expected[first];
}

inline ::testing::AssertionResult bitIdentical (const std::vector<float>& actual, const std::vector<float>& expected)
{
    if (actual.size() != expected.size())
        return ::testing::AssertionFailure() << "lengths " << actual.size() << " and " << expected.size();
    return bitIdentical (actual.data(), expected.data(), (int) actual.size());
}

inline ::testing::AssertionResult bitIdentical (const StereoSignal& actual, const StereoSignal& expected)
{
    if (auto left = bitIdentical (actual.left, expected.left); ! left)
        return left << " (left)";
    if (auto right = bitIdentical (actual.right, expected.right); ! right)
        return right << " (right)";
    return ::testing::AssertionSuccess();
}

/** Only the chosen stages switched on; angle 0, width 1, depth 0, mix 0.2, NAT, 0 dB. */
inline BlockParameters stagesOnly (bool angleOn, bool widthOn, bool depthOn, bool reverbOn)
{
    BlockParameters p;
    p.angleOn = angleOn;
    p.widthOn = widthOn;
    p.depthOn = depthOn;
    p.reverbOn = reverbOn;
    return p;
}

/** Runs a whole signal through anything with process (left, right, n, params) in blocks of
    blockSize, in place, with the same parameters for every block. */
template <typename Engine>
void processInBlocks (Engine& engine, StereoSignal& signal, int blockSize, const BlockParameters& params)
{
    for (int start = 0; start < signal.size(); start += blockSize)
    {
        const int n = std::min (blockSize, signal.size() - start);
        engine.process (signal.left.data() + start, signal.right.data() + start, n, params);
    }
}

inline float peakOf (const std::vector<float>& samples, int start = 0, int end = -1)
{
    if (end < 0)
        end = (int) samples.size();
    float peak = 0.0f;
    for (int i = start; i < end; ++i)
        peak = std::max (peak, std::abs (samples[(size_t) i]));
    return peak;
}
