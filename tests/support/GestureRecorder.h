#pragma once

#include "processor/MorventAudioProcessor.h"
#include <gtest/gtest.h>
#include <algorithm>
#include <vector>

/** What a host hears of one instance's parameters, in order: gestures begun and ended, and the
    values set. Listens from construction to destruction. */
class GestureRecorder : private juce::AudioProcessorListener
{
public:
    enum class Kind { begin, value, end };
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
        int gestures = 0, valuesInGesture = 0;
        bool open = false;
        for (const auto& h : heard)
        {
            if (h.index != index)
                continue;
            switch (h.kind)
            {
                case Kind::begin:
                    if (open) return ::testing::AssertionFailure() << parameterID << ": a gesture begun inside another";
                    open = true; valuesInGesture = 0; ++gestures;
                    break;
                case Kind::value:
                    if (! open) return ::testing::AssertionFailure() << parameterID << ": a value outside a gesture";
                    ++valuesInGesture;
                    break;
                case Kind::end:
                    if (! open) return ::testing::AssertionFailure() << parameterID << ": a gesture ended that was not begun";
                    if (valuesInGesture == 0) return ::testing::AssertionFailure() << parameterID << ": a gesture without a value";
                    open = false;
                    break;
            }
        }
        if (open) return ::testing::AssertionFailure() << parameterID << ": a gesture left open";
        if (gestures == 0) return ::testing::AssertionFailure() << parameterID << ": no gesture";
        return ::testing::AssertionSuccess() << parameterID << ": " << gestures << " gestures";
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
