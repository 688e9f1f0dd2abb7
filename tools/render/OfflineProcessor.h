#pragma once

#include "processor/MorventAudioProcessor.h"

/** The plug-in's processor rendering offline: the settings of a saved state, prepared for a
    rate, processing interleaved stereo frames in place. */
class OfflineProcessor
{
public:
    /** The largest block handed to the processor at a time. */
    static constexpr int blockSize = 512;

    OfflineProcessor (const juce::MemoryBlock& settings, double sampleRate)
    {
        processor.setNonRealtime (true);
        processor.setStateInformation (settings.getData(), (int) settings.getSize());
        processor.setRateAndBufferSizeDetails (sampleRate, blockSize);
        processor.prepareToPlay (sampleRate, blockSize);
    }

    /** Processes up to blockSize frames in place, from and to interleaved stereo. */
    void process (float* interleavedStereo, int numFrames)
    {
        jassert (numFrames <= blockSize);
        buffer.setSize (2, numFrames, false, false, true);
        for (int i = 0; i < numFrames; ++i)
        {
            buffer.setSample (0, i, interleavedStereo[2 * i]);
            buffer.setSample (1, i, interleavedStereo[2 * i + 1]);
        }

        processor.processBlock (buffer, midi);

        for (int i = 0; i < numFrames; ++i)
        {
            interleavedStereo[2 * i] = buffer.getSample (0, i);
            interleavedStereo[2 * i + 1] = buffer.getSample (1, i);
        }
    }

    double tailLengthSeconds() const { return processor.getTailLengthSeconds(); }

private:
    MorventAudioProcessor processor;
    juce::AudioBuffer<float> buffer { 2, blockSize };
    juce::MidiBuffer midi;
};
