#pragma once

#include "processor/MorventAudioProcessor.h"

/** A parameter's plain value (degrees, dB, 0/1, the choice index), as the audio thread reads it. */
inline float plain (MorventAudioProcessor& p, const char* id)
{
    return p.parameters.getRawParameterValue (id)->load();
}

/** Sets a parameter to a plain value the way a host or an editor does: normalised, notifying the host. */
inline void setPlain (MorventAudioProcessor& p, const char* id, float value)
{
    auto* param = p.parameters.getParameter (id);
    param->setValueNotifyingHost (param->convertTo0to1 (value));
}
