#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

/** A small vertical fader for a gain between -24 and +24 dB.

    It shows whatever its source reports, polled every 33 ms, and a vertical drag on the
    thumb writes to its parameter. Both connections are optional: unconnected, the fader
    shows 0 dB and a drag changes nothing. The thumb follows a drag only through the source,
    so it never shows a value the parameter did not take. */
class GainFader : public juce::Component,
                  public juce::Timer
{
public:
    GainFader();

    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;
    void paint (juce::Graphics&) override;
    void timerCallback() override;

    /** The thumb centre's height, in pixels, for a gain in decibels. */
    float thumbY (float gainDb) const noexcept;

    float displayedGain = 0.0f;
    const float* gainSource = nullptr;
    juce::RangedAudioParameter* gainParameter = nullptr;

private:
    bool dragging = false;
    float dragStartGain = 0.0f;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (GainFader)
};
