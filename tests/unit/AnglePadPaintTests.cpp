/*
 * Renders the pad into an image without a window and checks the colours of single pixels. Each
 * test sets plain parameter values or record fields on two live processors, calls render() and
 * samples points that at() works out from an angle and a depth. The samples sit a few pixels off a
 * marker's centre to hit its dot, disc, ring or halo, so they depend on the sizes the pad draws
 * these at. Colours are compared with a tolerance or against a second render, which leaves room
 * for blending at edges.
 */
#include "controls/AnglePad.h"
#include "support/PlainParameters.h"
#include "processor/MorventAudioProcessor.h"
#include <gtest/gtest.h>

namespace
{
    // An odd size puts the centre at 255.5, the middle of pixel 255, so the centre falls on a
    // pixel and not between two.
    constexpr int padSize = 511;


    /** The pad of the first instance, rendered headlessly with a second instance on it. */
    struct PaintedPad : ::testing::Test
    {
        // The edited instance is set by hand because this fixture does not run the message loop.
        PaintedPad()
        {
            pad.ownInstanceId = own.instanceRecord.id;
            pad.editingInstanceId = own.instanceRecord.id;
            pad.setBounds (0, 0, padSize, padSize);
        }

        // The image starts cleared, so a pixel that nothing painted stays transparent; the
        // half-disc test relies on that.
        juce::Image render()
        {
            juce::Image image (juce::Image::ARGB, padSize, padSize, true);
            juce::Graphics g (image);
            pad.paintEntireComponent (g, false);
            return image;
        }

        // 0 degrees points up and positive angles go right. With R = 0.48 x 511 = 245.28, 30
        // degrees at depth 0.5 is 61.3 pixels right of the centre and 106.2 above it.
        juce::Point<float> at (float degrees, float depth) const
        {
            const auto theta = juce::degreesToRadians (degrees);
            return pad.getCentre() + juce::Point<float> (std::sin (theta), -std::cos (theta)) * depth * pad.getRadius();
        }

        // Pixel n covers n to n + 1, so half a pixel is taken off before rounding: 255.5 gives
        // pixel 255.
        static juce::Colour pixel (const juce::Image& image, juce::Point<float> p, float dx = 0.0f, float dy = 0.0f)
        {
            return image.getPixelAt (juce::roundToInt (p.x + dx - 0.5f), juce::roundToInt (p.y + dy - 0.5f));
        }

        static void expectNear (juce::Colour actual, juce::Colour expected, int tolerance, const char* what)
        {
            EXPECT_NEAR (actual.getRed(), expected.getRed(), tolerance) << what << ": " << actual.toDisplayString (true);
            EXPECT_NEAR (actual.getGreen(), expected.getGreen(), tolerance) << what << ": " << actual.toDisplayString (true);
            EXPECT_NEAR (actual.getBlue(), expected.getBlue(), tolerance) << what << ": " << actual.toDisplayString (true);
        }

        // The pad refers to own's parameters, so it is declared after the processors and destroyed
        // before them.
        MorventAudioProcessor own, other;
        AnglePad pad { own.parameters };
    };

    const juce::Colour dotNear { 0xffff8c28 }, dotFar { 0xff4b0082 };
}

TEST_F (PaintedPad, drawsOnlyTheUpperHalfDisc)
{
    const auto image = render();
    const auto c = pad.getCentre();
    EXPECT_TRUE (image.getPixelAt ((int) c.x, (int) c.y + 40).isTransparent()) << "below the diameter";
    // The corner is about 358 pixels from the centre, well beyond the radius of 245.
    EXPECT_TRUE (image.getPixelAt (2, 2).isTransparent()) << "outside the disc";
    EXPECT_TRUE (image.getPixelAt ((int) c.x + 60, (int) c.y - 150).isOpaque()) << "inside the disc";
}

TEST_F (PaintedPad, marksEachInstanceWhereItsAngleAndDepthPlaceIt)
{
    setPlain (own, "angle", 30.0f);
    setPlain (own, "depth", 0.5f);
    setPlain (other, "angle", -60.0f);
    setPlain (other, "depth", 0.8f);
    const auto image = render();

    const auto ownAt = at (30.0f, 0.5f), otherAt = at (-60.0f, 0.8f);
    expectNear (pixel (image, ownAt), dotNear.interpolatedWith (dotFar, 0.5f), 12, "own depth dot halfway at depth 0.5");
    expectNear (pixel (image, ownAt, 4.5f, 0.0f), juce::Colours::white, 12, "own white disc around it");

    // The dot's colour follows a smoothstep of the depth: 0.8 gives 0.64 x 1.4 = 0.896. At 0.5 the
    // curve gives 0.5 again, which is why the own dot above is checked with the plain depth.
    const auto smoothDepth = 0.8f * 0.8f * (3.0f - 2.0f * 0.8f);
    expectNear (pixel (image, otherAt), dotNear.interpolatedWith (dotFar, smoothDepth), 12, "other instance's depth dot");
    EXPECT_LT (pixel (image, otherAt, 4.5f, 0.0f).getBrightness(), 0.9f) << "no white disc for other instances";
}

TEST_F (PaintedPad, coloursAnInstanceByItsGroupThenItsStem)
{
    setPlain (other, "angle", 0.0f);
    setPlain (other, "depth", 0.6f);
    setPlain (other, "width", 2.0f);   // the largest halo, for a wide core
    const auto p = at (0.0f, 0.6f);
    const auto coreSample = [&] { return pixel (render(), p, 0.0f, -8.0f); };

    const auto ungrouped = coreSample();
    EXPECT_GT (ungrouped.getRed(), ungrouped.getBlue() + 40) << "orange without group or stem";

    other.instanceRecord.setStem (6);
    const auto stemmed = coreSample();
    EXPECT_GT (stemmed.getBlue(), stemmed.getRed() + 20) << "stem 6 takes group 6's blue";

    // The stem stays set here, so the red shows that the group takes precedence rather than that
    // the stem is gone.
    other.instanceRecord.setGroup (1);
    const auto grouped = coreSample();
    EXPECT_GT (grouped.getRed(), grouped.getGreen() + 60) << "the group's red wins over the stem";
}

TEST_F (PaintedPad, ringsTheEditedOwnInstanceInOrange)
{
    setPlain (own, "angle", -20.0f);
    setPlain (own, "depth", 0.4f);
    const auto p = at (-20.0f, 0.4f);
    // The same pixel is rendered twice and nothing but editingInstanceId changes in between, so a
    // rise in red over blue comes from the ring.
    const auto onRing = [&] { return pixel (render(), p, 0.0f, -9.0f); };

    const auto editing = onRing();
    pad.editingInstanceId = other.instanceRecord.id;
    const auto notEditing = onRing();

    EXPECT_GT (editing.getRed() - editing.getBlue(), notEditing.getRed() - notEditing.getBlue() + 30)
        << editing.toDisplayString (true) << " against " << notEditing.toDisplayString (true);
}

TEST_F (PaintedPad, widthSetsTheHaloSize)
{
    setPlain (own, "depth", 0.5f);
    const auto p = at (0.0f, 0.5f);
    // Each call sets the width itself before rendering, so the two calls can be evaluated in
    // either order.
    const auto atDistance = [&] (float width, float distance)
    {
        setPlain (own, "width", width);
        return pixel (render(), p, distance, 0.0f);
    };

    // At width 2 the halo reaches 0.7 x 0.24 R beyond the marker; at width 0 there is none.
    const auto distance = 0.5f * (0.7f * 0.24f * pad.getRadius() + 6.0f);
    // The sample is half of 41.2 + 6 pixels, about 23.6 to the side: inside the halo at width 2
    // and on the bare pad at width 0.
    EXPECT_GT (atDistance (2.0f, distance).getBrightness(), atDistance (0.0f, distance).getBrightness() + 0.05f);
}
