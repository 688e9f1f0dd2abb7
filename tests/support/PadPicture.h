#pragma once

// Pictures of the plug-in's window as the screen shows it: where the pad and its markers are at
// the window's default size, and the colours the pad draws there. For the tests that open the
// window through a host, whatever the host.

#include <juce_graphics/juce_graphics.h>
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>

namespace PadPicture
{
    // The window at its default size, and the pad in it.
    constexpr int windowWidth = 800, windowHeight = 360;
    const juce::Point<int> padOrigin { 44, 25 };             // the pad's top-left corner in the window
    const juce::Point<float> padCentre { 255.5f, 255.5f };   // the half-disc's centre in the pad
    constexpr float padRadius = 0.48f * 511.0f;

    /** An instance's place on the pad: its angle in degrees and its depth from 0 to 1. */
    struct Placement
    {
        float degrees, depth;
    };

    inline std::ostream& operator<< (std::ostream& out, Placement p)
    {
        return out << p.degrees << " deg, depth " << p.depth;
    }

    inline juce::Point<float> markerOnPad (Placement p)
    {
        const auto radians = p.degrees * juce::MathConstants<double>::pi / 180.0;
        return { padCentre.x + (float) (std::sin (radians) * p.depth * padRadius),
                 padCentre.y - (float) (std::cos (radians) * p.depth * padRadius) };
    }

    /** The small dot at the centre of every marker takes its colour from the instance's depth. */
    inline juce::Colour depthDotColour (float depth)
    {
        const auto s = depth * depth * (3.0f - 2.0f * depth);
        return juce::Colour (0xffff8c28).interpolatedWith (juce::Colour (0xff4b0082), s);
    }

    inline int colourDistance (juce::Colour a, juce::Colour b)
    {
        return juce::jmax (std::abs (a.getRed() - b.getRed()), std::abs (a.getGreen() - b.getGreen()),
                           std::abs (a.getBlue() - b.getBlue()));
    }

    inline juce::String describe (juce::Colour c)
    {
        return "rgb(" + juce::String (c.getRed()) + ", " + juce::String (c.getGreen()) + ", " + juce::String (c.getBlue()) + ")";
    }

    /** The screen's pixel under a point of the pad, in a picture of the whole window. */
    inline juce::Colour pixelOnPad (const juce::Image& window, juce::Point<float> padPoint)
    {
        return window.getPixelAt (padOrigin.x + (int) std::floor (padPoint.x), padOrigin.y + (int) std::floor (padPoint.y));
    }

    /** Whether a picture of the window shows a marker's depth dot for this placement. */
    inline ::testing::AssertionResult showsDepthDot (const juce::Image& window, Placement placement)
    {
        const auto seen = pixelOnPad (window, markerOnPad (placement));
        const auto expected = depthDotColour (placement.depth);

        if (colourDistance (seen, expected) <= 6)
            return ::testing::AssertionSuccess();

        return ::testing::AssertionFailure() << "the screen shows " << describe (seen) << " where a marker at " << placement
                                             << " should show its depth dot " << describe (expected);
    }

}
