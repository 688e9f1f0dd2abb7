/*
 * Builds mouse events by hand on the main mouse source, so a test can call a component's handlers
 * without a window or a real pointer.
 */
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** Mouse events as JUCE would deliver them to a component, for driving handlers directly. */
namespace SyntheticMouse
{
    /* Passing downPosition makes the event a drag: it sets the press point and the was-dragged
       flag. Without it the press point is the position itself, as for a press. */
    inline juce::MouseEvent event (juce::Component& target, juce::Point<float> position,
                                   juce::ModifierKeys modifiers = juce::ModifierKeys::leftButtonModifier,
                                   int numberOfClicks = 1, std::optional<juce::Point<float>> downPosition = {})
    {
        const auto now = juce::Time::getCurrentTime();
        return juce::MouseEvent (juce::Desktop::getInstance().getMainMouseSource(), position, modifiers,
                                 juce::MouseInputSource::defaultPressure, 0.0f, 0.0f, 0.0f, 0.0f,
                                 &target, &target, now, downPosition.value_or (position), now,
                                 numberOfClicks, downPosition.has_value());
    }

    inline juce::ModifierKeys left()      { return juce::ModifierKeys::leftButtonModifier; }
    inline juce::ModifierKeys right()     { return juce::ModifierKeys::rightButtonModifier; }
    /* commandModifier is Ctrl on Windows and Linux, and Command on macOS. */
    inline juce::ModifierKeys leftCtrl()  { return juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier | juce::ModifierKeys::commandModifier); }
}
