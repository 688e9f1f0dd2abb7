#pragma once

#include "processor/MorventAudioProcessor.h"
#include "support/GestureSteps.h"
#include <gtest/gtest.h>
#include <algorithm>
#include <vector>

/** What a host hears of one instance's parameters, in order: gestures begun and ended, and the
    values set. Listens from construction to destruction. */
class GestureRecorder : private juce::AudioProcessorListener
{
public:
    using Kind = GestureSteps::Step;
    struct Heard { Kind kind; int index; };

    explicit GestureRecorder (MorventAudioProcessor& p) : processor (p) { processor.addListener (this); }
    ~GestureRecorder() override { processor.removeListener (this); }

    std::vector<Heard> heard;

    int indexOf (const char* parameterID) const { return processor.parameters.getParameter (parameterID)->getParameterIndex(); }

    /** Whether every change of the parameter came inside a gesture: begin, one or more values,
        end, as often as there were gestures (at least once), and nothing left open. */
    ::testing::AssertionResult inClosedGestures (const char* parameterID) const
    {
        const auto index = indexOf (parameterID);
        std::vector<Kind> steps;
        for (const auto& h : heard)
            if (h.index == index)
                steps.push_back (h.kind);
        return GestureSteps::inClosedGestures (steps, parameterID);
    }

    /** How many gestures of the parameter were begun, and how many ended. */
    int count (Kind kind, const char* parameterID) const
    {
        const auto index = indexOf (parameterID);
        return (int) std::count_if (heard.begin(), heard.end(), [&] (const Heard& h) { return h.kind == kind && h.index == index; });
    }

private:
    void audioProcessorParameterChanged (juce::AudioProcessor*, int index, float) override { heard.push_back ({ Kind::value, index }); }
    void audioProcessorParameterChangeGestureBegin (juce::AudioProcessor*, int index) override { heard.push_back ({ Kind::begin, index }); }
    void audioProcessorParameterChangeGestureEnd (juce::AudioProcessor*, int index) override { heard.push_back ({ Kind::end, index }); }
    void audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails&) override {}

    MorventAudioProcessor& processor;
};
