/*
 * Turns a linear peak level into a bar, a grid, a falling hold marker and a latched clip strip. A
 * 33 ms timer ages the hold and asks for a repaint; paint then reads the atomic source, raises the
 * hold and sets the clip flag. Painting therefore changes state that the timer and resetPeak also
 * write, and a level reaches the bar only when the meter is painted.
 */
#include "controls/LevelMeter.h"

#include <cmath>

namespace
{
    constexpr float inset = 2.0f;
    constexpr float floorDb = -60.0f;
    constexpr float ceilingDb = 6.0f;
    constexpr float maxLevel = 4.0f;
    constexpr int holdTicks = 60; // about two seconds at 33 ms per tick

    // Zero and below go straight to the floor, because the logarithm has no finite value there;
    // 0.5 gives about -6 dB.
    float clampedDecibels (float level) noexcept
    {
        return level > 0.0f ? juce::jlimit (floorDb, ceilingDb, 20.0f * std::log10 (level)) : floorDb;
    }

    float amplitude (float decibels) noexcept
    {
        return std::pow (10.0f, decibels / 20.0f);
    }
}

LevelMeter::LevelMeter (const std::atomic<float>& sourceToShow)
    : source (sourceToShow)
{
    // The hold and the release are counted in ticks, so another interval would change both
    // durations.
    constexpr int refreshIntervalMs = 33;
    startTimer (refreshIntervalMs);
}

float LevelMeter::yForDecibels (float decibels, float componentHeight) noexcept
{
    // With a height of 104, h is 100: 0 dB lands at y = 2, -6 dB near 52, and very low levels
    // approach 102.
    const auto h = juce::jmax (componentHeight - 2.0f * inset, 0.0f);
    return h + inset - h * amplitude (decibels);
}

void LevelMeter::resetPeak()
{
    // A level still above 1.0 sets the flag again at the next paint.
    clipped = false;
    peakHold = source.load();
    holdCounter = holdTicks;
    repaint();
}

void LevelMeter::timerCallback()
{
    constexpr float releaseFactor = 0.95f;

    // Once the hold has run out, the marker loses 5 % per tick, about 0.45 dB, until paint finds a
    // higher level.
    if (holdCounter > 0)
        --holdCounter;
    else
        peakHold *= releaseFactor;

    repaint();
}

void LevelMeter::paint (juce::Graphics& g)
{
    constexpr float cornerSize = 3.0f;
    constexpr float gradientFromDb = -24.0f;

    const auto height = (float) getHeight();
    const auto w = juce::jmax ((float) getWidth() - 2.0f * inset, 0.0f);
    const auto h = juce::jmax (height - 2.0f * inset, 0.0f);
    const auto bottom = h + inset;

    g.setColour (juce::Colour (0xBF000000));
    g.fillRoundedRectangle (inset, inset, w, h, cornerSize);

    // The hold and the clip flag are taken from the level as it is painted, so they agree
    // with what the bar shows.
    const auto level = juce::jlimit (0.0f, maxLevel, source.load());

    if (level > peakHold)
    {
        peakHold = level;
        holdCounter = holdTicks;
    }

    // Exactly 1.0 does not count as a clip, and the flag stays set until resetPeak.
    if (level > 1.0f)
        clipped = true;

    const auto levelDb = clampedDecibels (level);
    const auto barHeight = h * amplitude (levelDb);

    if (levelDb < gradientFromDb)
    {
        g.setColour (juce::Colour (0xFF5A2A1A));
    }
    else
    {
        // Fixed to the whole area, so a higher bar reveals more of the hotter colours.
        juce::ColourGradient gradient (juce::Colour (0xFFE67E22), 0.0f, bottom,
                                       juce::Colour (0xFFE74C3C), 0.0f, inset, false);
        gradient.addColour (0.75, juce::Colour (0xFFFF5A1F));
        gradient.addColour (0.9, juce::Colour (0xFFFF2D2D));
        g.setGradientFill (gradient);
    }

    g.fillRoundedRectangle (inset, bottom - barHeight, w, barHeight, cornerSize);

    const auto drawGridLine = [&] (float decibels)
    {
        // Multiples of 6 dB, such as -12, get the thick bright line; -9 and -21 get the thin one.
        const auto major = std::fmod (std::abs (decibels), 6.0f) < 0.001f;
        const auto thickness = major ? 1.4f : 0.5f;
        g.setColour (juce::Colour (major ? 0x80FFFFFF : 0x33FFFFFF));
        g.fillRect (inset, yForDecibels (decibels, height) - thickness * 0.5f, w, thickness);
    };

    for (int step = 0; step <= 24; ++step)
        drawGridLine (6.0f - 0.5f * (float) step);

    for (int decibels = -7; decibels >= -18; --decibels)
        drawGridLine ((float) decibels);

    for (auto decibels : { -21.0f, -24.0f, -27.0f, -30.0f })
        drawGridLine (decibels);

    constexpr float markerThreshold = 0.00001f;

    // The release shrinks the hold by a factor, so this threshold ends a marker that would
    // otherwise linger at the -60 dB floor.
    if (peakHold > markerThreshold)
    {
        const auto markerY = yForDecibels (clampedDecibels (peakHold), height);
        g.setColour (juce::Colour (0xFFFF0000));
        g.fillRect (inset, markerY - 2.0f, w, 3.0f);
    }

    const auto stripHeight = juce::jmin (h, 6.0f);
    g.setColour (juce::Colour (0xFF250000));
    g.fillRoundedRectangle (inset, inset, w, stripHeight, 2.0f);

    if (clipped)
    {
        g.setColour (juce::Colour (0xF2FF0000));
        g.fillRoundedRectangle (inset, inset, w, stripHeight, 2.0f);
    }
}
