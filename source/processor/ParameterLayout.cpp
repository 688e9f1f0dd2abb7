#include "processor/ParameterLayout.h"

namespace
{
    constexpr int versionHint = 0;

    juce::ParameterID idOf (const char* id) { return { id, versionHint }; }

    std::unique_ptr<juce::AudioParameterFloat> makeFloat (const char* id, const char* name,
                                                          float start, float end, float step, float defaultValue,
                                                          juce::AudioParameterFloatAttributes attributes = {})
    {
        constexpr float linearSkew = 1.0f;
        return std::make_unique<juce::AudioParameterFloat> (idOf (id), name,
                                                            juce::NormalisableRange<float> (start, end, step, linearSkew, false),
                                                            defaultValue, attributes);
    }

    std::unique_ptr<juce::AudioParameterBool> makeSwitch (const char* id, const char* name, bool defaultValue)
    {
        return std::make_unique<juce::AudioParameterBool> (idOf (id), name, defaultValue);
    }
}

juce::String angleToText (float degrees)
{
    return juce::String (degrees, 1) + " deg";
}

float angleFromText (const juce::String& text)
{
    return text.getFloatValue();
}

juce::AudioProcessorValueTreeState::ParameterLayout createParameterLayout()
{
    const auto angleAttributes = juce::AudioParameterFloatAttributes()
                                     .withStringFromValueFunction ([] (float value, int) { return angleToText (value); })
                                     .withValueFromStringFunction ([] (const juce::String& text) { return angleFromText (text); });

    std::vector<std::unique_ptr<juce::RangedAudioParameter>> params;
    params.push_back (makeFloat (ParamIDs::angle, "Angle", -90.0f, 90.0f, 0.01f, 0.0f, angleAttributes));
    params.push_back (makeFloat (ParamIDs::width, "Width", 0.0f, 2.0f, 0.01f, 1.0f));
    params.push_back (makeFloat (ParamIDs::depth, "Depth", 0.0f, 1.0f, 0.001f, 0.0f));
    params.push_back (makeSwitch (ParamIDs::reverbOn, "Reverb", false));
    params.push_back (makeFloat (ParamIDs::reverbMix, "Reverb Mix", 0.0f, 1.0f, 0.01f, 0.2f));
    params.push_back (std::make_unique<juce::AudioParameterChoice> (idOf (ParamIDs::reverbMode), ParameterNames::reverbMode,
                                                                    juce::StringArray { "NAT", "HAL", "SPA" }, 0));
    params.push_back (makeSwitch (ParamIDs::angleOn, "Angle On", true));
    params.push_back (makeSwitch (ParamIDs::widthOn, "Width On", true));
    params.push_back (makeSwitch (ParamIDs::depthOn, "Depth On", true));
    params.push_back (makeFloat (ParamIDs::gain, "Gain", -24.0f, 24.0f, 0.01f, 0.0f));
    params.push_back (makeSwitch (ParamIDs::pluginBypass, ParameterNames::pluginBypass, false));

    return { std::make_move_iterator (params.begin()), std::make_move_iterator (params.end()) };
}
