#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** Draws the reverb-mode buttons as dark rounded boxes whose outline lights up in the
    button's own accent colour (its TextButton::buttonOnColourId) while it is on.
    Only the background differs from LookAndFeel_V4; the text is drawn as usual. */
class ModeButtonLookAndFeel : public juce::LookAndFeel_V4
{
public:
    ModeButtonLookAndFeel() = default;

    /** Depends on the toggle state only: hovering and pressing deliberately look the same. */
    void drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour& backgroundColour,
                               bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ModeButtonLookAndFeel)
};
