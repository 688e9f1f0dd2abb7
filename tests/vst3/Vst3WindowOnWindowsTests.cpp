// The built VST3's window in a Windows host: opened through IPlugView in a window of the host's
// own beside a second instance, drawn, read back from the window's surface through GDI, and
// closed. The second instance's marker on the first one's pad shows that the two instances see
// each other; a drag of it with the system's own mouse input moves it inside gestures that its
// host receives. The same for the CLAP loaded beside the VST3 in this process, and in helper
// processes of their own.

#include "Vst3Host.h"
#include "WindowPictures.h"
#include "support/HostedParameters.h"
#include "support/MemberReport.h"
#include "registry/SessionKey.h"
#include "registry/SharedInstanceTable.h"

#include <windows.h>

#include "ClapHost.h"   // the CLAP host of tests/clap, for the CLAP beside the VST3

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <iostream>
#include <optional>
#include <string>
#include <utility>

using namespace QuillaneVst3;
using namespace PadPicture;

namespace
{
    /** What a window shows, read from its own surface (which holds what its child windows, the
        plug-in's view among them, draw), after they have all drawn themselves again. JUCE draws a
        window again on the display's vertical blank, which Wine never reports, so the redraw is
        asked for here. */
    juce::Image pictureOf (HWND hwnd)
    {
        RedrawWindow (hwnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
        pump (std::chrono::milliseconds (100));

        RECT client {};
        GetClientRect (hwnd, &client);
        const int width = client.right, height = client.bottom;
        if (width <= 0 || height <= 0)
            return {};

        BITMAPINFO format {};
        format.bmiHeader.biSize = sizeof (BITMAPINFOHEADER);
        format.bmiHeader.biWidth = width;
        format.bmiHeader.biHeight = -height;   // top row first
        format.bmiHeader.biPlanes = 1;
        format.bmiHeader.biBitCount = 32;
        format.bmiHeader.biCompression = BI_RGB;

        const auto windowDC = GetDC (hwnd);
        const auto memoryDC = CreateCompatibleDC (windowDC);
        void* bits = nullptr;
        const auto bitmap = CreateDIBSection (memoryDC, &format, DIB_RGB_COLORS, &bits, nullptr, 0);
        juce::Image picture;

        if (bitmap != nullptr)
        {
            const auto previous = SelectObject (memoryDC, bitmap);
            if (BitBlt (memoryDC, 0, 0, width, height, windowDC, 0, 0, SRCCOPY))
            {
                GdiFlush();
                picture = juce::Image (juce::Image::RGB, width, height, false);
                const auto* pixels = static_cast<const juce::uint32*> (bits);
                for (int y = 0; y < height; ++y)
                    for (int x = 0; x < width; ++x)
                        picture.setPixelAt (x, y, juce::Colour (0xff000000 | pixels[y * width + x]));
            }
            SelectObject (memoryDC, previous);
            DeleteObject (bitmap);
        }

        DeleteDC (memoryDC);
        ReleaseDC (hwnd, windowDC);
        return picture;
    }
}

namespace
{
    /** Mouse input as the system receives it from a mouse (SendInput), at a screen point. */
    void sendMouse (juce::Point<int> screenPoint, DWORD buttonFlags)
    {
        SetCursorPos (screenPoint.x, screenPoint.y);
        INPUT input {};
        input.type = INPUT_MOUSE;
        input.mi.dx = (LONG) std::lround (screenPoint.x * 65535.0 / (GetSystemMetrics (SM_CXSCREEN) - 1));
        input.mi.dy = (LONG) std::lround (screenPoint.y * 65535.0 / (GetSystemMetrics (SM_CYSCREEN) - 1));
        input.mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE | buttonFlags;
        SendInput (1, &input, sizeof (INPUT));
        pump (std::chrono::milliseconds (40));
    }

    /** A press and release of a mouse button at a screen point (`times` of them: two are a double click). */
    void clickAt (juce::Point<int> screenPoint, DWORD down = MOUSEEVENTF_LEFTDOWN, DWORD up = MOUSEEVENTF_LEFTUP, int times = 1)
    {
        sendMouse (screenPoint, 0);
        for (int i = 0; i < times; ++i)
        {
            sendMouse (screenPoint, down);
            sendMouse (screenPoint, up);
        }
        pump (std::chrono::milliseconds (100));
    }

    /** A turn of the mouse wheel by one notch towards the user, at a screen point. */
    void wheelDownAt (juce::Point<int> screenPoint)
    {
        sendMouse (screenPoint, 0);
        INPUT input {};
        input.type = INPUT_MOUSE;
        input.mi.dwFlags = MOUSEEVENTF_WHEEL;
        input.mi.mouseData = (DWORD) -WHEEL_DELTA;
        SendInput (1, &input, sizeof (INPUT));
        pump (std::chrono::milliseconds (100));
    }

    /** Keys pressed and released in turn, as the keyboard sends them; a key held with one
        (Ctrl+A) is given as { VK_CONTROL, 'A' } in `chord`. */
    void pressKeys (std::initializer_list<WORD> keys, std::initializer_list<WORD> chord = {})
    {
        const auto send = [] (WORD key, DWORD flags)
        {
            INPUT input {};
            input.type = INPUT_KEYBOARD;
            input.ki.wVk = key;
            input.ki.dwFlags = flags;
            SendInput (1, &input, sizeof (INPUT));
            pump (std::chrono::milliseconds (30));
        };
        for (const auto key : chord)
            send (key, 0);
        for (auto key = std::rbegin (chord); key != std::rend (chord); ++key)
            send (*key, KEYEVENTF_KEYUP);
        for (const auto key : keys)
        {
            send (key, 0);
            send (key, KEYEVENTF_KEYUP);
        }
        pump (std::chrono::milliseconds (100));
    }

    /** A press at `from`, six steps of the mouse to `to`, and a release, as a hand drags. */
    void dragWithMouse (juce::Point<int> from, juce::Point<int> to)
    {
        sendMouse (from, 0);
        sendMouse (from, MOUSEEVENTF_LEFTDOWN);
        for (int i = 1; i <= 6; ++i)
            sendMouse (from + (to - from) * i / 6, 0);
        sendMouse (to, MOUSEEVENTF_LEFTUP);
    }

    /** Text typed key by key, as a keyboard sends it (the keys of the keyboard layout, with
        Shift where a character needs it). */
    void typeText (const std::string& text)
    {
        for (const auto c : text)
        {
            const auto key = VkKeyScanA (c);
            const auto vk = (WORD) (key & 0xff);
            if ((key & 0x100) != 0)
                pressKeys ({}, { VK_SHIFT, vk });
            else
                pressKeys ({ vk });
        }
    }
}

namespace
{
    /** Instance A of the built VST3, active, whose window the tests open in a host window at
        (120, 90) on the screen, and close after. */
    class Vst3WindowOnWindows : public ::testing::Test
    {
    protected:
        void SetUp() override
        {
            ASSERT_TRUE (a.isValid() && a.activate (48000.0, 512));
        }

        void TearDown() override
        {
            window = nullptr;   // the view is taken out of the host's window first
            pump (std::chrono::milliseconds (100));
        }

        ::testing::AssertionResult openWindow()
        {
            window = std::make_unique<EditorWindow> (a, 120, 90);
            if (! window->isOpen())
                return ::testing::AssertionFailure() << "A's window did not open";
            hwnd = (HWND) window->nativeWindow();
            return ::testing::AssertionSuccess();
        }

        juce::Image picture() const { return pictureOf (hwnd); }

        /** Whether the pad shows an instance there, soon. */
        bool showsSoon (Placement placement) const
        {
            return pumpUntil ([&] { return (bool) showsDepthDot (picture(), placement); }, std::chrono::seconds (20));
        }

        /** A point of the pad, or an instance's marker, on the screen. */
        juce::Point<int> onScreen (juce::Point<float> padPoint) const
        {
            return juce::Point<int> { window->x(), window->y() } + padOrigin + padPoint.roundToInt();
        }
        juce::Point<int> onScreen (Placement placement) const { return onScreen (markerOnPad (placement)); }

        /** A point of the window on the screen. */
        juce::Point<int> inWindow (int x, int y) const { return { window->x() + x, window->y() + y }; }

        ::testing::AssertionResult aWasNotEdited() const
        {
            const auto calls = a.handler->calls();
            const auto begun = std::count_if (calls.begin(), calls.end(), [] (const HandlerCall& c) { return c.kind == HandlerCall::Kind::beginEdit; });
            if (begun != 0)
                return ::testing::AssertionFailure() << "A, whose pad it is, began " << begun << " gestures";
            return ::testing::AssertionSuccess();
        }

        Instance a;
        std::unique_ptr<EditorWindow> window;
        HWND hwnd = nullptr;
    };
}

TEST_F (Vst3WindowOnWindows, PadShowsBothInstancesAndADragMovesTheOtherInsideGesturesOnItsHost)
{
    constexpr Placement aPlacement { 25.0f, 0.25f }, bPlacement { -40.0f, 0.6f };
    const auto& angle = *HostedParameters::named ("Angle");
    const auto& depth = *HostedParameters::named ("Depth");

    Instance b;
    ASSERT_TRUE (b.isValid() && b.activate (48000.0, 512));
    for (auto& [instance, placement] : { std::pair { &a, aPlacement }, std::pair { &b, bPlacement } })
    {
        instance->set ("Angle", angle.normalised (placement.degrees));
        instance->set ("Depth", depth.normalised (placement.depth));
        float left[512] = {}, right[512] = {};
        instance->processInPlace (left, right, 512);
    }

    ASSERT_TRUE (openWindow());
    juce::Image shown;
    for (int attempt = 0; attempt < 50 && ! (shown.isValid() && WindowPictures::looksPainted (shown)); ++attempt)
    {
        pump (std::chrono::milliseconds (100));
        shown = picture();
    }

    ASSERT_TRUE (shown.isValid() && WindowPictures::looksPainted (shown)) << "the plug-in's window was not drawn within 5 s";
    WindowPictures::save (shown, "window-windows.png");
    EXPECT_EQ (shown.getBounds(), juce::Rectangle<int> (windowWidth, windowHeight));
    EXPECT_TRUE (showsDepthDot (shown, aPlacement)) << "A's own marker";
    EXPECT_TRUE (showsDepthDot (shown, bPlacement)) << "B's marker on A's pad";

    const auto childWindows = [this] {
        int count = 0;
        EnumChildWindows (hwnd, [] (HWND, LPARAM counter) { ++*reinterpret_cast<int*> (counter); return TRUE; }, (LPARAM) &count);
        return count;
    };
    EXPECT_GT (childWindows(), 0) << "the plug-in's view sits in the host's window";

    // A drag of B's marker on A's pad: B's host receives a gesture for its angle and another for
    // its depth, each holding every value the drag sent.
    b.handler->clear();
    dragWithMouse (onScreen (bPlacement), onScreen (Placement { 30.0f, 0.4f }));
    pumpUntil ([&]
    {
        const auto sent = b.handler->calls();
        return std::count_if (sent.begin(), sent.end(), [] (const HandlerCall& call) { return call.kind == HandlerCall::Kind::endEdit; }) >= 2;
    });

    const auto calls = b.handler->calls();
    std::cout << "B's host received " << calls.size() << " calls for the drag:";
    for (const auto& call : calls)
        std::cout << ' ' << call;
    std::cout << std::endl;
    for (const auto* title : { "Angle", "Depth" })
    {
        EXPECT_TRUE (GestureSteps::oneGestureHoldingEveryValue (b.handler->gestureSteps (b.idOf (title)), title));
        EXPECT_EQ (b.handler->lastPerformed (b.idOf (title)), b.normalised (title)) << title << ": the last value sent is what B holds";
    }
    EXPECT_NEAR (angle.plain (b.normalised ("Angle")), 30.0, 1.0);
    EXPECT_NEAR (depth.plain (b.normalised ("Depth")), 0.4, 0.01);
    EXPECT_TRUE (aWasNotEdited());

    // The host closes the window: the view leaves the host's window empty.
    window->view->removed();
    pump (std::chrono::milliseconds (100));
    EXPECT_EQ (childWindows(), 0) << "the view left a window behind in the host's";
    window->view->setFrame (nullptr);
    window->view = nullptr;
}

//==============================================================================
// The built CLAP in a process of its own, as a host's sandbox or bridge runs a plug-in: the
// VST3's pad in this process shows its instance and drags it, and its own host receives the
// gestures (QuillaneClapSessionMember reports them on its output).
namespace
{
    class MemberProcess
    {
    public:
        MemberProcess (const char* executableName, Placement placement)
        {
            // The build made the member's copies under these names (tests/clap/CMakeLists.txt).
            const auto program = juce::File (QUILLANE_CLAP_SESSION_MEMBER).getSiblingFile ("as").getChildFile (executableName);
            if (! program.existsAsFile())
            {
                whyNot = "no " + program.getFullPathName().toStdString();
                return;
            }

            SECURITY_ATTRIBUTES inherited { sizeof (SECURITY_ATTRIBUTES), nullptr, TRUE };
            HANDLE childInput = nullptr, childOutput = nullptr;
            if (! CreatePipe (&childInput, &input, &inherited, 0) || ! CreatePipe (&output, &childOutput, &inherited, 0))
                return;
            SetHandleInformation (input, HANDLE_FLAG_INHERIT, 0);
            SetHandleInformation (output, HANDLE_FLAG_INHERIT, 0);

            STARTUPINFOW startup {};
            startup.cb = sizeof (startup);
            startup.dwFlags = STARTF_USESTDHANDLES;
            startup.hStdInput = childInput;
            startup.hStdOutput = childOutput;
            startup.hStdError = GetStdHandle (STD_ERROR_HANDLE);
            auto commandLine = ("\"" + program.getFullPathName() + "\" " + juce::String (placement.degrees) + " " + juce::String (placement.depth)).toWideCharPointer();
            std::wstring line (commandLine);
            // Wine has, now and then, not yet found a file copied a moment before: a few tries.
            PROCESS_INFORMATION started {};
            for (int attempt = 0; attempt < 10 && process == nullptr; ++attempt)
            {
                if (CreateProcessW (nullptr, line.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup, &started))
                {
                    process = started.hProcess;
                    CloseHandle (started.hThread);
                }
                else
                {
                    whyNot = "CreateProcess failed: " + std::to_string (GetLastError());
                    Sleep (100);
                }
            }
            CloseHandle (childInput);
            CloseHandle (childOutput);
        }

        ~MemberProcess()
        {
            if (input != nullptr)
                CloseHandle (input);   // it ends when its input closes; killed if it does not
            if (process != nullptr)
            {
                if (WaitForSingleObject (process, 2000) != WAIT_OBJECT_0)
                    TerminateProcess (process, 1);
                WaitForSingleObject (process, 2000);
                CloseHandle (process);
            }
            if (output != nullptr)
                CloseHandle (output);
        }

        bool started() const { return process != nullptr; }
        std::string whyNot;

        /** Asks for the member's saved state (see SessionMember.cpp). */
        void askForState() const
        {
            DWORD written = 0;
            WriteFile (input, "state\n", 6, &written, nullptr);
        }

        /** What the member has reported so far, with whatever it has written since; never waits. */
        const MemberReport& report()
        {
            DWORD waiting = 0, read = 0;
            char buffer[4096];
            while (PeekNamedPipe (output, nullptr, 0, nullptr, &waiting, nullptr) && waiting > 0
                   && ReadFile (output, buffer, (DWORD) std::min<DWORD> (waiting, sizeof (buffer)), &read, nullptr) && read > 0)
                reported.take (buffer, read);
            return reported;
        }

        void killNow()
        {
            TerminateProcess (process, 1);
            WaitForSingleObject (process, 2000);
        }

        /** What it has said so far, and whether it still runs, for a failure's message. */
        std::string describe()
        {
            DWORD code = 0;
            GetExitCodeProcess (process, &code);
            return (code == STILL_ACTIVE ? "running; said:" : "ended with " + std::to_string (code) + "; said:") + report().describe();
        }

    private:
        HANDLE process = nullptr, input = nullptr, output = nullptr;
        MemberReport reported;
    };

    /** A member process started and placed, seen as ready within 30 s. */
    ::testing::AssertionResult isReady (MemberProcess& member)
    {
        if (! member.started())
            return ::testing::AssertionFailure() << member.whyNot;
        if (! pumpUntil ([&] { return member.report().said ("ready"); }, std::chrono::seconds (30)))
            return ::testing::AssertionFailure() << "not ready: " << member.describe();
        return ::testing::AssertionSuccess();
    }
}

TEST_F (Vst3WindowOnWindows, PadShowsTheClapInstanceOfAHelperProcessNotOfAHostOfItsOwnAndADragReachesItsHost)
{
    constexpr Placement helperPlacement { -40.0f, 0.6f }, apartPlacement { 50.0f, 0.8f }, target { 30.0f, 0.4f };
    MemberProcess helper ("reaper_host64.exe", helperPlacement);
    MemberProcess apart ("separate-host.exe", apartPlacement);   // a host of its own, not a helper
    ASSERT_TRUE (isReady (helper));
    ASSERT_TRUE (isReady (apart));

    ASSERT_TRUE (openWindow());
    ASSERT_TRUE (showsSoon (helperPlacement)) << "the helper's instance never showed on the pad";
    WindowPictures::save (picture(), "window-windows-helper-process.png");
    pump (std::chrono::milliseconds (1000));   // time enough for the other to show, were it to
    EXPECT_FALSE (showsDepthDot (picture(), apartPlacement)) << "a host started on its own is another session";

    dragWithMouse (onScreen (helperPlacement), onScreen (target));
    ASSERT_TRUE (pumpUntil ([&] { return helper.report().said ("end Angle") && helper.report().said ("end Depth"); }))
        << "the helper's host never saw the drag end: " << helper.describe();
    for (const std::string name : { "Angle", "Depth" })
        EXPECT_TRUE (GestureSteps::oneGestureHoldingEveryValue (helper.report().stepsOf (name), name));
    EXPECT_NEAR (helper.report().whereItIs().degrees, target.degrees, 1.0);
    EXPECT_NEAR (helper.report().whereItIs().depth, target.depth, 0.01);
    EXPECT_TRUE (aWasNotEdited());
}

TEST_F (Vst3WindowOnWindows, AHelperKilledInTheMiddleOfADragLeavesThePadWithinFiveSeconds)
{
    constexpr Placement helperPlacement { 30.0f, 0.7f };
    MemberProcess helper ("reaper_host64.exe", helperPlacement);
    ASSERT_TRUE (isReady (helper));
    ASSERT_TRUE (openWindow());
    ASSERT_TRUE (showsSoon (helperPlacement)) << "the helper's instance never showed on the pad";

    // The helper's slot as this session reads it.
    const auto table = SharedInstanceTable::openForThisUser();
    ASSERT_NE (table, nullptr);
    const auto session = SessionKey::forThisProcess();
    ASSERT_TRUE (memberInTable (*table, session).has_value());
    Placement lastPublished = helperPlacement;

    // Pressed and moving when the helper dies; released after.
    const auto from = onScreen (helperPlacement), to = onScreen (Placement { 10.0f, 0.5f });
    sendMouse (from, 0);
    sendMouse (from, MOUSEEVENTF_LEFTDOWN);
    // Released whatever happens: Wine keeps the button's state for the tests that follow.
    struct Button
    {
        juce::Point<int> releasedAt;
        bool down = true;
        void release() { if (std::exchange (down, false)) sendMouse (releasedAt, MOUSEEVENTF_LEFTUP); }
        ~Button() { release(); }
    } button { to };
    for (int i = 1; i <= 3; ++i)
        sendMouse (from + (to - from) * i / 6, 0);
    ASSERT_TRUE (pumpUntil ([&] { return helper.report().said ("begin Angle"); })) << helper.describe();
    helper.killNow();
    DepartureClock clock;   // from the kill
    for (int i = 4; i <= 6; ++i)
        sendMouse (from + (to - from) * i / 6, 0);
    button.release();

    // Gone from the table, and from the pad at the last place it was published at.
    const auto gone = [&]
    {
        const auto listed = memberInTable (*table, session);
        if (listed)
            lastPublished = *listed;
        return ! listed && ! showsDepthDot (picture(), lastPublished);
    };
    ASSERT_TRUE (pumpUntil (clock.timing (gone))) << "the killed helper's marker stayed on the pad";
    EXPECT_TRUE (clock.leftWithinFiveSeconds());
    EXPECT_TRUE (aWasNotEdited());
}

TEST_F (Vst3WindowOnWindows, EveryEditOfTheHelpersInstanceOnThePadReachesItsOwnerAndItsHost)
{
    Placement helperPlacement { -40.0f, 0.6f };
    MemberProcess helper ("reaper_host64.exe", helperPlacement);
    ASSERT_TRUE (isReady (helper));
    ASSERT_TRUE (openWindow());
    ASSERT_TRUE (showsSoon (helperPlacement)) << "the helper's instance never showed on the pad";

    const auto count = [&] (const std::string& line) { return helper.report().count (line); };
    // The owner applies an edit at its next tick: ask again until it has, for three seconds.
    const auto stateIs = [&] (const std::string& expected)
    {
        for (int ask = 0; ask < 30; ++ask)
        {
            helper.askForState();
            if (pumpUntil ([&] { return helper.report().lastState() == expected; }, std::chrono::milliseconds (100)))
                return true;
        }
        return false;
    };

    // A click selects it, so that the pad and the tiles edit it.
    clickAt (onScreen (helperPlacement));
    ASSERT_TRUE (pumpUntil ([&] { return count ("end Angle") == 1; })) << helper.describe();

    // The wheel: one gesture on its width.
    wheelDownAt (onScreen (padCentre + juce::Point<float> (0.0f, -150.0f)));
    EXPECT_TRUE (pumpUntil ([&] { return count ("end Width") == 1; })) << "the wheel over A's pad changes the helper's width";
    EXPECT_EQ (count ("begin Width"), 1);

    // A value typed into the angle tile: one gesture, and the instance at 30 degrees.
    clickAt (inWindow (115, 322));
    typeText ("30");
    pressKeys ({ VK_RETURN });
    EXPECT_TRUE (pumpUntil ([&] { return count ("end Angle") == 2; })) << "30 typed into the angle tile";
    helperPlacement.degrees = 30.0f;
    ASSERT_TRUE (showsSoon (helperPlacement));

    // A rename in place, its padlock, a group and a stem from the menu: its record, and so its
    // saved state.
    clickAt (onScreen (markerOnPad (helperPlacement) + juce::Point<float> (0.0f, 14.0f)), MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP, 2);
    pump (std::chrono::milliseconds (200));
    pressKeys ({}, { VK_CONTROL, 'A' });
    typeText ("Choir");
    pressKeys ({ VK_RETURN });
    EXPECT_TRUE (stateIs ("Choir|||")) << helper.report().lastState();

    // The press on its name also put it where the pointer was, as a press on a marker does.
    helperPlacement = helper.report().whereItIs();
    const auto padlock = onScreen (markerOnPad (helperPlacement) + juce::Point<float> (13.0f, 0.0f));
    clickAt (padlock);
    EXPECT_TRUE (stateIs ("Choir|1||")) << helper.report().lastState();

    const auto emptySpace = onScreen (padCentre + juce::Point<float> (-200.0f, -30.0f));
    clickAt (emptySpace, MOUSEEVENTF_RIGHTDOWN, MOUSEEVENTF_RIGHTUP);
    pump (std::chrono::milliseconds (300));
    pressKeys ({ VK_DOWN, VK_DOWN, VK_DOWN, VK_RETURN });
    EXPECT_TRUE (stateIs ("Choir|1|3|")) << helper.report().lastState();
    clickAt (emptySpace, MOUSEEVENTF_RIGHTDOWN, MOUSEEVENTF_RIGHTUP);
    pump (std::chrono::milliseconds (300));
    pressKeys ({ VK_DOWN, VK_DOWN, VK_DOWN, VK_DOWN, VK_DOWN, VK_DOWN, VK_DOWN, VK_DOWN, VK_DOWN, VK_DOWN, VK_RETURN });
    EXPECT_TRUE (stateIs ("Choir|1|3|2")) << helper.report().lastState();
    WindowPictures::save (picture(), "window-windows-helper-edited.png");

    // Locked, a drag moves it no more.
    const Placement elsewhere { -60.0f, 0.2f };
    dragWithMouse (onScreen (helperPlacement), onScreen (elsewhere));
    pump (std::chrono::milliseconds (300));
    const auto afterDrag = helper.report().whereItIs();
    EXPECT_EQ (afterDrag.degrees, helperPlacement.degrees);
    EXPECT_EQ (afterDrag.depth, helperPlacement.depth);

    // Unlocked, the same drag moves it.
    clickAt (padlock);
    ASSERT_TRUE (stateIs ("Choir|0|3|2")) << helper.report().lastState();
    dragWithMouse (onScreen (helperPlacement), onScreen (elsewhere));
    EXPECT_TRUE (pumpUntil ([&] { return std::abs (helper.report().whereItIs().degrees - elsewhere.degrees) < 1.0f; })) << "the unlocked drag did not move it";
    EXPECT_TRUE (aWasNotEdited());
}

//==============================================================================
// The built CLAP loaded beside the VST3 in this process, as a host with both formats on its
// tracks loads them: the VST3's pad shows the CLAP's instance and drags it, inside gestures on
// the CLAP's host.
TEST_F (Vst3WindowOnWindows, PadShowsTheClapInstanceOfTheSameProcessAndADragOfItReachesItsClapHostInsideGestures)
{
    using QuillaneClap::InputEvents;
    using QuillaneClap::OutputEvents;
    QuillaneClap::Instance clap (QuillaneClap::builtModule(), QuillaneClap::pluginId);
    ASSERT_NE (clap.plugin, nullptr);
    constexpr Placement clapPlacement { 50.0f, 0.5f }, target { -20.0f, 0.3f };
    {
        InputEvents placement;
        placement.add (clap.parameterNamed ("Angle"), clapPlacement.degrees);
        placement.add (clap.parameterNamed ("Depth"), clapPlacement.depth);
        clap.flush (placement);
    }
    ASSERT_TRUE (openWindow());

    // Both hosts' loops run: the thread's messages, and the CLAP's timers.
    InputEvents none;
    OutputEvents sentBack;
    const auto bothUntil = [&] (auto condition)
    {
        return pumpUntil ([&]
        {
            clap.host.pump (clap.plugin, std::chrono::milliseconds (5));
            clap.flush (none, sentBack);
            return condition();
        }, std::chrono::seconds (20));
    };
    ASSERT_TRUE (bothUntil ([&] { return (bool) showsDepthDot (picture(), clapPlacement); })) << "the CLAP instance never showed on the VST3's pad";
    WindowPictures::save (picture(), "window-windows-beside-clap.png");

    dragWithMouse (onScreen (clapPlacement), onScreen (target));
    const auto angle = clap.parameterNamed ("Angle"), depth = clap.parameterNamed ("Depth");
    ASSERT_TRUE (bothUntil ([&] { return sentBack.ended (angle) && sentBack.ended (depth); })) << "the CLAP's host never saw the drag end";
    EXPECT_TRUE (GestureSteps::oneGestureHoldingEveryValue (sentBack.stepsOf (angle), "Angle"));
    EXPECT_TRUE (GestureSteps::oneGestureHoldingEveryValue (sentBack.stepsOf (depth), "Depth"));
    EXPECT_NEAR (clap.value (angle), target.degrees, 1.0);
    EXPECT_NEAR (clap.value (depth), target.depth, 0.01);
    EXPECT_TRUE (aWasNotEdited());
}
