#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

/** Which host session an instance belongs to, so that the instances of one session find each
    other in the shared table whatever module or process they are in, and those of two
    separately started hosts never do.

    The rule: walk up the process tree from the process the instance is in, past every process
    that is a known plug-in helper (a host's sandbox or bridge: see isPluginHelper); the first
    process that is not one is the session's, and the key is made from its process id and its
    start time (so a process id that the system gives again later makes another key). A host
    running plug-ins in its own process, in one shared helper or in a helper each, so gives
    them all the same key.

    Limits: a helper that is not a child of its host (started by a service or a daemon), a
    helper the list does not know, or a process tree hidden by a sandbox (a Flatpak's own
    process ids) leave the instances of that helper to themselves: their key is their own
    process's. When nothing can be read at all, the key is the process's own id alone.
*/
namespace SessionKey
{
    struct Process
    {
        std::uint64_t id = 0;
        std::uint64_t parentId = 0;
        std::uint64_t startTime = 0;     // in the system's own units, comparable between processes
        std::string executableName;      // the file name alone
    };

    using Describe = std::function<std::optional<Process> (std::uint64_t processId)>;

    /** Whether an executable of this name is a host's helper that runs plug-ins on its behalf:
        Bitwig's plug-in host, REAPER's bridge, FL Studio's bridge, Carla's and yabridge's
        bridges. Compared without case and without ".exe". */
    bool isPluginHelper (const std::string& executableName);

    /** The key of the session of a process, walking the tree that `describe` reads. */
    std::uint64_t forProcess (std::uint64_t processId, const Describe& describe);

    /** The key of the session of the calling process, from the system's process tree. */
    std::uint64_t forThisProcess();

    /** The calling process as the system describes it. */
    std::uint64_t thisProcessId();
    std::optional<Process> describe (std::uint64_t processId);
}
