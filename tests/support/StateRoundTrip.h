#pragma once

#include "processor/MorventAudioProcessor.h"
#include "processor/ParameterLayout.h"

#include <cmath>
#include <sstream>
#include <string>

/** What a restore leaves in an instance, as a host and the other instances see it. */
struct InstanceState
{
    explicit InstanceState (MorventAudioProcessor& p)
        : name (p.instanceRecord.instanceName.get()),
          locked (p.instanceRecord.locked),
          groupId (p.instanceRecord.groupId),
          stemId (p.instanceRecord.stemId),
          tree (p.parameters.copyState())
    {
        for (auto* id : ParamIDs::all)
            normalised.push_back (p.parameters.getParameter (id)->getValue());
    }

    std::vector<float> normalised;
    juce::String name;
    bool locked;
    int groupId, stemId;
    juce::ValueTree tree;
};

/** Restores the bytes into a fresh instance, saves it, restores that block into another fresh
    instance and saves again: the two instances must agree in every parameter value, record field
    and state property, every value a host reads must be a number from 0 to 1, and the two saved
    blocks must be the same bytes. Returns what went wrong, or an empty string. */
inline std::string checkStateRoundTrip (const void* data, size_t numBytes)
{
    std::ostringstream problem;

    MorventAudioProcessor first;
    first.setStateInformation (data, (int) numBytes);
    juce::MemoryBlock firstSave;
    first.getStateInformation (firstSave);
    const InstanceState restored (first);

    MorventAudioProcessor second;
    second.setStateInformation (firstSave.getData(), (int) firstSave.getSize());
    juce::MemoryBlock secondSave;
    second.getStateInformation (secondSave);
    const InstanceState restoredAgain (second);

    for (size_t i = 0; i < restored.normalised.size(); ++i)
    {
        const auto value = restored.normalised[i];
        if (! (value >= 0.0f && value <= 1.0f))
            problem << ParamIDs::all[i] << " reads " << value << " after the restore; ";
        else if (first.parameters.getParameter (ParamIDs::all[i])->convertFrom0to1 (value)
                 != second.parameters.getParameter (ParamIDs::all[i])->convertFrom0to1 (restoredAgain.normalised[i]))
            problem << ParamIDs::all[i] << " restores as " << value << ", then as " << restoredAgain.normalised[i] << "; ";
    }

    if (restored.name != restoredAgain.name)
        problem << "the name restores as \"" << restored.name << "\", then as \"" << restoredAgain.name << "\"; ";
    if (restored.locked != restoredAgain.locked || restored.groupId != restoredAgain.groupId || restored.stemId != restoredAgain.stemId)
        problem << "lock, group or stem differ after saving again; ";
    // As text: a value read back is text where the restored tree may hold the number it was written from.
    if (restored.tree.toXmlString() != restoredAgain.tree.toXmlString())
        problem << "the state tree differs after saving again: " << restored.tree.toXmlString() << " then " << restoredAgain.tree.toXmlString() << "; ";
    if (firstSave != secondSave)
        problem << "saving the restored state again gives other bytes; ";
    if (secondSave.isEmpty())
        problem << "nothing was saved; ";

    return problem.str();
}
