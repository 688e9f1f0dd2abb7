/*
 * Builds the plug-in window, scales its layout to the window's width and keeps the display in step
 * with the processor. The click and edit handlers set here write to parameters or to the angle
 * pad; a 33 ms timer reads the parameters, the pad and the peak levels back and refreshes texts
 * and switches. The constructor creates the children before it sets a size, because resized() uses
 * them. The static backdrop is kept as a picture that resized() discards and paint() rebuilds on
 * demand.
 */
#include "editor/MorventAudioProcessorEditor.h"
#include "registry/ParameterGestures.h"
#include "controls/JuceCompat.h"
#include "BinaryData.h"

namespace
{
    constexpr int refreshIntervalMs = 33;
    constexpr int minimumWidth = 600, minimumHeight = 270, maximumWidth = 2400, maximumHeight = 1080;
    constexpr int minimumTagWidth = 16;
    constexpr float readoutFontHeight = 11.0f;

    const juce::Colour dimWhite { 0x99ffffff }, faintWhite { 0x4cffffff };

    void styleSelectorButton (juce::TextButton& b)
    {
        // Transparent backgrounds leave it to the text's opacity, 60 % against about 95 %, to tell
        // off from on.
        b.setColour (juce::TextButton::buttonColourId, juce::Colours::transparentBlack);
        b.setColour (juce::TextButton::buttonOnColourId, juce::Colours::transparentBlack);
        b.setColour (juce::TextButton::textColourOffId, dimWhite);
        b.setColour (juce::TextButton::textColourOnId, juce::Colour (0xf2ffffff));
    }

    void styleLabel (juce::Label& l, juce::Colour colour)
    {
        l.setJustificationType (juce::Justification::centred);
        l.setColour (juce::Label::textColourId, colour);
        l.setFont (JuceCompat::font (11.0f, true));
    }

    struct DesignBounds
    {
        float x, y, w, h;
    };

    // Each value is rounded on its own, and a negative size becomes zero. At a scale of 0.75 the
    // left input meter's 628, 69.35, 18, 219.3 become 471, 52, 14, 164.
    juce::Rectangle<int> scaled (DesignBounds b, float s)
    {
        return { juce::roundToInt (s * b.x), juce::roundToInt (s * b.y),
                 juce::roundToInt (juce::jmax (0.0f, s * b.w)), juce::roundToInt (juce::jmax (0.0f, s * b.h)) };
    }

    /** A readout sits centred above its meter. */
    DesignBounds readoutAbove (DesignBounds meter)
    {
        // For the left input meter this gives x = 616, y = 45.35. The two boxes of a pair overlap
        // by 18 units, since they are 42 wide and the meters 24 apart; a click there clears the
        // same pair whichever box takes it.
        return { meter.x + meter.w / 2.0f - 21.0f, meter.y - 18.0f - 6.0f, 42.0f, 18.0f };
    }

    constexpr DesignBounds inputMeterLeftBounds { 628.0f, 69.35f, 18.0f, 219.3f };
    constexpr DesignBounds inputMeterRightBounds { 652.0f, 69.35f, 18.0f, 219.3f };
    constexpr DesignBounds outputMeterLeftBounds { 710.0f, 69.35f, 18.0f, 219.3f };
    constexpr DesignBounds outputMeterRightBounds { 734.0f, 69.35f, 18.0f, 219.3f };
}

MorventAudioProcessorEditor::MorventAudioProcessorEditor (MorventAudioProcessor& p)
    : AudioProcessorEditor (p), processorRef (p)
{
    logoImage = juce::ImageCache::getFromMemory (BinaryData::QuillaneLogo_png, BinaryData::QuillaneLogo_pngSize);

    setUpButtons();
    setUpMeters();
    setUpLabels();
    setUpPadAndTiles();

    // Timer callbacks are delivered by the message loop, so none arrives while the constructor is
    // still running.
    startTimer (refreshIntervalMs);

    setResizable (true, true);
    // resized() derives its scale from the width alone, so the height has to follow in proportion.
    // The limits, 600 by 270 and 2400 by 1080, are both 20:9.
    getConstrainer()->setFixedAspectRatio ((double) designWidth / designHeight);
    setResizeLimits (minimumWidth, minimumHeight, maximumWidth, maximumHeight);
    setSize (designWidth, designHeight);
    // paint() covers the whole window, so nothing behind it has to be drawn first.
    setOpaque (true);

    // The pad is added after these and would lie in front: its square reaches from x = 44.5 to
    // 555.5, across the mode buttons and part of the scope buttons, and could cover them and take
    // their clicks. Passing false leaves the keyboard focus where it is.
    for (auto* c : std::initializer_list<juce::Component*> { inputScale.get(), outputScale.get(),
                                inputMeterLeft.get(), inputMeterRight.get(),
                                outputMeterLeft.get(), outputMeterRight.get(),
                                &natButton, &halButton, &spaButton,
                                &indButton, &grpButton, &stmButton,
                                &allButton })
        c->toFront (false);
}

MorventAudioProcessorEditor::~MorventAudioProcessorEditor()
{
    // A component must not keep a look-and-feel that has been destroyed. Detaching it here makes
    // the members' order of destruction irrelevant.
    for (auto* b : { &natButton, &halButton, &spaButton })
        b->setLookAndFeel (nullptr);
}

void MorventAudioProcessorEditor::setUpButtons()
{
    for (auto* b : { &indButton, &grpButton, &stmButton, &allButton, &natButton, &halButton, &spaButton, &bypassButton })
    {
        // The IDs come from the texts as they are at construction. The bypass button gets a fixed
        // one below, because timerCallback switches its text between ON and OFF.
        b->setComponentID (b->getButtonText().toLowerCase() + "Button");
        addAndMakeVisible (*b);
    }
    bypassButton.setComponentID ("bypassButton");
    bypassButton.setColour (juce::TextButton::buttonColourId, juce::Colour (0xff202020));
    bypassButton.setColour (juce::TextButton::buttonOnColourId, juce::Colour (0xff3a3a3a));
    bypassButton.setColour (juce::TextButton::textColourOffId, juce::Colour (0x80ffffff));
    bypassButton.setColour (juce::TextButton::textColourOnId, juce::Colours::white);

    natButton.onClick = [this]
    {
        // The click writes the parameter and leaves the button's state to timerCallback, which
        // lights it while the stored mode is 0.
        if (auto* mode = processorRef.parameters.getParameter (ParamIDs::reverbMode))
            setInOneGesture (*mode, 0.0f);
    };
    // IND is the only scope this edition offers: it shows as on and a click changes nothing.
    indButton.setToggleable (true);

    for (auto* b : { &indButton, &grpButton, &stmButton, &allButton, &natButton, &halButton, &spaButton })
        styleSelectorButton (*b);

    for (auto* b : { &natButton, &halButton, &spaButton })
        b->setLookAndFeel (&modeButtonLookAndFeel);
    natButton.setToggleable (true);
    // The accents have to come after styleSelectorButton, which sets this same colour to
    // transparent. ModeButtonLookAndFeel reads them for the outline.
    natButton.setColour (juce::TextButton::buttonOnColourId, juce::Colour (0xffffa500));
    halButton.setColour (juce::TextButton::buttonOnColourId, juce::Colour (0xffff0000));
    spaButton.setColour (juce::TextButton::buttonOnColourId, juce::Colour (0xff9400d3));
}

void MorventAudioProcessorEditor::setUpMeters()
{
    // Each meter keeps a reference to a peak level inside the processor, so the processor has to
    // outlive this window.
    inputMeterLeft = std::make_unique<LevelMeter> (processorRef.inputPeakLeft);
    inputMeterRight = std::make_unique<LevelMeter> (processorRef.inputPeakRight);
    outputMeterLeft = std::make_unique<LevelMeter> (processorRef.outputPeakLeft);
    outputMeterRight = std::make_unique<LevelMeter> (processorRef.outputPeakRight);
    gainFader = std::make_unique<GainFader>();

    inputMeterLeft->setComponentID ("inputMeterLeft");
    inputMeterRight->setComponentID ("inputMeterRight");
    outputMeterLeft->setComponentID ("outputMeterLeft");
    outputMeterRight->setComponentID ("outputMeterRight");
    gainFader->setComponentID ("gainFader");

    for (auto* c : std::initializer_list<juce::Component*> { inputMeterLeft.get(), inputMeterRight.get(),
                                outputMeterLeft.get(), outputMeterRight.get(),
                                gainFader.get() })
        addAndMakeVisible (c);

    // This brings clicks on the meters to mouseUp; false leaves out clicks on children a meter
    // might have.
    for (auto* meter : { inputMeterLeft.get(), inputMeterRight.get(), outputMeterLeft.get(), outputMeterRight.get() })
        meter->addMouseListener (this, false);

    // false puts the ticks on the right edge, towards the input meters; true puts them on the left
    // edge, towards the output meters.
    inputScale = std::make_unique<MeterScale> (false);
    outputScale = std::make_unique<MeterScale> (true);
    inputScale->setComponentID ("inputScale");
    outputScale->setComponentID ("outputScale");
    addAndMakeVisible (*inputScale);
    addAndMakeVisible (*outputScale);
}

void MorventAudioProcessorEditor::setUpLabels()
{
    const std::pair<juce::Label*, const char*> tags[] = {
        { &inputLeftTag, "L" }, { &inputRightTag, "R" }, { &outputLeftTag, "L" }, { &outputRightTag, "R" },
        { &inputTag, "IN" }, { &outputTag, "OUT" },
    };
    for (const auto& [tag, text] : tags)
    {
        tag->setText (text, juce::dontSendNotification);
        styleLabel (*tag, dimWhite);
        addAndMakeVisible (*tag);
    }
    inputLeftTag.setComponentID ("inputLeftTag");
    inputRightTag.setComponentID ("inputRightTag");
    outputLeftTag.setComponentID ("outputLeftTag");
    outputRightTag.setComponentID ("outputRightTag");
    inputTag.setComponentID ("inputTag");
    outputTag.setComponentID ("outputTag");

    addAndMakeVisible (editingLabel);
    addAndMakeVisible (instancesLabel);
    styleLabel (instancesLabel, faintWhite);
    styleLabel (editingLabel, dimWhite);
    editingLabel.setComponentID ("editingLabel");
    instancesLabel.setComponentID ("instancesLabel");

    const std::pair<juce::Label*, const char*> readouts[] = {
        { &inputPeakLeftLabel, "inputPeakLeftLabel" }, { &inputPeakRightLabel, "inputPeakRightLabel" },
        { &outputPeakLeftLabel, "outputPeakLeftLabel" }, { &outputPeakRightLabel, "outputPeakRightLabel" },
    };
    for (const auto& [readout, id] : readouts)
    {
        // The font set here lasts until resized() gives the readouts one scaled to the window.
        styleLabel (*readout, dimWhite);
        readout->setComponentID (id);
        addAndMakeVisible (*readout);
        // A click on a readout restarts the held maximum of its pair in mouseUp.
        readout->addMouseListener (this, false);
        readout->setInterceptsMouseClicks (true, true);
    }

    styleLabel (gainLabel, dimWhite);
    gainLabel.setComponentID ("gainLabel");
    deltaIcon.setComponentID ("deltaIcon");
    addAndMakeVisible (gainLabel);
    addAndMakeVisible (deltaIcon);
}

void MorventAudioProcessorEditor::setUpPadAndTiles()
{
    anglePad = std::make_unique<AnglePad> (processorRef.parameters);
    anglePad->setComponentID ("anglePad");
    // Whatever the pad leaves unpainted shows the window's backdrop and the pad's shadow.
    anglePad->setOpaque (false);
    addAndMakeVisible (*anglePad);
    anglePad->ownInstanceId = processorRef.instanceRecord.id;

    angleButton = std::make_unique<ParamButton> ("ANGLE");
    widthButton = std::make_unique<ParamButton> ("WIDTH");
    depthButton = std::make_unique<ParamButton> ("DEPTH");
    verbButton = std::make_unique<ParamButton> ("VERB");
    // This tile is a switch without a number, so refreshEditedValues has no text for it.
    verbButton->valueLabel.setVisible (false);
    verbButton->setOn (false);

    angleButton->setComponentID ("angleButton");
    widthButton->setComponentID ("widthButton");
    depthButton->setComponentID ("depthButton");
    verbButton->setComponentID ("verbButton");

    for (auto* b : { angleButton.get(), widthButton.get(), depthButton.get(), verbButton.get() })
        addAndMakeVisible (*b);

    // The tiles follow the parameters: flip writes one, and refreshSwitches shows the result at a
    // later tick, just as it does when the host makes the change.
    angleButton->onToggle = [this] { flip (ParamIDs::angleOn); };
    widthButton->onToggle = [this] { flip (ParamIDs::widthOn); };
    depthButton->onToggle = [this] { flip (ParamIDs::depthOn); };
    verbButton->onToggle = [this] { flip (ParamIDs::reverbOn); };

    // Typed values are read in the units the tiles show: degrees, and percent of the range.
    angleButton->onValueEdited = [this] (float typed)
    {
        // An entry of 120 counts as 90. The parameter's own range then turns degrees into the 0 to
        // 1 that the pad works in.
        const auto& range = processorRef.parameters.getParameter (ParamIDs::angle)->getNormalisableRange();
        anglePad->setEditingAngle (range.convertTo0to1 (juce::jlimit (-90.0f, 90.0f, typed)));
    };
    // The divisors here and in the next handler have to match the factors in refreshEditedValues:
    // depth 50 and width 100 both pass 0.5 to the pad.
    depthButton->onValueEdited = [this] (float typed) { anglePad->setEditingDepth (juce::jlimit (0.0f, 100.0f, typed) / 100.0f); };
    widthButton->onValueEdited = [this] (float typed) { anglePad->setEditingWidth (juce::jlimit (0.0f, 200.0f, typed) / 200.0f); };
}

void MorventAudioProcessorEditor::flip (const char* switchID)
{
    // Values are normalised, so anything up to 0.5 counts as off and goes to 1. An unknown ID is
    // ignored.
    if (auto* param = processorRef.parameters.getParameter (switchID))
        setInOneGesture (*param, param->getValue() > 0.5f ? 0.0f : 1.0f);
}

//==============================================================================
void MorventAudioProcessorEditor::resized()
{
    // The rectangles below are in design units and share this one factor.
    const auto s = (float) getWidth() / (float) designWidth;
    const auto place = [s] (juce::Component& c, DesignBounds b) { c.setBounds (scaled (b, s)); };

    place (*anglePad, { 44.5f, 25.0f, 511.0f, 511.0f });
    // paintBackground needs the pad's place for the shadow. Emptying the picture next makes
    // paint() redraw it, since an empty image has a width of 0.
    padBounds = anglePad->getBounds();
    background = {};

    place (indButton, { 525.5f, 25.0f, 60.0f, 22.0f });
    place (grpButton, { 525.5f, 51.0f, 60.0f, 22.0f });
    place (stmButton, { 525.5f, 77.0f, 60.0f, 22.0f });
    place (allButton, { 525.5f, 103.0f, 60.0f, 22.0f });
    place (instancesLabel, { 495.5f, 1.0f, 120.0f, 18.0f });
    place (editingLabel, { 200.0f, 3.0f, 200.0f, 20.0f });

    // The four tiles are 111.35 wide with gaps of 12: 59.3 + 111.35 + 12 = 182.65.
    place (*angleButton, { 59.3f, 286.0f, 111.35f, 54.0f });
    place (*widthButton, { 182.65f, 286.0f, 111.35f, 54.0f });
    place (*depthButton, { 306.0f, 286.0f, 111.35f, 54.0f });
    // This tile is 24.3 shorter than its neighbours. The mode buttons start where it ends, at
    // 315.7, and fill its width: three of 34.45 and two gaps of 4 make 111.35.
    place (*verbButton, { 429.35f, 286.0f, 111.35f, 29.7f });
    place (natButton, { 429.35f, 315.7f, 34.45f, 24.3f });
    place (halButton, { 467.8f, 315.7f, 34.45f, 24.3f });
    place (spaButton, { 506.25f, 315.7f, 34.45f, 24.3f });
    place (bypassButton, { 655.0f, 13.35f, 70.0f, 24.0f });

    // The scales share the top and height of the meters, which keeps their ticks on the grid
    // lines.
    place (*inputScale, { 592.0f, 69.35f, 32.0f, 219.3f });
    place (*inputMeterLeft, inputMeterLeftBounds);
    place (*inputMeterRight, inputMeterRightBounds);
    place (*gainFader, { 684.0f, 69.35f, 12.0f, 219.3f });
    place (*outputMeterLeft, outputMeterLeftBounds);
    place (*outputMeterRight, outputMeterRightBounds);
    place (*outputScale, { 756.0f, 69.35f, 32.0f, 219.3f });

    // The letters stay legible at the smallest window.
    const auto placeTag = [&] (juce::Label& tag, DesignBounds b)
    {
        // At a scale of 0.75 the width of 18 rounds to 14 and is raised to 16, which still fits
        // the 18 pixels from one tag to the next.
        auto bounds = scaled (b, s);
        tag.setBounds (bounds.withWidth (juce::jmax (minimumTagWidth, bounds.getWidth())));
    };
    placeTag (inputLeftTag, { 628.0f, 308.0f, 18.0f, 14.0f });
    placeTag (inputRightTag, { 652.0f, 308.0f, 18.0f, 14.0f });
    placeTag (outputLeftTag, { 710.0f, 308.0f, 18.0f, 14.0f });
    placeTag (outputRightTag, { 734.0f, 308.0f, 18.0f, 14.0f });
    place (inputTag, { 628.0f, 320.0f, 42.0f, 14.0f });
    place (outputTag, { 710.0f, 320.0f, 42.0f, 14.0f });

    place (gainLabel, { 666.0f, 45.35f, 48.0f, 18.0f });
    place (deltaIcon, { 684.0f, 291.65f, 12.0f, 8.0f });

    // Below the designed size the small texts shrink with the window, so that neighbouring
    // readouts and scale numbers neither overlap nor get cut; from the designed size up they
    // keep their designed height.
    const auto textScale = juce::jmin (1.0f, s);
    // At a scale of 0.75 the readouts use a height of 8.25, at a scale of 2 still 11.
    for (auto* readout : { &inputPeakLeftLabel, &inputPeakRightLabel, &outputPeakLeftLabel, &outputPeakRightLabel })
        readout->setFont (JuceCompat::font (readoutFontHeight * textScale, true));
    inputScale->setTextScale (textScale);
    outputScale->setTextScale (textScale);

    place (inputPeakLeftLabel, readoutAbove (inputMeterLeftBounds));
    place (inputPeakRightLabel, readoutAbove (inputMeterRightBounds));
    place (outputPeakLeftLabel, readoutAbove (outputMeterLeftBounds));
    place (outputPeakRightLabel, readoutAbove (outputMeterRightBounds));
}

void MorventAudioProcessorEditor::paint (juce::Graphics& g)
{
    // The meters and the fader repaint 30 times a second and are not opaque, so the window
    // behind them is painted as often: keep it as a picture at the screen's pixel density
    // instead of blurring the pad's shadow and resampling the artwork every time.
    const auto scale = g.getInternalContext().getPhysicalPixelScaleFactor();
    // In physical pixels: a width of 600 at a density of 1.5 makes a picture 900 wide.
    const auto width = juce::roundToInt ((float) getWidth() * scale), height = juce::roundToInt ((float) getHeight() * scale);
    if (width <= 0 || height <= 0)
        return;

    // True after resized() has emptied the picture and when the pixel density changes. Content
    // that varies for another reason would need the picture emptied too, or paint() goes on
    // showing the old one.
    if (background.getWidth() != width || background.getHeight() != height)
    {
        // The new pixels are not cleared, which relies on paintBackground filling the whole area
        // first.
        background = juce::Image (juce::Image::RGB, width, height, false);
        juce::Graphics pictureGraphics (background);
        // Lets paintBackground draw in the component's own units while the result has the full
        // pixel density.
        pictureGraphics.addTransform (juce::AffineTransform::scale (scale));
        paintBackground (pictureGraphics);
    }

    // Undoes the density, so that one picture pixel meets one screen pixel.
    g.drawImageTransformed (background, juce::AffineTransform::scale (1.0f / scale));
}

void MorventAudioProcessorEditor::paintBackground (juce::Graphics& g) const
{
    const auto height = (float) getHeight();
    juce::ColourGradient gradient (juce::Colour (0xff4c4c54), 0.0f, 0.0f, juce::Colour (0xff0c0c0e), 0.0f, height, false);
    gradient.addColour (0.3, juce::Colour (0xff38383f));
    gradient.addColour (0.65, juce::Colour (0xff202024));
    g.setGradientFill (gradient);
    g.fillRect (0, 0, getWidth(), getHeight());

    if (padBounds.getWidth() > 0 && padBounds.getHeight() > 0)
    {
        // The ellipse is 4 pixels larger than the pad on each side, and the shadow is shifted down
        // by 8. It comes before the artwork, which is drawn over it.
        juce::Path shadowShape;
        shadowShape.addEllipse (padBounds.expanded (4).toFloat());
        juce::DropShadow (juce::Colour (0x73000000), 24, { 0, 8 }).drawForPath (g, shadowShape);
    }

    // drawImage uses the context's current opacity, so it is set to full whatever the drawing
    // above left behind.
    g.setOpacity (1.0f);
    g.setImageResamplingQuality (juce::Graphics::highResamplingQuality);
    // The artwork is stretched over the whole window; without a valid image the gradient and the
    // shadow remain.
    if (logoImage.isValid())
        g.drawImage (logoImage, 0, 0, getWidth(), getHeight(), 0, 0, logoImage.getWidth(), logoImage.getHeight());

    const auto s = (float) getWidth() / (float) designWidth;
    // Cuts off the fraction instead of rounding: 70 at a scale of 0.75 is 52.5 and becomes 52.
    const auto truncated = [s] (float v) { return (int) (v * s); };
    g.setFont (JuceCompat::font (10.0f * juce::jmin (1.0f, s), true));
    g.setColour (dimWhite);
    g.drawText ("by Osmundsen", truncated (24.0f), truncated (70.0f), truncated (180.0f), truncated (16.0f), juce::Justification::left, true);
    g.drawText ("FREE EDITION", truncated (24.0f), truncated (86.0f), truncated (80.0f), truncated (16.0f), juce::Justification::left, true);
}

void MorventAudioProcessorEditor::mouseUp (const juce::MouseEvent& e)
{
    // The meters, the readouts and the window itself all report here, and eventComponent tells
    // them apart.
    auto* clicked = e.eventComponent;

    if (clicked == inputMeterLeft.get() || clicked == inputMeterRight.get())
    {
        // The meters' hold is separate from the numbers in heldPeaks: a click on either kind
        // leaves the other alone and acts on both channels.
        inputMeterLeft->resetPeak();
        inputMeterRight->resetPeak();
    }
    else if (clicked == outputMeterLeft.get() || clicked == outputMeterRight.get())
    {
        outputMeterLeft->resetPeak();
        outputMeterRight->resetPeak();
    }
    else if (clicked == &inputPeakLeftLabel || clicked == &inputPeakRightLabel)
    {
        // The indices follow refreshPeaks: 0 and 1 are input left and right, 2 and 3 output left
        // and right. From zero, the next tick takes up the current level.
        heldPeaks[0] = heldPeaks[1] = 0.0f;
    }
    else if (clicked == &outputPeakLeftLabel || clicked == &outputPeakRightLabel)
    {
        heldPeaks[2] = heldPeaks[3] = 0.0f;
    }
}

//==============================================================================
juce::String MorventAudioProcessorEditor::formatPeak (float linear)
{
    constexpr float silence = 0.00001f;
    // Keeps the logarithm away from zero; 0.00001 is -100 dB. Above it, 0.5 reads -6.0 and 1.0
    // reads 0.0.
    if (linear <= silence)
        return "-inf";
    return juce::String (juce::jmax (-100.0f, 20.0f * std::log10 (linear)), 1);
}

void MorventAudioProcessorEditor::timerCallback()
{
    // Labels and toggle states are set without notification in this callback, so showing a value
    // does not reach listeners as if the user had changed it.
    const auto editing = "Editing: " + anglePad->getEditingInstanceName();
    if (editingLabel.getText() != editing)
        editingLabel.setText (editing, juce::dontSendNotification);

    refreshEditedValues();
    refreshSwitches();

    // The stored value is truncated to a whole number, so NAT is lit from 0 up to just below 1.
    natButton.setToggleState ((int) processorRef.parameters.getRawParameterValue (ParamIDs::reverbMode)->load() == 0, juce::dontSendNotification);
    instancesLabel.setText ("Instances: " + juce::String (anglePad->countInstances()), juce::dontSendNotification);
    indButton.setToggleState (true, juce::dontSendNotification);

    if (auto* bypass = processorRef.getBypassParameter())
    {
        // The button shows whether the effect runs, the reverse of the parameter: bypass at 1
        // gives OFF and an unlit button.
        const auto bypassed = bypass->getValue() > 0.5f;
        bypassButton.setToggleState (! bypassed, juce::dontSendNotification);
        bypassButton.setButtonText (bypassed ? "OFF" : "ON");
    }

    refreshPeaks();
    // Taken from the fader and not from a parameter, so the number and the thumb show the same
    // gain.
    gainLabel.setText (juce::String (gainFader->displayedGain, 1), juce::dontSendNotification);
}

void MorventAudioProcessorEditor::refreshEditedValues()
{
    const auto angle = anglePad->getEditingAngle();
    const auto depth = anglePad->getEditingDepth();
    const auto width = anglePad->getEditingWidth();

    // Uses the same range as the angle tile's edit handler, so typing and showing agree.
    const auto degrees = processorRef.parameters.getParameter (ParamIDs::angle)->convertFrom0to1 (angle);
    // The unit sign lies outside ASCII, which the plain juce::String constructor expects, hence
    // fromUTF8.
    const std::pair<ParamButton*, juce::String> texts[] = {
        { angleButton.get(), juce::String (degrees, 1) + juce::String::fromUTF8 ("\xc2\xb0") },
        { depthButton.get(), juce::String (depth * 100.0f, 0) },
        { widthButton.get(), juce::String (width * 200.0f, 0) },
    };

    // Never overwrite what the user is typing.
    for (const auto& [button, text] : texts)
        if (! button->valueLabel.isBeingEdited())
            button->valueLabel.setText (text, juce::dontSendNotification);
}

void MorventAudioProcessorEditor::refreshSwitches()
{
    const std::pair<ParamButton*, const char*> switches[] = {
        { angleButton.get(), ParamIDs::angleOn }, { widthButton.get(), ParamIDs::widthOn },
        { depthButton.get(), ParamIDs::depthOn }, { verbButton.get(), ParamIDs::reverbOn },
    };
    for (const auto& [button, id] : switches)
    {
        // Any stored value other than 0 counts as on.
        const bool on = processorRef.parameters.getRawParameterValue (id)->load() != 0.0f;
        // setOn is called on a change alone, not at every tick.
        if (button->isOn != on)
            button->setOn (on);
    }
}

void MorventAudioProcessorEditor::refreshPeaks()
{
    // This array, the readouts and heldPeaks run in the same order, and heldPeaks may have no more
    // entries than the other two.
    const std::atomic<float>* levels[] = { &processorRef.inputPeakLeft, &processorRef.inputPeakRight,
                                           &processorRef.outputPeakLeft, &processorRef.outputPeakRight };
    juce::Label* readouts[] = { &inputPeakLeftLabel, &inputPeakRightLabel, &outputPeakLeftLabel, &outputPeakRightLabel };

    for (size_t i = 0; i < heldPeaks.size(); ++i)
    {
        // The maximum does not fall until a click clears it. It takes the level found at each
        // tick, so a peak already replaced by then does not enter it.
        heldPeaks[i] = juce::jmax (heldPeaks[i], levels[i]->load());
        readouts[i]->setText (formatPeak (heldPeaks[i]), juce::dontSendNotification);
    }
}
