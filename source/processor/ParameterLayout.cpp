/*
 * Turns the rows of ParameterTable into JUCE parameter objects, so the table alone decides which
 * parameters exist, their order, ranges and defaults. createParameterLayout walks the rows,
 * makeParameter picks the JUCE class by the row's kind, and the angle functions convert text both
 * ways for rows marked as degrees.
 */
#include "processor/ParameterLayout.h"

namespace
{
    constexpr int versionHint = 0;

    juce::ParameterID idOf (const ParameterTable::Row& row) { return { row.id, versionHint }; }

    std::unique_ptr<juce::RangedAudioParameter> makeNumber (const ParameterTable::Row& row)
    {
        constexpr float linearSkew = 1.0f;
        auto attributes = juce::AudioParameterFloatAttributes();
        // Other rows keep JUCE's own text conversion, since the attributes then stay at their
        // defaults.
        if (row.text == ParameterTable::Text::degrees)
            attributes = attributes.withStringFromValueFunction ([] (float value, int) { return angleToText (value); })
                                   .withValueFromStringFunction ([] (const juce::String& text) { return angleFromText (text); });

        return std::make_unique<juce::AudioParameterFloat> (idOf (row), row.name,
                                                            juce::NormalisableRange<float> (row.start, row.end, row.step, linearSkew, false),
                                                            row.defaultValue, attributes);
    }

    std::unique_ptr<juce::RangedAudioParameter> makeParameter (const ParameterTable::Row& row)
    {
        switch (row.kind)
        {
            case ParameterTable::Kind::number:
                return makeNumber (row);
            case ParameterTable::Kind::toggle:
                // The table holds every default as a float, so for a toggle 0 is off and other
                // values are on.
                return std::make_unique<juce::AudioParameterBool> (idOf (row), row.name, row.defaultValue != 0.0f);
            case ParameterTable::Kind::choice:
            {
                juce::StringArray choices;
                for (int i = 0; i < row.choiceCount(); ++i)
                    choices.add (row.choices[(size_t) i]);
                // Here the default is an index into the choices: 2.0f selects the third.
                return std::make_unique<juce::AudioParameterChoice> (idOf (row), row.name, choices, juce::roundToInt (row.defaultValue));
            }
        }
        // Reached only if the kind matches no case; release builds then return a null pointer.
        jassertfalse;
        return {};
    }
}

juce::String angleToText (float degrees)
{
    return juce::String (degrees, 1) + " deg";
}

float angleFromText (const juce::String& text)
{
    // Parsing stops at the first non-numeric character, so the " deg" that angleToText appends
    // needs no stripping.
    return text.getFloatValue();
}

juce::AudioProcessorValueTreeState::ParameterLayout createParameterLayout()
{
    std::vector<std::unique_ptr<juce::RangedAudioParameter>> params;
    for (const auto& row : ParameterTable::rows)
        params.push_back (makeParameter (row));

    // The unique_ptrs cannot be copied, so move iterators hand their ownership to the layout.
    return { std::make_move_iterator (params.begin()), std::make_move_iterator (params.end()) };
}
