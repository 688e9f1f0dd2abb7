// What each stage of the engine does to a signal, observed at its output.

#include "engine/SpatialReverbEngine.h"
#include "support/AudioTestSupport.h"
#include <cmath>
#include <memory>

namespace
{
    std::unique_ptr<SpatialReverbEngine> preparedEngine (double sampleRate)
    {
        auto engine = std::make_unique<SpatialReverbEngine>();
        engine->prepare (sampleRate);
        return engine;
    }

    StereoSignal processed (SpatialReverbEngine& engine, StereoSignal signal, const BlockParameters& params, int blockSize = 512)
    {
        processInBlocks (engine, signal, blockSize, params);
        return signal;
    }

    bool isSilentAt (const StereoSignal& s, int i) { return s.left[(size_t) i] == 0.0f && s.right[(size_t) i] == 0.0f; }

    /** The first sample after `after` at which either channel is not zero, or -1. */
    int firstSoundAfter (const StereoSignal& s, int after)
    {
        for (int i = after + 1; i < s.size(); ++i)
            if (! isSilentAt (s, i))
                return i;
        return -1;
    }

    /** Silences every line's damping filter: nothing from the lines reaches the output or feeds
        back, and only the early tap, which reads line 0 unfiltered, is heard of the room. */
    void silenceTheLines (SpatialReverbEngine& engine)
    {
        engine.reverbState.dampingFilters.setCoefficients (juce::IIRCoefficients());
    }

    /** Puts a single sample into line k, in the slot written one sample before the start (the
        last slot of the line): a line with delay D reads it at sample D - 1. */
    void plantMarker (SpatialReverbEngine& engine, int line)
    {
        engine.reverbState.line (line)[engine.reverbState.lineLengths[line] - 1] = 1.0f;
    }

    /** The reverb alone after an impulse: no angle, width or depth stage, so the dry path is
        the impulse at sample 0 only. */
    BlockParameters reverbWithDryImpulseOnly (int mode, float depth, float mix = 0.2f)
    {
        auto p = stagesOnly (false, false, false, true);
        p.reverbMode = mode;
        p.depth = depth;
        p.reverbMix = mix;
        return p;
    }

    double rms (const std::vector<float>& x, int start)
    {
        double sum = 0.0;
        for (size_t i = (size_t) start; i < x.size(); ++i)
            sum += (double) x[i] * x[i];
        return std::sqrt (sum / (double) (x.size() - (size_t) start));
    }

    StereoSignal sine (int numSamples, double frequency, double sampleRate)
    {
        StereoSignal s (numSamples);
        for (int i = 0; i < numSamples; ++i)
            s.left[(size_t) i] = s.right[(size_t) i] = (float) (0.5 * std::sin (juce::MathConstants<double>::twoPi * frequency * i / sampleRate));
        return s;
    }
}

//==============================================================================
TEST (ReverbImpulse, reachesTheOutputThroughTheEarlyTapAt352ThenThroughLine0At1371)
{
    auto engine = preparedEngine (44100.0);
    auto p = stagesOnly (true, true, false, true);   // angle 0 and width 1 leave the impulse as it is
    const auto out = processed (*engine, makeImpulse (2000), p);

    EXPECT_FALSE (isSilentAt (out, 0));   // the dry impulse
    EXPECT_EQ (firstSoundAfter (out, 0), 352);
    EXPECT_EQ (firstSoundAfter (out, 352), 1371);
}

struct LineDelayCase
{
    double sampleRate;
    int earlyTap;
    std::array<int, 8> lines;
};

class ReverbLineDelays : public ::testing::TestWithParam<LineDelayCase> {};

// A sample planted in line k's last slot is read back when the line's delay comes round; before
// that nothing is heard (line 0 is also read, earlier, by the early tap).
TEST_P (ReverbLineDelays, eachLineGivesAStoredSampleBackAfterItsDelay)
{
    const auto c = GetParam();
    for (int k = 0; k < ReverbState::numLines; ++k)
    {
        auto engine = preparedEngine (c.sampleRate);
        plantMarker (*engine, k);
        const auto out = processed (*engine, StereoSignal (6000), reverbWithDryImpulseOnly (0, 0.0f));

        const int heard = firstSoundAfter (out, -1);
        if (k == 0)
        {
            EXPECT_EQ (heard, c.earlyTap - 1);
            EXPECT_EQ (firstSoundAfter (out, heard), c.lines[0] - 1);
        }
        else
        {
            EXPECT_EQ (heard, c.lines[(size_t) k] - 1) << "line " << k;
        }
    }
}

INSTANTIATE_TEST_SUITE_P (CommonRates, ReverbLineDelays,
                          ::testing::Values (LineDelayCase { 44100.0, 352, { 1371, 1662, 1935, 2306, 2720, 3144, 3699, 4290 } },
                                             LineDelayCase { 48000.0, 384, { 1492, 1809, 2107, 2510, 2961, 3422, 4027, 4670 } }));

struct EarlyTapCase
{
    int mode;
    float depth;
    int delay;
};

class ReverbEarlyTapAt48k : public ::testing::TestWithParam<EarlyTapCase> {};

// With every line's damping silenced the early tap is all that is heard of the room: a single
// echo of the impulse. Several of these delays lie within 1e-4 of a whole sample.
TEST_P (ReverbEarlyTapAt48k, echoesTheImpulseOnceAfterItsDelay)
{
    const auto c = GetParam();
    auto engine = preparedEngine (48000.0);
    silenceTheLines (*engine);
    const auto out = processed (*engine, makeImpulse (6000), reverbWithDryImpulseOnly (c.mode, c.depth));

    EXPECT_EQ (firstSoundAfter (out, 0), c.delay);
    EXPECT_EQ (firstSoundAfter (out, c.delay), -1);
}

INSTANTIATE_TEST_SUITE_P (ModesAndDepths, ReverbEarlyTapAt48k,
                          ::testing::Values (EarlyTapCase { 0, 0.0f, 384 }, EarlyTapCase { 0, 0.875f, 972 }, EarlyTapCase { 0, 1.0f, 1055 },
                                             EarlyTapCase { 1, 0.0f, 863 }, EarlyTapCase { 1, 0.125f, 965 }, EarlyTapCase { 1, 0.25f, 1068 },
                                             EarlyTapCase { 1, 0.5f, 1271 }, EarlyTapCase { 1, 1.0f, 1680 },
                                             EarlyTapCase { 2, 0.0f, 1200 }, EarlyTapCase { 2, 0.02f, 1223 }, EarlyTapCase { 2, 0.25f, 1500 },
                                             EarlyTapCase { 2, 1.0f, 2400 }));

//==============================================================================
struct WetDryCase
{
    float mix, depth, wet, dry;
};

class ReverbWetDry : public ::testing::TestWithParam<WetDryCase> {};

// The dry impulse comes out scaled by the dry amount; the first echo (early tap of NAT, level
// 0.75, from line 0 whose input gain is 0.72) by 0.8 x wet x 0.75 x 0.12 x 0.72.
TEST_P (ReverbWetDry, scaleTheDryImpulseAndTheFirstEcho)
{
    const auto c = GetParam();
    auto engine = preparedEngine (44100.0);
    const auto out = processed (*engine, makeImpulse (2000), reverbWithDryImpulseOnly (0, c.depth, c.mix));

    EXPECT_NEAR (out.left[0], c.dry, 1e-6f);
    EXPECT_NEAR (out.right[0], c.dry, 1e-6f);

    const int echo = firstSoundAfter (out, 0);
    ASSERT_GT (echo, 0);
    const float echoPerWet = 0.8f * 0.75f * 0.12f * 0.72f;
    EXPECT_NEAR (out.left[(size_t) echo] / echoPerWet, c.wet, 1e-5f);
    EXPECT_NEAR (out.right[(size_t) echo] / echoPerWet, c.wet, 1e-5f);
}

INSTANTIATE_TEST_SUITE_P (Figures, ReverbWetDry,
                          ::testing::Values (WetDryCase { 0.0f, 0.0f, 0.12f, 0.88f }, WetDryCase { 1.0f, 1.0f, 0.75f, 0.25f },
                                             WetDryCase { 0.2f, 0.5f, 0.36f, 0.64f }, WetDryCase { 1.0f, 0.0f, 0.37f, 0.63f }));

//==============================================================================
TEST (StagesOff, withEveryStageOffAndZeroGainTheOutputIsTheInputBitForBit)
{
    auto engine = preparedEngine (44100.0);
    auto input = makeNoise (3000, 1, 1.0f);
    input.left[5] = -0.0f;
    input.right[6] = 1.0e6f;
    input.left[7] = -3.0e-30f;

    EXPECT_TRUE (bitIdentical (processed (*engine, input, stagesOnly (false, false, false, false)), input));
}

TEST (StagesOff, withTheReverbOffTheOutputIsThePlacedSignalTimesTheGain)
{
    auto p = stagesOnly (true, true, true, false);
    p.angle = -37.0f;
    p.width = 1.7f;
    p.depth = 0.45f;
    auto unity = p;
    p.gainDecibels = 7.5f;

    const auto input = makeNoise (5000, 2);
    auto withGain = preparedEngine (44100.0);
    auto withoutGain = preparedEngine (44100.0);
    const auto out = processed (*withGain, input, p);
    auto expected = processed (*withoutGain, input, unity);

    const auto g = juce::Decibels::decibelsToGain (7.5f);
    for (int i = 0; i < expected.size(); ++i)
    {
        expected.left[(size_t) i] *= g;
        expected.right[(size_t) i] *= g;
    }
    EXPECT_TRUE (bitIdentical (out, expected));
}

// While the reverb is off its lines, filters and write position wait; switched on again, the
// stored tail continues as if the pause had not been there.
TEST (StagesOff, aReverbSwitchedOffPausesItsTailUntilItIsSwitchedOn)
{
    const auto on = reverbWithDryImpulseOnly (2, 0.9f);
    auto off = on;
    off.reverbOn = false;

    const auto noise = makeNoise (3000, 3);
    const StereoSignal silence (6000);

    auto paused = preparedEngine (44100.0);
    auto straight = preparedEngine (44100.0);
    processed (*paused, noise, on);
    processed (*paused, makeNoise (4000, 4), off);
    processed (*straight, noise, on);

    EXPECT_TRUE (bitIdentical (processed (*paused, silence, on), processed (*straight, silence, on)));
}

//==============================================================================
struct AngleCase
{
    float angle;
    float leftGain, rightGain;
};

class AngleStage : public ::testing::TestWithParam<AngleCase> {};

TEST_P (AngleStage, attenuatesOnlyTheChannelAwayFromTheAngle)
{
    const auto c = GetParam();
    auto p = stagesOnly (true, false, false, false);
    p.angle = c.angle;

    const auto input = makeNoise (1000, 5);
    auto engine = preparedEngine (44100.0);
    const auto out = processed (*engine, input, p);

    for (int i = 0; i < input.size(); ++i)
    {
        ASSERT_EQ (out.left[(size_t) i], c.leftGain * input.left[(size_t) i]) << i;
        ASSERT_EQ (out.right[(size_t) i], c.rightGain * input.right[(size_t) i]) << i;
    }
}

INSTANTIATE_TEST_SUITE_P (HardAndHalfWay, AngleStage,
                          ::testing::Values (AngleCase { -90.0f, 1.0f, 0.0f }, AngleCase { 90.0f, 0.0f, 1.0f },
                                             AngleCase { -45.0f, 1.0f, 0.5f }, AngleCase { 45.0f, 0.5f, 1.0f },
                                             AngleCase { 0.0f, 1.0f, 1.0f }));

// Hard left: the dry right channel is silenced, and the room's right side is halved while its
// left side is untouched. Compared with the same (left-only) signal without the angle stage.
TEST (AngleStage, atNinetyDegreesTheRoomIsPannedHalfWay)
{
    for (const float angle : { -90.0f, 90.0f })
    {
        const bool left = angle < 0.0f;
        auto p = reverbWithDryImpulseOnly (1, 0.6f, 0.7f);
        p.angleOn = true;
        p.angle = angle;
        auto withoutAngle = p;
        withoutAngle.angleOn = false;

        const auto input = makeNoise (12000, 6);
        auto oneSided = input;
        std::fill ((left ? oneSided.right : oneSided.left).begin(), (left ? oneSided.right : oneSided.left).end(), 0.0f);

        auto panned = preparedEngine (44100.0);
        auto centred = preparedEngine (44100.0);
        const auto out = processed (*panned, input, p);
        const auto expected = processed (*centred, oneSided, withoutAngle);

        const auto& nearOut = left ? out.left : out.right;
        const auto& nearExpected = left ? expected.left : expected.right;
        const auto& farOut = left ? out.right : out.left;
        const auto& farExpected = left ? expected.right : expected.left;

        EXPECT_TRUE (bitIdentical (nearOut, nearExpected)) << angle;
        int mismatches = 0;
        for (size_t i = 0; i < farOut.size(); ++i)
            mismatches += farOut[i] != 0.5f * farExpected[i] ? 1 : 0;
        EXPECT_EQ (mismatches, 0) << angle;
        EXPECT_GT (peakOf (farOut, 4000), 0.0f) << "the room is heard on the far side";
    }
}

//==============================================================================
class WidthStage : public ::testing::TestWithParam<float> {};

TEST_P (WidthStage, keepsTheMidAndScalesTheSide)
{
    const float width = GetParam();
    auto p = stagesOnly (false, true, false, false);
    p.width = width;

    const auto input = makeNoise (1000, 7);
    auto engine = preparedEngine (44100.0);
    const auto out = processed (*engine, input, p);

    for (size_t i = 0; i < input.left.size(); ++i)
    {
        ASSERT_NEAR (out.left[i] + out.right[i], input.left[i] + input.right[i], 1e-6f) << i;
        ASSERT_NEAR (out.left[i] - out.right[i], width * (input.left[i] - input.right[i]), 1e-6f) << i;
    }
}

INSTANTIATE_TEST_SUITE_P (MonoToDouble, WidthStage, ::testing::Values (0.0f, 0.5f, 1.0f, 2.0f));

TEST (WidthStage, atZeroBothChannelsAreExactlyTheirMean)
{
    auto p = stagesOnly (false, true, false, false);
    p.width = 0.0f;
    const auto input = makeNoise (1000, 8);
    auto engine = preparedEngine (44100.0);
    const auto out = processed (*engine, input, p);

    for (size_t i = 0; i < input.left.size(); ++i)
    {
        const float mean = 0.5f * (input.left[i] + input.right[i]);
        ASSERT_EQ (out.left[i], mean) << i;
        ASSERT_EQ (out.right[i], mean) << i;
    }
}

//==============================================================================
struct DepthCase
{
    float depth;
    double frequency;   // 0 for a constant input
    double depthGain, cutoff;
};

class DepthStage : public ::testing::TestWithParam<DepthCase> {};

// The bilinear Butterworth low-pass: |H| = 1 / sqrt (1 + (tan (pi f / fs) / tan (pi fc / fs))^4),
// unity at DC and -3 dB at the cut-off, here times the depth gain.
TEST_P (DepthStage, quietensAndLowPassesByTheDepth)
{
    const auto c = GetParam();
    auto p = stagesOnly (false, false, true, false);
    p.depth = c.depth;

    constexpr double rate = 44100.0;
    const double pi = juce::MathConstants<double>::pi;
    const double ratio = std::tan (pi * c.frequency / rate) / std::tan (pi * c.cutoff / rate);
    const double expected = c.depthGain / std::sqrt (1.0 + std::pow (ratio, 4.0));

    auto engine = preparedEngine (rate);

    if (c.frequency == 0.0)
    {
        StereoSignal ones (4096);
        std::fill (ones.left.begin(), ones.left.end(), 1.0f);
        std::fill (ones.right.begin(), ones.right.end(), 1.0f);
        const auto out = processed (*engine, ones, p);
        EXPECT_NEAR (out.left.back(), expected, 1e-5);
        EXPECT_NEAR (out.right.back(), expected, 1e-5);
    }
    else
    {
        const auto input = sine (16384, c.frequency, rate);
        const auto out = processed (*engine, input, p);
        EXPECT_NEAR (rms (out.left, 1024) / rms (input.left, 1024), expected, 0.01 * expected);
        EXPECT_NEAR (rms (out.right, 1024) / rms (input.right, 1024), expected, 0.01 * expected);
    }
}

INSTANTIATE_TEST_SUITE_P (CutOffsAndGains, DepthStage,
                          ::testing::Values (DepthCase { 0.0f, 0.0, 1.0, 18000.0 }, DepthCase { 0.0f, 1000.0, 1.0, 18000.0 },
                                             DepthCase { 0.0f, 18000.0, 1.0, 18000.0 },
                                             DepthCase { 1.0f, 0.0, 0.4, 2500.0 }, DepthCase { 1.0f, 2500.0, 0.4, 2500.0 },
                                             DepthCase { 1.0f, 10000.0, 0.4, 2500.0 },
                                             DepthCase { 0.5f, 0.0, 0.7, 10250.0 }, DepthCase { 0.5f, 10250.0, 0.7, 10250.0 }));

//==============================================================================
// No smoothing: the old value holds to the last sample of a block, the new one from the first
// sample of the next.
TEST (ParameterChanges, takeEffectAsAStepAtTheBlockBoundary)
{
    auto before = stagesOnly (true, false, false, false);
    auto after = before;
    after.gainDecibels = -6.0f;
    after.angle = 90.0f;

    auto engine = preparedEngine (44100.0);
    const auto input = makeNoise (1024, 9);
    auto out = input;
    engine->process (out.left.data(), out.right.data(), 512, before);
    engine->process (out.left.data() + 512, out.right.data() + 512, 512, after);

    const float g = juce::Decibels::decibelsToGain (-6.0f);
    for (size_t i = 0; i < 512; ++i)
    {
        ASSERT_EQ (out.left[i], input.left[i]) << i;
        ASSERT_EQ (out.right[i], input.right[i]) << i;
    }
    for (size_t i = 512; i < 1024; ++i)
    {
        ASSERT_EQ (out.left[i], 0.0f) << i;
        ASSERT_EQ (out.right[i], input.right[i] * g) << i;
    }
}
