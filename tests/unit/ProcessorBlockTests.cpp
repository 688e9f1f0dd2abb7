// The processor's block callback: metering, bypass, channel handling, preparation, and the
// engine driven by the host-visible parameters, compared with the reference block for block.

#include "processor/MorventAudioProcessor.h"
#include "support/AudioTestSupport.h"
#include "support/EngineKernelParameters.h"
#include "support/ReferenceEngine.h"
#include <cmath>
#include <limits>
#include <memory>

namespace
{
    // Takes plain units and converts them, because the host-side setter works on 0 to 1. With an
    // unknown id the ASSERT leaves this helper only, and the calling test runs on with the failure
    // recorded.
    void setParameter (MorventAudioProcessor& processor, const char* id, float plainValue)
    {
        auto* parameter = processor.parameters.getParameter (id);
        ASSERT_NE (parameter, nullptr) << id;
        parameter->setValueNotifyingHost (parameter->convertTo0to1 (plainValue));
    }

    /** The values a block runs with, read through the framework the way a block reads them. */
    BlockParameters parametersOf (MorventAudioProcessor& processor)
    {
        auto& state = processor.parameters;
        const auto raw = [&] (const char* id) { return state.getRawParameterValue (id)->load(); };
        auto* angle = state.getParameter (ParamIDs::angle);

        BlockParameters p;
        // The angle goes through its normalised value and back, whereas the others are read raw.
        // The round trip can shift the float by a bit, and a bit-exact comparison needs the
        // reference to get the very same number.
        p.angle = angle->convertFrom0to1 (angle->getValue());
        p.width = raw (ParamIDs::width);
        p.depth = raw (ParamIDs::depth);
        p.reverbMix = raw (ParamIDs::reverbMix);
        p.gainDecibels = raw (ParamIDs::gain);
        // The raw value holds the choice index as a float, so the cast recovers 0, 1 or 2.
        p.reverbMode = (int) raw (ParamIDs::reverbMode);
        p.angleOn = raw (ParamIDs::angleOn) != 0.0f;
        p.widthOn = raw (ParamIDs::widthOn) != 0.0f;
        p.depthOn = raw (ParamIDs::depthOn) != 0.0f;
        p.reverbOn = raw (ParamIDs::reverbOn) != 0.0f;
        return p;
    }

    bool isBypassed (MorventAudioProcessor& processor)
    {
        return processor.parameters.getRawParameterValue (ParamIDs::pluginBypass)->load() != 0.0f;
    }

    // Reads channels 0 and 1 without a check, so the buffer must have at least two channels.
    StereoSignal signalOf (const juce::AudioBuffer<float>& buffer)
    {
        StereoSignal s (buffer.getNumSamples());
        std::copy_n (buffer.getReadPointer (0), s.size(), s.left.begin());
        std::copy_n (buffer.getReadPointer (1), s.size(), s.right.begin());
        return s;
    }

    // Works on a copy, because processBlock overwrites its buffer. The input stays intact, so
    // callers can compare the output with it or feed it to a second processor.
    StereoSignal process (MorventAudioProcessor& processor, const StereoSignal& input)
    {
        auto buffer = blockOf (input, 0, input.size());
        juce::MidiBuffer midi;
        processor.processBlock (buffer, midi);
        return signalOf (buffer);
    }

    /** A processor and the reference processor fed alike, the reference with the parameters
        the processor holds. */
    struct Rig
    {
        // A rate of 0 leaves both sides unprepared, which the test of blocks before preparation
        // relies on. The kernel is chosen before any preparation, so no block runs with another
        // one.
        explicit Rig (double sampleRate = 0.0, EngineKernel kernel = EngineKernels::best())
        {
            processor->engine.useKernel (kernel);
            if (sampleRate > 0.0)
                prepare (sampleRate);
        }

        void prepare (double sampleRate)
        {
            // prepareToPlay does not store the rate and block size in the JUCE base class. This
            // call does, and it comes first, as it would from a host, so that getSampleRate agrees
            // with the argument.
            processor->setRateAndBufferSizeDetails (sampleRate, 512);
            processor->prepareToPlay (sampleRate, 512);
            reference->prepareToPlay (sampleRate);
        }

        void set (const char* id, float plainValue) { setParameter (*processor, id, plainValue); }

        /** Processes one block in both; the block must come out bit-identical, peaks included. */
        StereoSignal processAndCompare (const StereoSignal& input, const StereoSignal* referenceInput = nullptr)
        {
            // The parameters are read for the reference further down, after this call. That works
            // because nothing changes them in between, so both sides see the values set before the
            // block.
            const auto out = process (*processor, input);

            const auto& referenceSignal = referenceInput != nullptr ? *referenceInput : input;
            // The reference also processes in place, so it gets a buffer of its own instead of the
            // one that holds the processor's output.
            auto expectedBuffer = blockOf (referenceSignal, 0, referenceSignal.size());
            // The channel count, the bypass state and the parameters are handed over per block, so
            // a change of bus layout or parameter on the processor reaches the reference without a
            // second setter.
            reference->processBlock (expectedBuffer, processor->getTotalNumInputChannels(), isBypassed (*processor), parametersOf (*processor));
            const auto expected = signalOf (expectedBuffer);

            EXPECT_TRUE (bitIdentical (out, expected)) << "block " << blocks;
            // The peaks are compared as bits as well, which tells -0 from 0, something == would
            // not do.
            EXPECT_EQ (bitsOf (processor->inputPeakLeft), bitsOf (reference->inputPeakLeft)) << "block " << blocks;
            EXPECT_EQ (bitsOf (processor->inputPeakRight), bitsOf (reference->inputPeakRight)) << "block " << blocks;
            EXPECT_EQ (bitsOf (processor->outputPeakLeft), bitsOf (reference->outputPeakLeft)) << "block " << blocks;
            EXPECT_EQ (bitsOf (processor->outputPeakRight), bitsOf (reference->outputPeakRight)) << "block " << blocks;
            // Counts across the whole life of the rig, so the number in a failure message is the
            // block's place in the full run and not in the current loop.
            ++blocks;
            return out;
        }

        // Both objects are created by member initialisers, so they exist before the constructor
        // body selects the kernel and prepares them.
        std::unique_ptr<MorventAudioProcessor> processor = std::make_unique<MorventAudioProcessor>();
        std::unique_ptr<ReferenceProcessor> reference = std::make_unique<ReferenceProcessor>();
        int blocks = 0;
    };

    // The output stays stereo whatever the input is. Passing a disabled set keeps the input bus in
    // the layout but gives it no channels.
    juce::AudioProcessor::BusesLayout layoutWithInput (const juce::AudioChannelSet& input)
    {
        juce::AudioProcessor::BusesLayout layout;
        layout.inputBuses.add (input);
        layout.outputBuses.add (juce::AudioChannelSet::stereo());
        return layout;
    }

    bool allFinite (const StereoSignal& s)
    {
        for (int i = 0; i < s.size(); ++i)
            if (! std::isfinite (s.left[(size_t) i]) || ! std::isfinite (s.right[(size_t) i]))
                return false;
        return true;
    }

    constexpr float notANumber = std::numeric_limits<float>::quiet_NaN();
    constexpr float infinity = std::numeric_limits<float>::infinity();
}

//==============================================================================
class ProcessorBlocks : public ::testing::TestWithParam<EngineKernel> {};
// Runs the suite once per supported kernel, so each of them is held to the same reference bits.
INSTANTIATE_TEST_SUITE_P (EveryKernel, ProcessorBlocks, everySupportedKernel(), kernelTestName);

// State carries over from block to block, so an error that is too small to notice in one block
// would keep feeding back into later comparisons. That is why the test is one long run and not a
// set of separate cases.
TEST_P (ProcessorBlocks, followTheReferenceWhileTheHostAutomatesEveryParameter)
{
    Rig rig (48000.0, GetParam());
    // The reverb is off by default, and without this the first changes would run without it.
    rig.set (ParamIDs::reverbOn, 1.0f);

    struct Change { const char* id; float value; };
    // The changes accumulate, since a group sets only what it lists. Depth is moved to 0.999 while
    // its switch is off, so that value takes effect one group later, when the switch comes back
    // on.
    const std::vector<std::vector<Change>> changesBeforeBlock {
        {},
        { { ParamIDs::angle, -33.33f }, { ParamIDs::width, 1.37f }, { ParamIDs::depth, 0.417f } },
        { { ParamIDs::reverbMode, 2.0f }, { ParamIDs::reverbMix, 0.81f }, { ParamIDs::gain, -7.25f } },
        { { ParamIDs::depthOn, 0.0f }, { ParamIDs::depth, 0.999f }, { ParamIDs::angle, 90.0f } },
        { { ParamIDs::depthOn, 1.0f }, { ParamIDs::widthOn, 0.0f }, { ParamIDs::reverbMode, 1.0f } },
        { { ParamIDs::reverbOn, 0.0f }, { ParamIDs::gain, 12.5f } },
        { { ParamIDs::reverbOn, 1.0f }, { ParamIDs::angleOn, 0.0f }, { ParamIDs::widthOn, 1.0f }, { ParamIDs::width, 0.0f } },
        { { ParamIDs::angleOn, 1.0f }, { ParamIDs::angle, -90.0f }, { ParamIDs::reverbMode, 0.0f }, { ParamIDs::depth, 0.05f } },
    };

    int seed = 40;
    for (auto& changes : changesBeforeBlock)
    {
        for (auto& change : changes)
            rig.set (change.id, change.value);
        // The third block of each group has a single sample. It tests the shortest non-empty
        // length and moves the start of the following blocks off multiples of 1500. The seed grows
        // with each block, so no noise repeats.
        for (int block = 0; block < 6; ++block)
            rig.processAndCompare (makeNoise (block == 2 ? 1 : 1500, seed++));
    }
}

//==============================================================================
// A tail ringing when bypass goes on continues, after bypass goes off, from the very sample
// where it stopped: the run equals one that never saw the bypassed blocks.
class ProcessorBypass : public ::testing::TestWithParam<EngineKernel> {};
INSTANTIATE_TEST_SUITE_P (EveryKernel, ProcessorBypass, everySupportedKernel(), kernelTestName);

TEST_P (ProcessorBypass, passesBlocksUntouchedAndFreezesTheTailUntilReleased)
{
    auto bypassed = std::make_unique<MorventAudioProcessor>();
    auto straight = std::make_unique<MorventAudioProcessor>();
    // Both instances are set up alike with a strong depth and the reverb on. Only the bypass
    // distinguishes them later.
    for (auto* p : { bypassed.get(), straight.get() })
    {
        p->engine.useKernel (GetParam());
        p->setRateAndBufferSizeDetails (44100.0, 1024);
        p->prepareToPlay (44100.0, 1024);
        setParameter (*p, ParamIDs::reverbOn, 1.0f);
        setParameter (*p, ParamIDs::reverbMode, 2.0f);
        setParameter (*p, ParamIDs::depth, 0.8f);
    }

    // Fills the reverb with the same sound in both instances, so there is a tail to freeze and the
    // two states are known to agree.
    for (int block = 0; block < 4; ++block)
    {
        const auto noise = makeNoise (1024, 50 + block);
        EXPECT_TRUE (bitIdentical (process (*bypassed, noise), process (*straight, noise)));
    }

    // During the bypassed blocks the straight instance gets no call at all. The later comparison
    // therefore holds only if those blocks leave the other instance's state untouched.
    setParameter (*bypassed, ParamIDs::pluginBypass, 1.0f);
    for (int block = 0; block < 5; ++block)
    {
        auto noise = makeNoise (1024, 60 + block);
        noise.left[3] = 1.0e-40f;   // even a denormal, which the processing scope would flush
        // The NaN must come out as it went in, and it must not get into the stored state, or the
        // tails compared below would no longer match.
        noise.right[4] = notANumber;
        EXPECT_TRUE (bitIdentical (process (*bypassed, noise), noise)) << "bypassed block " << block;
    }
    setParameter (*bypassed, ParamIDs::pluginBypass, 0.0f);

    // Silent input means that whatever comes out was stored before the bypass.
    const StereoSignal silence (1024);
    for (int block = 0; block < 6; ++block)
    {
        const auto tail = process (*straight, silence);
        EXPECT_TRUE (bitIdentical (process (*bypassed, silence), tail)) << "block " << block << " after the bypass";
        // Without this the comparison would also succeed if both tails had died out, and would
        // prove nothing.
        EXPECT_GT (peakOf (tail.left), 0.0f);
    }
}

TEST (ProcessorBypassPeaks, inputPeaksFollowTheBlockWhileOutputPeaksKeepTheirLastValues)
{
    Rig rig (44100.0);
    rig.set (ParamIDs::gain, -12.0f);
    rig.processAndCompare (makeNoise (256, 70, 0.5f));
    // The peaks are copied as plain floats before the bypass, so later blocks are checked against
    // the values of this block and not against the live members.
    const float outputLeft = rig.processor->outputPeakLeft, outputRight = rig.processor->outputPeakRight;
    ASSERT_GT (outputLeft, 0.0f);

    rig.set (ParamIDs::pluginBypass, 1.0f);
    // The amplitudes fall from 0.9 to 0. An input peak that held its maximum across blocks would
    // pass the first round and fail the second.
    for (float amplitude : { 0.9f, 0.1f, 0.0f })
    {
        auto input = makeNoise (256, 71, amplitude);
        // Random noise need not reach its bound, so one sample per channel is set to the exact
        // amplitude. The negative one on the right shows that the magnitude is what counts.
        input.left[17] = amplitude;
        input.right[18] = -amplitude;
        rig.processAndCompare (input);

        EXPECT_EQ (rig.processor->inputPeakLeft.load(), amplitude);
        EXPECT_EQ (rig.processor->inputPeakRight.load(), amplitude);
        EXPECT_EQ (rig.processor->outputPeakLeft.load(), outputLeft);
        EXPECT_EQ (rig.processor->outputPeakRight.load(), outputRight);
    }
}

//==============================================================================
TEST (ProcessorChannels, aMonoInputIsProcessedAsLeftOnly)
{
    Rig mono (44100.0), stereo (44100.0);
    // The layout changes after the preparation and nothing prepares again, so the next block
    // already has to follow the new channel count.
    ASSERT_TRUE (mono.processor->setBusesLayout (layoutWithInput (juce::AudioChannelSet::mono())));
    ASSERT_EQ (mono.processor->getTotalNumInputChannels(), 1);
    for (auto* rig : { &mono, &stereo })
    {
        rig->set (ParamIDs::reverbOn, 1.0f);
        rig->set (ParamIDs::angle, 30.0f);
    }

    for (int block = 0; block < 8; ++block)
    {
        const auto input = makeNoise (1000, 80 + block);   // channel 1 holds whatever the host left there
        auto leftOnly = input;
        std::fill (leftOnly.right.begin(), leftOnly.right.end(), 0.0f);

        // Two checks meet here: the mono rig must match its reference, which is told that there is
        // one input channel, and it must also match a stereo rig that is given an explicitly
        // silent right channel.
        const auto out = mono.processAndCompare (input);
        EXPECT_TRUE (bitIdentical (out, stereo.processAndCompare (leftOnly))) << "block " << block;
        EXPECT_GT (peakOf (out.right), 0.0f) << "the left-only source still reaches the right output";
    }
}

// With the input bus disabled both channels are cleared: only the tail already in the lines is
// heard. Enabled again, the input is heard again.
TEST (ProcessorChannels, aDisabledInputLeavesOnlyTheStoredTail)
{
    Rig rig (44100.0);
    rig.set (ParamIDs::reverbOn, 1.0f);
    rig.set (ParamIDs::reverbMode, 2.0f);
    rig.set (ParamIDs::depth, 1.0f);
    // These blocks leave a tail in the lines while the input is still enabled. It has to exist
    // before the bus goes away.
    for (int block = 0; block < 4; ++block)
        rig.processAndCompare (makeNoise (1024, 100 + block));

    ASSERT_TRUE (rig.processor->setBusesLayout (layoutWithInput (juce::AudioChannelSet::disabled())));
    ASSERT_EQ (rig.processor->getTotalNumInputChannels(), 0);

    for (int block = 0; block < 4; ++block)
    {
        // The noise is a thousand times louder than what made the tail, so even a small leak would
        // push the output over the limit of 10 checked below.
        const auto garbage = makeNoise (1024, 110 + block, 1000.0f);
        const auto out = rig.processAndCompare (garbage);
        EXPECT_GT (peakOf (out.left), 0.0f) << "the tail is heard";
        EXPECT_LT (peakOf (out.left), 10.0f) << "the input is not";
    }

    ASSERT_TRUE (rig.processor->enableAllBuses());
    ASSERT_EQ (rig.processor->getTotalNumInputChannels(), 2);
    rig.processAndCompare (makeNoise (1024, 120));
}

//==============================================================================
struct PeakCase
{
    std::vector<float> left, right;
    float inputLeft, inputRight;
};

class ProcessorPeaks : public ::testing::TestWithParam<PeakCase> {};

// A NaN never raises the input peak; an infinity does. The output stays finite and its peaks
// are those of the output block.
TEST_P (ProcessorPeaks, measureTheLargestMagnitudeOfEachChannel)
{
    const auto c = GetParam();
    Rig rig (44100.0);
    // With the reverb on, a non-finite input sample could enter the feedback and spread, which
    // makes the check for finite output a strict one.
    rig.set (ParamIDs::reverbOn, 1.0f);

    StereoSignal input;
    input.left = c.left;
    input.right = c.right;
    const auto out = rig.processAndCompare (input);

    EXPECT_EQ (rig.processor->inputPeakLeft.load(), c.inputLeft);
    EXPECT_EQ (rig.processor->inputPeakRight.load(), c.inputRight);
    EXPECT_TRUE (allFinite (out));
    // The output peaks have no fixed expectation. They are measured again from the returned block,
    // so they must describe the samples that were handed back.
    EXPECT_EQ (rig.processor->outputPeakLeft.load(), peakOf (out.left));
    EXPECT_EQ (rig.processor->outputPeakRight.load(), peakOf (out.right));
}

static std::vector<PeakCase> peakCases()
{
    // In the second row the NaN opens the left channel and is passed over, leaving 0.2. In the
    // third the left channel has nothing but NaN and keeps the starting peak of 0. In the last an
    // infinity of either sign gives a positive infinite peak.
    return {
        { { 0.25f, -0.75f, 0.5f }, { -0.125f, 0.0f, 0.0625f }, 0.75f, 0.125f },
        { { notANumber, 0.1f, -0.2f }, { 0.3f, notANumber, 0.1f }, 0.2f, 0.3f },
        { { notANumber, notANumber }, { 0.0f, -0.0f }, 0.0f, 0.0f },
        { { 0.5f, infinity, 0.1f }, { -infinity, 0.2f, notANumber }, infinity, infinity },
    };
}

INSTANTIATE_TEST_SUITE_P (SpecialValues, ProcessorPeaks, ::testing::ValuesIn (peakCases()));

TEST (ProcessorPeaks, anEmptyBlockSetsAllFourToZero)
{
    Rig rig (44100.0);
    rig.set (ParamIDs::reverbOn, 1.0f);
    // A normal block first makes the peaks positive, so the zeros below must have been written by
    // the empty block.
    rig.processAndCompare (makeNoise (512, 130));
    ASSERT_GT (rig.processor->inputPeakLeft.load(), 0.0f);
    ASSERT_GT (rig.processor->outputPeakRight.load(), 0.0f);

    // An empty block still goes through the comparison with the reference. It replaces the peaks
    // but must not disturb the stored sound, which the block at the end confirms.
    rig.processAndCompare (StereoSignal (0));
    EXPECT_EQ (rig.processor->inputPeakLeft.load(), 0.0f);
    EXPECT_EQ (rig.processor->inputPeakRight.load(), 0.0f);
    EXPECT_EQ (rig.processor->outputPeakLeft.load(), 0.0f);
    EXPECT_EQ (rig.processor->outputPeakRight.load(), 0.0f);

    rig.processAndCompare (makeNoise (512, 131));   // and the audio carries on unchanged
}

//==============================================================================
TEST (ProcessorPreparation, aBlockBeforePrepareToPlayRunsEverythingButTheReverb)
{
    // Default arguments leave the rig unprepared on both sides.
    Rig rig;
    rig.set (ParamIDs::reverbOn, 1.0f);
    rig.set (ParamIDs::depth, 0.6f);
    rig.set (ParamIDs::angle, -20.0f);
    rig.set (ParamIDs::gain, 3.0f);

    for (int block = 0; block < 3; ++block)
        EXPECT_TRUE (allFinite (rig.processAndCompare (makeNoise (700, 140 + block))));

    // Prepared, the reverb joins in.
    rig.prepare (44100.0);
    for (int block = 0; block < 6; ++block)
        rig.processAndCompare (makeNoise (700, 150 + block));
}

// Every preparation silences the tail, clears the filters and restarts the write position:
// afterwards the processor behaves exactly like a fresh one prepared at the new rate.
TEST (ProcessorPreparation, aSecondPrepareToPlayStartsAfresh)
{
    auto used = std::make_unique<MorventAudioProcessor>();
    auto fresh = std::make_unique<MorventAudioProcessor>();
    // The parameters are set before any preparation and not touched again, so they also have to
    // survive each prepareToPlay call.
    for (auto* p : { used.get(), fresh.get() })
    {
        setParameter (*p, ParamIDs::reverbOn, 1.0f);
        setParameter (*p, ParamIDs::reverbMode, 2.0f);
        setParameter (*p, ParamIDs::depth, 0.7f);
    }

    used->setRateAndBufferSizeDetails (44100.0, 512);
    used->prepareToPlay (44100.0, 512);
    for (int block = 0; block < 10; ++block)
        process (*used, makeNoise (512, 160 + block));
    // The address of the first line is kept to see whether preparing again at the same rate reuses
    // the memory.
    const auto* linesBefore = used->engine.reverbState.line (0);
    used->prepareToPlay (44100.0, 512);
    EXPECT_EQ (used->engine.reverbState.line (0), linesBefore) << "at the same rate the allocation is kept";
    // Puts sound back into the lines and moves the write position on, so the change of rate below
    // has something to clear.
    process (*used, makeNoise (512, 169));

    for (auto* p : { used.get(), fresh.get() })
    {
        p->setRateAndBufferSizeDetails (96000.0, 512);
        p->prepareToPlay (96000.0, 512);
    }
    // Read before any further block, since processing would move the positions again.
    for (int position : used->engine.reverbState.positions)
        EXPECT_EQ (position, 0);

    const StereoSignal silence (4096);
    // Silence must come out as silence bit for bit, so even a remainder too quiet to hear, or a
    // negative zero, would fail.
    EXPECT_TRUE (bitIdentical (process (*used, silence), silence)) << "no tail survives";
    // The fresh instance gets the same 4096 silent samples so that both have advanced equally
    // before the noise starts. Its output is not needed.
    process (*fresh, silence);

    for (int block = 0; block < 6; ++block)
    {
        const auto noise = makeNoise (512, 170 + block);
        EXPECT_TRUE (bitIdentical (process (*used, noise), process (*fresh, noise))) << block;
    }
}

// Some hosts hand over blocks longer than the size they prepared for: the processor keeps no
// buffer of that size, so such blocks come out exactly as any other, at every rate.
TEST (ProcessorPreparation, blocksLongerThanPreparedFollowTheReference)
{
    // The rates include a low one and high ones, because the time a block of fixed length spans
    // changes with the rate: 8192 samples are about 372 ms at 22050 but 43 ms at 192000.
    for (const auto rate : { 22050.0, 44100.0, 96000.0, 192000.0 })
    {
        SCOPED_TRACE (rate);
        Rig rig (rate);   // prepared for 512-sample blocks
        rig.set (ParamIDs::reverbOn, 1.0f);
        rig.set (ParamIDs::depth, 0.5f);
        // 8192 is sixteen times the prepared size and 513 exceeds it by a single sample. The
        // length also serves as the seed, so the three blocks carry different noise.
        for (const auto length : { 8192, 513, 4096 })
            rig.processAndCompare (makeNoise (length, length));
    }
}
