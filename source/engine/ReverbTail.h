#pragma once

/** How long the reverb keeps sounding after the input stops. */
namespace ReverbTail
{
    /** The time in which the longest room (SPA at full depth) falls 60 dB below its loudest
        moment after an impulse, at any common sample rate, rounded up to a tenth of a second.
        The engine tests measure the decay and hold this figure to it. */
    inline constexpr double longestDecaySeconds = 2.8;
}
