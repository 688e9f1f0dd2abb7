#pragma once

#include <gtest/gtest.h>
#include <string>
#include <vector>

/** What a host heard of one parameter, in order, in the same words whichever API it heard it
    through (a JUCE listener, a VST3 component handler, CLAP output events, a helper process's
    report), so that one check says whether it came in gestures. */
namespace GestureSteps
{
    enum class Step { begin, value, end };

    /** Whether every value came inside a gesture: a begin, one or more values, an end, as many
        times as `expectedGestures` (or at least once when it is negative), nothing left open. */
    inline ::testing::AssertionResult inClosedGestures (const std::vector<Step>& steps, const std::string& parameter,
                                                        int expectedGestures = -1)
    {
        int gestures = 0, valuesInGesture = 0;
        bool open = false;
        for (const auto step : steps)
        {
            switch (step)
            {
                case Step::begin:
                    if (open) return ::testing::AssertionFailure() << parameter << ": a gesture begun inside another";
                    open = true; valuesInGesture = 0; ++gestures;
                    break;
                case Step::value:
                    if (! open) return ::testing::AssertionFailure() << parameter << ": a value outside a gesture";
                    ++valuesInGesture;
                    break;
                case Step::end:
                    if (! open) return ::testing::AssertionFailure() << parameter << ": a gesture ended that was not begun";
                    if (valuesInGesture == 0) return ::testing::AssertionFailure() << parameter << ": a gesture without a value";
                    open = false;
                    break;
            }
        }
        if (open)
            return ::testing::AssertionFailure() << parameter << ": a gesture left open";
        if (gestures == 0 || (expectedGestures >= 0 && gestures != expectedGestures))
            return ::testing::AssertionFailure() << parameter << ": " << gestures << " gestures";
        return ::testing::AssertionSuccess() << parameter << ": " << gestures << " gestures";
    }

    /** Whether the steps are a single gesture holding every value: what one drag must be. */
    inline ::testing::AssertionResult oneGestureHoldingEveryValue (const std::vector<Step>& steps, const std::string& parameter)
    {
        return inClosedGestures (steps, parameter, 1);
    }
}
