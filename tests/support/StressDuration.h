#pragma once

#include <cstdlib>

/** Seconds for a stress run: the given default, or QUILLANE_STRESS_SECONDS for a long
    sanitizer run. Plain C++, so test binaries without JUCE use it too. */
inline double stressSeconds (double byDefault)
{
    if (const auto* text = std::getenv ("QUILLANE_STRESS_SECONDS"))
        if (const auto seconds = std::atof (text); seconds > 0.0)
            return seconds;
    return byDefault;
}
