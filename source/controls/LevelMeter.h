#pragma once

#include <juce_gui_basics/juce_gui_basics.h>
#include <atomic>

/** One vertical bar meter for a peak level that the audio thread publishes: the bar, a
    decibel grid, a peak-hold marker and a clip strip. The bar shows the latest peak as it is
    when painted; only the hold marker has a hold time and a release. */
class LevelMeter : public juce::Component,
                   public juce::Timer
{
public:
    explicit LevelMeter (const std::atomic<float>& source);

    /** Clears the clip flag and restarts the hold from the current level. */
    void resetPeak();

    void paint (juce::Graphics&) override;
    void timerCallback() override;

    /** Height in pixels of a level in decibels, for a meter or scale of the given height.
        Linear in amplitude, with 0 dB at the top of the area inset by 2 pixels; MeterScale
        uses the same mapping so that its ticks line up with the meter's grid. */
    static float yForDecibels (float decibels, float componentHeight) noexcept;

    const std::atomic<float>& source;

    float peakHold = 0.0f;
    int holdCounter = 0;
    bool clipped = false;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LevelMeter)
};
