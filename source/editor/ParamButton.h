#pragma once

#include <juce_gui_basics/juce_gui_basics.h>
#include <functional>

/** A switch tile for one stage of the effect: its name on top, an editable value below.
    A press anywhere outside the value field toggles it; while on it is tinted, outlined in
    orange and ringed by a slowly pulsing glow. It knows nothing about parameters: the owner
    binds the two callbacks and keeps the state and the value text up to date. */
class ParamButton : public juce::Component,
                    public juce::Timer
{
public:
    explicit ParamButton (const juce::String& name);

    /** Sets the state, the label colours and the glow timer, even when the state is unchanged. */
    void setOn (bool on);

    void mouseDown (const juce::MouseEvent&) override;
    void resized() override;
    void paint (juce::Graphics&) override;
    void timerCallback() override;

    std::function<void()> onToggle;
    std::function<void (float)> onValueEdited;

    juce::Label nameLabel;
    juce::Label valueLabel;

    /** Starts on, but the labels and the glow only follow it once setOn has been called. */
    bool isOn = true;

    float glowPhase = 0.0f;
    float glowStep = 0.04f;
    juce::Colour glowColour { 0xFFFFA500 };

private:
    void valueTextChanged();

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ParamButton)
};
