#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** The few places where the JUCE this plug-in builds against differs from newer releases.
    Newer JUCE describes fonts with juce::FontOptions; 7.0.x builds them from a height and style flags. */
namespace JuceCompat
{
    inline juce::Font font (float height, bool bold = false)
    {
        return juce::Font (height, bold ? juce::Font::bold : juce::Font::plain);
    }
}
