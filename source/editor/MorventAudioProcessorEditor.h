#pragma once

#include "controls/AnglePad.h"
#include "controls/GainFader.h"
#include "controls/LevelMeter.h"
#include "controls/MeterScale.h"
#include "editor/DeltaIcon.h"
#include "editor/ModeButtonLookAndFeel.h"
#include "editor/ParamButton.h"
#include "editor/WindowSize.h"
#include "processor/MorventAudioProcessor.h"

/** The plug-in window: laid out in an 800 x 360 design space scaled to the window.

    It listens to no parameter: a 33 ms timer pulls the edited instance's values, this
    instance's switches, the peak levels and the registry's instance count.
*/
class MorventAudioProcessorEditor : public juce::AudioProcessorEditor,
                                    private juce::Timer
{
public:
    explicit MorventAudioProcessorEditor (MorventAudioProcessor&);
    ~MorventAudioProcessorEditor() override;

    void paint (juce::Graphics&) override;
    void resized() override;
    void mouseUp (const juce::MouseEvent&) override;

    /** A held peak as the readouts show it: "-inf" at or below -100 dB, else dB with one decimal. */
    static juce::String formatPeak (float linear);

    static constexpr int designWidth = WindowSize::designWidth;
    static constexpr int designHeight = WindowSize::designHeight;

private:
    void timerCallback() override;

    void paintBackground (juce::Graphics&) const;
    void setUpButtons();
    void setUpMeters();
    void setUpLabels();
    void setUpPadAndTiles();
    void flip (const char* switchID);
    void refreshEditedValues();
    void refreshSwitches();
    void refreshPeaks();

    MorventAudioProcessor& processorRef;
    std::unique_ptr<AnglePad> anglePad;
    juce::Label inputPeakLeftLabel, inputPeakRightLabel, outputPeakLeftLabel, outputPeakRightLabel;
    juce::Label gainLabel;
    DeltaIcon deltaIcon;
    juce::Label instancesLabel;
    juce::Rectangle<int> padBounds;
    std::unique_ptr<ParamButton> angleButton, widthButton, depthButton, verbButton;
    std::unique_ptr<LevelMeter> inputMeterLeft, inputMeterRight, outputMeterLeft, outputMeterRight;
    std::unique_ptr<MeterScale> inputScale, outputScale;
    std::unique_ptr<GainFader> gainFader;
    juce::Label inputTag, outputTag, inputLeftTag, inputRightTag, outputLeftTag, outputRightTag;
    std::array<float, 4> heldPeaks {};   // input left, input right, output left, output right
    juce::Label editingLabel;
    juce::TextButton indButton { "IND" }, grpButton { "GRP" }, stmButton { "STM" }, allButton { "ALL" };
    juce::TextButton natButton { "NAT" }, halButton { "HAL" }, spaButton { "SPA" };
    juce::TextButton bypassButton { "ON" };
    juce::Image logoImage;
    ModeButtonLookAndFeel modeButtonLookAndFeel;
    juce::Image background;   // what paintBackground drew, at the current size

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MorventAudioProcessorEditor)
};
