#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** A small passive glyph: an outlined upward triangle with a crossbar. */
class DeltaIcon : public juce::Component
{
public:
    DeltaIcon() = default;

    void paint (juce::Graphics&) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (DeltaIcon)
};
