// The engine against the plainly written reference, sample for sample and bit for bit.

#include "engine/SpatialReverbEngine.h"
#include "support/AudioTestSupport.h"
#include "support/EngineKernelParameters.h"
#include "support/ReferenceEngine.h"
#include <cmath>
#include <limits>
#include <memory>

namespace
{
    // Holds no start index: a block begins where the one before it ended, so the order in the
    // vector is the order in time, and expectBlocksMatch keeps the running offset itself.
    struct Block
    {
        int numSamples;
        BlockParameters params;
    };

    /** A schedule of blocks: add (total, blockSize, params) appends total samples cut into blocks. */
    struct Schedule
    {
        // Returns the schedule itself so that calls chain and read as a timeline. blockSize is the
        // step of the loop, so it must be above zero whenever total is.
        Schedule& add (int total, int blockSize, const BlockParameters& params)
        {
            // With a total of zero the loop below has no turn, so the empty block is pushed here.
            // It still carries its parameters, which is what lets a schedule hand the engine new
            // settings with no samples.
            if (total == 0)
                blocks.push_back ({ 0, params });
            // The last block takes what is left: 3000 samples in blocks of 333 give nine full
            // blocks (2997 samples) and one of 3.
            for (int done = 0; done < total; done += blockSize)
                blocks.push_back ({ std::min (blockSize, total - done), params });
            return *this;
        }

        // Tests size their input by this sum. Empty blocks add nothing to it.
        int totalSamples() const
        {
            int n = 0;
            for (auto& b : blocks)
                n += b.numSamples;
            return n;
        }

        std::vector<Block> blocks;
    };

    struct EngineAndReference
    {
        // The kernel is chosen before the preparation, the order the other tests keep too. With
        // prepare false neither side is prepared and sampleRate goes unused.
        explicit EngineAndReference (EngineKernel kernel, double sampleRate, bool prepare = true)
        {
            engine->useKernel (kernel);
            if (prepare)
            {
                engine->prepare (sampleRate);
                reference->prepare (sampleRate);
            }
        }

        std::unique_ptr<SpatialReverbEngine> engine = std::make_unique<SpatialReverbEngine>();
        std::unique_ptr<ReferenceEngine> reference = std::make_unique<ReferenceEngine>();
    };

    /** Feeds the input through engine and reference block by block; each block must come out
        bit-identical. The reference gets referenceInput, which may differ from input. Returns
        the engine's output. */
    StereoSignal expectBlocksMatch (EngineAndReference& pair, const Schedule& schedule, const StereoSignal& input, const StereoSignal& referenceInput)
    {
        // The input may be longer than the schedule. Samples past the last block are processed by
        // neither side and come back in the result as they went in.
        EXPECT_GE (input.size(), schedule.totalSamples());

        // Both sides process in place, so each works on its own copy and the caller's signals stay
        // intact for later comparisons.
        auto actual = input;
        auto expected = referenceInput;
        int start = 0;

        // Comparing after each block, not once at the end, ties a failure to the first block that
        // differs and so to the settings that block ran with. Engine and reference keep their
        // state from block to block, and from call to call when the same pair is passed again.
        for (size_t b = 0; b < schedule.blocks.size(); ++b)
        {
            const auto& block = schedule.blocks[b];
            pair.engine->process (actual.left.data() + start, actual.right.data() + start, block.numSamples, block.params);
            pair.reference->process (expected.left.data() + start, expected.right.data() + start, block.numSamples, block.params);

            const auto sameLeft = bitIdentical (actual.left.data() + start, expected.left.data() + start, block.numSamples);
            const auto sameRight = bitIdentical (actual.right.data() + start, expected.right.data() + start, block.numSamples);
            if (! (sameLeft && sameRight))
            {
                // When both channels differ, the left one's message is shown.
                ADD_FAILURE() << "block " << b << " starting at sample " << start << ": "
                              << (sameLeft ? sameRight.message() : sameLeft.message());
                // One report is enough, as a difference in stored state could repeat in each later
                // block. The returned signal then still holds the raw input after the failing
                // block.
                break;
            }
            start += block.numSamples;
        }
        return actual;
    }

    // Runs a fresh pair with the same noise on both sides. The seed fixes the noise, so a failure
    // can be repeated.
    void expectBlocksMatch (EngineKernel kernel, double sampleRate, const Schedule& schedule, juce::int64 seed)
    {
        EngineAndReference pair (kernel, sampleRate);
        const auto input = makeNoise (schedule.totalSamples(), seed);
        expectBlocksMatch (pair, schedule, input, input);
    }

    BlockParameters withEverythingOn (int mode, float depth)
    {
        BlockParameters p = stagesOnly (true, true, true, true);
        p.reverbMode = mode;
        p.depth = depth;
        return p;
    }

    /** Several blocks of odd sizes with placement, mix and gain changed between them, the mode
        and depth held; long enough for every line to feed back a few times. */
    Schedule automationAround (const BlockParameters& base, double sampleRate)
    {
        // Lengths are fractions of a second in whole samples. At 48000 Hz the schedule has 4800 +
        // 1 + 2400 + 0 + 4800 + 4800 + 6000 = 22801 samples; at 44100 Hz the last stretch is 5512,
        // the half sample being dropped.
        const int second = (int) sampleRate;
        auto a = base, b = base, c = base;
        a.angle = -30.0f; a.width = 1.4f; a.reverbMix = 0.6f; a.gainDecibels = -3.0f;
        b.angle = 62.5f;  b.width = 0.35f; b.reverbMix = 0.05f; b.gainDecibels = 5.5f;
        c.angle = -90.0f; c.width = 2.0f; c.reverbMix = 1.0f; c.gainDecibels = -24.0f;

        Schedule s;
        // The change from a to b falls on a block of one sample, and the change to c arrives first
        // with an empty block. The sizes 512, 64, 997 and 4096 leave differing remainders: at
        // 48000 Hz, 4800 samples in blocks of 997 end with one of 812, while 64 divides them
        // evenly.
        s.add (second / 10, 512, a)
         .add (1, 1, b)
         .add (second / 20, second / 20, b)
         .add (0, 1, c)
         .add (second / 10, 64, c)
         .add (second / 10, 997, a)
         .add (second / 8, 4096, b);
        return s;
    }
}

//==============================================================================
class EngineMatchesReferenceForModeAndDepth : public ::testing::TestWithParam<std::tuple<EngineKernel, int, float>> {};

TEST_P (EngineMatchesReferenceForModeAndDepth, atFortyEightKilohertzWithAutomationBetweenBlocks)
{
    // The seed depends on the mode alone, so at one mode all kernels and depths get the same
    // noise.
    const auto [kernel, mode, depth] = GetParam();
    expectBlocksMatch (kernel, 48000.0, automationAround (withEverythingOn (mode, depth), 48000.0), 11 + mode);
}

TEST_P (EngineMatchesReferenceForModeAndDepth, atFortyFourPointOneKilohertzWithAutomationBetweenBlocks)
{
    const auto [kernel, mode, depth] = GetParam();
    expectBlocksMatch (kernel, 44100.0, automationAround (withEverythingOn (mode, depth), 44100.0), 21 + mode);
}

// The depths include values whose early-tap delay lies within 1e-4 of a whole sample at 48 kHz.
INSTANTIATE_TEST_SUITE_P (EveryMode, EngineMatchesReferenceForModeAndDepth,
                          ::testing::Combine (everySupportedKernel(),
                                              ::testing::Values (0, 1, 2),
                                              ::testing::Values (0.0f, 0.02f, 0.25f, 0.5f, 0.663f, 0.875f, 1.0f)));

//==============================================================================
class EngineMatchesReferenceForStages : public ::testing::TestWithParam<std::tuple<EngineKernel, int>> {};

TEST_P (EngineMatchesReferenceForStages, withTheseStagesSwitchedOn)
{
    const auto [kernel, combination] = GetParam();
    // The bits are, from 8 down to 1, angle, width, depth and reverb: combination 10 (8 + 2)
    // switches on angle and depth only. automationAround copies these switches into each of its
    // settings, so they hold for the whole run.
    auto p = stagesOnly ((combination & 8) != 0, (combination & 4) != 0, (combination & 2) != 0, (combination & 1) != 0);
    p.reverbMode = 1;
    p.depth = 0.4f;
    expectBlocksMatch (kernel, 44100.0, automationAround (p, 44100.0), 100 + combination);
}

// Range leaves out its upper end, so the combinations run from 0 to 15.
INSTANTIATE_TEST_SUITE_P (AllSixteenSwitchCombinations, EngineMatchesReferenceForStages,
                          ::testing::Combine (everySupportedKernel(), ::testing::Range (0, 16)));

//==============================================================================
class EngineMatchesReferenceAtSampleRate : public ::testing::TestWithParam<std::tuple<EngineKernel, double>> {};

// Over a little more than one trip of the reference's write position round its lines (and many
// trips round the engine's, which are as short as the rate allows).
TEST_P (EngineMatchesReferenceAtSampleRate, withModeDepthAndSwitchesChangingAcrossTheLineWrap)
{
    const auto [kernel, sampleRate] = GetParam();
    Schedule s;
    int mode = 0;
    float depth = 0.0f;
    int combination = 15;

    // The length is tied to the reference's line length and not to the rate, so each rate runs the
    // same schedule. Each turn adds 20000 samples, so the total may pass the limit by up to 19999.
    while (s.totalSamples() < ReferenceEngine::lineLength + ReferenceEngine::lineLength / 10)
    {
        auto p = stagesOnly ((combination & 8) != 0, (combination & 4) != 0, (combination & 2) != 0, (combination & 1) != 0);
        p.reverbMode = mode;
        p.depth = depth;
        // Angle and width follow the depth: depth 0 gives -60 and 0, depth 0.37 gives -15.6 and
        // 0.74. As depth stays under 1, the angle stays under 60 and the width under 2.
        p.angle = depth * 120.0f - 60.0f;
        p.width = 2.0f * depth;
        // Nine blocks of 2048 and one of 1568, after which mode, depth and switches all change at
        // once.
        s.add (20000, 2048, p);

        mode = (mode + 1) % 3;
        // Steps through 0, 0.37, 0.74, 0.11, 0.48 and so on, wrapping before it reaches 1.
        depth = std::fmod (depth + 0.37f, 1.0f);
        // 11 drops the width and 7 drops the angle. This cycle has three steps, as the mode has,
        // so mode 0 goes with 15, mode 1 with 11 and mode 2 with 7, while the depth differs from
        // round to round.
        combination = combination == 15 ? 11 : (combination == 11 ? 7 : 15);   // the reverb stays on
    }

    expectBlocksMatch (kernel, sampleRate, s, (juce::int64) sampleRate);
}

INSTANTIATE_TEST_SUITE_P (RatesWhereTheFiltersAreUnlimited, EngineMatchesReferenceAtSampleRate,
                          ::testing::Combine (everySupportedKernel(), ::testing::Values (44100.0, 48000.0, 96000.0, 192000.0)));

// Below 36 kHz the depth cut-off, below 24 kHz the damping cut-off is held under half the rate.
INSTANTIATE_TEST_SUITE_P (RatesWhereTheCutOffsAreLimited, EngineMatchesReferenceAtSampleRate,
                          ::testing::Combine (everySupportedKernel(), ::testing::Values (8000.0, 22050.0, 32000.0)));

//==============================================================================
class EngineMatchesReference : public ::testing::TestWithParam<EngineKernel> {};
INSTANTIATE_TEST_SUITE_P (EveryKernel, EngineMatchesReference, everySupportedKernel(), kernelTestName);

// Each switch goes off and on again while the tail rings and the depth moves, so the stored
// filter states and the paused reverb must pick up exactly where they stopped.
TEST_P (EngineMatchesReference, whenEachStageIsSwitchedOffAndOnAgainBetweenBlocks)
{
    const auto on = withEverythingOn (2, 0.6f);
    // Each variant also moves the value that belongs to the stage it turns off, so going back to
    // "on" restores switch and value in the same block.
    auto angleOff = on, widthOff = on, depthOff = on, reverbOff = on;
    angleOff.angleOn = false; angleOff.angle = 45.0f;
    widthOff.widthOn = false; widthOff.width = 0.2f;
    depthOff.depthOn = false; depthOff.depth = 0.95f;
    reverbOff.reverbOn = false; reverbOff.depth = 0.1f;

    Schedule s;
    // All 35000 samples run through one pair, so each stretch starts from the state the last one
    // left. A stretch of 3000 is six blocks of 480 and one of 120, so switches also follow a short
    // block.
    s.add (6000, 480, on).add (3000, 480, angleOff).add (3000, 480, on)
     .add (3000, 480, widthOff).add (3000, 480, on)
     .add (3000, 480, depthOff).add (3000, 480, on)
     .add (3000, 480, reverbOff).add (8000, 480, on);
    expectBlocksMatch (GetParam(), 44100.0, s, 7);
}

TEST_P (EngineMatchesReference, whenModeAndDepthChangeWhileTheTailRings)
{
    Schedule s;
    // The noise runs on without a pause, so what the lines hold from one mode and depth is read
    // out under the next.
    s.add (8000, 256, withEverythingOn (0, 0.0f))
     .add (8000, 256, withEverythingOn (2, 1.0f))
     .add (8000, 256, withEverythingOn (1, 0.3f))
     .add (8000, 256, withEverythingOn (0, 0.9f));
    expectBlocksMatch (GetParam(), 48000.0, s, 8);
}

TEST_P (EngineMatchesReference, beforeAnyPreparationWithTheReverbSkippedAndDepthAt44100)
{
    // The rate of 0.0 is never used, because the last argument leaves out both preparations.
    EngineAndReference pair (GetParam(), 0.0, false);
    Schedule s;
    s.add (3000, 333, withEverythingOn (2, 0.7f)).add (3000, 333, withEverythingOn (0, 0.1f));
    const auto input = makeNoise (s.totalSamples(), 3);
    const auto unprepared = expectBlocksMatch (pair, s, input, input);

    // And skipping is what happened: a 44.1 kHz engine with the reverb switched off gives the same.
    SpatialReverbEngine prepared;
    // No kernel is chosen here, so this engine keeps its default one, whichever kernel the test
    // runs. The comparison therefore also holds one kernel's output against another's.
    prepared.prepare (44100.0);
    auto withReverbOff = input;
    int start = 0;
    // The block is taken by value, so switching its reverb off leaves the schedule as it was.
    for (auto block : s.blocks)
    {
        block.params.reverbOn = false;
        prepared.process (withReverbOff.left.data() + start, withReverbOff.right.data() + start, block.numSamples, block.params);
        start += block.numSamples;
    }
    EXPECT_TRUE (bitIdentical (unprepared, withReverbOff));
}

TEST_P (EngineMatchesReference, afterASecondPreparationAtAnotherRate)
{
    EngineAndReference pair (GetParam(), 44100.0);
    Schedule first, second;
    first.add (5000, 512, withEverythingOn (2, 0.8f));
    second.add (9000, 512, withEverythingOn (1, 0.5f));

    const auto input = makeNoise (first.totalSamples(), 4);
    expectBlocksMatch (pair, first, input, input);

    // Both sides are prepared again without being rebuilt. Anything of the first run that only one
    // of them kept would show up in the second comparison.
    pair.engine->prepare (96000.0);
    pair.reference->prepare (96000.0);
    const auto more = makeNoise (second.totalSamples(), 5);
    expectBlocksMatch (pair, second, more, more);
}

//==============================================================================
class EngineBlocks : public ::testing::TestWithParam<EngineKernel> {};
INSTANTIATE_TEST_SUITE_P (EveryKernel, EngineBlocks, everySupportedKernel(), kernelTestName);

TEST_P (EngineBlocks, anEmptyBlockWithOtherSettingsChangesNothing)
{
    const auto p = withEverythingOn (2, 0.5f);
    // Differs from p in mode, depth, angle and gain, so that settings taken over from the empty
    // block would have a chance to show in the samples after it.
    auto other = withEverythingOn (0, 0.0f);
    other.angle = 90.0f;
    other.gainDecibels = 24.0f;

    const auto input = makeNoise (8192, 9);
    auto plain = input, withEmpty = input;
    // Engine a is the control: it gets the same two blocks of 4096 as b, without the empty one
    // between them.
    SpatialReverbEngine a, b;
    for (auto* engine : { &a, &b })
    {
        engine->useKernel (GetParam());
        engine->prepare (44100.0);
    }

    processInBlocks (a, plain, 4096, p);

    b.process (withEmpty.left.data(), withEmpty.right.data(), 4096, p);
    b.process (withEmpty.left.data() + 4096, withEmpty.right.data() + 4096, 0, other);
    b.process (withEmpty.left.data() + 4096, withEmpty.right.data() + 4096, 4096, p);

    EXPECT_TRUE (bitIdentical (withEmpty, plain));
    // Equal output would not by itself prove that the line positions agree, so they are compared
    // directly.
    for (int k = 0; k < ReverbLines::count; ++k)
        EXPECT_EQ (b.reverbState.positions[k], a.reverbState.positions[k]) << "the empty block moved nothing on";
}

// Here the engine is compared with itself, not with the reference: one block of 12000, then 12000
// blocks of one sample, then sixteen blocks of 733 and one of 272. State carried across a block
// boundary must therefore lose or round nothing.
TEST_P (EngineBlocks, blockSizeDoesNotChangeTheOutput)
{
    const auto p = withEverythingOn (1, 0.8f);
    const auto input = makeNoise (12000, 10);
    auto whole = input, single = input, uneven = input;

    SpatialReverbEngine a, b, c;
    for (auto* engine : { &a, &b, &c })
    {
        engine->useKernel (GetParam());
        engine->prepare (48000.0);
    }
    processInBlocks (a, whole, 12000, p);
    processInBlocks (b, single, 1, p);
    processInBlocks (c, uneven, 733, p);

    EXPECT_TRUE (bitIdentical (single, whole));
    EXPECT_TRUE (bitIdentical (uneven, whole));
}

//==============================================================================
// A NaN or infinite sample enters as silence: the output stays finite and equals the
// reference fed with 0 at that sample, in every mode and with each stage on and off.
struct NonFiniteCase
{
    EngineKernel kernel;
    int combination;   // bit 3 angle, 2 width, 1 depth, 0 reverb
    int mode;
    float value;
    // 0 is left; any other value means right.
    int channel;
};

class EngineNonFiniteInput : public ::testing::TestWithParam<NonFiniteCase>
{
protected:
    // One pair for all cases, prepared afresh by each: the delay memory is not reallocated.
    static void SetUpTestSuite() { pair = std::make_unique<EngineAndReference> (EngineKernel::generic, 44100.0); }
    // The pair is static and outlives the single tests, so it is freed here, after the suite's
    // last case.
    static void TearDownTestSuite() { pair.reset(); }

    // Holds whatever the previous case left in it, so a test must choose its kernel and prepare
    // both sides before it feeds any samples.
    static inline std::unique_ptr<EngineAndReference> pair;
};

TEST_P (EngineNonFiniteInput, entersAsSilenceAndLeavesTheOutputFinite)
{
    const auto c = GetParam();
    auto p = stagesOnly ((c.combination & 8) != 0, (c.combination & 4) != 0, (c.combination & 2) != 0, (c.combination & 1) != 0);
    p.reverbMode = c.mode;
    p.depth = 0.5f;
    p.angle = 20.0f;
    p.width = 1.5f;

    Schedule s;
    s.add (6000, 512, p);

    auto input = makeNoise (s.totalSamples(), 12);
    auto referenceInput = input;
    // Sample 700 lies in the second block of 512, at offset 188. The stages already hold state by
    // then, and 5299 samples follow in which a value that got into the filters or lines would come
    // out.
    constexpr int where = 700;
    (c.channel == 0 ? input.left : input.right)[where] = c.value;
    (c.channel == 0 ? referenceInput.left : referenceInput.right)[where] = 0.0f;

    pair->engine->useKernel (c.kernel);
    pair->engine->prepare (44100.0);
    pair->reference->prepare (44100.0);
    const auto output = expectBlocksMatch (*pair, s, input, referenceInput);
    // Checked apart from the comparison, since matching bits alone would not show that the output
    // is finite.
    for (int i = 0; i < output.size(); ++i)
        ASSERT_TRUE (std::isfinite (output.left[(size_t) i]) && std::isfinite (output.right[(size_t) i])) << "sample " << i;
}

// Gives 16 x 3 x 3 x 2 = 288 cases for each kernel this machine supports, so the number of tests
// varies with the processor.
static std::vector<NonFiniteCase> allNonFiniteCases()
{
    const float values[] = { std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity() };
    std::vector<NonFiniteCase> cases;
    for (auto kernel : EngineKernels::supported())
        for (int combination = 0; combination < 16; ++combination)
            for (int mode = 0; mode < 3; ++mode)
                for (auto value : values)
                    for (int channel = 0; channel < 2; ++channel)
                        cases.push_back ({ kernel, combination, mode, value, channel });
    return cases;
}

INSTANTIATE_TEST_SUITE_P (EveryModeAndSwitchCombination, EngineNonFiniteInput, ::testing::ValuesIn (allNonFiniteCases()),
                          [] (const ::testing::TestParamInfo<NonFiniteCase>& testCase)
                          {
                              const auto& c = testCase.param;
                              // NaN has to be asked for first: it compares false with 0 and would
                              // otherwise be named MinusInf.
                              const auto value = std::isnan (c.value) ? "NaN" : (c.value > 0 ? "PlusInf" : "MinusInf");
                              // Test names must be unique within the suite, so all five fields go
                              // in. After the kernel's name a case reads, for example,
                              // _stages10_mode2_NaN_left.
                              return std::string (EngineKernels::name (c.kernel)) + "_stages" + std::to_string (c.combination) + "_mode" + std::to_string (c.mode) + "_" + value
                                     + (c.channel == 0 ? "_left" : "_right");
                          });
