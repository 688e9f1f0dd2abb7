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

    /** Shrinks the numbers with a window smaller than designed, so "-18" never reads "-1...". */
    void setTextScale (float scale);

    const bool rightSide;

private:
    float textScale = 1.0f;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MeterScale)
};
