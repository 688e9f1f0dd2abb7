// The engine's kernels: which this machine runs, the delay memory they run in, and long
// randomised runs in which every kernel must give the reference's samples, bit for bit.

#include "engine/PeakLevel.h"
#include "engine/SpatialReverbEngine.h"
#include "support/AudioTestSupport.h"
#include "support/EngineKernelParameters.h"
#include "support/ReferenceEngine.h"
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>

namespace
{
    float largestDifference (const StereoSignal& a, const StereoSignal& b)
    {
        float largest = 0.0f;
        for (size_t i = 0; i < a.left.size(); ++i)
            largest = std::max ({ largest, std::abs (a.left[i] - b.left[i]), std::abs (a.right[i] - b.right[i]) });
        return largest;
    }

    /** Noise, silence and impulses in random stretches: what a track gives a reverb. */
    StereoSignal restlessSignal (int numSamples, juce::Random& random)
    {
        StereoSignal s (numSamples);
        for (int start = 0; start < numSamples;)
        {
            const auto length = std::min (numSamples - start, 1 + random.nextInt (20000));
            const auto kind = random.nextInt (3);
            const auto amplitude = std::pow (10.0f, -3.0f * random.nextFloat());
            for (int i = start; i < start + length; ++i)
            {
                if (kind == 0)
                {
                    s.left[(size_t) i] = amplitude * (2.0f * random.nextFloat() - 1.0f);
                    s.right[(size_t) i] = amplitude * (2.0f * random.nextFloat() - 1.0f);
                }
                else if (kind == 1 && i == start)
                {
                    s.left[(size_t) i] = amplitude;
                    s.right[(size_t) i] = -0.5f * amplitude;
                }
            }
            start += length;
        }
        return s;
    }

    BlockParameters randomParameters (juce::Random& random)
    {
        BlockParameters p;
        p.angle = 180.0f * random.nextFloat() - 90.0f;
        p.width = 2.0f * random.nextFloat();
        p.depth = random.nextFloat();
        p.reverbMix = random.nextFloat();
        p.gainDecibels = 48.0f * random.nextFloat() - 24.0f;
        p.reverbMode = random.nextInt (3);
        p.angleOn = random.nextInt (5) != 0;
        p.widthOn = random.nextInt (5) != 0;
        p.depthOn = random.nextInt (5) != 0;
        p.reverbOn = random.nextInt (6) != 0;
        return p;
    }

    struct Block
    {
        int start, numSamples;
        BlockParameters params;
    };

    template <typename Engine>
    StereoSignal run (Engine& engine, const StereoSignal& input, const std::vector<Block>& blocks)
    {
        auto output = input;
        for (const auto& b : blocks)
            engine.process (output.left.data() + b.start, output.right.data() + b.start, b.numSamples, b.params);
        return output;
    }

    /** The blocks through a fresh engine running the kernel; the reference's output is what it
        must give. */
    StereoSignal runKernel (EngineKernel kernel, double sampleRate, const StereoSignal& input, const std::vector<Block>& blocks)
    {
        auto engine = std::make_unique<SpatialReverbEngine>();
        engine->useKernel (kernel);
        engine->prepare (sampleRate);

        // Each block's peaks, measured by the kernel on the way, are those of its input and output.
        auto output = input;
        int blocksWithWrongPeaks = 0;
        for (const auto& b : blocks)
        {
            float* const left = output.left.data() + b.start;
            float* const right = output.right.data() + b.start;
            const auto inputLeft = peakMagnitude (left, b.numSamples), inputRight = peakMagnitude (right, b.numSamples);
            const auto peaks = engine->process (left, right, b.numSamples, b.params);
            if (bitsOf (peaks.inputLeft) != bitsOf (inputLeft) || bitsOf (peaks.inputRight) != bitsOf (inputRight)
                || bitsOf (peaks.outputLeft) != bitsOf (peakMagnitude (left, b.numSamples))
                || bitsOf (peaks.outputRight) != bitsOf (peakMagnitude (right, b.numSamples)))
                ++blocksWithWrongPeaks;
        }
        EXPECT_EQ (blocksWithWrongPeaks, 0) << EngineKernels::name (kernel);
        return output;
    }

    StereoSignal runReference (double sampleRate, const StereoSignal& input, const std::vector<Block>& blocks)
    {
        auto reference = std::make_unique<ReferenceEngine>();
        reference->prepare (sampleRate);
        return run (*reference, input, blocks);
    }
}

//==============================================================================
TEST (EngineKernelChoice, theBestKernelIsOneThisProcessorSupportsAndNewEnginesUseIt)
{
    const auto supported = EngineKernels::supported();
    ASSERT_FALSE (supported.empty());
    EXPECT_EQ (supported.front(), EngineKernel::generic) << "the generic kernel runs everywhere";
    EXPECT_EQ (supported.back(), EngineKernels::best()) << "the last supported kernel is the fastest";
    EXPECT_TRUE (EngineKernels::isSupported (EngineKernels::best()));
    EXPECT_EQ (SpatialReverbEngine().getKernel(), EngineKernels::best());
}

// A vector kernel runs every block without the reverb itself, at any rate and block length:
// without the lines' delays nothing limits it, and handing those blocks to the generic kernel
// would cost the default setting most of its speed while every sample stayed right.
TEST (EngineKernelChoice, vectorKernelsRunEveryBlockWithoutTheReverbThemselves)
{
    // The vector kernels take c0 x for c2 x, as a low-pass from JUCE's design allows; any other
    // filter would go to the generic kernel.
    const auto lowPass = juce::IIRCoefficients::makeLowPass (48000.0, 9000.0);
    float otherFilter[5];
    std::copy_n (lowPass.coefficients, 5, otherFilter);
    otherFilter[2] = std::nextafter (otherFilter[0], 1.0f);

    for (auto kernel : EngineKernels::supported())
    {
        if (kernel == EngineKernel::generic)
            continue;

        for (int switches = 0; switches < 8; ++switches)
        {
            EngineBlock b {};
            b.angleOn = (switches & 4) != 0;
            b.widthOn = (switches & 2) != 0;
            b.depthOn = (switches & 1) != 0;
            b.reverbOn = false;
            b.damping.coefficients = b.depthLeft.coefficients = lowPass.coefficients;
            EXPECT_NE (EngineKernels::functionFor (kernel, b), genericKernelFor (b)) << EngineKernels::name (kernel) << " switches " << switches;

            b.depthLeft.coefficients = otherFilter;
            EXPECT_EQ (EngineKernels::functionFor (kernel, b) == genericKernelFor (b), b.depthOn) << EngineKernels::name (kernel) << " switches " << switches;
        }
    }
}

//==============================================================================
// Delay memory: each line holds as many samples as the longest delay read from it at the rate
// (its own delay; for line 0 also the early tap's ceiling of 0.1 s; never more than the
// 191999-sample ceiling), rounded up to whole 64-byte cache lines, plus its mirrored samples;
// and every line starts on a cache line.
TEST (EngineMemory, eachLineHoldsJustTheLongestDelayReadFromIt)
{
    const struct { double rate; int lengths[ReverbLines::count]; size_t bytes; } cases[] = {
        { 8000.0,    { 800, 304, 352, 432, 496, 576, 672, 784 },                                 18176 },
        { 44100.0,   { 4416, 1664, 1936, 2320, 2720, 3152, 3712, 4304 },                         97408 },
        { 48000.0,   { 4800, 1824, 2112, 2512, 2976, 3424, 4032, 4672 },                         105920 },
        { 96000.0,   { 9600, 3632, 4224, 5024, 5936, 6848, 8064, 9344 },                         211200 },
        { 192000.0,  { 19200, 7248, 8432, 10048, 11856, 13696, 16112, 18688 },                   421632 },
        { 4000000.0, { 192000, 150800, 175600, 192000, 192000, 192000, 192000, 192000 },         5914112 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.rate);
        ReverbState state;
        state.prepare (c.rate);
        for (int k = 0; k < ReverbLines::count; ++k)
        {
            EXPECT_EQ (state.lineLengths[k], c.lengths[k]) << "line " << k;
            EXPECT_EQ (reinterpret_cast<std::uintptr_t> (state.line (k)) % 64, 0u) << "line " << k;
        }
        EXPECT_EQ (state.memoryBytes(), c.bytes);
    }
}

//==============================================================================
class EngineKernelsAgainstReference : public ::testing::TestWithParam<double> {};

// Several seconds at each rate: noise, impulses and silence, the parameters changed at random
// block boundaries, blocks of 1 to 4096 samples. Every kernel's output must be the reference's.
TEST_P (EngineKernelsAgainstReference, overSecondsOfRandomBlocksAndParameters)
{
    const auto sampleRate = GetParam();
    juce::Random random ((juce::int64) (sampleRate * 10.0));
    const auto numSamples = (int) (4.0 * sampleRate);
    const auto input = restlessSignal (numSamples, random);

    std::vector<Block> blocks;
    auto params = randomParameters (random);
    for (int start = 0; start < numSamples;)
    {
        const auto length = std::min (numSamples - start, 1 + random.nextInt (random.nextBool() ? 64 : 4096));
        if (random.nextInt (4) == 0)
            params = randomParameters (random);
        blocks.push_back ({ start, length, params });
        start += length;
    }

    const auto expected = runReference (sampleRate, input, blocks);

    for (auto kernel : EngineKernels::supported())
    {
        SCOPED_TRACE (EngineKernels::name (kernel));
        const auto actual = runKernel (kernel, sampleRate, input, blocks);
        EXPECT_EQ (largestDifference (actual, expected), 0.0f);
        EXPECT_TRUE (bitIdentical (actual, expected));
    }
}

INSTANTIATE_TEST_SUITE_P (EveryRate, EngineKernelsAgainstReference,
                          ::testing::Values (8000.0, 11025.0, 16000.0, 22050.0, 32000.0, 44100.0, 48000.0,
                                             88200.0, 96000.0, 176400.0, 192000.0, 352800.0, 384000.0, 41234.567));

//==============================================================================
// The vector kernels compute a group of samples without the filters' snap to zero and compute
// it again exactly where an output fell within +-1e-8. A tail decaying through that band, and a
// signal living in it, must still come out exactly as the reference's.
class EngineKernelSnapBand : public ::testing::TestWithParam<EngineKernel> {};
INSTANTIATE_TEST_SUITE_P (EveryKernel, EngineKernelSnapBand, everySupportedKernel(), kernelTestName);

TEST_P (EngineKernelSnapBand, aTailDecayingToSilenceStaysExact)
{
    constexpr double sampleRate = 48000.0;
    auto p = stagesOnly (true, true, true, true);
    p.reverbMode = 0;
    p.depth = 0.0f;

    auto input = makeImpulse ((int) (12.0 * sampleRate));
    const std::vector<Block> blocks = [&]
    {
        std::vector<Block> b;
        for (int start = 0; start < input.size(); start += 512)
            b.push_back ({ start, std::min (512, input.size() - start), p });
        return b;
    }();

    const auto expected = runReference (sampleRate, input, blocks);
    EXPECT_TRUE (bitIdentical (runKernel (GetParam(), sampleRate, input, blocks), expected));

    // The tail did pass through the band on its way to silence.
    const auto end = expected.size();
    EXPECT_EQ (peakOf (expected.left, end - 4800, end), 0.0f) << "the tail has not died away: the test needs a longer run";
    const auto inBand = std::count_if (expected.left.begin(), expected.left.end(),
                                       [] (float x) { return x != 0.0f && std::abs (x) < 1.0e-7f; });
    EXPECT_GT (inBand, 100);
}

TEST_P (EngineKernelSnapBand, aSignalAroundTheSnapThresholdStaysExact)
{
    constexpr double sampleRate = 44100.0;
    auto p = stagesOnly (true, true, true, true);
    p.reverbMode = 2;
    p.depth = 0.7f;

    const auto input = makeNoise (40000, 77, 3.0e-8f);
    const std::vector<Block> blocks { { 0, 10000, p }, { 10000, 30000, p } };

    EXPECT_TRUE (bitIdentical (runKernel (GetParam(), sampleRate, input, blocks), runReference (sampleRate, input, blocks)));
}

// Without the reverb, the depth pair alone recurses, its snap speculated the same way: impulses
// decaying through the band, then noise living in it, in blocks of every length up to a few
// groups (the vector kernels' groups, their tails and blocks with no whole group at all).
TEST_P (EngineKernelSnapBand, theDepthPairAloneStaysExactThroughTheBand)
{
    constexpr double sampleRate = 48000.0;
    auto p = stagesOnly (true, true, true, false);
    p.angle = 20.0f;
    p.depth = 0.4f;

    StereoSignal input (48000);
    for (int i = 0; i < 24000; i += 1500)
    {
        input.left[(size_t) i] = std::pow (10.0f, -0.25f * (float) (i / 1500));
        input.right[(size_t) i + 7] = -input.left[(size_t) i];
    }
    const auto noise = makeNoise (24000, 5, 2.0e-8f);
    std::copy (noise.left.begin(), noise.left.end(), input.left.begin() + 24000);
    std::copy (noise.right.begin(), noise.right.end(), input.right.begin() + 24000);

    std::vector<Block> blocks;
    juce::Random random (11);
    for (int start = 0; start < input.size();)
    {
        const auto length = std::min (input.size() - start, 1 + random.nextInt (40));
        blocks.push_back ({ start, length, p });
        start += length;
    }

    const auto expected = runReference (sampleRate, input, blocks);
    EXPECT_TRUE (bitIdentical (runKernel (GetParam(), sampleRate, input, blocks), expected));

    // The snap did act: some outputs lie in the band's reach, some were snapped to zero.
    const auto nearBand = std::count_if (expected.left.begin(), expected.left.end(),
                                         [] (float x) { return x != 0.0f && std::abs (x) < 1.0e-7f; });
    const auto zeros = std::count (expected.left.begin() + 24000, expected.left.end(), 0.0f);
    EXPECT_GT (nearBand, 100);
    EXPECT_GT (zeros, 100);
}
