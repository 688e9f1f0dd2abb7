#pragma once

#include <juce_gui_basics/juce_gui_basics.h>
#include <gtest/gtest.h>
#include <cstdlib>

/** Paints a component and its children into a transparent image of its own size. */
inline juce::Image renderComponent (juce::Component& component)
{
    juce::Image image (juce::Image::ARGB, component.getWidth(), component.getHeight(), true);
    juce::Graphics g (image);
    component.paintEntireComponent (g, false);
    return image;
}

/** Channel-by-channel comparison of unpremultiplied colours, reported in ARGB hex. */
inline ::testing::AssertionResult coloursMatch (juce::Colour actual, juce::Colour expected, int tolerance = 0)
{
    const auto close = [tolerance] (juce::uint8 a, juce::uint8 b) { return std::abs ((int) a - (int) b) <= tolerance; };

    if (close (actual.getAlpha(), expected.getAlpha()) && close (actual.getRed(), expected.getRed())
        && close (actual.getGreen(), expected.getGreen()) && close (actual.getBlue(), expected.getBlue()))
        return ::testing::AssertionSuccess();

    return ::testing::AssertionFailure() << "colour 0x" << actual.toDisplayString (true)
                                         << " where 0x" << expected.toDisplayString (true)
                                         << " (within " << tolerance << ") was expected";
}

/** The colour that a fill of the given colour leaves over a background when it covers only a
    fraction of the pixel, as anti-aliasing blends it. */
inline juce::Colour partlyCovered (juce::Colour background, juce::Colour fill, float coverage)
{
    return background.overlaidWith (fill.withMultipliedAlpha (coverage));
}
