/*
 * Checks what a host can learn from a newly built processor without playing audio through it: its
 * identity, buses, tail length, program list and editor. Each test builds its own processor, so
 * none relies on another's state or on the order they run in. The bus layout test gets its cases
 * from layoutOf, which turns lists of channel sets into JUCE layouts.
 */
#include "processor/MorventAudioProcessor.h"
#include "engine/ReverbTail.h"
#include <gtest/gtest.h>

namespace
{
    using Set = juce::AudioChannelSet;

    // A set's position in the list becomes its bus index. An empty list gives a layout with no bus
    // on that side, which is a different case from one bus that is disabled.
    juce::AudioProcessor::BusesLayout layoutOf (std::vector<Set> inputs, std::vector<Set> outputs)
    {
        juce::AudioProcessor::BusesLayout layout;
        layout.inputBuses.addArray (inputs.data(), (int) inputs.size());
        layout.outputBuses.addArray (outputs.data(), (int) outputs.size());
        return layout;
    }
}

TEST (ProcessorShell, identity)
{
    MorventAudioProcessor processor;
    EXPECT_EQ (processor.getName(), "Quillane FREE");
    // These macros are string literals, so the characters are compared rather than the pointers.
    EXPECT_STREQ (JucePlugin_Manufacturer, "Tallowmere Audio");
    EXPECT_STREQ (JucePlugin_VersionString, "0.95");
    EXPECT_FALSE (processor.acceptsMidi());
    EXPECT_FALSE (processor.producesMidi());
    EXPECT_FALSE (processor.isMidiEffect());
    EXPECT_FALSE (processor.supportsDoublePrecisionProcessing());
    EXPECT_TRUE (processor.hasEditor());
}

TEST (ProcessorShell, oneStereoInputAndOneStereoOutput)
{
    MorventAudioProcessor processor;
    // A wrong count ends the test here, before the bus pointers below are dereferenced.
    ASSERT_EQ (processor.getBusCount (true), 1);
    ASSERT_EQ (processor.getBusCount (false), 1);

    auto* input = processor.getBus (true, 0);
    auto* output = processor.getBus (false, 0);
    EXPECT_EQ (input->getName(), "Input");
    EXPECT_EQ (output->getName(), "Output");
    EXPECT_EQ (input->getCurrentLayout(), Set::stereo());
    EXPECT_EQ (output->getCurrentLayout(), Set::stereo());
    EXPECT_TRUE (input->isEnabledByDefault());
    EXPECT_TRUE (output->isEnabledByDefault());
}

TEST (ProcessorShell, acceptsAnyInputWithAStereoOutputOnly)
{
    MorventAudioProcessor processor;

    // The first five cases hold the output at stereo and vary the input; the last four hold the
    // input at stereo, so a refusal there can only come from the output.
    const std::tuple<const char*, juce::AudioProcessor::BusesLayout, bool> cases[] = {
        { "stereo in, stereo out",   layoutOf ({ Set::stereo() }, { Set::stereo() }), true },
        { "mono in, stereo out",     layoutOf ({ Set::mono() }, { Set::stereo() }), true },
        { "disabled in, stereo out", layoutOf ({ Set::disabled() }, { Set::stereo() }), true },
        { "no input bus",            layoutOf ({}, { Set::stereo() }), true },
        { "surround in, stereo out", layoutOf ({ Set::create5point1() }, { Set::stereo() }), true },
        { "stereo in, mono out",     layoutOf ({ Set::stereo() }, { Set::mono() }), false },
        { "stereo in, 5.1 out",      layoutOf ({ Set::stereo() }, { Set::create5point1() }), false },
        { "stereo in, disabled out", layoutOf ({ Set::stereo() }, { Set::disabled() }), false },
        { "no output bus",           layoutOf ({ Set::stereo() }, {}), false },
    };

    // The cases share one expectation, so the streamed name tells which of them failed.
    for (const auto& [name, layout, accepted] : cases)
        EXPECT_EQ (processor.isBusesLayoutSupported (layout), accepted) << name;
}

TEST (ProcessorShell, reportsTheLongestReverbTail)
{
    MorventAudioProcessor processor;
    EXPECT_DOUBLE_EQ (processor.getTailLengthSeconds(), ReverbTail::longestDecaySeconds);
    // Keeps the check above from passing with a constant of one second or less.
    EXPECT_GT (processor.getTailLengthSeconds(), 1.0);
}

TEST (ProcessorShell, oneNamedProgramThatCannotBeChanged)
{
    MorventAudioProcessor processor;
    EXPECT_EQ (processor.getNumPrograms(), 1);
    EXPECT_EQ (processor.getCurrentProgram(), 0);
    EXPECT_FALSE (processor.getProgramName (0).isEmpty());

    // Taken before the calls below, so the last check compares against the name as it was before
    // the rename.
    const auto name = processor.getProgramName (0);
    processor.setCurrentProgram (0);
    processor.changeProgramName (0, "Renamed");
    EXPECT_EQ (processor.getCurrentProgram(), 0);
    EXPECT_EQ (processor.getProgramName (0), name);
}

TEST (ProcessorShell, buildsAnEditor)
{
    MorventAudioProcessor processor;
    // The caller owns the editor. Declared after the processor it refers to, it is destroyed
    // first.
    std::unique_ptr<juce::AudioProcessorEditor> editor (processor.createEditorIfNeeded());
    ASSERT_NE (editor, nullptr);
    EXPECT_EQ (&editor->processor, &processor);
}
