#pragma once

#include "processor/MorventAudioProcessor.h"

/** What a host does with an instance's state: saves it into a block, restores one. */
inline juce::MemoryBlock saveState (MorventAudioProcessor& p)
{
    juce::MemoryBlock block;
    p.getStateInformation (block);
    return block;
}

inline void restoreState (MorventAudioProcessor& p, const juce::MemoryBlock& block)
{
    p.setStateInformation (block.getData(), (int) block.getSize());
}
