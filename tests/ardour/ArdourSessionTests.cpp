// The built LV2 and VST3 in Ardour, a real host, run headless by ardour7-lua on its dummy audio
// backend (two-formats.lua): one track with each, as a session with both formats has them. The
// two modules have registries of their own in Ardour's process; the table shared between
// modules and processes makes them one session, which this test, another process, reads and
// edits as a pad of another module would.

#include "registry/EditSender.h"
#include "registry/SessionKey.h"
#include "registry/SharedInstanceTable.h"
#include "support/PadPicture.h"

#include <juce_core/juce_core.h>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

using PadPicture::Placement;

namespace
{
    // What Ardour knows the plug-in by: the VST3's class id and the LV2's URI, as its projects save them.
    constexpr const char* vst3ClassId = "ABCDEF019182FAEB5A6F7271506C796B";
    constexpr Placement vst3Placement { 40.0f, 0.7f };

    double normalisedAngle (float degrees) { return (degrees + 90.0) / 180.0; }

    /** A program run with more variables in its environment, its output read as it comes. */
    class ChildProgram
    {
    public:
        ChildProgram (std::vector<std::string> arguments, const std::vector<std::string>& extraEnvironment)
        {
            // Ours in place of any of the same name, so that no inherited value is the one read.
            std::vector<std::string> variables (extraEnvironment);
            const auto overridden = [&] (const std::string& variable)
            {
                return std::any_of (extraEnvironment.begin(), extraEnvironment.end(), [&] (const std::string& ours)
                                    { return variable.compare (0, ours.find ('=') + 1, ours, 0, ours.find ('=') + 1) == 0; });
            };
            for (auto** v = environ; *v != nullptr; ++v)
                if (! overridden (*v))
                    variables.emplace_back (*v);
            std::vector<char*> argv, envp;
            for (auto& a : arguments) argv.push_back (a.data());
            for (auto& v : variables) envp.push_back (v.data());
            argv.push_back (nullptr);
            envp.push_back (nullptr);

            int fromChild[2];
            if (pipe (fromChild) != 0)
                return;
            posix_spawn_file_actions_t actions;
            posix_spawn_file_actions_init (&actions);
            posix_spawn_file_actions_adddup2 (&actions, fromChild[1], STDOUT_FILENO);
            posix_spawn_file_actions_adddup2 (&actions, fromChild[1], STDERR_FILENO);
            posix_spawn_file_actions_addclose (&actions, fromChild[0]);
            if (posix_spawnp (&pid, argv[0], &actions, nullptr, argv.data(), envp.data()) != 0)
                pid = -1;
            posix_spawn_file_actions_destroy (&actions);
            close (fromChild[1]);
            output = fromChild[0];
            fcntl (output, F_SETFL, O_NONBLOCK);
        }

        ~ChildProgram()
        {
            if (pid > 0)
            {
                kill (pid, SIGKILL);
                waitpid (pid, nullptr, 0);
            }
            close (output);
        }

        /** Its exit code, once it has ended within the time given; -1 if not. */
        int waitForExit (std::chrono::seconds limit)
        {
            const auto deadline = std::chrono::steady_clock::now() + limit;
            while (! hasEnded() && std::chrono::steady_clock::now() < deadline)
            {
                lines();   // a full pipe would hold it up
                std::this_thread::sleep_for (std::chrono::milliseconds (20));
            }
            return pid <= 0 ? exitCode : -1;
        }

        bool hasEnded()
        {
            int status = 0;
            if (pid > 0 && waitpid (pid, &status, WNOHANG) == pid)
            {
                exitCode = WIFEXITED (status) ? WEXITSTATUS (status) : 128 + WTERMSIG (status);
                pid = -1;
            }
            return pid <= 0;
        }

        /** Every line it has written so far; never waits. */
        const std::vector<std::string>& lines()
        {
            char buffer[4096];
            for (ssize_t n; (n = read (output, buffer, sizeof (buffer))) > 0;)
                pending.append (buffer, (size_t) n);
            for (size_t end; (end = pending.find ('\n')) != std::string::npos; pending.erase (0, end + 1))
                written.push_back (pending.substr (0, end));
            return written;
        }

        std::string everything()
        {
            std::string text;
            for (const auto& line : lines())
                text += line + "\n";
            return text + pending;
        }

        pid_t pid = -1;

    private:
        int output = -1, exitCode = -1;
        std::string pending;
        std::vector<std::string> written;
    };

    template <typename Condition>
    bool waitUntil (Condition&& condition, std::chrono::milliseconds limit)
    {
        const auto deadline = std::chrono::steady_clock::now() + limit;
        while (! condition())
        {
            if (std::chrono::steady_clock::now() > deadline)
                return false;
            std::this_thread::sleep_for (std::chrono::milliseconds (10));
        }
        return true;
    }

    /** What Ardour reports of the VST3's controls (see two-formats.lua). */
    struct Controls
    {
        double angle = -1, depth = -1;
        bool touchingAngle = false, touchingDepth = false;
    };

    /** Ardour with the built plug-ins in a home of the test's own, running the session until it ends. */
    class ArdourSession : public ::testing::Test
    {
    protected:
        void SetUp() override
        {
            ASSERT_TRUE (home.isDirectory());
            const auto vst3 = home.getChildFile (".vst3").getChildFile (juce::File (QUILLANE_VST3_BUNDLE).getFileName());
            const auto lv2 = home.getChildFile (".lv2").getChildFile (juce::File (QUILLANE_LV2_BUNDLE).getFileName());
            ASSERT_TRUE (vst3.getParentDirectory().createDirectory() && lv2.getParentDirectory().createDirectory());
            // Copied as an installation has them, with their permissions.
            std::error_code failed;
            for (const auto& [from, to] : { std::pair { QUILLANE_VST3_BUNDLE, vst3 }, std::pair { QUILLANE_LV2_BUNDLE, lv2 } })
            {
                const std::filesystem::path copy = to.getFullPathName().toStdString();
                std::filesystem::copy (from, copy, std::filesystem::copy_options::recursive, failed);
                ASSERT_FALSE (failed) << from << ": " << failed.message();
                // Ardour takes its scanner's record of a VST3 for out of date unless it is newer
                // than the module, to the whole second the scanner writes: the copy is made older.
                const auto earlier = std::filesystem::file_time_type::clock::now() - std::chrono::minutes (1);
                std::filesystem::last_write_time (copy, earlier);
                for (const auto& entry : std::filesystem::recursive_directory_iterator (copy))
                    std::filesystem::last_write_time (entry.path(), earlier);
            }

            // Ardour finds VST3 plug-ins through its scanner, which its window runs at start.
            const auto inHomeFolder = [&] (const char* variable, const char* folder)
            {
                return std::string (variable) + "=" + home.getChildFile (folder).getFullPathName().toStdString();
            };
            const std::vector<std::string> inHome { inHomeFolder ("HOME", "."), inHomeFolder ("XDG_CONFIG_HOME", ".config"),
                                                    inHomeFolder ("XDG_CACHE_HOME", ".cache"), inHomeFolder ("XDG_DATA_HOME", ".local/share"),
                                                    inHomeFolder ("LV2_PATH", ".lv2") };
            {
                auto environment = inHome;
                environment.push_back ("LD_LIBRARY_PATH=" + juce::File (QUILLANE_ARDOUR_VST3_SCANNER).getParentDirectory().getFullPathName().toStdString());
                ChildProgram scan ({ QUILLANE_ARDOUR_VST3_SCANNER, "-q", vst3.getFullPathName().toStdString() }, environment);
                ASSERT_EQ (scan.waitForExit (std::chrono::seconds (60)), 0) << scan.everything();
            }

            auto environment = inHome;
            environment.insert (environment.end(), {
                                                "QUILLANE_SESSION_FOLDER=" + home.getChildFile ("session").getFullPathName().toStdString(),
                                                "QUILLANE_STOP_FILE=" + stopFile.getFullPathName().toStdString(),
                                                std::string ("QUILLANE_LV2_URI=") + QUILLANE_LV2_URI,
                                                std::string ("QUILLANE_VST3_UID=") + vst3ClassId,
                                                "QUILLANE_VST3_ANGLE=" + std::to_string (normalisedAngle (vst3Placement.degrees)),
                                                "QUILLANE_VST3_DEPTH=" + std::to_string (vst3Placement.depth) });
            ardour = std::make_unique<ChildProgram> (std::vector<std::string> { QUILLANE_ARDOUR_LUA, QUILLANE_ARDOUR_SCRIPT }, environment);
            ASSERT_GT (ardour->pid, 0) << "could not start " << QUILLANE_ARDOUR_LUA;
            ASSERT_TRUE (waitUntil ([&] { return said ("ready") || ardour->hasEnded(); }, std::chrono::seconds (120)) && said ("ready"))
                << ardour->everything();

            table = SharedInstanceTable::openForThisUser();
            ASSERT_NE (table, nullptr);
            session = SessionKey::forProcess ((std::uint64_t) ardour->pid, SessionKey::describe);
        }

        void TearDown() override
        {
            if (ardour != nullptr)
            {
                stopFile.create();
                EXPECT_EQ (ardour->waitForExit (std::chrono::seconds (60)), 0) << "Ardour closed its session with an error:\n" << ardour->everything();
            }
            ardour = nullptr;
            home.deleteRecursively();
        }

        bool said (const std::string& line)
        {
            const auto& all = ardour->lines();
            return std::find (all.begin(), all.end(), line) != all.end();
        }

        Controls controls()
        {
            Controls now;
            for (const auto& line : ardour->lines())
            {
                int a = 0, d = 0;
                if (std::sscanf (line.c_str(), "vst3 %lf %lf %d %d", &now.angle, &now.depth, &a, &d) == 4)
                {
                    now.touchingAngle = a != 0;
                    now.touchingDepth = d != 0;
                }
            }
            return now;
        }

        /** How many automation events Ardour has recorded for the VST3's angle and depth. */
        std::pair<int, int> recorded()
        {
            std::pair<int, int> events { 0, 0 };
            for (const auto& line : ardour->lines())
                std::sscanf (line.c_str(), "recorded %d %d", &events.first, &events.second);
            return events;
        }

        std::vector<UntrustedSlot::RemoteInstance> ardoursInstances() const
        {
            std::vector<UntrustedSlot::RemoteInstance> listed;
            table->readSession (session, 0, SharedInstanceTable::nowMs(), listed);
            return listed;
        }

        /** Ardour's instances as they stand in the table, once both are there. */
        ::testing::AssertionResult bothListed (std::optional<UntrustedSlot::RemoteInstance>& vst3,
                                               std::optional<UntrustedSlot::RemoteInstance>& lv2) const
        {
            std::vector<UntrustedSlot::RemoteInstance> listed;
            const auto vst3Placed = [] (const UntrustedSlot::RemoteInstance& r) { return std::abs (r.angleDegrees - vst3Placement.degrees) < 0.5f; };
            const auto found = waitUntil ([&]
            {
                listed = ardoursInstances();
                return listed.size() == 2 && std::any_of (listed.begin(), listed.end(), vst3Placed);
            }, std::chrono::seconds (10));
            if (! found)
                return ::testing::AssertionFailure() << listed.size() << " of Ardour's instances in the table";
            for (const auto& r : listed)
                (vst3Placed (r) ? vst3 : lv2) = r;
            if (! vst3 || ! lv2)
                return ::testing::AssertionFailure() << "no instance at the VST3's place";
            return ::testing::AssertionSuccess();
        }

        static juce::File newFolder()
        {
            // Made at once and for this test alone: ctest runs two tests at a time.
            std::string pattern = juce::File::getSpecialLocation (juce::File::tempDirectory).getChildFile ("quillane-ardour-XXXXXX").getFullPathName().toStdString();
            return juce::File (mkdtemp (pattern.data()) != nullptr ? pattern : std::string());
        }

        juce::File home = newFolder();
        juce::File stopFile = home.getChildFile ("stop");
        std::unique_ptr<ChildProgram> ardour;
        std::unique_ptr<SharedInstanceTable> table;
        std::uint64_t session = 0;
    };
}

TEST_F (ArdourSession, theLv2AndTheVst3OnItsTracksAreOneSessionOfItsOwn)
{
    std::optional<UntrustedSlot::RemoteInstance> vst3, lv2;
    ASSERT_TRUE (bothListed (vst3, lv2));
    std::cout << "Ardour's instances: the VST3 from module " << std::hex << vst3->registryId << " and the LV2 from module "
              << lv2->registryId << std::dec << ", host \"" << vst3->hostName.data() << "\" and \"" << lv2->hostName.data()
              << "\", session " << std::hex << session << std::dec << std::endl;
    EXPECT_NE (vst3->registryId, lv2->registryId) << "two modules, two registries";
    EXPECT_NEAR (vst3->depth, vst3Placement.depth, 0.001f);
    EXPECT_STREQ (vst3->hostName.data(), lv2->hostName.data()) << "one host";

    // This test is a process of its own, started by another: a session of its own, which
    // lists none of Ardour's instances.
    const auto ours = SessionKey::forThisProcess();
    EXPECT_NE (ours, session);
    std::vector<UntrustedSlot::RemoteInstance> listed;
    table->readSession (ours, 0, SharedInstanceTable::nowMs(), listed);
    for (const auto& r : listed)
        EXPECT_TRUE (r.id != vst3->id && r.id != lv2->id) << "one of Ardour's instances is in this test's session";
}

TEST_F (ArdourSession, aDragOfTheVst3WhoseModuleHasNoWindowLeavesArdourUntouchedAndAnEditOfTheLv2IsTaken)
{
    std::optional<UntrustedSlot::RemoteInstance> vst3, lv2;
    ASSERT_TRUE (bothListed (vst3, lv2));
    const auto before = controls();
    const auto recordedBefore = recorded();

    // As the LV2's pad posts a drag of the VST3: start, a move, end. No window of the VST3's
    // module is open, and Ardour 7 lends its run loop to windows only (offering it in its
    // context came with Ardour 8.7), so the module's messages run on a thread of JUCE's own,
    // where the host must not be called (Ardour, recording automation, crashed on it): the VST3
    // leaves its parameters as they are, and takes the edits of its record.
    // A rename posted with it shows when the VST3 has taken its edits.
    EditSender pad (*table);
    const auto now = [] { return SharedInstanceTable::nowMs(); };
    ASSERT_TRUE (pad.startDrag (*vst3, 10.0f, 0.5f, now()));
    ASSERT_TRUE (pad.moveDrag (*vst3, -20.0f, 0.3f, now()));
    ASSERT_TRUE (pad.endDrag (*vst3, now()));
    ASSERT_TRUE (pad.rename (*vst3, "Choir", now()));

    // The LV2 hands its changes to the host through its audio thread's ports: it takes its edit.
    ASSERT_TRUE (pad.setAngle (*lv2, 25.0f, now()));
    const auto placed = [&] (const UntrustedSlot::RemoteInstance& which, float degrees)
    {
        for (const auto& r : ardoursInstances())
            if (r.registryId == which.registryId && std::abs (r.angleDegrees - degrees) < 0.5f)
                return true;
        return false;
    };
    EXPECT_TRUE (waitUntil ([&] { pad.beat (now()); return placed (*lv2, 25.0f); }, std::chrono::seconds (5)))
        << "the LV2 instance did not take the angle";

    EXPECT_TRUE (waitUntil ([&]
    {
        pad.beat (now());
        const auto all = ardoursInstances();
        return std::any_of (all.begin(), all.end(), [&] (const auto& r) { return r.registryId == vst3->registryId && std::string (r.name.data()) == "Choir"; });
    }, std::chrono::seconds (5))) << "the VST3 instance did not take its edits";
    std::this_thread::sleep_for (std::chrono::milliseconds (200));   // Ardour's report, a few times over

    EXPECT_TRUE (placed (*vst3, vst3Placement.degrees)) << "the VST3 instance moved";
    const auto after = controls();
    EXPECT_EQ (after.angle, before.angle);
    EXPECT_EQ (after.depth, before.depth);
    EXPECT_FALSE (after.touchingAngle || after.touchingDepth);
    EXPECT_EQ (recorded(), recordedBefore) << "Ardour recorded nothing";
    // Ardour closes the session without a crash: TearDown checks its exit.
}
