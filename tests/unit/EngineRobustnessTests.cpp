// The engine at any sample rate a host may choose, and how long its longest room rings.

#include "engine/ReverbTail.h"
#include "engine/SpatialReverbEngine.h"
#include "support/AudioTestSupport.h"
#include <cmath>
#include <iostream>
#include <memory>

namespace
{
    BlockParameters everyStageOn (int mode, float depth)
    {
        auto p = stagesOnly (true, true, true, true);
        p.reverbMode = mode;
        p.depth = depth;
        p.angle = 30.0f;
        p.width = 1.5f;
        p.reverbMix = 1.0f;
        return p;
    }

    /** Seconds from an impulse until the reverb's own output stays more than 60 dB below its
        loudest moment. The dry path is removed by subtracting dry x the same engine's output
        with the reverb switched off, so the depth filter's ringing is not counted. */
    double decaySeconds (double sampleRate, int mode, float depth, bool depthStageOn)
    {
        auto p = stagesOnly (true, true, depthStageOn, true);
        p.reverbMode = mode;
        p.depth = depth;
        p.reverbMix = 1.0f;
        auto dryOnly = p;
        dryOnly.reverbOn = false;
        const float dry = 1.0f - juce::jlimit (0.0f, 0.75f, 0.12f + 0.38f * depth + 0.25f * p.reverbMix);

        const int length = (int) (sampleRate * 12.0);
        auto withReverb = std::make_unique<SpatialReverbEngine>();
        auto without = std::make_unique<SpatialReverbEngine>();
        withReverb->prepare (sampleRate);
        without->prepare (sampleRate);

        auto wet = makeImpulse (length), placed = makeImpulse (length);
        processInBlocks (*withReverb, wet, 4096, p);
        processInBlocks (*without, placed, 4096, dryOnly);

        std::vector<float> level ((size_t) length);
        for (size_t i = 0; i < level.size(); ++i)
            level[i] = std::max (std::abs (wet.left[i] - dry * placed.left[i]), std::abs (wet.right[i] - dry * placed.right[i]));

        const float threshold = 1.0e-3f * peakOf (level);
        int lastAbove = 0;
        for (int i = 0; i < length; ++i)
            if (level[(size_t) i] > threshold)
                lastAbove = i;

        EXPECT_LT (lastAbove, length - (int) sampleRate) << "the measurement ran long enough";
        return (lastAbove + 1) / sampleRate;
    }
}

//==============================================================================
class EngineAtAnySampleRate : public ::testing::TestWithParam<double> {};

// Two seconds of noise in with every stage on, in every mode at depth 0 and 1: the output stays
// finite and does not grow; after the input stops the tail falls 60 dB below the loudest output
// within the reported tail length plus a second.
TEST_P (EngineAtAnySampleRate, staysFiniteAndBoundedAndDecays)
{
    const double sampleRate = GetParam();
    const juce::ScopedNoDenormals noDenormals;
    const juce::int64 half = (juce::int64) std::ceil (sampleRate / 2.0);
    const juce::int64 noiseEnd = 4 * half;
    const juce::int64 end = noiseEnd + (juce::int64) std::ceil (sampleRate * (ReverbTail::longestDecaySeconds + 1.0));
    const juce::int64 lastWindow = end - half / 5;

    for (int mode = 0; mode < 3; ++mode)
        for (const float depth : { 0.0f, 1.0f })
        {
            SCOPED_TRACE (testing::Message() << "mode " << mode << ", depth " << depth);
            auto engine = std::make_unique<SpatialReverbEngine>();
            engine->prepare (sampleRate);
            const auto params = everyStageOn (mode, depth);

            juce::Random random (200 + mode);
            constexpr int blockSize = 1024;
            std::vector<float> left (blockSize), right (blockSize);
            float settled = 0.0f, late = 0.0f, loudest = 0.0f, final = 0.0f;
            bool finite = true;

            for (juce::int64 start = 0; start < end; start += blockSize)
            {
                const int n = (int) std::min<juce::int64> (blockSize, end - start);
                for (int i = 0; i < n; ++i)
                {
                    const bool noise = start + i < noiseEnd;
                    left[(size_t) i] = noise ? random.nextFloat() - 0.5f : 0.0f;
                    right[(size_t) i] = noise ? random.nextFloat() - 0.5f : 0.0f;
                }
                engine->process (left.data(), right.data(), n, params);

                for (int i = 0; i < n; ++i)
                {
                    const auto t = start + i;
                    const float level = std::max (std::abs (left[(size_t) i]), std::abs (right[(size_t) i]));
                    finite = finite && std::isfinite (left[(size_t) i]) && std::isfinite (right[(size_t) i]);
                    if (t < noiseEnd)               loudest = std::max (loudest, level);
                    if (t >= half && t < 2 * half)  settled = std::max (settled, level);
                    if (t >= 3 * half && t < noiseEnd) late = std::max (late, level);
                    if (t >= lastWindow)            final = std::max (final, level);
                }
            }

            EXPECT_TRUE (finite);
            EXPECT_GT (settled, 1.0e-3f) << "the noise is heard";
            EXPECT_LT (late, 2.0f * settled) << "no growth while the noise goes on";
            EXPECT_LT (loudest, 4.0f);
            EXPECT_LT (final, 1.0e-3f * loudest) << "the tail has died away";
        }
}

INSTANTIATE_TEST_SUITE_P (FromOddlyLowToOddlyHigh, EngineAtAnySampleRate,
                          ::testing::Values (1234.5678, 8000.0, 11025.0, 16000.0, 22050.0, 24000.0, 32000.0, 36000.0,
                                             44100.0, 48000.0, 88200.0, 96000.0, 176400.0, 192000.0, 384000.0, 1234567.8),
                          [] (const ::testing::TestParamInfo<double>& rate)
                          {
                              return std::to_string ((long long) std::llround (rate.param * 10.0)) + "_tenthsOfAHertz";
                          });

//==============================================================================
// SPA at full depth is the longest room. Its decay, measured at common rates with and without
// the depth stage, sets the tail length the plug-in reports.
TEST (ReverbTail, longestDecayCoversTheLongestRoomAndNoMore)
{
    double largest = 0.0;
    for (const double rate : { 44100.0, 48000.0, 96000.0 })
        for (const bool depthStageOn : { false, true })
        {
            const double seconds = decaySeconds (rate, 2, 1.0f, depthStageOn);
            std::cout << "[ measured ] SPA depth 1 at " << rate << " Hz, depth stage " << (depthStageOn ? "on" : "off")
                      << ": falls 60 dB in " << seconds << " s" << std::endl;
            EXPECT_LE (seconds, ReverbTail::longestDecaySeconds) << rate << " Hz";
            largest = std::max (largest, seconds);
        }

    EXPECT_LE (ReverbTail::longestDecaySeconds, largest + 0.2);
}

TEST (ReverbTail, noOtherRoomOutlastsSpaAtFullDepth)
{
    const double longest = decaySeconds (44100.0, 2, 1.0f, false);
    for (int mode = 0; mode < 3; ++mode)
        for (const float depth : { 0.0f, 0.5f, 1.0f })
        {
            if (! (mode == 2 && depth == 1.0f))
            {
                EXPECT_LT (decaySeconds (44100.0, mode, depth, false), longest) << "mode " << mode << ", depth " << depth;
            }
        }
}
