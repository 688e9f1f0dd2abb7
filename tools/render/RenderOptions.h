#pragma once

#include "processor/MorventAudioProcessor.h"
#include <optional>
#include <string>
#include <vector>

/** The plug-in's eleven parameters as command-line options, in the units the window shows:
    degrees for the angle, percent for width, depth and mix, decibels for the gain, the mode's
    name, and on/off for the switches. Ranges and defaults come from the parameters themselves. */
namespace RenderOptions
{
    enum class Kind { number, choice, onOff };

    struct Option
    {
        const char* name;          // the option without its dashes: "angle"
        const char* parameterId;   // ParamIDs
        Kind kind;
        const char* unit;          // for numbers: "degrees", "%", "dB"
        float unitsPerPlainValue;  // option value = plain value x this
        const char* description;
    };

    /** Every parameter's option, in the order the host lists the parameters. */
    const std::vector<Option>& all();

    /** What --help says of an option: its description, range (or choices) and default. */
    std::string helpText (const Option&, MorventAudioProcessor& defaults);

    /** Sets the parameter from the text given for its option, as a host would (normalised,
        notifying the host). Returns an error message for a value that is not one of the
        option's: a number outside the range (never clamped), an unknown mode or switch word. */
    std::optional<std::string> apply (const Option&, const std::string& text, MorventAudioProcessor&);
}
