/*
 * Paints a mode button's background as a filled rounded box with an outline, both coloured by the
 * toggle state.
 */
#include "editor/ModeButtonLookAndFeel.h"

void ModeButtonLookAndFeel::drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour&,
                                                  bool, bool)
{
    constexpr float inset = 1.5f;
    constexpr float cornerSize = 6.0f;
    constexpr float outlineThickness = 1.5f;

    // Both sides lose the 1.5 pixel inset, hence 3. The outline is centred on the box's edge and
    // reaches 0.75 pixels outwards, so it stays inside the button.
    const auto w = (float) juce::jmax (0, button.getWidth() - 3);
    const auto h = (float) juce::jmax (0, button.getHeight() - 3);

    const auto on = button.getToggleState();

    // Looked up on the button alone: each mode button carries its own accent.
    const auto accent = button.findColour (juce::TextButton::buttonOnColourId, false);

    g.setColour (juce::Colour (on ? 0xFF1A1A1A : 0xFF101010));
    g.fillRoundedRectangle (inset, inset, w, h, cornerSize);

    g.setColour (on ? accent : juce::Colour (0x26FFFFFF));
    g.drawRoundedRectangle (inset, inset, w, h, cornerSize, outlineThickness);
}
