#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** A static column of decibel ticks and numbers beside a pair of level meters, at the same
    heights as the meters' grid. Ticks stand on the right edge for a scale left of the meters
    and on the left edge for one to their right. */
class MeterScale : public juce::Component
{
public:
    explicit MeterScale (bool rightSide);

    void paint (juce::Graphics&) override;

    const bool rightSide;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MeterScale)
};
