/*
 * Draws and runs one on/off tile with a caption and an editable number. A press flips the state
 * through setOn, which recolours the labels, starts or stops the glow timer and repaints; only
 * then is the owner told. While on, each tick advances a phase that paint turns into the glow's
 * strength. Edited text takes a separate path: it is stripped to a plain number and handed over,
 * leaving the state untouched.
 */
#include "editor/ParamButton.h"
#include "controls/JuceCompat.h"

#include <cmath>

ParamButton::ParamButton (const juce::String& name)
{
    constexpr juce::uint32 dimText = 0x99FFFFFF;

    // The name is only a caption: clicks on it must reach the tile and toggle it.
    nameLabel.setText (name, juce::dontSendNotification);
    nameLabel.setInterceptsMouseClicks (false, false);
    nameLabel.setJustificationType (juce::Justification::centred);
    nameLabel.setColour (juce::Label::textColourId, juce::Colour (dimText));
    nameLabel.setFont (JuceCompat::font (11.0f, true));

    // The value field takes its own clicks, so a click there edits instead of toggling.
    valueLabel.setInterceptsMouseClicks (true, true);
    valueLabel.setEditable (true, true);
    valueLabel.setJustificationType (juce::Justification::centred);
    valueLabel.setColour (juce::Label::textColourId, juce::Colour (dimText));
    valueLabel.setColour (juce::Label::backgroundColourId, juce::Colour (0xFF1E1E1E));
    valueLabel.setColour (juce::Label::outlineColourId, juce::Colour (0xFF404040));
    valueLabel.setColour (juce::Label::outlineWhenEditingColourId, juce::Colour (0xFFFFA500));
    valueLabel.setColour (juce::Label::textWhenEditingColourId, juce::Colour (0xE6FFFFFF));
    valueLabel.setFont (JuceCompat::font (12.0f, true));
    // A setText that sends notifications fires this as well, so an owner refreshing the field must
    // pass dontSendNotification or its own value returns as a user's edit.
    valueLabel.onTextChange = [this] { valueTextChanged(); };

    setInterceptsMouseClicks (true, true);
    addAndMakeVisible (nameLabel);
    addAndMakeVisible (valueLabel);
}

void ParamButton::setOn (bool on)
{
    constexpr int glowIntervalMs = 16;

    isOn = on;
    nameLabel.setColour (juce::Label::textColourId, juce::Colour (on ? 0xFFFFFFFF : 0x66FFFFFF));
    valueLabel.setColour (juce::Label::textColourId, juce::Colour (on ? 0xFFFFFFFF : 0x80FFFFFF));

    // The phase survives a stop, so the pulse resumes where it left off.
    if (on)
        startTimer (glowIntervalMs);
    else
        stopTimer();

    repaint();
}

void ParamButton::mouseDown (const juce::MouseEvent&)
{
    // The flip comes before the callback, so an owner reading isOn inside onToggle sees the new
    // state.
    setOn (! isOn);

    if (onToggle)
        onToggle();
}

void ParamButton::resized()
{
    constexpr int nameHeight = 18;
    constexpr int valueInset = 4;

    // In a tile 60 high the caption takes 18 and the field starts at 22 with height 34; at 20 high
    // the field would come to -6, hence the clamp to 0.
    const auto n = juce::jmin (getHeight(), nameHeight);
    nameLabel.setBounds (0, 0, getWidth(), n);
    valueLabel.setBounds (valueInset, n + valueInset,
                          juce::jmax (0, getWidth() - 2 * valueInset),
                          juce::jmax (0, getHeight() - n - 2 * valueInset));
}

void ParamButton::paint (juce::Graphics& g)
{
    constexpr float inset = 2.0f;
    constexpr float cornerSize = 8.0f;

    const auto w = (float) juce::jmax (0, getWidth() - 4);
    const auto h = (float) juce::jmax (0, getHeight() - 4);

    g.setColour (juce::Colour (isOn ? 0xD946230A : 0xF20A0A0A));
    g.fillRoundedRectangle (inset, inset, w, h, cornerSize);

    if (isOn)
    {
        constexpr int rings = 12;
        constexpr float ringSpacing = 1.2f;

        // k pulses between 0.12 and 0.40; rings are drawn outermost first, the outermost the most opaque.
        const auto k = (std::sin (glowPhase) * 0.5f + 0.5f) * 0.28f + 0.12f;

        for (int n = rings; n >= 1; --n)
        {
            const auto o = ringSpacing * (float) n;
            // At k = 0.40, ring 12 gets alpha 0.40 (byte 102) and ring 6 gets 0.20 (byte 51).
            const auto alpha = k * (float) n / (float) rings;
            const auto alphaByte = alpha <= 0.0f ? 0 : alpha >= 1.0f ? 255 : juce::roundToInt (alpha * 255.0f);

            g.setColour (glowColour.withAlpha ((juce::uint8) alphaByte));
            g.drawRoundedRectangle (inset - o, inset - o,
                                    juce::jmax (0.0f, w + 2.0f * o), juce::jmax (0.0f, h + 2.0f * o),
                                    o + 10.0f, 2.0f);
        }
    }

    g.setColour (isOn ? glowColour : juce::Colour (0x26FFFFFF));
    g.drawRoundedRectangle (inset, inset, w, h, cornerSize, 1.5f);
}

void ParamButton::timerCallback()
{
    constexpr float fullTurn = 6.2831855f;

    // With the default step of 0.04 every 16 ms, a pulse takes about 157 ticks, or 2.5 s. Taking
    // off a full turn keeps the phase small without a visible jump, as the sine repeats there.
    glowPhase += glowStep;

    if (glowPhase > fullTurn)
        glowPhase -= fullTurn;

    repaint();
}

void ParamButton::valueTextChanged()
{
    // A pasted typographic minus (U+2212) means the same as the keyboard's hyphen-minus;
    // everything else that is not part of a plain number (units, letters) is dropped.
    const auto numeric = valueLabel.getText()
                             .replaceCharacter ((juce::juce_wchar) 0x2212, '-')
                             .retainCharacters ("0123456789.-");

    // Text without digits arrives as 0. No range is applied here, so the callback has to cope with
    // any number.
    if (onValueEdited)
        onValueEdited ((float) numeric.getDoubleValue());
}
