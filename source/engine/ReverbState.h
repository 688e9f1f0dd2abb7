#pragma once

#include "engine/LowPassBiquad.h"

/** The reverb's memory: eight delay lines sharing one write position, each with a damping low-pass. */
struct ReverbState
{
    static constexpr int numLines = 8;
    static constexpr int lineLength = 192000;   // samples, whatever the sample rate
    static constexpr int longestDelay = lineLength - 1;
    static constexpr double dampingCutoffHz = 12000.0;

    /** Allocates the lines once (reusing the allocation afterwards), silences them, restarts the
        write position and sets the damping filters for the rate. Throws std::bad_alloc when the
        memory cannot be had; the state is then left unprepared. */
    void prepare (double newSampleRate);

    bool isPrepared() const noexcept { return prepared; }

    double sampleRate = 44100.0;
    juce::AudioBuffer<float> delayLines;
    int writePosition = 0;
    LowPassBiquadBank<numLines> dampingFilters;   // one per line, all at the same cut-off

private:
    bool prepared = false;
};
