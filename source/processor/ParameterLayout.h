#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

/** The string IDs through which every part of the plug-in reaches a parameter. */
namespace ParamIDs
{
    inline constexpr const char* angle        = "angle";
    inline constexpr const char* width        = "width";
    inline constexpr const char* depth        = "depth";
    inline constexpr const char* reverbOn     = "reverbOn";
    inline constexpr const char* reverbMix    = "reverbMix";
    inline constexpr const char* reverbMode   = "reverbMode";
    inline constexpr const char* angleOn      = "angleOn";
    inline constexpr const char* widthOn      = "widthOn";
    inline constexpr const char* depthOn      = "depthOn";
    inline constexpr const char* gain         = "gain";
    inline constexpr const char* pluginBypass = "pluginBypass";

    inline constexpr const char* all[] = { angle, width, depth, reverbOn, reverbMix, reverbMode,
                                           angleOn, widthOn, depthOn, gain, pluginBypass };
}

/** Names the plug-in's own code looks a parameter up by, where a host API gives only the name. */
namespace ParameterNames
{
    inline constexpr const char* pluginBypass = "Plugin Bypass";
    inline constexpr const char* reverbMode = "Reverb Mode";
}

/** Text shown for an angle: one decimal and " deg", e.g. "-45.5 deg". */
juce::String angleToText (float degrees);

/** The leading number of a typed angle text ("30 deg", " -12.5"); 0 when there is none. */
float angleFromText (const juce::String& text);

/** The eleven parameters, in the order the host lists them. */
juce::AudioProcessorValueTreeState::ParameterLayout createParameterLayout();
