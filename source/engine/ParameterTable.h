#pragma once

#include "engine/BlockParameters.h"
#include <array>
#include <cstddef>

/** The plug-in's parameters, each declared once, in the order hosts list them.

    Everything else is derived from these rows: the host-facing parameter layout, the id list,
    the processor's read of a block's values into BlockParameters, the renderer's command-line
    options, and the CLAP flags. Adding a parameter is one row here plus its use in the engine
    and the window.

    Ids, names, ranges, defaults, texts and the order are what hosts and saved sessions know
    the plug-in by: a row, once released, never changes. Plain C++, so that the engine, the
    tools and the tests can read it without the framework. */
namespace ParameterTable
{
    enum class Kind
    {
        number,   // a float over a range with a step
        toggle,   // off or on
        choice    // one of a few named values, as an index
    };

    /** How hosts show a number's value. */
    enum class Text
    {
        plain,    // the framework's own number text
        degrees   // one decimal and " deg", e.g. "-45.5 deg"
    };

    struct Row
    {
        const char* id;                      // the host's key and the saved state's
        const char* name;                    // what hosts show
        Kind kind;
        float start, end, step;              // plain units; a toggle is 0 to 1, a choice 0 to its last index
        float defaultValue;                  // plain
        std::array<const char*, 3> choices;  // a choice's names, in index order
        Text text;
        bool isBypass;                       // the host's bypass switch, not an engine input

        // The engine's input: where the plain value goes, and whether the block reads it from
        // the parameter's snapped normalised value (angle) rather than the stored plain value;
        // the two differ in the last bit for some values, and the engine's output is fixed.
        void (*toBlock) (BlockParameters&, float plain);
        bool readThroughRange;

        // The renderer's command-line option, in the units the window shows.
        const char* option;
        const char* optionUnit;
        float optionUnitsPerPlain;
        const char* optionDescription;

        constexpr int choiceCount() const
        {
            int n = 0;
            while (n < (int) choices.size() && choices[(size_t) n] != nullptr)
                ++n;
            return n;
        }
    };

    /** Each row's place in the table. */
    enum Index : size_t
    {
        angle, width, depth, reverbOn, reverbMix, reverbMode, angleOn, widthOn, depthOn, gain, pluginBypass,
        count
    };

    inline constexpr std::array<const char*, 3> noChoices {};

    inline constexpr Row rows[count] {
        { "angle", "Angle", Kind::number, -90.0f, 90.0f, 0.01f, 0.0f, noChoices, Text::degrees, false,
          [] (BlockParameters& p, float v) { p.angle = v; }, true,
          "angle", "degrees", 1.0f, "where the sound stands, -90 left to +90 right" },
        { "width", "Width", Kind::number, 0.0f, 2.0f, 0.01f, 1.0f, noChoices, Text::plain, false,
          [] (BlockParameters& p, float v) { p.width = v; }, false,
          "width", "%", 100.0f, "stereo width: 0 mono, 100 unchanged, 200 double" },
        { "depth", "Depth", Kind::number, 0.0f, 1.0f, 0.001f, 0.0f, noChoices, Text::plain, false,
          [] (BlockParameters& p, float v) { p.depth = v; }, false,
          "depth", "%", 100.0f, "distance: quieter and darker towards 100" },
        { "reverbOn", "Reverb", Kind::toggle, 0.0f, 1.0f, 1.0f, 0.0f, noChoices, Text::plain, false,
          [] (BlockParameters& p, float v) { p.reverbOn = v != 0.0f; }, false,
          "reverb", "", 1.0f, "the reverb" },
        { "reverbMix", "Reverb Mix", Kind::number, 0.0f, 1.0f, 0.01f, 0.2f, noChoices, Text::plain, false,
          [] (BlockParameters& p, float v) { p.reverbMix = v; }, false,
          "mix", "%", 100.0f, "how much more reverb" },
        { "reverbMode", "Reverb Mode", Kind::choice, 0.0f, 2.0f, 1.0f, 0.0f, { "NAT", "HAL", "SPA" }, Text::plain, false,
          [] (BlockParameters& p, float v) { p.reverbMode = static_cast<int> (v); }, false,
          "mode", "", 1.0f, "the room" },
        { "angleOn", "Angle On", Kind::toggle, 0.0f, 1.0f, 1.0f, 1.0f, noChoices, Text::plain, false,
          [] (BlockParameters& p, float v) { p.angleOn = v != 0.0f; }, false,
          "angle-on", "", 1.0f, "the angle stage" },
        { "widthOn", "Width On", Kind::toggle, 0.0f, 1.0f, 1.0f, 1.0f, noChoices, Text::plain, false,
          [] (BlockParameters& p, float v) { p.widthOn = v != 0.0f; }, false,
          "width-on", "", 1.0f, "the width stage" },
        { "depthOn", "Depth On", Kind::toggle, 0.0f, 1.0f, 1.0f, 1.0f, noChoices, Text::plain, false,
          [] (BlockParameters& p, float v) { p.depthOn = v != 0.0f; }, false,
          "depth-on", "", 1.0f, "the depth stage" },
        { "gain", "Gain", Kind::number, -24.0f, 24.0f, 0.01f, 0.0f, noChoices, Text::plain, false,
          [] (BlockParameters& p, float v) { p.gainDecibels = v; }, false,
          "gain", "dB", 1.0f, "output gain" },
        { "pluginBypass", "Plugin Bypass", Kind::toggle, 0.0f, 1.0f, 1.0f, 0.0f, noChoices, Text::plain, true,
          nullptr, false,
          "bypass", "", 1.0f, "pass the audio through untouched" },
    };

    /** The engine's inputs at their defaults, as a block with every parameter untouched reads them. */
    inline BlockParameters defaults()
    {
        BlockParameters p {};
        for (const auto& row : rows)
            if (row.toBlock != nullptr)
                row.toBlock (p, row.defaultValue);
        return p;
    }
}

/** The ids through which the plug-in's code reaches a parameter. */
namespace ParamIDs
{
    inline constexpr const char* angle        = ParameterTable::rows[ParameterTable::angle].id;
    inline constexpr const char* width        = ParameterTable::rows[ParameterTable::width].id;
    inline constexpr const char* depth        = ParameterTable::rows[ParameterTable::depth].id;
    inline constexpr const char* reverbOn     = ParameterTable::rows[ParameterTable::reverbOn].id;
    inline constexpr const char* reverbMix    = ParameterTable::rows[ParameterTable::reverbMix].id;
    inline constexpr const char* reverbMode   = ParameterTable::rows[ParameterTable::reverbMode].id;
    inline constexpr const char* angleOn      = ParameterTable::rows[ParameterTable::angleOn].id;
    inline constexpr const char* widthOn      = ParameterTable::rows[ParameterTable::widthOn].id;
    inline constexpr const char* depthOn      = ParameterTable::rows[ParameterTable::depthOn].id;
    inline constexpr const char* gain         = ParameterTable::rows[ParameterTable::gain].id;
    inline constexpr const char* pluginBypass = ParameterTable::rows[ParameterTable::pluginBypass].id;

    /** Every id, in the table's order. */
    inline constexpr auto all = []
    {
        std::array<const char*, ParameterTable::count> ids {};
        for (size_t i = 0; i < ParameterTable::count; ++i)
            ids[i] = ParameterTable::rows[i].id;
        return ids;
    }();
}
