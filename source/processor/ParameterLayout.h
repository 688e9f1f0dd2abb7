#pragma once

#include "engine/ParameterTable.h"
#include <juce_audio_processors/juce_audio_processors.h>

/** Text shown for an angle: one decimal and " deg", e.g. "-45.5 deg". */
juce::String angleToText (float degrees);

/** The leading number of a typed angle text ("30 deg", " -12.5"); 0 when there is none. */
float angleFromText (const juce::String& text);

/** The parameters of ParameterTable as the framework's parameter objects, in the table's order. */
juce::AudioProcessorValueTreeState::ParameterLayout createParameterLayout();
