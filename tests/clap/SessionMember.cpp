// One instance of the built CLAP in a process of its own, as a host's sandbox or bridge runs a
// plug-in: the window tests start it beside the instance whose window they drive, under the name
// of a real host's helper or under its own. It places its instance where it is told, runs the
// host's main loop, and reports on standard output what its host receives:
//
//   ready                       the instance exists and is placed
//   begin NAME / end NAME       a gesture on the parameter
//   value NAME VALUE            a value within one
//   at ANGLE DEPTH              the instance's angle and depth, whenever they change
//
// It ends when its standard input closes.
//
//   QuillaneClapSessionMember ANGLE DEPTH

#include "ClapHost.h"
#include <cstdio>
#include <cstdlib>
#include <poll.h>
#include <unistd.h>

using namespace QuillaneClap;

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
    const auto nameOf = [&] (clap_id id) { return id == angle ? "Angle" : id == depth ? "Depth" : "other"; };

    InputEvents placement;
    placement.add (angle, std::atof (argv[1]));
    placement.add (depth, std::atof (argv[2]));
    member.flush (placement);
    std::printf ("ready\n");
    std::fflush (stdout);

    double lastAngle = -1000.0, lastDepth = -1000.0;
    for (;;)
    {
        pollfd input { STDIN_FILENO, POLLIN, 0 };
        if (poll (&input, 1, 0) > 0 && (input.revents & (POLLIN | POLLHUP)) != 0)
        {
            char ignored[64];
            if (read (STDIN_FILENO, ignored, sizeof (ignored)) <= 0)
                break;
        }

        member.host.pump (member.plugin, std::chrono::milliseconds (10));

        InputEvents none;
        OutputEvents sent;
        member.flush (none, sent);
        for (const auto& e : sent.sent)
        {
            if (e.type == CLAP_EVENT_PARAM_GESTURE_BEGIN)
                std::printf ("begin %s\n", nameOf (e.id));
            else if (e.type == CLAP_EVENT_PARAM_GESTURE_END)
                std::printf ("end %s\n", nameOf (e.id));
            else
                std::printf ("value %s %.6f\n", nameOf (e.id), e.value);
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
