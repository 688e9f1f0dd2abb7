// The CLAP plug-in's window in a real X display, as a CLAP host embeds it: created for X11,
// given a window of the host's own as its parent, shown, painted, resized at its aspect ratio
// and destroyed; two instances' windows each show both instances, and a drag on one's pad
// (real X input from xdotool) moves the other inside gestures that its host receives. The same
// with the other instance in a process of its own, as a host's sandbox runs it.

#include "ClapHost.h"
#include "registry/EditSender.h"
#include "registry/SessionKey.h"
#include "registry/SharedInstanceTable.h"
#include "support/MemberReport.h"
#include "support/PadPicture.h"
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <juce_graphics/juce_graphics.h>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <iostream>
#include <set>
#include <string>

using namespace QuillaneClap;
using namespace PadPicture;

namespace
{
    int distinctColours (const juce::Image& image)
    {
        std::set<juce::uint32> colours;
        for (int y = 0; y < image.getHeight(); y += 3)
            for (int x = 0; x < image.getWidth(); x += 3)
                colours.insert (image.getPixelAt (x, y).getARGB());
        return (int) colours.size();
    }

    /** A top-level window of the test's own on the X display, for the plug-in to sit in. */
    struct HostWindow
    {
        Display* display = sharedDisplay();
        ::Window window = 0;

        /** One connection for the test program, as a host has. */
        static Display* sharedDisplay()
        {
            static Display* const connection = XOpenDisplay (nullptr);
            return connection;
        }

        HostWindow()
        {
            if (display == nullptr)
                return;
            // As hosts do: an X error (a property the bare test display lacks, say) is not fatal.
            XSetErrorHandler ([] (Display*, XErrorEvent*) { return 0; });
            window = XCreateSimpleWindow (display, DefaultRootWindow (display), 0, 0, 1500, 800, 0, 0, 0);
            XMapWindow (display, window);
            XSync (display, False);
        }

        ~HostWindow()
        {
            if (display == nullptr)
                return;
            XDestroyWindow (display, window);
            XSync (display, False);
        }

        /** Puts the plug-in's created window into this one, shows it and lets it paint: the
            host's loop runs until the window inside this one shows more than a plain background
            (for at most ten seconds, however busy the machine). */
        ::testing::AssertionResult show (Instance& instance, const clap_plugin_gui& gui) const
        {
            clap_window parent {};
            parent.api = CLAP_WINDOW_API_X11;
            parent.x11 = window;
            if (! gui.set_parent (instance.plugin, &parent))
                return ::testing::AssertionFailure() << "set_parent refused";
            if (! gui.show (instance.plugin))
                return ::testing::AssertionFailure() << "show refused";
            const auto painted = pumpUntil (instance, [this]
            {
                const auto inside = children();
                return inside.size() == 1 && distinctColours (capture (inside[0])) > 20;
            });
            instance.host.pump (instance.plugin, std::chrono::milliseconds (200));   // whatever is still queued to paint
            XSync (display, False);
            if (! painted)
                return ::testing::AssertionFailure() << "the plug-in's window was not shown and painted within 10 s";
            return ::testing::AssertionSuccess();
        }

        /** Runs the host's loop until the condition holds, for at most ten seconds. */
        template <typename Condition>
        bool pumpUntil (Instance& instance, Condition&& condition, std::chrono::milliseconds limit = std::chrono::seconds (10)) const
        {
            const auto deadline = std::chrono::steady_clock::now() + limit;
            while (! condition())
            {
                if (std::chrono::steady_clock::now() > deadline)
                    return false;
                instance.host.pump (instance.plugin, std::chrono::milliseconds (20));
                XSync (display, False);
            }
            return true;
        }

        /** The plug-in's windows inside this one. */
        std::vector<::Window> children() const
        {
            ::Window root = 0, parent = 0, *list = nullptr;
            unsigned int count = 0;
            std::vector<::Window> result;
            if (XQueryTree (display, window, &root, &parent, &list, &count) != 0)
                result.assign (list, list + count);
            if (list != nullptr)
                XFree (list);
            return result;
        }

        juce::Rectangle<int> boundsOf (::Window w) const
        {
            XWindowAttributes a {};
            XGetWindowAttributes (display, w, &a);
            return { a.x, a.y, a.width, a.height };
        }

        /** What the X server shows of a window, as an image. */
        juce::Image capture (::Window w) const
        {
            const auto bounds = boundsOf (w);
            juce::Image image (juce::Image::RGB, bounds.getWidth(), bounds.getHeight(), true);
            if (auto* x = XGetImage (display, w, 0, 0, (unsigned) bounds.getWidth(), (unsigned) bounds.getHeight(), AllPlanes, ZPixmap))
            {
                for (int y = 0; y < bounds.getHeight(); ++y)
                    for (int px = 0; px < bounds.getWidth(); ++px)
                    {
                        const auto pixel = XGetPixel (x, px, y);
                        image.setPixelAt (px, y, juce::Colour ((juce::uint8) ((pixel >> 16) & 0xff), (juce::uint8) ((pixel >> 8) & 0xff), (juce::uint8) (pixel & 0xff)));
                    }
                XDestroyImage (x);
            }
            return image;
        }
    };

    /** Places an instance on the pad as its host does, by a flush of its angle and depth. */
    void place (Instance& instance, Placement placement)
    {
        InputEvents events;
        events.add (instance.parameterNamed ("Angle"), placement.degrees);
        events.add (instance.parameterNamed ("Depth"), placement.depth);
        instance.flush (events);
    }

    void save (const juce::Image& image, const char* name)
    {
        const auto file = juce::File (QUILLANE_SCREENSHOT_DIR).getChildFile (name);
        file.getParentDirectory().createDirectory();
        file.deleteFile();
        juce::FileOutputStream out (file);
        if (out.openedOk())
            juce::PNGImageFormat().writeImageToStream (image, out);
    }
}

TEST (ClapWindow, isCreatedShownPaintedResizedAtItsAspectRatioAndDestroyed)
{
    HostWindow host;
    ASSERT_NE (host.display, nullptr) << "no X display";

    Instance instance (builtModule(), pluginId);
    ASSERT_NE (instance.plugin, nullptr);
    const auto* gui = instance.extension<clap_plugin_gui> (CLAP_EXT_GUI);
    ASSERT_NE (gui, nullptr);

    ASSERT_TRUE (gui->is_api_supported (instance.plugin, CLAP_WINDOW_API_X11, false));
    EXPECT_FALSE (gui->is_api_supported (instance.plugin, CLAP_WINDOW_API_X11, true)) << "embedded only";
    ASSERT_TRUE (gui->create (instance.plugin, CLAP_WINDOW_API_X11, false));

    uint32_t width = 0, height = 0;
    ASSERT_TRUE (gui->get_size (instance.plugin, &width, &height));
    EXPECT_EQ (width * 360, height * 800) << width << " x " << height << " keeps the window's aspect ratio";

    ASSERT_TRUE (host.show (instance, *gui));

    auto children = host.children();
    ASSERT_EQ (children.size(), 1u) << "the plug-in's window sits in the host's";
    EXPECT_EQ (host.boundsOf (children[0]).getWidth(), (int) width);
    EXPECT_EQ (host.boundsOf (children[0]).getHeight(), (int) height);
    const auto shown = host.capture (children[0]);
    save (shown, "clap-window.png");
    EXPECT_GT (distinctColours (shown), 20) << "the window is painted (saved as clap-window.png)";

    // Resizing: hints for the fixed aspect ratio, a host's proposal adjusted to it, then set.
    ASSERT_TRUE (gui->can_resize (instance.plugin));
    clap_gui_resize_hints hints {};
    ASSERT_TRUE (gui->get_resize_hints (instance.plugin, &hints));
    EXPECT_TRUE (hints.preserve_aspect_ratio);
    EXPECT_EQ (hints.aspect_ratio_width * 360, hints.aspect_ratio_height * 800);

    uint32_t newWidth = 1000, newHeight = 600;
    ASSERT_TRUE (gui->adjust_size (instance.plugin, &newWidth, &newHeight));
    EXPECT_NEAR ((double) newWidth / newHeight, 800.0 / 360.0, 0.01) << newWidth << " x " << newHeight;
    ASSERT_TRUE (gui->set_size (instance.plugin, newWidth, newHeight));
    host.pumpUntil (instance, [&]
    {
        const auto inside = host.children();
        return inside.size() == 1 && std::abs (host.boundsOf (inside[0]).getWidth() - (int) newWidth) <= 1
                                  && std::abs (host.boundsOf (inside[0]).getHeight() - (int) newHeight) <= 1;
    });
    children = host.children();
    ASSERT_EQ (children.size(), 1u);
    EXPECT_NEAR (host.boundsOf (children[0]).getWidth(), (int) newWidth, 1);
    EXPECT_NEAR (host.boundsOf (children[0]).getHeight(), (int) newHeight, 1);
    save (host.capture (children[0]), "clap-window-resized.png");

    gui->hide (instance.plugin);
    gui->destroy (instance.plugin);
    host.pumpUntil (instance, [&] { return host.children().empty(); });
    EXPECT_TRUE (host.children().empty()) << "destroying the window leaves nothing in the host's";
}

namespace
{
    /** Two instances in the host, A and B, and A's window created in the host's own. */
    class ClapWindowOfTwo : public ::testing::Test
    {
    protected:
        void SetUp() override
        {
            ASSERT_NE (host.display, nullptr) << "no X display";
            ASSERT_NE (a.plugin, nullptr);
            ASSERT_NE (b.plugin, nullptr);
            gui = a.extension<clap_plugin_gui> (CLAP_EXT_GUI);
            ASSERT_TRUE (gui->create (a.plugin, CLAP_WINDOW_API_X11, false));
        }

        void TearDown() override
        {
            if (gui != nullptr)
                gui->destroy (a.plugin);
            a.host.pump (a.plugin, std::chrono::milliseconds (100));
        }

        HostWindow host;
        Instance a { builtModule(), pluginId }, b { builtModule(), pluginId };
        const clap_plugin_gui* gui = nullptr;
    };
}

// Each one's window places both, as every instance of a process knows the others.
TEST_F (ClapWindowOfTwo, eachSeesTheOtherOnItsPad)
{
    const Placement aPlacement { -45.0f, 0.25f }, bPlacement { 30.0f, 0.75f };
    place (a, aPlacement);
    place (b, bPlacement);
    ASSERT_TRUE (host.show (a, *gui));

    const auto children = host.children();
    ASSERT_EQ (children.size(), 1u);
    const auto shown = host.capture (children[0]);
    save (shown, "clap-window-two-instances.png");
    ASSERT_EQ (shown.getWidth(), windowWidth);
    EXPECT_TRUE (showsDepthDot (shown, aPlacement)) << "A's own marker";
    EXPECT_TRUE (showsDepthDot (shown, bPlacement)) << "B's marker on A's pad";
}

TEST_F (ClapWindowOfTwo, draggingTheOtherOnThePadSendsItsHostOneGesturePerParameter)
{
    const Placement bPlacement { -40.0f, 0.6f };
    place (b, bPlacement);
    ASSERT_TRUE (host.show (a, *gui));
    const auto children = host.children();
    ASSERT_EQ (children.size(), 1u);

    // The host's window sits at the screen's corner (there is no window manager to move it).
    const auto windowOrigin = host.boundsOf (children[0]).getPosition() + padOrigin;
    const auto from = windowOrigin + markerOnPad (bPlacement).roundToInt();
    const auto to = windowOrigin + markerOnPad ({ 25.0f, 0.35f }).roundToInt();
    juce::StringArray commands { QUILLANE_XDOTOOL, "mousemove", juce::String (from.x), juce::String (from.y), "sleep", "0.1", "mousedown", "1" };
    for (int i = 1; i <= 6; ++i)
    {
        const auto p = from.toFloat() + (to - from).toFloat() * ((float) i / 6);
        commands.addArray ({ "sleep", "0.04", "mousemove", juce::String (juce::roundToInt (p.x)), juce::String (juce::roundToInt (p.y)) });
    }
    commands.addArray ({ "sleep", "0.1", "mouseup", "1" });
    juce::ChildProcess xdotool;
    ASSERT_TRUE (xdotool.start (commands)) << "could not start " << QUILLANE_XDOTOOL;
    ASSERT_TRUE (host.pumpUntil (a, [&] { return ! xdotool.isRunning(); }));
    ASSERT_EQ (xdotool.getExitCode(), 0u) << xdotool.readAllProcessOutput();

    // B's host collects what B sends at its flushes, until B has ended both gestures (the
    // window handles the release when the host's loop next runs).
    InputEvents none;
    OutputEvents sentBack;
    host.pumpUntil (a, [&]
    {
        b.flush (none, sentBack);
        return sentBack.ended (b.parameterNamed ("Angle")) && sentBack.ended (b.parameterNamed ("Depth"));
    });
    std::cout << "B's host received " << sentBack.sent.size() << " events for the drag:";
    for (const auto& e : sentBack.sent)
        std::cout << ' ' << (e.type == CLAP_EVENT_PARAM_GESTURE_BEGIN ? "begin " : e.type == CLAP_EVENT_PARAM_GESTURE_END ? "end " : "value ")
                  << e.id << (e.type == CLAP_EVENT_PARAM_VALUE ? "=" + std::to_string (e.value) : std::string());
    std::cout << std::endl;

    for (const auto* name : { "Angle", "Depth" })
    {
        const auto id = b.parameterNamed (name);
        EXPECT_TRUE (GestureSteps::oneGestureHoldingEveryValue (sentBack.stepsOf (id), name));
        EXPECT_EQ (sentBack.lastValueOf (id), b.value (id)) << name << ": the last value sent is B's";
    }
    EXPECT_NEAR (b.value (b.parameterNamed ("Angle")), 25.0, 1.0);
    EXPECT_NEAR (b.value (b.parameterNamed ("Depth")), 0.35, 0.01);

    OutputEvents sentToA;
    a.flush (none, sentToA);
    EXPECT_TRUE (sentToA.sent.empty()) << "A, whose pad it is, was not moved";
}

//==============================================================================
// Instances in other processes of the session: the built CLAP in QuillaneClapSessionMember,
// a process of its own started by this one (the host), as a host's sandbox or bridge runs a
// plug-in, under the name of REAPER's bridge; or under its own name, as a host of its own.
namespace
{
    class MemberProcess
    {
    public:
        MemberProcess (const char* executableName, Placement placement)
        {
            folder = juce::File::getSpecialLocation (juce::File::tempDirectory).getNonexistentChildFile ("quillane-member", "");
            folder.createDirectory();
            const auto program = folder.getChildFile (executableName);
            if (! juce::File (QUILLANE_CLAP_SESSION_MEMBER).copyFileTo (program) || ! program.setExecutePermission (true))
                return;

            int toChild[2], fromChild[2];
            if (pipe (toChild) != 0 || pipe (fromChild) != 0)
                return;

            posix_spawn_file_actions_t actions;
            posix_spawn_file_actions_init (&actions);
            posix_spawn_file_actions_adddup2 (&actions, toChild[0], STDIN_FILENO);
            posix_spawn_file_actions_adddup2 (&actions, fromChild[1], STDOUT_FILENO);
            posix_spawn_file_actions_addclose (&actions, toChild[1]);
            posix_spawn_file_actions_addclose (&actions, fromChild[0]);

            const auto path = program.getFullPathName().toStdString();
            const auto angle = std::to_string (placement.degrees), depth = std::to_string (placement.depth);
            char* arguments[] = { const_cast<char*> (path.c_str()), const_cast<char*> (angle.c_str()), const_cast<char*> (depth.c_str()), nullptr };
            if (posix_spawn (&pid, path.c_str(), &actions, nullptr, arguments, environ) != 0)
                pid = -1;
            posix_spawn_file_actions_destroy (&actions);

            close (toChild[0]);
            close (fromChild[1]);
            input = toChild[1];
            output = fromChild[0];
            fcntl (output, F_SETFL, O_NONBLOCK);
        }

        ~MemberProcess()
        {
            close (input);   // it ends when its input closes; killed if it does not
            for (int waited = 0; pid > 0 && waited < 200 && waitpid (pid, nullptr, WNOHANG) == 0; ++waited)
                usleep (10000);
            killNow();
            close (output);
            folder.deleteRecursively();
        }

        void killNow()
        {
            if (pid <= 0)
                return;
            kill (pid, SIGKILL);
            waitpid (pid, nullptr, 0);
            pid = -1;
        }

        /** What the member has reported so far, with whatever it has written since; never waits. */
        const MemberReport& report()
        {
            char buffer[4096];
            for (ssize_t n; (n = ::read (output, buffer, sizeof (buffer))) > 0;)
                reported.take (buffer, (size_t) n);
            return reported;
        }

        /** Asks for the member's saved state (see SessionMember.cpp). */
        void askForState() const { [[maybe_unused]] const auto written = write (input, "state\n", 6); }

        bool started() const { return pid > 0; }

    private:
        juce::File folder;
        pid_t pid = -1;
        int input = -1, output = -1;
        MemberReport reported;
    };

    /** The xdotool commands of a press on `from`, six steps to `to`, and (unless held) a release. */
    juce::StringArray dragCommands (juce::Point<int> from, juce::Point<int> to, bool release = true)
    {
        juce::StringArray commands { QUILLANE_XDOTOOL, "mousemove", juce::String (from.x), juce::String (from.y), "sleep", "0.1", "mousedown", "1" };
        for (int i = 1; i <= 6; ++i)
        {
            const auto p = from.toFloat() + (to - from).toFloat() * ((float) i / 6);
            commands.addArray ({ "sleep", "0.04", "mousemove", juce::String (juce::roundToInt (p.x)), juce::String (juce::roundToInt (p.y)) });
        }
        if (release)
            commands.addArray ({ "sleep", "0.1", "mouseup", "1" });
        return commands;
    }

    using ClapWindowWithOtherProcesses = ClapWindowOfTwo;
}

TEST_F (ClapWindowWithOtherProcesses, showsTheInstanceOfAHelperProcessAndADragOfItReachesItsOwnHostInsideGestures)
{
    const Placement helperPlacement { -40.0f, 0.6f }, apartPlacement { 50.0f, 0.8f }, target { 25.0f, 0.35f };
    MemberProcess helper ("reaper_host64", helperPlacement);
    MemberProcess apart ("QuillaneClapSessionMember", apartPlacement);
    ASSERT_TRUE (helper.started() && apart.started());
    ASSERT_TRUE (host.pumpUntil (a, [&] { return helper.report().said ("ready") && apart.report().said ("ready"); }));

    ASSERT_TRUE (host.show (a, *gui));
    const auto window = host.children().at (0);
    ASSERT_TRUE (host.pumpUntil (a, [&] { return (bool) showsDepthDot (host.capture (window), helperPlacement); }))
        << "the helper's instance never showed on the pad";
    host.pumpUntil (a, [] { return false; }, std::chrono::seconds (1));   // time enough for the other to show, were it to
    const auto shown = host.capture (window);
    save (shown, "clap-window-helper-process.png");
    EXPECT_FALSE (showsDepthDot (shown, apartPlacement)) << "a host started on its own is another session";

    const auto windowOrigin = host.boundsOf (window).getPosition() + padOrigin;
    juce::ChildProcess xdotool;
    ASSERT_TRUE (xdotool.start (dragCommands (windowOrigin + markerOnPad (helperPlacement).roundToInt(),
                                              windowOrigin + markerOnPad (target).roundToInt())));
    ASSERT_TRUE (host.pumpUntil (a, [&] { return ! xdotool.isRunning(); }));
    const auto released = std::chrono::steady_clock::now();
    ASSERT_TRUE (host.pumpUntil (a, [&] { return helper.report().said ("end Angle") && helper.report().said ("end Depth"); }))
        << "the helper's host never saw the drag end";
    std::cout << "the helper's host saw the end " << std::chrono::duration_cast<std::chrono::milliseconds> (std::chrono::steady_clock::now() - released).count()
              << " ms after the release\n";

    // Per parameter: one gesture, begun before its first value and ended after its last.
    for (const std::string name : { "Angle", "Depth" })
        EXPECT_TRUE (GestureSteps::oneGestureHoldingEveryValue (helper.report().stepsOf (name), name));
    EXPECT_NEAR (helper.report().whereItIs().degrees, target.degrees, 1.0);
    EXPECT_NEAR (helper.report().whereItIs().depth, target.depth, 0.01);

    InputEvents none;
    OutputEvents sentToA;
    a.flush (none, sentToA);
    EXPECT_TRUE (sentToA.sent.empty()) << "A, whose pad it is, was not moved";

    // How long an edit takes to reach the owner's host: posted to its slot as a pad does, it is
    // applied at the owner's next tick (its window repaints at its own next tick after that).
    const auto table = SharedInstanceTable::openForThisUser();
    ASSERT_NE (table, nullptr);
    std::vector<UntrustedSlot::RemoteInstance> listed;
    table->readSession (SessionKey::forThisProcess(), 0, SharedInstanceTable::nowMs(), listed);
    const auto helperSlot = std::find_if (listed.begin(), listed.end(), [] (const auto& r) { return r.depth > 0.0f; });   // A and B sit at the centre
    ASSERT_NE (helperSlot, listed.end());
    EditSender pad (*table);
    const auto posted = std::chrono::steady_clock::now();
    ASSERT_TRUE (pad.setWidth (*helperSlot, 0.25f, SharedInstanceTable::nowMs()));
    ASSERT_TRUE (host.pumpUntil (a, [&] { return helper.report().said ("end Width"); }));
    std::cout << "an edit posted to the helper's instance reached its host after "
              << std::chrono::duration_cast<std::chrono::milliseconds> (std::chrono::steady_clock::now() - posted).count() << " ms\n";
}

TEST_F (ClapWindowWithOtherProcesses, aHelperKilledInTheMiddleOfADragLeavesThePadWithinFiveSeconds)
{
    const Placement helperPlacement { 30.0f, 0.7f };
    MemberProcess helper ("BitwigPluginHost-X64-SSE41", helperPlacement);
    ASSERT_TRUE (helper.started());
    ASSERT_TRUE (host.pumpUntil (a, [&] { return helper.report().said ("ready"); }));
    ASSERT_TRUE (host.show (a, *gui));
    const auto window = host.children().at (0);
    ASSERT_TRUE (host.pumpUntil (a, [&] { return (bool) showsDepthDot (host.capture (window), helperPlacement); }));

    // The helper's slot in the table as this session reads it.
    const auto table = SharedInstanceTable::openForThisUser();
    ASSERT_NE (table, nullptr);
    const auto session = SessionKey::forThisProcess();
    ASSERT_TRUE (memberInTable (*table, session).has_value());
    Placement lastPublished = helperPlacement;

    // Pressed and moving when the helper dies; released after.
    const auto windowOrigin = host.boundsOf (window).getPosition() + padOrigin;
    const auto from = windowOrigin + markerOnPad (helperPlacement).roundToInt();
    const auto to = windowOrigin + markerOnPad ({ 10.0f, 0.5f }).roundToInt();
    juce::ChildProcess press;
    ASSERT_TRUE (press.start (dragCommands (from, to, false)));
    ASSERT_TRUE (host.pumpUntil (a, [&] { return helper.report().said ("begin Angle"); }));
    helper.killNow();
    DepartureClock clock;   // from the kill
    ASSERT_TRUE (host.pumpUntil (a, [&] { return ! press.isRunning(); }));
    juce::ChildProcess release;
    ASSERT_TRUE (release.start (juce::StringArray { QUILLANE_XDOTOOL, "mousemove", juce::String (from.x), juce::String (from.y), "mouseup", "1" }));
    ASSERT_TRUE (host.pumpUntil (a, [&] { return ! release.isRunning(); }));

    // Gone from the table, and from the pad at the last place it was published at.
    const auto gone = [&]
    {
        const auto listed = memberInTable (*table, session);
        if (listed)
            lastPublished = *listed;
        return ! listed && ! showsDepthDot (host.capture (window), lastPublished);
    };
    ASSERT_TRUE (host.pumpUntil (a, clock.timing (gone)));
    EXPECT_TRUE (clock.leftWithinFiveSeconds());

    InputEvents none;
    OutputEvents sentToA;
    a.flush (none, sentToA);
    EXPECT_TRUE (sentToA.sent.empty());
}

TEST_F (ClapWindowWithOtherProcesses, everyEditOfTheHelpersInstanceOnThePadReachesItsOwnerAndItsHost)
{
    Placement helperPlacement { -40.0f, 0.6f };
    MemberProcess helper ("reaper_host64", helperPlacement);
    ASSERT_TRUE (helper.started());
    ASSERT_TRUE (host.pumpUntil (a, [&] { return helper.report().said ("ready"); }));
    ASSERT_TRUE (host.show (a, *gui));
    const auto window = host.children().at (0);
    ASSERT_TRUE (host.pumpUntil (a, [&] { return (bool) showsDepthDot (host.capture (window), helperPlacement); }));

    const auto windowOrigin = host.boundsOf (window).getPosition();
    const auto onPad = [&] (juce::Point<float> p) { return windowOrigin + padOrigin + p.roundToInt(); };
    const auto xdotool = [&] (juce::StringArray arguments)
    {
        arguments.insert (0, QUILLANE_XDOTOOL);
        juce::ChildProcess run;
        return run.start (arguments) && host.pumpUntil (a, [&] { return ! run.isRunning(); }) && run.getExitCode() == 0;
    };
    const auto at = [] (juce::Point<int> p) { return juce::StringArray { "mousemove", juce::String (p.x), juce::String (p.y), "sleep", "0.1" }; };
    const auto then = [] (juce::StringArray first, const juce::StringArray& second) { first.addArray (second); return first; };
    const auto count = [&] (const std::string& line) { return helper.report().count (line); };
    const auto whereItIs = [&] { return helper.report().whereItIs(); };
    // The owner applies an edit at its next tick: ask again until it has, for ten seconds (a
    // rename under ThreadSanitizer, with the helper built so too, once took more than three).
    const auto stateIs = [&] (const std::string& expected)
    {
        for (int ask = 0; ask < 100; ++ask)
        {
            helper.askForState();
            if (host.pumpUntil (a, [&] { return helper.report().lastState() == expected; }, std::chrono::milliseconds (100)))
                return true;
        }
        return false;
    };

    // A click selects it, so that the pad and the tiles edit it.
    auto marker = markerOnPad (helperPlacement);
    ASSERT_TRUE (xdotool (then (at (onPad (marker)), { "click", "1" })));
    ASSERT_TRUE (host.pumpUntil (a, [&] { return count ("end Angle") == 1; }));

    // The wheel: one gesture on its width.
    ASSERT_TRUE (xdotool (then (at (onPad (padCentre + juce::Point<float> (0.0f, -150.0f))), { "click", "5" })));
    EXPECT_TRUE (host.pumpUntil (a, [&] { return count ("end Width") == 1; })) << "the wheel over A's pad changes the helper's width";
    EXPECT_EQ (count ("begin Width"), 1);

    // A value typed into the angle tile: one gesture, and the instance at 30 degrees.
    ASSERT_TRUE (xdotool (then (at (windowOrigin + juce::Point<int> (115, 322)), { "click", "1" })));
    ASSERT_TRUE (xdotool ({ "type", "--delay", "30", "30" }));
    ASSERT_TRUE (xdotool ({ "key", "Return" }));
    EXPECT_TRUE (host.pumpUntil (a, [&] { return count ("end Angle") == 2; })) << "30 typed into the angle tile";
    ASSERT_TRUE (host.pumpUntil (a, [&] { return (bool) showsDepthDot (host.capture (window), { 30.0f, helperPlacement.depth }); }));
    helperPlacement.degrees = 30.0f;
    marker = markerOnPad (helperPlacement);

    // A rename in place, its padlock, a group and a stem from the menu: its record, and so
    // its saved state.
    ASSERT_TRUE (xdotool (then (at (onPad (marker + juce::Point<float> (0.0f, 14.0f))), { "click", "--repeat", "2", "--delay", "80", "1" })));
    ASSERT_TRUE (xdotool ({ "sleep", "0.2", "key", "ctrl+a", "type", "--delay", "30", "Choir" }));
    ASSERT_TRUE (xdotool ({ "key", "Return" }));
    EXPECT_TRUE (stateIs ("Choir|||")) << helper.report().lastState();

    // The press on its name also put it where the pointer was, as a press on a marker does.
    helperPlacement = whereItIs();
    marker = markerOnPad (helperPlacement);
    ASSERT_TRUE (xdotool (then (at (onPad (marker + juce::Point<float> (13.0f, 0.0f))), { "click", "1" })));
    EXPECT_TRUE (stateIs ("Choir|1||")) << helper.report().lastState();

    const auto emptySpace = onPad (padCentre + juce::Point<float> (-200.0f, -30.0f));
    ASSERT_TRUE (xdotool (then (at (emptySpace), { "click", "3", "sleep", "0.3", "key", "Down", "Down", "Down", "Return" })));
    EXPECT_TRUE (stateIs ("Choir|1|3|")) << helper.report().lastState();
    ASSERT_TRUE (xdotool (then (at (emptySpace), { "click", "3", "sleep", "0.3", "key", "Down", "Down", "Down", "Down", "Down",
                                                                 "Down", "Down", "Down", "Down", "Down", "Return" })));
    EXPECT_TRUE (stateIs ("Choir|1|3|2")) << helper.report().lastState();
    save (host.capture (window), "clap-window-helper-edited.png");

    // Locked, a drag moves it no more.
    ASSERT_TRUE (xdotool (then (then (then (at (onPad (marker)), { "mousedown", "1" }), at (onPad (markerOnPad ({ -60.0f, 0.2f })))),
                                { "mouseup", "1" })));
    host.pumpUntil (a, [] { return false; }, std::chrono::milliseconds (300));
    const auto afterDrag = whereItIs();
    EXPECT_EQ (afterDrag.degrees, helperPlacement.degrees);
    EXPECT_EQ (afterDrag.depth, helperPlacement.depth);

    // Unlocked, the same drag moves it.
    ASSERT_TRUE (xdotool (then (at (onPad (marker + juce::Point<float> (13.0f, 0.0f))), { "click", "1" })));
    ASSERT_TRUE (stateIs ("Choir|0|3|2")) << helper.report().lastState();
    ASSERT_TRUE (xdotool (then (then (then (at (onPad (marker)), { "mousedown", "1" }), at (onPad (markerOnPad ({ -60.0f, 0.2f })))),
                                { "mouseup", "1" })));
    EXPECT_TRUE (host.pumpUntil (a, [&] { return std::abs (whereItIs().degrees - (-60.0f)) < 1.0f; })) << "the unlocked drag did not move it";
}
