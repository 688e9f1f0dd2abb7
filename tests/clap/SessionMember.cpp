// One instance of the built CLAP in a process of its own, as a host's sandbox or bridge runs a
// plug-in: the window tests start it beside the instance whose window they drive, under the name
// of a real host's helper or under its own. It places its instance where it is told, runs the
// host's main loop, and reports on standard output what its host receives:
//
//   ready                       the instance exists and is placed
//   begin NAME / end NAME       a gesture on the parameter
//   value NAME VALUE            a value within one
//   at ANGLE DEPTH              the instance's angle and depth, whenever they change
//   state NAME|LOCKED|GROUP|STEM  what its saved state holds of its name, lock, group and stem,
//                               each time a line "state" arrives on its standard input
//
// It ends when its standard input closes.
//
//   QuillaneClapSessionMember ANGLE DEPTH

#include "ClapHost.h"
#include <cstdio>
#include <cstdlib>
#include <regex>
#if defined (_WIN32)
 #include <windows.h>
#else
 #include <poll.h>
 #include <unistd.h>
#endif

using namespace QuillaneClap;

namespace
{
    enum class Input { nothing, command, closed };

    /** Whether a command waits on standard input, or the input has closed; never waits. */
    Input pollInput()
    {
        char command[64];
       #if defined (_WIN32)
        const auto in = GetStdHandle (STD_INPUT_HANDLE);
        DWORD waiting = 0, read = 0;
        if (! PeekNamedPipe (in, nullptr, 0, nullptr, &waiting, nullptr))
            return Input::closed;
        if (waiting == 0)
            return Input::nothing;
        return ReadFile (in, command, sizeof (command), &read, nullptr) && read > 0 ? Input::command : Input::closed;
       #else
        pollfd input { STDIN_FILENO, POLLIN, 0 };
        if (poll (&input, 1, 0) <= 0 || (input.revents & (POLLIN | POLLHUP)) == 0)
            return Input::nothing;
        return read (STDIN_FILENO, command, sizeof (command)) > 0 ? Input::command : Input::closed;
       #endif
    }
}

int main (int argc, char** argv)
{
    if (argc != 3)
    {
        std::fprintf (stderr, "usage: %s ANGLE DEPTH\n", argv[0]);
        return 2;
    }

    Instance member (builtModule(), pluginId);
    if (member.plugin == nullptr)
        return 1;

    const auto angle = member.parameterNamed ("Angle"), depth = member.parameterNamed ("Depth");
    const auto nameOf = [&] (clap_id id)
    {
        clap_param_info info {};
        for (uint32_t i = 0; i < member.params()->count (member.plugin); ++i)
            if (member.params()->get_info (member.plugin, i, &info) && info.id == id)
                return std::string (info.name);
        return std::string ("?");
    };

    // The saved state is the instance's tree as XML behind a short header: its root's attributes
    // are what the record keeps.
    const auto printState = [&]
    {
        Stream saved;
        auto out = saved.output();
        member.state()->save (member.plugin, &out);
        const std::string text (saved.bytes.begin(), saved.bytes.end());
        const auto attribute = [&] (const char* key)
        {
            std::smatch found;
            return std::regex_search (text, found, std::regex (std::string (" ") + key + "=\"([^\"]*)\"")) ? found[1].str() : std::string();
        };
        std::printf ("state %s|%s|%s|%s\n", attribute ("instanceName").c_str(), attribute ("locked").c_str(),
                     attribute ("groupId").c_str(), attribute ("stemId").c_str());
    };

    InputEvents placement;
    placement.add (angle, std::atof (argv[1]));
    placement.add (depth, std::atof (argv[2]));
    member.flush (placement);
    std::printf ("ready\n");
    std::fflush (stdout);

    double lastAngle = -1000.0, lastDepth = -1000.0;
    for (;;)
    {
        const auto input = pollInput();
        if (input == Input::closed)
            break;
        if (input == Input::command)
            printState();

        member.host.pump (member.plugin, std::chrono::milliseconds (10));

        InputEvents none;
        OutputEvents sent;
        member.flush (none, sent);
        for (const auto& e : sent.sent)
        {
            if (e.type == CLAP_EVENT_PARAM_GESTURE_BEGIN)
                std::printf ("begin %s\n", nameOf (e.id).c_str());
            else if (e.type == CLAP_EVENT_PARAM_GESTURE_END)
                std::printf ("end %s\n", nameOf (e.id).c_str());
            else
                std::printf ("value %s %.6f\n", nameOf (e.id).c_str(), e.value);
        }

        const auto nowAngle = member.value (angle), nowDepth = member.value (depth);
        if (nowAngle != lastAngle || nowDepth != lastDepth)
        {
            std::printf ("at %.6f %.6f\n", nowAngle, nowDepth);
            lastAngle = nowAngle;
            lastDepth = nowDepth;
        }
        std::fflush (stdout);
    }
    return 0;
}
