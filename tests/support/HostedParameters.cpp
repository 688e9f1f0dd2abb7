/*
 * Turns a host's plain parameter values into the values an engine block runs with, using one table
 * of ranges, defaults and flags. Lookups go by display name: a setting answers from its own pairs
 * first, then with the table's default, and throws for a name in neither. The shared list of
 * settings is built on its first request and then reused.
 */
#include "HostedParameters.h"

#include <cstring>
#include <stdexcept>

namespace HostedParameters
{
    // The size 11 also stands in the header's declaration, so both change with a new row. A row
    // too few would leave an entry with a null name, which named() must not compare.
    const std::array<Facts, 11> all { {
        { "angle",        "Angle",         -90.0, 90.0, 0.0, "0.0 deg", false, false },
        { "width",        "Width",           0.0,  2.0, 1.0, "1.00",    false, false },
        { "depth",        "Depth",           0.0,  1.0, 0.0, "0.000",   false, false },
        { "reverbOn",     "Reverb",          0.0,  1.0, 0.0, "Off",     true,  false },
        { "reverbMix",    "Reverb Mix",      0.0,  1.0, 0.2, "0.20",    false, false },
        { "reverbMode",   "Reverb Mode",     0.0,  2.0, 0.0, "NAT",     true,  false },
        { "angleOn",      "Angle On",        0.0,  1.0, 1.0, "On",      true,  false },
        { "widthOn",      "Width On",        0.0,  1.0, 1.0, "On",      true,  false },
        { "depthOn",      "Depth On",        0.0,  1.0, 1.0, "On",      true,  false },
        { "gain",         "Gain",          -24.0, 24.0, 0.0, "0.00",    false, false },
        { "pluginBypass", "Plugin Bypass",   0.0,  1.0, 0.0, "Off",     true,  true },
    } };

    // Matches the whole display name, case included: "Reverb" does not find "Reverb Mix", and the
    // id "angle" finds nothing.
    const Facts* named (const std::string& wanted)
    {
        for (const auto& facts : all)
            if (wanted == facts.name)
                return &facts;
        return nullptr;
    }

    BlockParameters blockParameters (const std::function<double (const char* name)>& plainValueNamed)
    {
        const auto value = [&] (const char* parameterName) { return (float) plainValueNamed (parameterName); };
        BlockParameters p;
        p.angle = value ("Angle");
        p.width = value ("Width");
        p.depth = value ("Depth");
        p.reverbMix = value ("Reverb Mix");
        p.gainDecibels = value ("Gain");
        // The cast drops the fraction, so 1.9 would give mode 1; the settings below use whole
        // numbers.
        p.reverbMode = (int) value ("Reverb Mode");
        p.reverbOn = value ("Reverb") >= 0.5f;
        p.angleOn = value ("Angle On") >= 0.5f;
        p.widthOn = value ("Width On") >= 0.5f;
        p.depthOn = value ("Depth On") >= 0.5f;
        return p;
    }

    double Setting::plainValueNamed (const char* parameterName) const
    {
        for (const auto& [parameter, value] : plain)
            if (std::strcmp (parameter, parameterName) == 0)
                return value;

        // The bypassed flag plays no part here: unless it is listed, "Plugin Bypass" reads as its
        // default 0.
        if (const auto* facts = named (parameterName))
            return facts->defaultValue;

        throw std::invalid_argument (std::string ("no parameter is named ") + parameterName);
    }

    BlockParameters Setting::blockParameters() const
    {
        // The namespace is spelled out because the member of the same name hides the free
        // function.
        return HostedParameters::blockParameters ([this] (const char* parameterName) { return plainValueNamed (parameterName); });
    }

    const std::vector<Setting>& settings()
    {
        using Values = std::vector<std::pair<const char*, double>>;
        static const std::vector<Setting> every = []
        {
            const Values placed { { "Angle", -45.0 }, { "Width", 1.5 }, { "Depth", 0.5 }, { "Gain", 6.0 } };
            const auto withReverb = [&] (double mode)
            {
                // Works on a copy, so one room's reverb values do not end up in the next.
                auto values = placed;
                values.insert (values.end(), { { "Reverb", 1.0 }, { "Reverb Mode", mode }, { "Reverb Mix", 0.25 } });
                return values;
            };

            return std::vector<Setting> {
                { "defaults", {} },
                { "reverbAlone", { { "Reverb", 1.0 } } },
                { "placedWithoutTheReverb", placed },
                { "NAT", withReverb (0.0) },
                { "HAL", withReverb (1.0) },
                { "SPA", withReverb (2.0) },
                { "everyStageOff", { { "Angle On", 0.0 }, { "Width On", 0.0 }, { "Depth On", 0.0 }, { "Gain", -12.0 } } },
                { "bypassed", withReverb (2.0), true },
            };
        }();
        return every;
    }
}
