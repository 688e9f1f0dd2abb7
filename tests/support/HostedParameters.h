#pragma once

// What every host of the tests knows of the plug-in's parameters, whatever its format: each
// parameter as a host lists it, the settings the hosted audio tests run, and the one way from
// a host's plain values to the values the engine runs a block with.

#include "engine/BlockParameters.h"

#include <array>
#include <functional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace HostedParameters
{
    /** A parameter as a host shows it: its id in the saved state, its display name, its plain
        range and default, the text of its default, and its flags. */
    struct Facts
    {
        const char* id;
        const char* name;
        double minimum, maximum, defaultValue;
        const char* defaultText;
        bool stepped, bypass;

        double normalised (double plain) const { return (plain - minimum) / (maximum - minimum); }
        double plain (double normalisedValue) const { return minimum + normalisedValue * (maximum - minimum); }
    };

    /** Every parameter, in the order the plug-in reports them. */
    extern const std::array<Facts, 11> all;

    /** The parameter with this display name, or null. */
    const Facts* named (const std::string& name);

    /** The values the engine runs a block with, from a host's plain value of each parameter by
        display name. */
    BlockParameters blockParameters (const std::function<double (const char* name)>& plainValueNamed);

    /** A setting as a host makes it: plain values on their parameters' steps (so the plug-in
        holds exactly these values in every format), and the bypass. */
    struct Setting
    {
        const char* name;
        std::vector<std::pair<const char*, double>> plain;
        bool bypassed = false;

        /** The plain value the setting gives a parameter: its own, or the parameter's default. */
        double plainValueNamed (const char* parameterName) const;

        BlockParameters blockParameters() const;
    };

    inline void PrintTo (const Setting& setting, std::ostream* out) { *out << setting.name; }

    /** The settings every host's audio test runs: the defaults, the reverb alone, the placement
        without the reverb, each room, every stage off, and the bypass. */
    const std::vector<Setting>& settings();
}
