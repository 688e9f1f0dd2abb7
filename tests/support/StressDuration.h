#pragma once

#include <chrono>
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

/** The clock of a stress run that is judged by the work it does, not by the time it takes: it
    goes on until its minimum work is done, and, when QUILLANE_STRESS_SECONDS asks for a long
    run, for at least that long. It gives up at a limit generous enough for a slow or busy
    machine (a sanitizer build on a loaded CI machine), well above the time the work takes. */
class StressRun
{
public:
    explicit StressRun (double limitSeconds = 600.0)
        : minimum (stressSeconds (0.0)), limit (limitSeconds > minimum ? limitSeconds : minimum + limitSeconds)
    {
    }

    /** Whether to do another round, given whether the minimum work is done. */
    bool keepGoing (bool minimumWorkDone) const
    {
        const auto elapsed = seconds();
        return elapsed < limit && (! minimumWorkDone || elapsed < minimum);
    }

    double seconds() const { return std::chrono::duration<double> (clock::now() - started).count(); }

    /** Whether the limit ended the run. */
    bool ranOutOfTime() const { return seconds() >= limit; }

private:
    using clock = std::chrono::steady_clock;
    const clock::time_point started = clock::now();
    const double minimum, limit;
};
