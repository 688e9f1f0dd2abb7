/*
 * Strokes a triangle and a crossbar that follow the component's size, with the triangle one pixel
 * inside the edges so that its stroke is not cut off.
 */
#include "editor/DeltaIcon.h"

void DeltaIcon::paint (juce::Graphics& g)
{
    constexpr float inset = 1.0f;
    constexpr float strokeThickness = 1.2f;
    constexpr float crossbarHeight = 0.58f;

    // Below 2 pixels the sizes clamp to 0, so the glyph collapses instead of turning inside out.
    const auto w = (float) juce::jmax (0, getWidth() - 2);
    const auto h = (float) juce::jmax (0, getHeight() - 2);

    juce::Path triangle;
    triangle.startNewSubPath (w * 0.5f + inset, inset);
    triangle.lineTo (inset, h + inset);
    triangle.lineTo (w + inset, h + inset);
    triangle.closeSubPath();

    g.setColour (juce::Colour (0x4CFFFFFF));
    g.strokePath (triangle, juce::PathStrokeType (strokeThickness, juce::PathStrokeType::curved,
                                                  juce::PathStrokeType::rounded));

    // At 12 by 8 pixels the bar lies at y = 4.48 from x = 3 to 9, about where the sloping sides
    // are.
    const auto barY = crossbarHeight * h + inset;
    g.drawLine (3.0f, barY, w - 1.0f, barY, strokeThickness);
}
