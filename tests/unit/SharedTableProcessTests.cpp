// The shared table between real processes: writers stopped and killed at any moment (on Linux
// and on Windows), and the file rules that keep the table to its user (on Linux).

#include "support/SharedTableSupport.h"
#include "support/TableChildren.h"
#include <gtest/gtest.h>
#include <juce_core/juce_core.h>
#include <chrono>
#include <iostream>
#include <thread>
#ifdef _WIN32
 #ifndef NOMINMAX
  #define NOMINMAX
 #endif
 #include <windows.h>
#else
 #include <csignal>
 #include <fcntl.h>
 #include <sys/stat.h>
 #include <sys/wait.h>
 #include <unistd.h>
#endif

using namespace SharedTableSupport;
using namespace TableChildren;

namespace
{
    /** The test's table, which its children map too: on Linux, memory they share by being
        forked; on Windows, a mapping under a name of the test's own that QuillaneTableChild opens. */
    struct ChildrensTable
    {
        ChildrensTable()
        {
           #ifdef _WIN32
            static int made = 0;
            name = "quillane-test-" + std::to_string (GetCurrentProcessId()) + "-" + std::to_string (++made);
            table = SharedInstanceTable::inRegion (SharedRegion::openForThisUser (name, sizeof (SharedTableLayout::Table)));
           #else
            table = anonymousTable();
           #endif
        }

        std::string name;
        std::unique_ptr<SharedInstanceTable> table;
    };

    enum class Role { publishWithoutPause, dragWithoutEnd };

    /** A child process doing its role in the table until it is killed; killed when this goes. */
    class Child
    {
    public:
        Child (const Child&) = delete;
        Child& operator= (const Child&) = delete;

        Child (Role role, const ChildrensTable& shared)
        {
           #ifdef _WIN32
            std::string line = std::string ("\"") + QUILLANE_TABLE_CHILD + "\" "
                             + (role == Role::publishWithoutPause ? "publish " : "drag ") + shared.name;
            STARTUPINFOA startup {};
            startup.cb = sizeof (startup);
            PROCESS_INFORMATION started {};
            if (CreateProcessA (nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &started))
            {
                process = started.hProcess;
                mainThread = started.hThread;
            }
           #else
            pid = fork();
            if (pid == 0)
            {
                if (role == Role::publishWithoutPause)
                    publishWithoutPause (*shared.table);
                dragWithoutEnd (*shared.table);
            }
           #endif
        }

        ~Child()
        {
            killNow();
        }

        bool started() const
        {
           #ifdef _WIN32
            return process != nullptr;
           #else
            return pid > 0;
           #endif
        }

        /** Stops it wherever it is; returns once it has stopped. */
        void stop() const
        {
           #ifdef _WIN32
            ASSERT_NE (SuspendThread (mainThread), (DWORD) -1);
            CONTEXT context {};
            context.ContextFlags = CONTEXT_CONTROL;
            ASSERT_TRUE (GetThreadContext (mainThread, &context));   // returns once the thread has stopped
           #else
            kill (pid, SIGSTOP);
            int status = 0;
            waitpid (pid, &status, WUNTRACED);
           #endif
        }

        void resume() const
        {
           #ifdef _WIN32
            ASSERT_NE (ResumeThread (mainThread), (DWORD) -1);
           #else
            kill (pid, SIGCONT);
           #endif
        }

        void killNow()
        {
           #ifdef _WIN32
            if (process == nullptr)
                return;
            TerminateProcess (process, 1);
            WaitForSingleObject (process, INFINITE);
            CloseHandle (mainThread);
            CloseHandle (process);
            process = mainThread = nullptr;
           #else
            if (pid <= 0)
                return;
            kill (pid, SIGKILL);
            waitpid (pid, nullptr, 0);
            pid = -1;
           #endif
        }

    private:
       #ifdef _WIN32
        HANDLE process = nullptr, mainThread = nullptr;
       #else
        pid_t pid = -1;
       #endif
    };

    template <typename Condition>
    bool within (std::chrono::milliseconds limit, Condition condition)
    {
        for (const auto end = std::chrono::steady_clock::now() + limit; std::chrono::steady_clock::now() < end;)
        {
            if (condition())
                return true;
            std::this_thread::sleep_for (std::chrono::milliseconds (2));
        }
        return condition();
    }

    bool shows (const SharedInstanceTable& table, std::uint8_t idByte, std::uint64_t now)
    {
        for (const auto& r : read (table, session, readerRegistry, now))
            if (r.id[0] == idByte)
                return true;
        return false;
    }
}

TEST (SharedTableProcesses, anOwnerStoppedInItsWritesBlocksNoReaderAndOnceDeadItsSlotIsTakenWithoutBeingWrittenOver)
{
    ChildrensTable shared;
    ASSERT_NE (shared.table, nullptr);
    auto& table = shared.table;
    RecordingHandler handler;

    // The child publishes without pause, so a stop lands in the middle of a write as often as not.
    Child writer (Role::publishWithoutPause, shared);
    ASSERT_TRUE (writer.started());
    int childSlot = -1;
    ASSERT_TRUE (within (std::chrono::seconds (10), [&]
    {
        const auto seen = read (*table, session, readerRegistry, SharedInstanceTable::nowMs());
        childSlot = seen.empty() ? -1 : seen[0].slotIndex;
        return childSlot >= 0;
    }));

    // Stopped anywhere, in the middle of a write too, the child holds up no reader: every read
    // returns at once with the other instances, and with the child's when it was between writes.
    OwnSlot steady (*table, handler);
    ASSERT_TRUE (steady.publish (instance (3, session, parentRegistry, "Steady"), SharedInstanceTable::nowMs()));
    const auto& childsControl = table->table().slots[childSlot].instance.control;
    int stops = 0, stoppedInAWrite = 0;
    for (; stops < 200 || (stoppedInAWrite == 0 && stops < 2000); ++stops)
    {
        writer.stop();
        const auto stoppedAt = childsControl.load();
        const auto now = SharedInstanceTable::nowMs();
        steady.beat (now);
        ASSERT_TRUE (shows (*table, 3, now));
        stoppedInAWrite += shows (*table, writerId, now) ? 0 : 1;
        writer.resume();
        // Written on before the next stop, or every stop finds it where the last one did (a
        // resumed thread may take a while to run again: under Wine, longer than a stop).
        within (std::chrono::seconds (1), [&] { return childsControl.load() != stoppedAt; });
    }
    steady.release();
    std::cout << "stopped in the middle of a write " << stoppedInAWrite << " times of " << stops << "\n";
    EXPECT_GT (stoppedInAWrite, 0) << "no stop landed in a write: the reads above did not meet one";

    // Stopped for good: gone after its life, and its slot is free for another.
    writer.stop();
    const auto later = SharedInstanceTable::nowMs() + UntrustedSlot::aliveForMs;
    EXPECT_FALSE (shows (*table, writerId, later));

    OwnSlot next (*table, handler);
    ASSERT_TRUE (next.publish (instance (2, session, parentRegistry, "Next"), later));
    EXPECT_EQ (next.slotIndex(), childSlot);
    next.beat (SharedInstanceTable::nowMs());   // back on the clock the child lives by

    // Resumed, the late owner finds its slot taken and claims another. It may finish the write
    // it was stopped in over the new owner's payload; the new owner's next publish mends that.
    writer.resume();
    ASSERT_TRUE (within (std::chrono::seconds (10), [&] { return shows (*table, writerId, SharedInstanceTable::nowMs()); }));
    ASSERT_TRUE (next.publish (instance (2, session, parentRegistry, "Next"), SharedInstanceTable::nowMs()));
    EXPECT_EQ (next.slotIndex(), childSlot);

    // The child writes without pause, so a read may find its slot busy at every try: read again.
    std::vector<UntrustedSlot::RemoteInstance> seen;
    ASSERT_TRUE (within (std::chrono::seconds (10), [&]
    {
        seen = read (*table, session, readerRegistry, SharedInstanceTable::nowMs());
        return seen.size() == 2;
    }));
    for (const auto& r : seen)
    {
        EXPECT_EQ (r.slotIndex == childSlot, r.id[0] == 2);
        EXPECT_STREQ (r.name.data(), r.id[0] == 2 ? "Next" : "Child");
    }

    // Killed: gone from the pads a life after its last beat.
    writer.killNow();
    const auto afterDeath = SharedInstanceTable::nowMs() + UntrustedSlot::aliveForMs;
    next.beat (afterDeath);
    seen = read (*table, session, readerRegistry, afterDeath);
    ASSERT_EQ (seen.size(), 1u);
    EXPECT_EQ (seen[0].id[0], 2);
}

TEST (SharedTableProcesses, aSenderKilledInTheMiddleOfADragHasItsGestureEndedByTheOwner)
{
    ChildrensTable shared;
    ASSERT_NE (shared.table, nullptr);
    RecordingHandler handler;
    OwnSlot owner (*shared.table, handler);
    ASSERT_TRUE (owner.publish (instance (dragTargetId, session, parentRegistry), SharedInstanceTable::nowMs()));

    Child dragger (Role::dragWithoutEnd, shared);
    ASSERT_TRUE (dragger.started());

    ASSERT_TRUE (within (std::chrono::seconds (10), [&]
    {
        const auto now = SharedInstanceTable::nowMs();
        owner.beat (now);   // alive while the child starts, however long that takes
        owner.takeEdits (now);
        return handler.calls.size() >= 3;
    }));
    EXPECT_EQ (handler.calls.front(), "begin");

    dragger.killNow();
    handler.calls.clear();
    const auto now = SharedInstanceTable::nowMs();
    owner.takeEdits (now);
    EXPECT_EQ (std::count (handler.calls.begin(), handler.calls.end(), "end"), 0) << "still within the time a sender may be quiet";
    owner.takeEdits (now + OwnSlot::senderSilentAfterMs);
    EXPECT_EQ (handler.calls.back(), "end");
    owner.takeEdits (now + 2 * OwnSlot::senderSilentAfterMs);
    EXPECT_EQ (std::count (handler.calls.begin(), handler.calls.end(), "end"), 1);
}

//==============================================================================
#ifndef _WIN32
namespace
{
    struct TempFolder
    {
        juce::File folder = juce::File::getSpecialLocation (juce::File::tempDirectory).getNonexistentChildFile ("quillane-table", "");
        ~TempFolder() { folder.deleteRecursively(); }
        std::string path (const char* child = nullptr) const
        {
            return (child != nullptr ? folder.getChildFile (child) : folder).getFullPathName().toStdString();
        }
    };

    constexpr std::size_t tableSize = sizeof (SharedTableLayout::Table);
}

TEST (SharedRegionFile, isMadeForTheUserAloneAndRefusedWhereAnyoneElseCouldReachIt)
{
    {
        TempFolder temp;
        temp.folder.createDirectory();
        auto region = SharedRegion::openInFolder (temp.path ("runtime"), "table", tableSize);
        ASSERT_NE (region, nullptr);
        struct stat s {};
        ASSERT_EQ (stat (temp.path ("runtime").c_str(), &s), 0);
        EXPECT_EQ (s.st_mode & 0777, 0700u);
        ASSERT_EQ (stat ((temp.path ("runtime") + "/table").c_str(), &s), 0);
        EXPECT_EQ (s.st_mode & 0777, 0600u);
        EXPECT_EQ ((std::size_t) s.st_size, tableSize);

        // A second opening maps the same bytes.
        auto again = SharedRegion::openInFolder (temp.path ("runtime"), "table", tableSize);
        ASSERT_NE (again, nullptr);
        static_cast<char*> (region->data())[100] = 42;
        EXPECT_EQ (static_cast<char*> (again->data())[100], 42);
    }

    const std::pair<const char*, std::function<void (const TempFolder&)>> unsafe[] = {
        { "folder open to the group", [] (const TempFolder& t) { mkdir (t.path ("runtime").c_str(), 0750); chmod (t.path ("runtime").c_str(), 0750); } },
        { "folder is a link",         [] (const TempFolder& t) { mkdir (t.path ("real").c_str(), 0700); symlink (t.path ("real").c_str(), t.path ("runtime").c_str()); } },
        { "file is a link",           [] (const TempFolder& t)
                                      {
                                          mkdir (t.path ("runtime").c_str(), 0700);
                                          close (open (t.path ("elsewhere").c_str(), O_CREAT | O_RDWR, 0600));
                                          symlink (t.path ("elsewhere").c_str(), (t.path ("runtime") + "/table").c_str());
                                      } },
        { "file readable by others",  [] (const TempFolder& t)
                                      {
                                          mkdir (t.path ("runtime").c_str(), 0700);
                                          const auto file = t.path ("runtime") + "/table";
                                          close (open (file.c_str(), O_CREAT | O_RDWR, 0644));
                                          chmod (file.c_str(), 0644);
                                      } },
        { "file of another size",     [] (const TempFolder& t)
                                      {
                                          mkdir (t.path ("runtime").c_str(), 0700);
                                          const auto file = t.path ("runtime") + "/table";
                                          const int fd = open (file.c_str(), O_CREAT | O_RDWR, 0600);
                                          EXPECT_EQ (ftruncate (fd, 4096), 0);
                                          close (fd);
                                      } },
    };

    for (const auto& [what, prepare] : unsafe)
    {
        SCOPED_TRACE (what);
        TempFolder temp;
        temp.folder.createDirectory();
        prepare (temp);
        std::string whyNot;
        EXPECT_EQ (SharedRegion::openInFolder (temp.path ("runtime"), "table", tableSize, &whyNot), nullptr);
        EXPECT_FALSE (whyNot.empty());
    }
}

TEST (SharedRegionFile, anotherUserCanNeitherOpenNorReadTheTable)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "needs root, to become a second user";

    TempFolder temp;
    temp.folder.createDirectory();
    chmod (temp.path().c_str(), 0755);   // the parent folder open, as /run/user is
    auto region = SharedRegion::openInFolder (temp.path ("runtime"), "table", tableSize);
    ASSERT_NE (region, nullptr);

    const auto folder = temp.path ("runtime");
    const auto file = folder + "/table";
    const pid_t pid = fork();
    if (pid == 0)
    {
        constexpr uid_t nobody = 65534;
        if (setgid (nobody) != 0 || setuid (nobody) != 0)
            _exit (10);
        if (open (file.c_str(), O_RDONLY) >= 0 || errno != EACCES)
            _exit (11);
        if (SharedRegion::openInFolder (folder, "table", tableSize) != nullptr)
            _exit (12);
        _exit (0);
    }
    int status = -1;
    ASSERT_EQ (waitpid (pid, &status, 0), pid);
    ASSERT_TRUE (WIFEXITED (status));
    EXPECT_EQ (WEXITSTATUS (status), 0) << "10: could not become the second user, 11: the file opened, 12: the region opened";
}

#endif
