#include "controls/GainFader.h"
#include "processor/MorventAudioProcessor.h"
#include "support/ComponentTestSupport.h"
#include "support/SyntheticMouse.h"
#include <gtest/gtest.h>
#include <optional>

namespace
{
    // 40 wide: the thumb spans x 12...28 around x = 20 and the 0 dB mark x 8...32.
    constexpr int faderWidth = 40;
    constexpr int thumbColumn = 14;  // inside the thumb, outside the track (x 16...24)
    constexpr int markColumn = 9;    // inside the mark, outside the thumb

    // Over the half-black panel the thumb reads about 117 in red and the mark 145: above 58,
    // more than about half of a pixel is covered.
    bool isBright (juce::Colour c) { return c.getRed() > 58; }

    /** Middle of the longest run of rows that the thumb brightens in its column. */
    float thumbCentreY (const juce::Image& image)
    {
        int bestStart = -1, bestLength = 0;
        for (int row = 0; row < image.getHeight();)
        {
            int end = row;
            while (end < image.getHeight() && isBright (image.getPixelAt (thumbColumn, end)))
                ++end;
            if (end - row > bestLength)
                bestStart = row, bestLength = end - row;
            row = end + 1;
        }
        return (float) bestStart + (float) bestLength * 0.5f;
    }

    std::vector<int> brightRows (const juce::Image& image, int column)
    {
        std::vector<int> rows;
        for (int row = 0; row < image.getHeight(); ++row)
            if (isBright (image.getPixelAt (column, row)))
                rows.push_back (row);
        return rows;
    }
}

TEST (GainFader, pollsEvery33MillisecondsAndStartsUnconnectedAtZero)
{
    GainFader fader;
    EXPECT_TRUE (fader.isTimerRunning());
    EXPECT_EQ (fader.getTimerInterval(), 33);
    EXPECT_EQ (fader.gainSource, nullptr);
    EXPECT_EQ (fader.gainParameter, nullptr);

    fader.timerCallback();
    EXPECT_EQ (fader.displayedGain, 0.0f);

    // With nothing to write to, a drag on the thumb is harmless.
    fader.setBounds (0, 0, faderWidth, 200);
    const juce::Point<float> thumb { 20.0f, 100.0f };
    fader.mouseDown (SyntheticMouse::event (fader, thumb));
    fader.mouseDrag (SyntheticMouse::event (fader, thumb.translated (0.0f, -10.0f), SyntheticMouse::left(), 1, thumb));
    EXPECT_EQ (fader.displayedGain, 0.0f);
}

TEST (GainFader, thumbFollowsThePolledSourceAndTheMarkStaysAtTheTracksMiddle)
{
    struct Case { int height; std::optional<float> source; float thumbY; int markRow; };
    const Case cases[] = {
        { 200, std::nullopt, 100.0f, 100 }, // unconnected: 0 dB, the mark through the thumb's centre
        { 200, 24.0f,        20.0f,  100 },
        { 200, -24.0f,       180.0f, 100 },
        { 200, 12.0f,        60.0f,  100 },
        { 30,  24.0f,        20.0f,  20 },  // below 40 pixels the track has no height
        { 30,  -24.0f,       20.0f,  20 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.height) + " px, source " + (c.source ? juce::String (*c.source) : "none"));
        GainFader fader;
        fader.stopTimer();
        fader.setBounds (0, 0, faderWidth, c.height);

        auto value = c.source.value_or (0.0f);
        if (c.source)
            fader.gainSource = &value;
        fader.timerCallback();
        EXPECT_EQ (fader.displayedGain, value);

        const auto image = renderComponent (fader);
        EXPECT_NEAR (thumbCentreY (image), c.thumbY, 0.5f);
        EXPECT_EQ (brightRows (image, markColumn), std::vector<int> { c.markRow });
    }
}

namespace
{
    /** Records what the fader does to the parameter, in order. */
    struct GestureLog : juce::AudioProcessorParameter::Listener
    {
        void parameterValueChanged (int, float) override { events.push_back ("value"); }
        void parameterGestureChanged (int, bool starting) override { events.push_back (starting ? "begin" : "end"); }

        std::vector<std::string> events;
    };

    struct GainFaderDrag : ::testing::Test
    {
        GainFaderDrag()
        {
            fader.stopTimer();
            fader.setBounds (0, 0, faderWidth, 200);
            fader.gainParameter = &gain;
            gain.addListener (&log);
        }

        ~GainFaderDrag() override { gain.removeListener (&log); }

        float gainDb() const { return gain.convertFrom0to1 (gain.getValue()); }

        void setGain (float db)
        {
            gain.setValueNotifyingHost (gain.convertTo0to1 (db));
            log.events.clear();
        }

        void drag (juce::Point<float> press, float dy)
        {
            fader.mouseDown (SyntheticMouse::event (fader, press));
            fader.mouseDrag (SyntheticMouse::event (fader, press.translated (0.0f, dy), SyntheticMouse::left(), 1, press));
            fader.mouseUp (SyntheticMouse::event (fader, press.translated (0.0f, dy), SyntheticMouse::left(), 1, press));
        }

        // The parameter this fader is made for: "gain", -24...+24 dB in steps of 0.01.
        MorventAudioProcessor processor;
        juce::RangedAudioParameter& gain = *processor.parameters.getParameter ("gain");
        GainFader fader;
        GestureLog log;
    };
}

TEST_F (GainFaderDrag, verticalDragFromTheThumbWritesFifteenHundredthsOfADecibelPerPixel)
{
    struct Case { float startGain; juce::Point<float> press; float dy; std::optional<float> written; };
    const Case cases[] = {
        { 0.0f,  { 20.0f, 100.0f },  -10.0f, 1.5f },
        { 0.0f,  { 20.0f, 100.0f },  200.0f, -24.0f },  // clamped
        { 0.0f,  { 20.0f, 100.0f }, -400.0f, 24.0f },   // clamped
        { 12.0f, { 20.0f, 60.0f },    20.0f, 9.0f },    // from the thumb's own position
        // The hit square is 28 × 28 around the thumb centre: left and top edges belong to it...
        { 0.0f,  { 6.0f, 86.0f },    -10.0f, 1.5f },
        { 0.0f,  { 33.9f, 113.9f },  -10.0f, 1.5f },
        // ...right and bottom edges do not, and a press elsewhere does nothing.
        { 0.0f,  { 34.0f, 100.0f },  -10.0f, std::nullopt },
        { 0.0f,  { 20.0f, 114.0f },  -10.0f, std::nullopt },
        { 0.0f,  { 5.9f, 100.0f },   -10.0f, std::nullopt },
        { 0.0f,  { 20.0f, 20.0f },   -10.0f, std::nullopt },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.press.toString() + " dragged by " + juce::String (c.dy));
        auto shown = c.startGain;
        fader.gainSource = &shown;
        fader.timerCallback();
        setGain (-5.0f); // a value no case writes

        drag (c.press, c.dy);

        EXPECT_NEAR (gainDb(), c.written.value_or (-5.0f), 0.006f);
        EXPECT_EQ (fader.displayedGain, c.startGain) << "only the source moves the thumb";
    }
}

TEST_F (GainFaderDrag, eachDragEventIsOneCompleteGestureUntilRelease)
{
    const juce::Point<float> thumb { 20.0f, 100.0f };
    const auto at = [&] (float dy) { return SyntheticMouse::event (fader, thumb.translated (0.0f, dy), SyntheticMouse::left(), 1, thumb); };

    fader.mouseDown (SyntheticMouse::event (fader, thumb));
    fader.mouseDrag (at (-4.0f));
    fader.mouseDrag (at (-8.0f));
    EXPECT_EQ (log.events, (std::vector<std::string> { "begin", "value", "end", "begin", "value", "end" }));
    EXPECT_NEAR (gainDb(), 1.2f, 0.006f);

    fader.mouseUp (at (-8.0f));
    log.events.clear();
    fader.mouseDrag (at (-20.0f));
    EXPECT_TRUE (log.events.empty());
    EXPECT_NEAR (gainDb(), 1.2f, 0.006f);
}
