/*
 * Draws the progress line from a thread of its own, so the renders never wait for the terminal.
 * The thread wakes at a fixed interval, reads the counters that the renders update, and rewrites
 * one line in place. The destructor sets a flag under the lock, wakes the thread and joins it, and
 * the thread clears its line before it ends. The progress objects behind the entries must
 * therefore outlive the display.
 */
#include "ProgressDisplay.h"

#include <cstdio>
#include <sstream>

#if defined (_WIN32)
 #include <io.h>
#else
 #include <unistd.h>
#endif

namespace
{
    constexpr auto refreshInterval = std::chrono::milliseconds (100);
    constexpr double momentSeconds = 0.5;   // renders quicker than this show no bar
    constexpr int barWidth = 24;
    constexpr size_t widestLine = 110;

    std::string minutesAndSeconds (double seconds)
    {
        // Rounds to whole seconds before splitting, so 59.6 gives "1:00" and never "0:60".
        const auto whole = (long long) (seconds + 0.5);
        std::ostringstream text;
        text << whole / 60 << ":" << (whole % 60 < 10 ? "0" : "") << whole % 60;
        return text.str();
    }

    // Cuts off and does not round: 0.999 shows 99, so 100 appears only when the work is complete.
    int percent (double fraction) { return (int) (100.0 * fraction); }
}

bool ProgressDisplay::stderrIsTerminal()
{
   #if defined (_WIN32)
    return _isatty (_fileno (stderr)) != 0;
   #else
    return isatty (fileno (stderr)) != 0;
   #endif
}

ProgressDisplay::ProgressDisplay (std::vector<Entry> entriesToShow, bool enabled)
    : entries (std::move (entriesToShow))
{
    if (enabled)
        thread = std::thread ([this] { run(); });
}

ProgressDisplay::~ProgressDisplay()
{
    // No thread was started if the display was disabled.
    if (! thread.joinable())
        return;

    {
        // Setting the flag under the lock prevents a lost wake-up between the thread's test of it
        // and its wait.
        const std::lock_guard<std::mutex> hold (lock);
        stopping = true;
    }
    wake.notify_all();
    thread.join();
}

void ProgressDisplay::run()
{
    const auto start = std::chrono::steady_clock::now();
    std::unique_lock<std::mutex> hold (lock);

    // Returns false after each quiet interval, which draws, and true as soon as stopping is set,
    // which ends the loop without waiting out the interval.
    while (! wake.wait_for (hold, refreshInterval, [this] { return stopping; }))
    {
        const auto elapsed = std::chrono::duration<double> (std::chrono::steady_clock::now() - start).count();
        if (elapsed < momentSeconds)
            continue;

        // Goes back to the start of the line and erases what a longer previous line left behind.
        std::fprintf (stderr, "\r%s\x1b[K", line (elapsed).c_str());
        std::fflush (stderr);
        shown = true;
    }

    if (shown)
    {
        std::fprintf (stderr, "\r\x1b[K");
        std::fflush (stderr);
    }
}

std::string ProgressDisplay::line (double elapsedSeconds) const
{
    long long done = 0, expected = 0;
    int finished = 0;
    std::ostringstream running;

    for (const auto& entry : entries)
    {
        const auto fileDone = entry.progress->framesDone.load(), fileExpected = entry.progress->framesExpected.load();
        // A finished file counts in full even if it ended early: 90 of 100 expected frames count
        // as 100, so the batch can still reach the end.
        done += entry.progress->finished ? std::max (fileDone, fileExpected) : fileDone;
        expected += fileExpected;

        if (entry.progress->finished)
            ++finished;
        else if (fileDone > 0 && fileExpected > 0)
            running << "  " << entry.name << " " << percent (std::min (1.0, (double) fileDone / (double) fileExpected)) << "%";
    }

    const auto fraction = expected > 0 ? std::min (1.0, (double) done / (double) expected) : 0.0;
    const auto filled = (int) (fraction * barWidth);

    std::ostringstream text;
    text << "[" << std::string ((size_t) filled, '#') << std::string ((size_t) (barWidth - filled), '.') << "] "
         << percent (fraction) << "%  " << finished << "/" << entries.size() << " files";
    // Assumes the rest runs at the average speed so far: 30 s at 0.25 leaves 30 x 0.75 / 0.25 = 90
    // s, "1:30". Very small fractions would give wild estimates.
    if (fraction > 0.02)
        text << "  " << minutesAndSeconds (elapsedSeconds * (1.0 - fraction) / fraction) << " left";
    text << running.str();

    auto result = text.str();
    // A line that wraps could not be rewritten, since the carriage return only reaches the start
    // of the last row.
    if (result.size() > widestLine)
        result.resize (widestLine);
    return result;
}
