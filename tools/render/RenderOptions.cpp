/*
 * Turns the parameter table into command-line options, describes them for the help and applies the
 * text given for them. A number passes through three scales: the option's unit, the parameter's
 * plain value, and the 0 to 1 value a host uses. Help and checking both read the range from the
 * parameter itself, so they cannot disagree.
 */
#include "RenderOptions.h"
#include "engine/ParameterTable.h"

#include <cmath>
#include <sstream>

namespace
{
    // The option's id must belong to a parameter of this processor, because the pointer is
    // dereferenced.
    juce::RangedAudioParameter& parameterOf (const RenderOptions::Option& option, MorventAudioProcessor& processor)
    {
        auto* parameter = processor.parameters.getParameter (option.parameterId);
        jassert (parameter != nullptr);
        return *parameter;
    }

    // Stream formatting drops trailing zeros, so 50.0 reads "50".
    std::string formatNumber (float value)
    {
        std::ostringstream out;
        out << value;
        return out.str();
    }

    /** The whole text as a decimal number, or nothing. */
    std::optional<float> parseNumber (const std::string& text)
    {
        std::istringstream in (text);
        in.imbue (std::locale::classic());
        double value = 0.0;
        // The eof test makes the whole text count: "50%" is refused, not read as 50.
        if (! (in >> value) || ! in.eof() || ! std::isfinite (value))
            return {};
        return (float) value;
    }

    juce::StringArray choicesOf (juce::RangedAudioParameter& parameter)
    {
        if (auto* choice = dynamic_cast<juce::AudioParameterChoice*> (&parameter))
            return choice->choices;
        return {};
    }
}

const std::vector<RenderOptions::Option>& RenderOptions::all()
{
    // Built on the first call and kept for the rest of the run, so references to it stay valid.
    static const std::vector<Option> options = []
    {
        std::vector<Option> made;
        for (const auto& row : ParameterTable::rows)
        {
            const auto kind = row.kind == ParameterTable::Kind::number ? Kind::number
                            : row.kind == ParameterTable::Kind::choice ? Kind::choice
                                                                       : Kind::onOff;
            made.push_back ({ row.option, row.id, kind, row.optionUnit, row.optionUnitsPerPlain, row.optionDescription });
        }
        return made;
    }();
    return options;
}

std::string RenderOptions::helpText (const Option& option, MorventAudioProcessor& defaults)
{
    auto& parameter = parameterOf (option, defaults);
    // The parameter reports its default on the 0 to 1 scale, so it is converted to a plain value
    // first.
    const auto defaultPlain = parameter.convertFrom0to1 (parameter.getDefaultValue());
    std::ostringstream text;
    text << option.description;

    switch (option.kind)
    {
        case Kind::number:
        {
            // With 100 units per plain value, a plain range of 0 to 1 is shown as 0 to 100.
            const auto& range = parameter.getNormalisableRange();
            text << " (" << formatNumber (range.start * option.unitsPerPlainValue) << " to "
                 << formatNumber (range.end * option.unitsPerPlainValue) << " " << option.unit
                 << "; default " << formatNumber (defaultPlain * option.unitsPerPlainValue) << ")";
            break;
        }
        case Kind::choice:
            // A choice parameter's plain value is the index of the choice, rounded here because it
            // went through a float conversion.
            text << " (" << choicesOf (parameter).joinIntoString ("|") << "; default "
                 << choicesOf (parameter)[juce::roundToInt (defaultPlain)] << ")";
            break;
        case Kind::onOff:
            text << " (on|off; default " << (defaultPlain > 0.5f ? "on" : "off") << ")";
            break;
    }
    return text.str();
}

std::optional<std::string> RenderOptions::apply (const Option& option, const std::string& text, MorventAudioProcessor& processor)
{
    auto& parameter = parameterOf (option, processor);
    const auto set = [&parameter] (float plain) { parameter.setValueNotifyingHost (parameter.convertTo0to1 (plain)); };
    const auto problem = [&option, &text] (const std::string& expected)
    {
        return "--" + std::string (option.name) + " " + text + ": " + expected;
    };

    switch (option.kind)
    {
        case Kind::number:
        {
            const auto& range = parameter.getNormalisableRange();
            // The limits are compared in the option's unit, so the message quotes numbers the user
            // can type. Both ends are allowed. The factor must be positive: a negative one would
            // swap the limits, and zero would break the division below.
            const auto low = range.start * option.unitsPerPlainValue, high = range.end * option.unitsPerPlainValue;
            const auto value = parseNumber (text);
            if (! value.has_value() || *value < low || *value > high)
                return problem ("expected a number from " + formatNumber (low) + " to " + formatNumber (high) + " " + option.unit);
            // Back to the plain scale: 50 at 100 units per plain value sets 0.5.
            set (*value / option.unitsPerPlainValue);
            return {};
        }

        case Kind::choice:
        {
            const auto choices = choicesOf (parameter);
            // The true makes the search ignore case; an unknown name gives -1.
            const auto index = choices.indexOf (juce::String (text), true);
            if (index < 0)
                return problem ("expected one of " + choices.joinIntoString (", ").toStdString());
            set ((float) index);
            return {};
        }

        case Kind::onOff:
        {
            const auto word = juce::String (text).toLowerCase();
            if (word != "on" && word != "off")
                return problem ("expected on or off");
            set (word == "on" ? 1.0f : 0.0f);
            return {};
        }
    }
    return {};
}
