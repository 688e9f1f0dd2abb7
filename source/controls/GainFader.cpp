#include "controls/GainFader.h"

namespace
{
    constexpr float minGainDb = -24.0f;
    constexpr float maxGainDb = 24.0f;
    constexpr float trackMargin = 20.0f;
    constexpr float trackWidth = 8.0f;
    constexpr float thumbDiameter = 16.0f;
    constexpr float hitSize = 28.0f;
    constexpr float markWidth = 24.0f;
}

GainFader::GainFader()
{
    constexpr int pollIntervalMs = 33;
    startTimer (pollIntervalMs);
}

float GainFader::thumbY (float gainDb) const noexcept
{
    // A fader lower than both margins has a track of zero height: every gain sits at its top.
    const auto travel = juce::jmax ((float) getHeight() - 2.0f * trackMargin, 0.0f);
    return trackMargin + (1.0f - (gainDb - minGainDb) / (maxGainDb - minGainDb)) * travel;
}

void GainFader::timerCallback()
{
    if (gainSource != nullptr)
        displayedGain = *gainSource;

    repaint();
}

void GainFader::paint (juce::Graphics& g)
{
    const auto w = (float) getWidth();
    const auto h = (float) getHeight();
    const auto travel = juce::jmax (h - 2.0f * trackMargin, 0.0f);
    const auto centreX = w * 0.5f;

    g.setColour (juce::Colour (0x80000000));
    g.fillRoundedRectangle (0.0f, 0.0f, w, h, 6.0f);

    g.setColour (juce::Colour (0x33FFFFFF));
    g.fillRoundedRectangle (centreX - trackWidth * 0.5f, trackMargin, trackWidth, travel, 2.0f);

    g.setColour (juce::Colour (0x4CFFFFFF));
    g.fillEllipse (centreX - thumbDiameter * 0.5f, thumbY (displayedGain) - thumbDiameter * 0.5f,
                   thumbDiameter, thumbDiameter);

    g.setColour (juce::Colour (0x66FFFFFF));
    g.fillRect (centreX - markWidth * 0.5f, trackMargin + travel * 0.5f, markWidth, 1.0f);
}

void GainFader::mouseDown (const juce::MouseEvent& e)
{
    // A square a little larger than the thumb, so a slightly missed press still grabs it.
    const juce::Rectangle<float> hitArea ((float) getWidth() * 0.5f - hitSize * 0.5f,
                                          thumbY (displayedGain) - hitSize * 0.5f,
                                          hitSize, hitSize);

    if (hitArea.contains (e.position))
    {
        dragStartGain = displayedGain;
        dragging = true;
    }
}

void GainFader::mouseDrag (const juce::MouseEvent& e)
{
    constexpr float dbPerPixel = 0.15f;

    if (! dragging)
        return;

    const auto dy = e.getDistanceFromDragStartY();
    const auto newGain = juce::jlimit (minGainDb, maxGainDb, dragStartGain - (float) dy * dbPerPixel);

    if (gainParameter != nullptr)
    {
        // Each event is a complete gesture, so none is left open if the drag ends without a mouse-up.
        const auto normalised = gainParameter->getNormalisableRange().convertTo0to1 (newGain);
        gainParameter->beginChangeGesture();
        gainParameter->setValueNotifyingHost (normalised);
        gainParameter->endChangeGesture();
    }
}

void GainFader::mouseUp (const juce::MouseEvent&)
{
    dragging = false;
}
