#pragma once

// What an instance in a process of its own (QuillaneClapSessionMember, tests/clap/SessionMember.cpp)
// reports of its host on its standard output, as the window tests read it on either system; and
// where the table of this session shows that instance.

#include "support/GestureSteps.h"
#include "support/PadPicture.h"
#include "support/SanitizerBuild.h"
#include "registry/SharedInstanceTable.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

class MemberReport
{
public:
    /** Output as it arrives: a line is whole at its newline (CR LF from a Windows text stream). */
    void take (const char* bytes, size_t size)
    {
        pending.append (bytes, size);
        for (size_t end; (end = pending.find ('\n')) != std::string::npos; pending.erase (0, end + 1))
            lines.push_back (pending.substr (0, end > 0 && pending[end - 1] == '\r' ? end - 1 : end));
    }

    bool said (const std::string& line) const { return count (line) > 0; }

    int count (const std::string& line) const { return (int) std::count (lines.begin(), lines.end(), line); }

    /** The last state it told, "NAME|LOCKED|GROUP|STEM", or nothing. */
    std::string lastState() const
    {
        std::string last;
        for (const auto& line : lines)
            if (line.rfind ("state ", 0) == 0)
                last = line.substr (6);
        return last;
    }

    /** Where its instance is, from the last place it reported. */
    PadPicture::Placement whereItIs() const
    {
        double angle = 0, depth = 0;
        for (const auto& line : lines)
            std::sscanf (line.c_str(), "at %lf %lf", &angle, &depth);
        return { (float) angle, (float) depth };
    }

    /** The gestures and values its host received for one parameter, in order. */
    std::vector<GestureSteps::Step> stepsOf (const std::string& name) const
    {
        std::vector<GestureSteps::Step> steps;
        for (const auto& line : lines)
        {
            if (line == "begin " + name)
                steps.push_back (GestureSteps::Step::begin);
            else if (line == "end " + name)
                steps.push_back (GestureSteps::Step::end);
            else if (line.rfind ("value " + name + " ", 0) == 0)
                steps.push_back (GestureSteps::Step::value);
        }
        return steps;
    }

    /** Everything it has said, for a failure's message. */
    std::string describe() const
    {
        std::string text;
        for (const auto& line : lines)
            text += " [" + line + "]";
        return text + " [" + pending + "]";
    }

private:
    std::vector<std::string> lines;
    std::string pending;
};

/** Where the table shows the session's instance that sits off the pad's centre: the tests place
    their own instances at the centre and the member's away from it. */
inline std::optional<PadPicture::Placement> memberInTable (const SharedInstanceTable& table, std::uint64_t session)
{
    std::vector<UntrustedSlot::RemoteInstance> listed;
    table.readSession (session, 0, SharedInstanceTable::nowMs(), listed);
    for (const auto& r : listed)
        if (r.depth > 0.0f)
            return PadPicture::Placement { r.angleDegrees, r.depth };
    return std::nullopt;
}

/** When a killed member's marker left the pad, from the kill (when the clock is made): a slot
    whose owner stopped beating must leave every pad within five seconds, and each look at the
    pad (a read of the window's surface, and the host's loop between two) takes time of its own,
    which is allowed for. */
class DepartureClock
{
public:
    /** The look, timed: from the end of the one before it (the first from now), so that the
        host's loop between two looks counts too. */
    template <typename Look>
    auto timing (Look& look)
    {
        lastLookEnd = std::chrono::steady_clock::now();
        return [this, &look]
        {
            const auto begin = lastLookEnd;
            const bool result = look();
            const auto end = std::chrono::steady_clock::now();
            longestLook = std::max (longestLook, end - begin);
            lastLookEnd = end;
            return result;
        };
    }

    /** Once the marker is seen gone. */
    ::testing::AssertionResult leftWithinFiveSeconds() const
    {
        using std::chrono::duration_cast, std::chrono::milliseconds;
        const auto after = duration_cast<milliseconds> (std::chrono::steady_clock::now() - killed).count();
        const auto look = duration_cast<milliseconds> (longestLook).count();
        std::cout << "the killed member's marker left the pad " << after << " ms after the kill (a look took up to " << look << " ms)" << std::endl;
        if (after < 4000)
            return ::testing::AssertionFailure() << "gone after " << after << " ms: a slot lives most of five seconds after its last beat, "
                                                    "which came at most a tick before the kill";
        // Twice the longest look: the one that missed the change, and the one that saw it. Under
        // a sanitizer the member's last tick and the pad's ticks come late too: a second more.
        const auto limit = 5000 + 2 * look + (isSanitizerBuild ? 1000 : 0);
        if (after > limit)
            return ::testing::AssertionFailure() << "gone after " << after << " ms, more than five seconds and the time to look (" << limit << " ms)";
        return ::testing::AssertionSuccess();
    }

private:
    const std::chrono::steady_clock::time_point killed = std::chrono::steady_clock::now();
    std::chrono::steady_clock::time_point lastLookEnd;
    std::chrono::steady_clock::duration longestLook {};
};
