#include "controls/LevelMeter.h"
#include "controls/MeterScale.h"
#include "support/ComponentTestSupport.h"
#include <gtest/gtest.h>
#include <cmath>

namespace
{
    // 18 x 105 leaves a 14 x 101 area from y = 2 to y = 103; -6 dB then falls at y = 52.38 and
    // -3 dB at y = 31.50, so the major line covers row 52 fully and the minor one half of row 31.
    constexpr int meterWidth = 18;
    constexpr int meterHeight = 105;
    constexpr float areaHeight = 101.0f;
    constexpr float areaBottom = 103.0f;
    constexpr int centreX = 9;
    constexpr int clipStripRow = 5;

    const juce::Colour background { 0xBF000000 };
    const juce::Colour markerRed { 0xFFFF0000 };

    struct LevelMeterTest : ::testing::Test
    {
        LevelMeterTest()
        {
            meter.setBounds (0, 0, meterWidth, meterHeight);
            meter.stopTimer(); // ticks are driven by hand
        }

        juce::Image paintAt (float value)
        {
            level = value;
            return renderComponent (meter);
        }

        void tick (int times)
        {
            for (int i = 0; i < times; ++i)
                meter.timerCallback();
        }

        std::atomic<float> level { 0.0f };
        LevelMeter meter { level };
    };

    /** Alpha-weighted mean row position of the premultiplied coverage within 1.5 pixels of y. */
    float weightedRow (const juce::Image& image, int x, float y, bool useRed)
    {
        double sum = 0.0, weight = 0.0;
        for (int row = 0; row < image.getHeight(); ++row)
        {
            const auto centre = (float) row + 0.5f;
            if (std::abs (centre - y) > 1.5f)
                continue;

            const auto c = image.getPixelAt (x, row);
            const auto w = useRed ? c.getRed() * c.getAlpha() / 255.0 : (double) c.getAlpha();
            sum += w * centre;
            weight += w;
        }
        return weight > 0.0 ? (float) (sum / weight) : -1.0f;
    }

    int firstOpaqueRowBelowClipStrip (const juce::Image& image)
    {
        for (int row = 9; row < image.getHeight(); ++row)
            if (image.getPixelAt (centreX, row).getAlpha() == 255)
                return row;
        return -1;
    }
}

TEST (MeterGeometry, levelsMapLinearlyInAmplitudeOntoTheInsetArea)
{
    struct Case { float decibels, height, expectedY; };
    const Case cases[] = {
        { 0.0f,    105.0f, 2.0f },
        { -6.0206f, 105.0f, 52.5f },
        { -20.0f,  105.0f, 92.9f },
        { -60.0f,  105.0f, 102.899f },
        { 6.0206f, 105.0f, -99.0f },   // above full scale lies above the component
        { -6.0f,   4.0f,   2.0f },     // no area left: everything collapses onto y = 2
        { -6.0f,   1.0f,   2.0f },
    };

    for (const auto& c : cases)
        EXPECT_NEAR (LevelMeter::yForDecibels (c.decibels, c.height), c.expectedY, 0.01f)
            << c.decibels << " dB at height " << c.height;
}

TEST (LevelMeter, refreshesEvery33MillisecondsFromConstruction)
{
    std::atomic<float> level { 0.0f };
    LevelMeter fresh (level);
    EXPECT_TRUE (fresh.isTimerRunning());
    EXPECT_EQ (fresh.getTimerInterval(), 33);
}

TEST_F (LevelMeterTest, barReachesTheLevelsHeightWithTheGradientFromMinus24Decibels)
{
    struct Case { float value; juce::uint32 colourNearBottom; };
    const Case cases[] = {
        { 0.75f,  0xFFE67E22 },
        { 0.5f,   0xFFE67E22 },
        { 0.25f,  0xFFE67E22 },
        { 0.065f, 0xFFE67E22 }, // -23.7 dB: gradient
        { 0.06f,  0xFF5A2A1A }, // -24.4 dB: the solid low colour
        { 0.05f,  0xFF5A2A1A },
    };

    // A held full-scale peak keeps the marker under the clip strip, away from the bar's top.
    paintAt (1.0f);

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.value);
        const auto image = paintAt (c.value);

        const auto barTop = areaBottom - areaHeight * c.value;
        EXPECT_EQ (firstOpaqueRowBelowClipStrip (image), (int) std::ceil (barTop));

        // Row 101 lies under every grid line, near the bottom end of the gradient.
        EXPECT_TRUE (coloursMatch (image.getPixelAt (centreX, 101), juce::Colour (c.colourNearBottom), 3));
    }
}

TEST_F (LevelMeterTest, gridLinesAreMajorEverySixDecibelsAndMinorBetween)
{
    const auto image = paintAt (0.0f);

    // -6 dB: 1.4 pixels of white at alpha 0.5 over the background, covering row 52 entirely.
    EXPECT_TRUE (coloursMatch (image.getPixelAt (centreX, 52), background.overlaidWith (juce::Colour (0x80FFFFFF)), 2));

    // -3 dB: 0.5 pixels of white at alpha 0.2 inside row 31.
    EXPECT_TRUE (coloursMatch (image.getPixelAt (centreX, 31), partlyCovered (background, juce::Colour (0x33FFFFFF), 0.5f), 3));

    // 0 dB: a major line from y = 1.3; the clip strip covers it from y = 2, leaving 0.7 of row 1.
    EXPECT_TRUE (coloursMatch (image.getPixelAt (centreX, 1), juce::Colour (0x80FFFFFF).withMultipliedAlpha (0.7f), 4));

    // Between lines only the background shows.
    EXPECT_TRUE (coloursMatch (image.getPixelAt (centreX, 60), background));
}

TEST_F (LevelMeterTest, holdMarkerSitsTwoPixelsAboveTheHeldLevelUntilItDecaysAway)
{
    paintAt (0.5f);
    const auto image = paintAt (0.0f);

    // Held at 0.5: the level's height is y = 52.5, so the marker fills y = 50.5 ... 53.5.
    EXPECT_TRUE (coloursMatch (image.getPixelAt (centreX, 51), markerRed));
    EXPECT_TRUE (coloursMatch (image.getPixelAt (centreX, 52), markerRed));
    EXPECT_FALSE (coloursMatch (image.getPixelAt (centreX, 49), markerRed, 40));
    EXPECT_FALSE (coloursMatch (image.getPixelAt (centreX, 54), markerRed, 40));

    // 0.5 × 0.95^n falls below 0.00001 after 211 decaying ticks; from then on no marker at all.
    tick (60 + 211);
    ASSERT_LE (meter.peakHold, 0.00001f);
    const auto decayed = paintAt (0.0f);

    for (int row = 9; row < meterHeight; ++row)
        EXPECT_FALSE (coloursMatch (decayed.getPixelAt (centreX, row), markerRed, 60)) << "row " << row;
}

TEST_F (LevelMeterTest, holdLastsSixtyTicksThenReleasesByFivePercentPerTick)
{
    paintAt (0.5f);
    EXPECT_FLOAT_EQ (meter.peakHold, 0.5f);
    EXPECT_EQ (meter.holdCounter, 60);

    for (int i = 0; i < 60; ++i)
    {
        paintAt (0.0f);
        meter.timerCallback();
        ASSERT_FLOAT_EQ (meter.peakHold, 0.5f) << "tick " << i + 1;
    }

    tick (1);
    EXPECT_FLOAT_EQ (meter.peakHold, 0.475f);
    tick (1);
    EXPECT_FLOAT_EQ (meter.peakHold, 0.45125f);

    // A lower level does not restart the hold; a higher one does.
    paintAt (0.3f);
    EXPECT_FLOAT_EQ (meter.peakHold, 0.45125f);
    EXPECT_EQ (meter.holdCounter, 0);

    paintAt (0.6f);
    EXPECT_FLOAT_EQ (meter.peakHold, 0.6f);
    EXPECT_EQ (meter.holdCounter, 60);
}

TEST_F (LevelMeterTest, levelsAboveFourAreHeldAsFourButResetTakesTheRawValue)
{
    paintAt (10.0f);
    EXPECT_FLOAT_EQ (meter.peakHold, 4.0f);

    meter.resetPeak();
    EXPECT_FLOAT_EQ (meter.peakHold, 10.0f);
    EXPECT_EQ (meter.holdCounter, 60);
}

TEST_F (LevelMeterTest, clipStripLightsAboveFullScaleAndStaysLitUntilReset)
{
    const juce::Colour unlit { 0xFF250000 };
    const auto lit = unlit.overlaidWith (juce::Colour (0xF2FF0000));
    const auto strip = [this] (float value) { return paintAt (value).getPixelAt (centreX, clipStripRow); };

    EXPECT_TRUE (coloursMatch (strip (0.5f), unlit));
    EXPECT_TRUE (coloursMatch (strip (1.0f), unlit)) << "exactly full scale is not a clip";
    EXPECT_FALSE (meter.clipped);

    EXPECT_TRUE (coloursMatch (strip (1.01f), lit, 2));
    EXPECT_TRUE (coloursMatch (strip (0.5f), lit, 2)) << "the clip indication is held";

    level = 0.5f;
    meter.resetPeak();
    EXPECT_FALSE (meter.clipped);
    EXPECT_FLOAT_EQ (meter.peakHold, 0.5f);
    EXPECT_EQ (meter.holdCounter, 60);
    EXPECT_TRUE (coloursMatch (strip (0.5f), unlit));
}

TEST_F (LevelMeterTest, scaleTicksStandAtTheMetersGridHeightsOnTheirSide)
{
    constexpr int scaleWidth = 32;          // ticks at x 2...8 (right side) or 24...30 (left side)
    constexpr int rightSideTickColumn = 5;
    constexpr int leftSideTickColumn = 27;
    constexpr int ticks[] = { 0, -1, -2, -3, -4, -5, -6, -9, -12, -18, -24, -30 };

    const auto meterImage = paintAt (0.0f);

    for (const bool rightSide : { true, false })
    {
        SCOPED_TRACE (rightSide ? "right side" : "left side");
        MeterScale scale (rightSide);
        scale.setBounds (0, 0, scaleWidth, meterHeight);
        const auto image = renderComponent (scale);

        const auto column = rightSide ? rightSideTickColumn : leftSideTickColumn;
        const auto otherColumn = rightSide ? leftSideTickColumn : rightSideTickColumn;

        for (const auto t : ticks)
        {
            SCOPED_TRACE (t);
            const auto y = LevelMeter::yForDecibels ((float) t, (float) meterHeight);

            EXPECT_NEAR (weightedRow (image, column, y, false), y, 0.1f);
            EXPECT_EQ (image.getPixelAt (otherColumn, (int) y).getAlpha(), 0);

            const auto tick = image.getPixelAt (column, (int) y);
            EXPECT_TRUE (coloursMatch (tick.withAlpha ((juce::uint8) 255), juce::Colour (0xFFFFA500), 3));

            // The meter draws its major grid lines at the same heights (-30 dB lies too close
            // under the minor -27 dB line to be told apart this way).
            if (t % 6 == 0 && t != 0 && t != -30)
            {
                EXPECT_NEAR (weightedRow (meterImage, centreX, y, true), y, 0.1f);
            }
        }

        // 0 dB is the heavier tick: 2 pixels against 1.2.
        const auto coverage = [&] (int t)
        {
            const auto y = LevelMeter::yForDecibels ((float) t, (float) meterHeight);
            double total = 0.0;
            for (int row = (int) y - 2; row <= (int) y + 2; ++row)
                total += image.getPixelAt (column, row).getAlpha();
            return total;
        };
        EXPECT_NEAR (coverage (0) / coverage (-9), 2.0 / 1.2, 0.1);
    }
}
