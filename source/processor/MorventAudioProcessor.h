#pragma once

#include "engine/SpatialReverbEngine.h"
#include "processor/MessageThreadExclusion.h"
#include "processor/ParameterLayout.h"
#include "registry/InstanceRegistry.h"
#include "registry/SessionSharing.h"
#include <array>

/** One instance of the plug-in: its parameters, its audio engine, its peak levels and its
    entry in the process-wide instance registry.

    It may be destroyed on any thread: MessageThreadExclusion, its first base, keeps the
    message thread out until the last of it is gone. */
class MorventAudioProcessor : private MessageThreadExclusion,
                              public juce::AudioProcessor
{
public:
    MorventAudioProcessor();
    ~MorventAudioProcessor() override;

    const juce::String getName() const override;

    void prepareToPlay (double sampleRate, int maximumExpectedSamplesPerBlock) override;
    void releaseResources() override {}
    void processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midiMessages) override;
    using juce::AudioProcessor::processBlock;

    double getTailLengthSeconds() const override;
    bool acceptsMidi() const override { return false; }
    bool producesMidi() const override { return false; }
    bool isMidiEffect() const override { return false; }
    juce::AudioProcessorParameter* getBypassParameter() const override;

    juce::AudioProcessorEditor* createEditor() override;
    bool hasEditor() const override { return true; }

    int getNumPrograms() override { return 1; }
    int getCurrentProgram() override { return 0; }
    void setCurrentProgram (int) override {}
    const juce::String getProgramName (int) override;
    void changeProgramName (int, const juce::String&) override {}

    void getStateInformation (juce::MemoryBlock& destData) override;
    void setStateInformation (const void* data, int sizeInBytes) override;

    bool isBusesLayoutSupported (const BusesLayout& layouts) const override;

    /** The parameter values a block is processed with, read once at its start. */
    BlockParameters readBlockParameters() const noexcept;

    juce::AudioProcessorValueTreeState parameters;

    std::atomic<float> inputPeakLeft { 0.0f };
    std::atomic<float> inputPeakRight { 0.0f };
    std::atomic<float> outputPeakLeft { 0.0f };
    std::atomic<float> outputPeakRight { 0.0f };

    SpatialReverbEngine engine;
    InstanceRecord instanceRecord;

    /** This module's part in the table of instances shared across modules and processes; held
        by every instance, so it lives while any does. Last, so that it goes first. */
    juce::SharedResourcePointer<SessionSharing> sessionSharing;

private:
    // Each parameter of ParameterTable, by its row: the framework's object and its stored plain value.
    std::array<juce::RangedAudioParameter*, ParameterTable::count> parameterObjects {};
    std::array<std::atomic<float>*, ParameterTable::count> plainValues {};

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MorventAudioProcessor)
};
