#include "registry/SessionKey.h"
#include <gtest/gtest.h>
#include <map>

#ifndef _WIN32
 #include <unistd.h>
#endif

namespace
{
    using SessionKey::Process;

    /** A process tree as the system would describe it. */
    struct Tree
    {
        std::map<std::uint64_t, Process> processes;

        Tree& add (std::uint64_t id, std::uint64_t parent, std::uint64_t started, const char* name)
        {
            processes[id] = { id, parent, started, name };
            return *this;
        }

        std::uint64_t keyOf (std::uint64_t id) const
        {
            return SessionKey::forProcess (id, [this] (std::uint64_t p) -> std::optional<Process>
            {
                const auto found = processes.find (p);
                return found != processes.end() ? std::optional<Process> (found->second) : std::nullopt;
            });
        }
    };
}

TEST (SessionKey, instancesOfOneHostShareAKeyInItsProcessAndInItsHelpersAndTwoHostsNever)
{
    // Two REAPERs started one after the other, each with a dedicated bridge process; a Bitwig
    // whose plug-in hosts are children of its audio engine; FL Studio with a bridged plug-in.
    Tree t;
    t.add (1, 0, 0, "systemd")
     .add (100, 1, 10, "reaper").add (101, 100, 20, "reaper_host64").add (102, 100, 21, "reaper_host64")
     .add (200, 1, 30, "reaper").add (201, 200, 40, "reaper_host64")
     .add (300, 1, 50, "Bitwig Studio").add (301, 300, 60, "BitwigAudioEngine-X64-AVX2")
     .add (302, 301, 70, "BitwigPluginHost-X64-SSE41").add (303, 301, 71, "BitwigPluginHost-X64-SSE41")
     .add (400, 1, 80, "FL64.exe").add (401, 400, 90, "ilbridge.exe")
     .add (500, 1, 95, "carla").add (501, 500, 96, "carla-bridge-native");

    EXPECT_EQ (t.keyOf (101), t.keyOf (100));
    EXPECT_EQ (t.keyOf (102), t.keyOf (100));
    EXPECT_EQ (t.keyOf (201), t.keyOf (200));
    EXPECT_NE (t.keyOf (200), t.keyOf (100)) << "a host started separately is another session";
    EXPECT_EQ (t.keyOf (302), t.keyOf (301)) << "Bitwig's plug-in hosts belong to the engine that runs its own instances";
    EXPECT_EQ (t.keyOf (303), t.keyOf (301));
    EXPECT_NE (t.keyOf (301), t.keyOf (300)) << "the engine is not a helper: its parent is not walked to";
    EXPECT_EQ (t.keyOf (401), t.keyOf (400));
    EXPECT_EQ (t.keyOf (501), t.keyOf (500));
}

TEST (SessionKey, aHelperWhoseParentIsGoneOrUnreadableIsASessionOfItsOwn)
{
    Tree t;
    t.add (100, 1, 50, "reaper_host64")          // its parent 1 cannot be read
     .add (200, 210, 50, "BitwigPluginHost64")   // 210 is a later process that was given a dead parent's id
     .add (210, 1, 60, "bash")
     .add (300, 300, 5, "ilbridge");             // a table that lies: its own parent

    EXPECT_NE (t.keyOf (100), 0u);
    EXPECT_NE (t.keyOf (200), t.keyOf (210));
    EXPECT_NE (t.keyOf (300), 0u);
    EXPECT_NE (t.keyOf (100), t.keyOf (200));

    Tree unreadable;
    EXPECT_NE (unreadable.keyOf (42), unreadable.keyOf (43)) << "with nothing to read, each process is its own session";
}

TEST (SessionKey, helpersAreKnownByTheirExecutablesNamesWithoutCaseOrExtension)
{
    for (const auto* helper : { "BitwigPluginHost64", "bitwigpluginhost-x64-sse41.exe", "reaper_host64", "REAPER_HOST32.EXE",
                                "ilbridge.exe", "carla-bridge-win64.exe", "yabridge-host.exe" })
        EXPECT_TRUE (SessionKey::isPluginHelper (helper)) << helper;

    for (const auto* host : { "reaper", "reaper.exe", "Bitwig Studio", "BitwigAudioEngine-X64-AVX2", "FL64.exe", "ardour7", "carla", "" })
        EXPECT_FALSE (SessionKey::isPluginHelper (host)) << host;
}

TEST (SessionKey, theSystemDescribesThisProcessAndItsParent)
{
    const auto self = SessionKey::describe (SessionKey::thisProcessId());
    ASSERT_TRUE (self.has_value());
    EXPECT_EQ (self->id, SessionKey::thisProcessId());
    EXPECT_NE (self->executableName.find ("QuillaneTests"), std::string::npos) << self->executableName;
    EXPECT_NE (self->startTime, 0u);
#ifndef _WIN32
    // (Under Wine the test's parent is a Linux process, which Windows cannot describe.)
    EXPECT_EQ (self->parentId, (std::uint64_t) getppid());
    const auto parent = SessionKey::describe (self->parentId);
    ASSERT_TRUE (parent.has_value());
    EXPECT_LE (parent->startTime, self->startTime);
#endif

    // The test program is not a helper: its session is its own process.
    EXPECT_EQ (SessionKey::forThisProcess(), SessionKey::forProcess (self->id, [&] (std::uint64_t id) -> std::optional<SessionKey::Process>
    {
        return id == self->id ? self : std::nullopt;
    }));
}
