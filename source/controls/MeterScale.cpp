/*
 * Paints a fixed list of decibel ticks with their numbers, taking each height from
 * LevelMeter::yForDecibels. The scale must therefore be as tall as the meters beside it and share
 * their top edge. The side chosen at construction mirrors the layout, and setTextScale changes the
 * size of the numbers alone.
 */
#include "controls/MeterScale.h"
#include "controls/LevelMeter.h"
#include "controls/JuceCompat.h"

MeterScale::MeterScale (bool isRightSide)
    : rightSide (isRightSide)
{
}

void MeterScale::setTextScale (float scale)
{
    textScale = juce::jlimit (0.0f, 1.0f, scale);
    repaint();
}

void MeterScale::paint (juce::Graphics& g)
{
    constexpr int ticks[] = { 0, -1, -2, -3, -4, -5, -6, -9, -12, -18, -24, -30 };
    constexpr float tickLength = 6.0f;
    constexpr int labelHeight = 14;

    g.setFont (JuceCompat::font (10.0f * textScale));
    g.setColour (juce::Colour (0xFFFFA500));

    const auto w = juce::jmax ((float) getWidth() - 4.0f, 0.0f);
    const auto labelWidth = juce::roundToInt (w - 8.0f);

    for (auto decibels : ticks)
    {
        const auto y = LevelMeter::yForDecibels ((float) decibels, (float) getHeight());
        const auto thickness = decibels == 0 ? 2.0f : 1.2f;
        // Half of the 14 pixel label height, which centres the number on its tick.
        const auto labelTop = juce::roundToInt (y - 7.0f);
        const juce::String label (decibels);

        if (rightSide)
        {
            // At a width of 32 the tick spans x = 2 to 8 and the number 10 to 30; the other side
            // has 24 to 30 and 2 to 22.
            g.drawLine (2.0f, y, 2.0f + tickLength, y, thickness);
            g.drawText (label, 10, labelTop, labelWidth, labelHeight, juce::Justification::centredLeft, true);
        }
        else
        {
            g.drawLine (w - 4.0f, y, w - 4.0f + tickLength, y, thickness);
            g.drawText (label, 2, labelTop, labelWidth, labelHeight, juce::Justification::centredRight, true);
        }
    }
}
