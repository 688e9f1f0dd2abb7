/*
 * Measures heap allocations around processBlock and parameter changes and expects none, then
 * checks that a processor whose preparation ran out of memory still plays and can be prepared
 * again. Processors, buffers and parameter values are set up first, and a ScopedCount is opened
 * just around the call under test, because it counts whatever its thread allocates. The block and
 * switch tests run once for each kernel the suite is instantiated with.
 */
#include "AllocationHooks.h"
#include "support/EngineKernelParameters.h"
#include "support/PlainParameters.h"
#include "controls/AnglePad.h"
#include "processor/MorventAudioProcessor.h"
#include <gtest/gtest.h>

namespace
{
    constexpr double sampleRate = 48000.0;
    constexpr int blockSize = 512;


    void fillWithNoise (juce::AudioBuffer<float>& buffer, juce::Random& random)
    {
        for (int ch = 0; ch < buffer.getNumChannels(); ++ch)
            for (int i = 0; i < buffer.getNumSamples(); ++i)
                buffer.setSample (ch, i, random.nextFloat() * 2.0f - 1.0f);
    }

    /** Allocations made by one processBlock call. */
    long allocationsOfOneBlock (MorventAudioProcessor& p, juce::AudioBuffer<float>& buffer)
    {
        // Built before counting starts, so that only processBlock is measured.
        juce::MidiBuffer midi;
        const AllocationHooks::ScopedCount count;
        p.processBlock (buffer, midi);
        return count.allocations();
    }

    std::unique_ptr<MorventAudioProcessor> preparedProcessor (EngineKernel kernel = EngineKernels::best())
    {
        auto p = std::make_unique<MorventAudioProcessor>();
        // The kernel is set before prepareToPlay, so preparation already runs with the kernel
        // under test.
        p->engine.useKernel (kernel);
        p->setRateAndBufferSizeDetails (sampleRate, blockSize);
        p->prepareToPlay (sampleRate, blockSize);
        return p;
    }
}

TEST (Realtime, theCounterSeesAllocations)
{
    const AllocationHooks::ScopedCount count;
    // Guards the other tests: their zeros mean something only if the hooks are really linked in.
    // The volatile pointer keeps the compiler from dropping the new and delete pair. The two
    // allocations are the String object and its text.
    auto* volatile text = new juce::String ("a string long enough to need the heap");
    delete text;
    EXPECT_GE (count.allocations(), 2);
}

// Every kernel the engine can run is held to the same rule.
class RealtimeKernel : public ::testing::TestWithParam<EngineKernel> {};
INSTANTIATE_TEST_SUITE_P (EveryKernel, RealtimeKernel, everySupportedKernel(), kernelTestName);

TEST_P (RealtimeKernel, processBlockAllocatesNothingForAnySwitchModeOrBypass)
{
    auto p = preparedProcessor (GetParam());
    juce::AudioBuffer<float> buffer (2, blockSize);
    juce::Random random (1);

    const char* switches[] = { "angleOn", "widthOn", "depthOn", "reverbOn" };
    for (int bypass = 0; bypass < 2; ++bypass)
        for (int mode = 0; mode < 3; ++mode)
            for (int combination = 0; combination < 16; ++combination)
            {
                // Each bit of combination drives one switch: 5 is binary 0101 and turns on angleOn
                // and depthOn. With 2 bypass states and 3 modes this makes 96 blocks.
                for (int s = 0; s < 4; ++s)
                    setPlain (*p, switches[s], (combination >> s) & 1 ? 1.0f : 0.0f);
                setPlain (*p, "reverbMode", (float) mode);
                setPlain (*p, "pluginBypass", (float) bypass);
                setPlain (*p, "depth", random.nextFloat());
                setPlain (*p, "angle", random.nextFloat() * 180.0f - 90.0f);

                fillWithNoise (buffer, random);
                // The count has ended by the time the helper returns, so what the assertion itself
                // allocates is not included.
                EXPECT_EQ (allocationsOfOneBlock (*p, buffer), 0)
                    << "bypass " << bypass << ", mode " << mode << ", switches " << combination;
            }
}

TEST_P (RealtimeKernel, oddBlockSizesAndTheEmptyBlockAllocateNothing)
{
    auto p = preparedProcessor (GetParam());
    setPlain (*p, "reverbOn", 1.0f);
    juce::Random random (2);

    // The processor was prepared for blocks of 512, so 4096 and 8193 are larger than announced; 7,
    // 8 and 9 lie around a multiple of eight.
    for (int size : { 0, 1, 7, 8, 9, 4096, 8193 })
    {
        juce::AudioBuffer<float> buffer (2, size);
        fillWithNoise (buffer, random);
        EXPECT_EQ (allocationsOfOneBlock (*p, buffer), 0) << size;
    }
}

TEST (Realtime, blocksBeforePreparationRunWithoutTheReverbAndAllocateNothing)
{
    // Built directly, since preparedProcessor() would call prepareToPlay.
    MorventAudioProcessor p;
    setPlain (p, "reverbOn", 1.0f);
    juce::AudioBuffer<float> buffer (2, blockSize);
    juce::Random random (3);
    fillWithNoise (buffer, random);

    EXPECT_EQ (allocationsOfOneBlock (p, buffer), 0);
    // Shows that the block was processed: returning early would allocate nothing either.
    EXPECT_GT (p.outputPeakLeft.load(), 0.0f);
}

TEST (Realtime, aFailedPreparationLeavesAWorkingInstanceWithoutReverb)
{
    MorventAudioProcessor failed, dry;
    // The two instances differ only in reverbOn, so equal output later means that the reverb added
    // nothing.
    for (auto* p : { &failed, &dry })
    {
        p->setRateAndBufferSizeDetails (sampleRate, blockSize);
        setPlain (*p, "reverbOn", p == &failed ? 1.0f : 0.0f);
    }

    {
        // The delay memory is the one large block a preparation asks for (about 100 KiB at 48 kHz).
        const AllocationHooks::ScopedFailureAbove noLargeBlocks (1 << 16);
        // The limit is 65536 bytes, so the delay memory is refused while smaller requests still
        // succeed. The scope closes before dry is prepared, which therefore gets all its memory.
        EXPECT_THROW (failed.prepareToPlay (sampleRate, blockSize), std::bad_alloc);
    }
    dry.prepareToPlay (sampleRate, blockSize);

    juce::Random random (4);
    juce::AudioBuffer<float> a (2, blockSize), b;
    fillWithNoise (a, random);
    b.makeCopyOf (a);

    EXPECT_EQ (allocationsOfOneBlock (failed, a), 0);
    EXPECT_EQ (allocationsOfOneBlock (dry, b), 0);
    for (int ch = 0; ch < 2; ++ch)
        for (int i = 0; i < blockSize; ++i)
            ASSERT_EQ (a.getSample (ch, i), b.getSample (ch, i)) << "without memory the reverb stage is skipped";

    // memory is back: the next preparation succeeds and the room is heard
    failed.prepareToPlay (sampleRate, blockSize);
    juce::AudioBuffer<float> impulse (2, blockSize * 8);
    impulse.clear();
    impulse.setSample (0, 0, 1.0f);
    juce::MidiBuffer midi;
    failed.processBlock (impulse, midi);
    // Looks at samples 2048 to 4095, over 40 ms after the impulse at sample 0, where the direct
    // sound is long past.
    EXPECT_GT (impulse.getMagnitude (0, blockSize * 4, blockSize * 4), 0.0f);
}

TEST (Realtime, hostAutomationWithAnOpenPadAllocatesNothing)
{
    // Automation reaches the pad's parameter listener on the audio thread.
    auto p = preparedProcessor();
    AnglePad pad { p->parameters };
    pad.ownInstanceId = p->instanceRecord.id;
    const auto before = InstanceRegistry::getInstance().getChangeCount();

    long allocations = 0;
    for (const char* id : { "angle", "width", "depth", "gain", "reverbOn" })
    {
        auto* param = p->parameters.getParameter (id);
        for (const float value : { 0.1f, 0.9f, 0.35f })
        {
            // A new scope restarts the count at zero for each change, hence the running sum
            // outside the loops.
            const AllocationHooks::ScopedCount count;
            param->setValueNotifyingHost (value);
            allocations += count.allocations();
        }
    }

    EXPECT_EQ (allocations, 0);
    // Three parameters times three values make nine changes; gain and reverbOn must add none.
    EXPECT_EQ (InstanceRegistry::getInstance().getChangeCount(), before + 9) << "the pad heard angle, width and depth";
}
