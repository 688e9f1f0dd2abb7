/*
 * Holds the host-visible parameters to a fixed table of ids, names, kinds, ranges, steps and
 * defaults, and checks how they turn into text and back. Each test builds its own processor, so a
 * value set in one does not carry over to another. Values cross between a normalised 0 to 1 form,
 * which the host side uses, and plain units, which the raw parameter values hold; much of the
 * checking is about that conversion. The last test ties the defaults to those the engine starts
 * from.
 */
#include "processor/MorventAudioProcessor.h"
#include <gtest/gtest.h>

namespace
{
    // Selects which JUCE parameter class the test expects behind the common base pointer.
    enum class Kind { floating, toggle, choice };

    struct ExpectedParameter
    {
        const char* id;
        const char* name;
        Kind kind;
        float start, end, step, defaultValue;
    };

    // The order of the rows matters, since the test compares row i with the host's parameter i.
    // Toggles are described as 0 to 1 in steps of 1, and a choice as index 0 to the last index, so
    // three choices end at 2.
    constexpr ExpectedParameter expectedParameters[] = {
        { "angle",        "Angle",         Kind::floating, -90.0f, 90.0f, 0.01f,  0.0f },
        { "width",        "Width",         Kind::floating,   0.0f,  2.0f, 0.01f,  1.0f },
        { "depth",        "Depth",         Kind::floating,   0.0f,  1.0f, 0.001f, 0.0f },
        { "reverbOn",     "Reverb",        Kind::toggle,     0.0f,  1.0f, 1.0f,   0.0f },
        { "reverbMix",    "Reverb Mix",    Kind::floating,   0.0f,  1.0f, 0.01f,  0.2f },
        { "reverbMode",   "Reverb Mode",   Kind::choice,     0.0f,  2.0f, 1.0f,   0.0f },
        { "angleOn",      "Angle On",      Kind::toggle,     0.0f,  1.0f, 1.0f,   1.0f },
        { "widthOn",      "Width On",      Kind::toggle,     0.0f,  1.0f, 1.0f,   1.0f },
        { "depthOn",      "Depth On",      Kind::toggle,     0.0f,  1.0f, 1.0f,   1.0f },
        { "gain",         "Gain",          Kind::floating, -24.0f, 24.0f, 0.01f,  0.0f },
        { "pluginBypass", "Plugin Bypass", Kind::toggle,     0.0f,  1.0f, 1.0f,   0.0f },
    };

    // The id must exist, because the result is dereferenced whatever the check says. EXPECT is
    // used since the ASSERT macros return without a value, which a function returning a reference
    // cannot do.
    juce::RangedAudioParameter& parameter (MorventAudioProcessor& p, const char* id)
    {
        auto* param = p.parameters.getParameter (id);
        EXPECT_NE (param, nullptr) << id;
        return *param;
    }
}

TEST (Parameters, elevenInHostOrderWithNamesRangesStepsAndDefaults)
{
    MorventAudioProcessor processor;
    const auto& params = processor.getParameters();
    // Both sizes are settled before the loop, which indexes the table and the id list with the
    // same i as the processor's list.
    ASSERT_EQ (params.size(), (int) std::size (expectedParameters));
    ASSERT_EQ (std::size (ParamIDs::all), std::size (expectedParameters));

    for (int i = 0; i < params.size(); ++i)
    {
        const auto& expected = expectedParameters[i];
        SCOPED_TRACE (expected.id);
        auto* param = dynamic_cast<juce::RangedAudioParameter*> (params[i]);
        ASSERT_NE (param, nullptr);

        EXPECT_EQ (param->getParameterID(), expected.id);
        EXPECT_STREQ (ParamIDs::all[i], expected.id) << "the list of ids follows the host order";
        // JUCE uses the version hint when it orders Audio Unit parameters, so a change here can
        // alter what such hosts see.
        EXPECT_EQ (param->getVersionHint(), 0);
        // The argument is a maximum length, and 100 is longer than any name in the table, so
        // nothing is cut.
        EXPECT_EQ (param->getName (100), expected.name);
        EXPECT_EQ (param->getLabel(), "");
        EXPECT_TRUE (param->isAutomatable());
        EXPECT_FALSE (param->isMetaParameter());
        EXPECT_FALSE (param->isOrientationInverted());
        EXPECT_EQ (param->getCategory(), juce::AudioProcessorParameter::genericParameter);

        const auto& range = param->getNormalisableRange();
        EXPECT_FLOAT_EQ (range.start, expected.start);
        EXPECT_FLOAT_EQ (range.end, expected.end);
        EXPECT_FLOAT_EQ (range.interval, expected.step);
        EXPECT_FLOAT_EQ (range.skew, 1.0f);
        EXPECT_FLOAT_EQ (processor.parameters.getRawParameterValue (expected.id)->load(), expected.defaultValue);
        // getDefaultValue is normalised, unlike the raw value on the line above, and has to go
        // through the range first. For the gain, 0.5 becomes -24 + 0.5 * 48 = 0.
        EXPECT_FLOAT_EQ (range.convertFrom0to1 (param->getDefaultValue()), expected.defaultValue);

        switch (expected.kind)
        {
            case Kind::floating: EXPECT_NE (dynamic_cast<juce::AudioParameterFloat*> (param), nullptr); break;
            case Kind::toggle:   EXPECT_NE (dynamic_cast<juce::AudioParameterBool*> (param), nullptr); break;
            case Kind::choice:   EXPECT_NE (dynamic_cast<juce::AudioParameterChoice*> (param), nullptr); break;
        }
    }

    auto* mode = dynamic_cast<juce::AudioParameterChoice*> (&parameter (processor, "reverbMode"));
    ASSERT_NE (mode, nullptr);
    // The order is part of the contract: the stored value is an index, so moving an entry would
    // give existing values another meaning.
    EXPECT_EQ (mode->choices, (juce::StringArray { "NAT", "HAL", "SPA" }));
    EXPECT_EQ (mode->getCurrentChoiceName(), "NAT");
}

TEST (Parameters, angleIsShownWithOneDecimalAndDegrees)
{
    MorventAudioProcessor processor;
    auto& angle = parameter (processor, "angle");

    const std::pair<float, const char*> cases[] = {
        { 0.0f, "0.0 deg" }, { -45.5f, "-45.5 deg" }, { 90.0f, "90.0 deg" },
        { -90.0f, "-90.0 deg" }, { 12.34f, "12.3 deg" }, { 30.04f, "30.0 deg" },
    };

    for (const auto& [degrees, text] : cases)
    {
        // getText expects the normalised value. For -45.5 that is (-45.5 + 90) / 180, about 0.247.
        const auto normalised = angle.convertTo0to1 (degrees);
        EXPECT_EQ (angle.getText (normalised, 1024), text) << degrees;
        EXPECT_EQ (angle.getText (normalised, 3), text) << "the host's length limit is ignored";
    }
}

TEST (Parameters, typedAngleTextReadsTheLeadingNumberThenClampsAndSnaps)
{
    MorventAudioProcessor processor;
    auto& angle = parameter (processor, "angle");

    const std::pair<const char*, float> cases[] = {
        { "30 deg", 30.0f }, { "30", 30.0f }, { "30.04", 30.04f }, { "   30.04 deg", 30.04f },
        { "-12.5deg", -12.5f }, { "120", 90.0f }, { "-200", -90.0f }, { "deg", 0.0f }, { "", 0.0f },
        { "abc 45", 0.0f },
    };

    for (const auto& [text, degrees] : cases)
    {
        // getValueForText returns a normalised value, which is what the setter takes. Text such as
        // "120" lies beyond the range and ends at 90, while text without a number at its start,
        // such as "abc 45", gives 0.
        angle.setValueNotifyingHost (angle.getValueForText (text));
        EXPECT_NEAR (processor.parameters.getRawParameterValue ("angle")->load(), degrees, 1.0e-4f) << text;
    }

    // The hundredth survives in storage, as the loop checked with the same text; here only the
    // displayed form rounds it off.
    angle.setValueNotifyingHost (angle.getValueForText ("30.04"));
    EXPECT_EQ (angle.getCurrentValueAsText(), "30.0 deg") << "stored to the hundredth, shown to the tenth";
}

// The decimals go with the step: two for 0.01 and three for 0.001. The angle also has a step of
// 0.01 but shows one decimal, because it has its own text conversion.
TEST (Parameters, otherParametersUseTheFrameworkTexts)
{
    MorventAudioProcessor processor;
    EXPECT_EQ (parameter (processor, "width").getCurrentValueAsText(), "1.00");
    EXPECT_EQ (parameter (processor, "depth").getCurrentValueAsText(), "0.000");
    EXPECT_EQ (parameter (processor, "gain").getCurrentValueAsText(), "0.00");
    EXPECT_EQ (parameter (processor, "reverbMix").getCurrentValueAsText(), "0.20");
    EXPECT_EQ (parameter (processor, "reverbMode").getCurrentValueAsText(), "NAT");
}

// With a skew of 1 the range is linear, so the middle is the mean of the two ends: (0 + 2) / 2 = 1
// for the width, and 0 for the symmetrical gain and angle.
TEST (Parameters, normalisedMiddleIsTheNeutralValue)
{
    MorventAudioProcessor processor;
    EXPECT_FLOAT_EQ (parameter (processor, "width").convertFrom0to1 (0.5f), 1.0f);
    EXPECT_FLOAT_EQ (parameter (processor, "gain").convertFrom0to1 (0.5f), 0.0f);
    EXPECT_FLOAT_EQ (parameter (processor, "angle").convertFrom0to1 (0.5f), 0.0f);
}

TEST (Parameters, plainValuesSnapToTheStep)
{
    MorventAudioProcessor processor;
    auto& depth = parameter (processor, "depth");
    // Depth runs from 0 to 1, so here the normalised value equals the plain one. 0.12345 goes to
    // the nearest multiple of 0.001, which is 0.123.
    depth.setValueNotifyingHost (0.12345f);
    EXPECT_NEAR (processor.parameters.getRawParameterValue ("depth")->load(), 0.123f, 1.0e-6f);
}

TEST (Parameters, pluginBypassIsTheHostsBypassSwitch)
{
    MorventAudioProcessor processor;
    auto* bypass = processor.getBypassParameter();
    ASSERT_NE (bypass, nullptr);
    // The very same object is required, not one with an equal value, so that host bypass and the
    // parameter cannot disagree.
    EXPECT_EQ (bypass, processor.parameters.getParameter ("pluginBypass"));
    EXPECT_EQ (bypass, processor.getParameters().getLast());
}

// The engine's own defaults, the table's and what a fresh instance reads for its first block
// agree: a parameter added to the table with a default the engine does not share shows here.
// (A fresh instance reads its values through the framework's range, which may move a default
// that is not on the step's grid by a bit: 0.2 for the mix.)
TEST (Parameters, theEngineStartsFromTheTablesDefaultsAsAFreshInstanceReadsThem)
{
    MorventAudioProcessor processor;
    const BlockParameters engineDefaults {};
    const auto table = ParameterTable::defaults(), fresh = processor.readBlockParameters();
    // Both sources go through the same checks, and the trace names the one that failed.
    // EXPECT_FLOAT_EQ tolerates a few units in the last place, which covers the shift caused by
    // the range conversion; the mode and the switches have to match exactly.
    for (const auto& [read, what] : { std::pair { table, "the table" }, std::pair { fresh, "a fresh instance" } })
    {
        SCOPED_TRACE (what);
        EXPECT_FLOAT_EQ (read.angle, engineDefaults.angle);
        EXPECT_FLOAT_EQ (read.width, engineDefaults.width);
        EXPECT_FLOAT_EQ (read.depth, engineDefaults.depth);
        EXPECT_FLOAT_EQ (read.reverbMix, engineDefaults.reverbMix);
        EXPECT_FLOAT_EQ (read.gainDecibels, engineDefaults.gainDecibels);
        EXPECT_EQ (read.reverbMode, engineDefaults.reverbMode);
        EXPECT_EQ (read.angleOn, engineDefaults.angleOn);
        EXPECT_EQ (read.widthOn, engineDefaults.widthOn);
        EXPECT_EQ (read.depthOn, engineDefaults.depthOn);
        EXPECT_EQ (read.reverbOn, engineDefaults.reverbOn);
    }
}
