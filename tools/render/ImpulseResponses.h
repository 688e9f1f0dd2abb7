#pragma once

#include <filesystem>

/** The renders the acoustic report measures (tools/acoustics/report.py): for each room mode at
    depth 0, 0.5 and 1, the response to a unit impulse with the reverb on and with it off; and
    the response at every angle from -90 to +90 degrees in steps of 5, reverb off, width 100 %,
    depth 0. All at 48 kHz as 32-bit float WAV, listed in manifest.json. */
void writeImpulseResponses (const std::filesystem::path& folder);
