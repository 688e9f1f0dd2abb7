#include "processor/MorventAudioProcessor.h"
#include "editor/MorventAudioProcessorEditor.h"
#include "engine/PeakLevel.h"
#include "engine/ReverbTail.h"
#include "processor/SavedState.h"

namespace
{
    constexpr const char* programName = "Default";

    bool isOn (const std::atomic<float>& value) noexcept { return value.load() != 0.0f; }

    /** Writes each parameter's value into the entry that holds it where that entry has none.

        The parameter state saves a value only when the parameter has moved since its last save,
        so an entry restored without a value (or added for a parameter the state lacked) would
        be saved without one, and the next restore would give the default instead of the value
        the instance really has. The parameter state reads a parameter from the last child of
        the root that carries its id, whatever its type. */
    void writeMissingValues (juce::ValueTree& root, juce::AudioProcessorValueTreeState& parameters)
    {
        static const juce::Identifier idProperty { "id" }, valueProperty { "value" };

        for (auto* id : ParamIDs::all)
        {
            juce::ValueTree holder;
            for (const auto& child : root)
                if (child.getProperty (idProperty).toString() == id)
                    holder = child;

            if (holder.isValid() && ! holder.hasProperty (valueProperty))
            {
                auto* param = parameters.getParameter (id);
                holder.setProperty (valueProperty, param->convertFrom0to1 (param->getValue()), nullptr);
            }
        }
    }

    /** Changes the parameter state's tree from any thread.

        The message thread writes that tree in the parameter state's timer, under a lock of the
        parameter state's own that only its copy and replace take. So the change is made to a
        private copy, and the copy replaces the tree under that lock: writing the shared tree
        here would race the timer through the listener lists every write walks. */
    template <typename Change>
    void changeState (juce::AudioProcessorValueTreeState& parameters, Change&& change)
    {
        auto copy = parameters.copyState();
        change (copy);
        parameters.replaceState (copy);
    }
}

MorventAudioProcessor::MorventAudioProcessor()
    : AudioProcessor (BusesProperties()
                          .withInput ("Input", juce::AudioChannelSet::stereo(), true)
                          .withOutput ("Output", juce::AudioChannelSet::stereo(), true)),
      parameters (*this, nullptr, SavedState::type, createParameterLayout())
{
    for (size_t i = 0; i < ParameterTable::count; ++i)
    {
        parameterObjects[i] = parameters.getParameter (ParameterTable::rows[i].id);
        plainValues[i] = parameters.getRawParameterValue (ParameterTable::rows[i].id);
        jassert (parameterObjects[i] != nullptr && plainValues[i] != nullptr);
    }

    instanceRecord.valueTreeState = &parameters;
    instanceRecord.angleParam = parameters.getParameter (ParamIDs::angle);
    instanceRecord.widthParam = parameters.getParameter (ParamIDs::width);
    instanceRecord.depthParam = parameters.getParameter (ParamIDs::depth);

    changeState (parameters, [] (juce::ValueTree& root)
    {
        root.setProperty (InstanceProperties::instanceName, InstanceRecord::defaultName, nullptr);
    });

    // Last, so that no window sees an instance before it is whole.
    InstanceRegistry::getInstance().add (&instanceRecord);
}

MorventAudioProcessor::~MorventAudioProcessor()
{
    // First out of the registry, while the instance is still whole: this waits until no window
    // on the message thread reads it through a snapshot, so the message thread must be free to
    // finish what it does, and this thread holds no message manager lock yet. Then the message
    // thread is kept out of every member and base class while they are destroyed here.
    InstanceRegistry::getInstance().remove (instanceRecord.id);
    excludeMessageThread();
}

const juce::String MorventAudioProcessor::getName() const
{
    return JucePlugin_Name;
}

const juce::String MorventAudioProcessor::getProgramName (int)
{
    // Hosts and validators expect every program to carry a name; nothing stores it.
    return programName;
}

double MorventAudioProcessor::getTailLengthSeconds() const
{
    return ReverbTail::longestDecaySeconds;
}

juce::AudioProcessorParameter* MorventAudioProcessor::getBypassParameter() const
{
    return parameters.getParameter (ParamIDs::pluginBypass);
}

juce::AudioProcessorEditor* MorventAudioProcessor::createEditor()
{
    return new MorventAudioProcessorEditor (*this);
}

bool MorventAudioProcessor::isBusesLayoutSupported (const BusesLayout& layouts) const
{
    return layouts.getMainOutputChannelSet() == juce::AudioChannelSet::stereo();
}

//==============================================================================
void MorventAudioProcessor::prepareToPlay (double sampleRate, int)
{
    engine.prepare (sampleRate);
}

BlockParameters MorventAudioProcessor::readBlockParameters() const noexcept
{
    BlockParameters p;
    for (size_t i = 0; i < ParameterTable::count; ++i)
    {
        const auto& row = ParameterTable::rows[i];
        if (row.toBlock == nullptr)
            continue;

        const auto& parameter = *parameterObjects[i];
        row.toBlock (p, row.readThroughRange ? parameter.convertFrom0to1 (parameter.getValue()) : plainValues[i]->load());
    }
    return p;
}

void MorventAudioProcessor::processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer&)
{
    const juce::ScopedNoDenormals noDenormals;

    const auto numSamples = buffer.getNumSamples();
    const auto numChannels = buffer.getNumChannels();
    const auto channelPeak = [&] (int channel)
    {
        return channel < numChannels ? peakMagnitude (buffer.getReadPointer (channel), numSamples) : 0.0f;
    };

    // A stereo block from a stereo input: the engine measures its peaks as it goes, where the
    // samples pass through its registers anyway.
    const auto bypassed = isOn (*plainValues[ParameterTable::pluginBypass]);
    if (! bypassed && numChannels >= 2 && getTotalNumInputChannels() >= 2)
    {
        const auto peaks = engine.process (buffer.getWritePointer (0), buffer.getWritePointer (1), numSamples, readBlockParameters());
        inputPeakLeft.store (peaks.inputLeft);
        inputPeakRight.store (peaks.inputRight);
        outputPeakLeft.store (peaks.outputLeft);
        outputPeakRight.store (peaks.outputRight);
        return;
    }

    inputPeakLeft.store (channelPeak (0));
    inputPeakRight.store (channelPeak (1));

    // Bypassed: the block passes untouched and the reverb tail waits where it is.
    if (bypassed)
        return;

    // A mono input leaves channel 1 to be cleared, so the source is processed as left-only.
    for (auto channel = getTotalNumInputChannels(); channel < juce::jmin (getTotalNumOutputChannels(), numChannels); ++channel)
        buffer.clear (channel, 0, numSamples);

    if (numChannels >= 2)
        engine.process (buffer.getWritePointer (0), buffer.getWritePointer (1), numSamples, readBlockParameters());

    outputPeakLeft.store (channelPeak (0));
    outputPeakRight.store (channelPeak (1));
}

//==============================================================================
void MorventAudioProcessor::getStateInformation (juce::MemoryBlock& destData)
{
    const juce::ScopedLock hold (instanceRecord.stateLock);
    SavedState::write (parameters.copyState(), destData);
}

void MorventAudioProcessor::setStateInformation (const void* data, int sizeInBytes)
{
    const auto restored = SavedState::read (data, sizeInBytes);

    if (! restored.has_value())
        return;

    {
        const juce::ScopedLock hold (instanceRecord.stateLock);
        parameters.replaceState (*restored);
        changeState (parameters, [this] (juce::ValueTree& root) { writeMissingValues (root, parameters); });
        instanceRecord.refreshFromState (parameters.state);
    }

    InstanceRegistry::getInstance().markChanged();
}

//==============================================================================
juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter()
{
    return new MorventAudioProcessor();
}
