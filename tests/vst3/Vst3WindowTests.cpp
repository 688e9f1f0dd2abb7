// The built VST3's window, opened through IPlugView in a real X window of the host's own and
// used with real X input: the pointer and the keys come from xdotool through the X server, as a
// user's would. What the window did is read back as a host sees it: the calls the other
// instance made on its own host's component handler, its controller's values and saved state,
// and the pixels that the X server shows. With the built CLAP loaded beside it, the pad shows the
// CLAP's instance too and a drag of it reaches the CLAP's host.

#include "ClapHost.h"
#include "Vst3Host.h"
#include "WindowPictures.h"
#include "XServer.h"
#include "support/HostedParameters.h"
#include "registry/EditSender.h"
#include "registry/SessionKey.h"
#include "registry/SharedInstanceTable.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <algorithm>
#include <cmath>
#include <iostream>
#include <memory>

using namespace QuillaneVst3;
using namespace PadPicture;

namespace
{
    // Where the host puts its window: with no window manager nothing moves it.
    constexpr int windowLeft = 120, windowTop = 90;

    const HostedParameters::Facts& angleFacts = *HostedParameters::named ("Angle");
    const HostedParameters::Facts& depthFacts = *HostedParameters::named ("Depth");

    /** Where a marker dragged to this point of the half-disc ends up. */
    Placement placementAt (juce::Point<float> padPoint)
    {
        const auto d = padPoint - padCentre;
        auto degrees = std::atan2 ((double) d.y, (double) d.x) * 180.0 / juce::MathConstants<double>::pi + 90.0;
        if (degrees > 180.0)
            degrees -= 360.0;
        return { (float) juce::jlimit (-90.0, 90.0, degrees), juce::jmin (padRadius, d.getDistanceFromOrigin()) / padRadius };
    }

    ::testing::AssertionResult near (Placement seen, Placement expected, const char* who)
    {
        // A pixel's difference is about half a degree and 0.004 of depth where the markers sit.
        if (std::abs (seen.degrees - expected.degrees) <= 0.1f && std::abs (seen.depth - expected.depth) <= 0.002f)
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << who << " " << seen << ", expected " << expected;
    }

    /** Where the instance is as its host sees it (the last values it was sent with performEdit)
        and as its controller holds it. */
    ::testing::AssertionResult isPlacedAt (const Instance& instance, Placement expected)
    {
        const auto angle = instance.handler->lastPerformed (instance.idOf ("Angle"));
        const auto depth = instance.handler->lastPerformed (instance.idOf ("Depth"));
        if (! angle || ! depth)
            return ::testing::AssertionFailure() << "the host was not sent the instance's angle and depth";

        if (auto hostSees = near ({ (float) angleFacts.plain (*angle), (float) depthFacts.plain (*depth) }, expected, "the host sees"); ! hostSees)
            return hostSees;
        return near ({ (float) angleFacts.plain (instance.normalised ("Angle")), (float) depthFacts.plain (instance.normalised ("Depth")) },
                     expected, "the controller holds");
    }

    /** Where the instance is as its controller holds it, whatever its host was sent. */
    Placement controllerPlacement (const Instance& instance)
    {
        return { (float) angleFacts.plain (instance.normalised ("Angle")), (float) depthFacts.plain (instance.normalised ("Depth")) };
    }

    /** Runs xdotool with the given commands while the host's loop keeps running, so that the
        windows handle the X events as xdotool sends them. */
    ::testing::AssertionResult xdotool (const juce::StringArray& commands)
    {
        juce::StringArray arguments { QUILLANE_XDOTOOL };
        arguments.addArray (commands);

        juce::ChildProcess process;
        if (! process.start (arguments))
            return ::testing::AssertionFailure() << "could not start " << QUILLANE_XDOTOOL;

        if (! pumpUntil ([&] { return ! process.isRunning(); }, std::chrono::milliseconds (15000)))
        {
            process.kill();
            return ::testing::AssertionFailure() << "xdotool did not finish: " << arguments.joinIntoString (" ");
        }

        const auto output = process.readAllProcessOutput();
        if (process.getExitCode() != 0)
            return ::testing::AssertionFailure() << "xdotool failed (" << arguments.joinIntoString (" ") << "): " << output;
        return ::testing::AssertionSuccess();
    }

    /** Whether the host saw every edit of the parameter inside a gesture: beginEdit, one or
        more performEdits, endEdit, at least once and none left open. */
    ::testing::AssertionResult inClosedGestures (const Instance& instance, const std::string& title, int expectedGestures = -1)
    {
        return GestureSteps::inClosedGestures (instance.handler->gestureSteps (instance.idOf (title)), title, expectedGestures);
    }

    /** Runs the host's loop until the window has handled the release that ends a drag: every
        gesture of the instance's angle and depth is closed. */
    void pumpUntilTheDragHasEnded (const Instance& instance)
    {
        pumpUntil ([&] { return inClosedGestures (instance, "Angle") && inClosedGestures (instance, "Depth"); });
    }

    /** How many calls of this kind the instance's host has received so far. */
    long callsOf (const Instance& instance, HandlerCall::Kind kind)
    {
        const auto calls = instance.handler->calls();
        return (long) std::count_if (calls.begin(), calls.end(), [kind] (const HandlerCall& call) { return call.kind == kind; });
    }

    /** Whether the host's last performEdit of the parameter is what the controller holds. */
    ::testing::AssertionResult hostWasSentTheValueHeld (const Instance& instance, const std::string& title)
    {
        const auto sent = instance.handler->lastPerformed (instance.idOf (title));
        if (! sent)
            return ::testing::AssertionFailure() << title << " was not sent";
        if (*sent != instance.normalised (title))
            return ::testing::AssertionFailure() << title << " sent " << *sent << ", held " << instance.normalised (title);
        return ::testing::AssertionSuccess();
    }

    void printCalls (const char* who, const Instance& instance)
    {
        const auto calls = instance.handler->calls();
        std::cout << who << "'s host received " << calls.size() << " calls:";
        for (const auto& call : calls)
            std::cout << ' ' << call;
        std::cout << std::endl;
    }

    juce::String savedInstanceName (const Instance& instance)
    {
        const auto stream = componentState (*instance.component);
        const auto tree = juce::AudioProcessor::getXmlFromBinary (stream.data(), (int) stream.size());
        return tree != nullptr ? tree->getStringAttribute ("instanceName") : juce::String();
    }

    /** Instances A and B of the VST3 in one process, B placed apart from A by its host, and A's
        window shown on the screen. */
    class Vst3Window : public ::testing::Test
    {
    protected:
        static constexpr Placement aPlacement { 0.0f, 0.0f };     // the defaults: the pad's centre
        static constexpr Placement bPlacement { -40.0f, 0.6f };

        void SetUp() override
        {
            const auto* display = std::getenv ("DISPLAY");
            ASSERT_TRUE (display != nullptr && *display != 0) << "this test opens the plug-in's window and needs an X display: run it under "
                                                                 "xvfb-run -a -s \"-screen 0 1920x1080x24\" (as tools/test.sh does)";
            screen = std::make_unique<XServer::Screen>();
            ASSERT_TRUE (screen->isOpen()) << "cannot connect to the X display " << display;
            ASSERT_TRUE (screen->bounds().contains (juce::Rectangle<int> (windowLeft, windowTop, windowWidth, windowHeight)) && screen->depth() >= 24)
                << "the screen of " << display << " must be at least 920 x 450 pixels of 24 bits (xvfb-run -s \"-screen 0 1920x1080x24\")";

            a = std::make_unique<Instance>();
            ASSERT_TRUE (a->isValid() && a->activate (48000.0, 512));
            b = placed (bPlacement);
            ASSERT_TRUE (b != nullptr);
            placeMoreInstances();

            const auto started = std::chrono::steady_clock::now();
            window = std::make_unique<EditorWindow> (*a, windowLeft, windowTop);
            ASSERT_TRUE (window->isOpen());
            ASSERT_TRUE (pumpUntil ([this] { return isPainted(); })) << "the plug-in's window was not shown at 800 x 360 within 10 s";
            pump (std::chrono::milliseconds (300));   // whatever is still queued to paint
            std::cout << "window shown and painted after "
                      << std::chrono::duration<double> (std::chrono::steady_clock::now() - started).count() << " s" << std::endl;
            b->handler->clear();
        }

        void TearDown() override
        {
            window = nullptr;
            pump (std::chrono::milliseconds (50));
            c = nullptr;
            b = nullptr;
            a = nullptr;
        }

        /** What the X server shows of the window. */
        juce::Image grabWindow() const
        {
            const auto size = window->size();
            return screen->grab ({ window->x(), window->y(), size.getWidth(), size.getHeight() });
        }

        bool isPainted() const
        {
            const auto size = window->size();
            if (size.getWidth() != windowWidth || size.getHeight() != windowHeight)
                return false;
            const auto image = grabWindow();
            return image.isValid() && WindowPictures::looksPainted (image);
        }

        /** The screen point under a point of the pad, for the pointer. */
        juce::Point<int> onScreen (juce::Point<float> padPoint) const
        {
            return juce::Point<int> (window->x(), window->y()) + padOrigin + padPoint.roundToInt();
        }

        /** The pad point that the pointer's whole pixel at this screen point stands for. */
        juce::Point<float> padPointAt (juce::Point<int> screenPoint) const
        {
            return (screenPoint - juce::Point<int> (window->x(), window->y()) - padOrigin).toFloat();
        }

        /** Presses on a point of the pad, moves in steps to another and releases there. */
        ::testing::AssertionResult drag (juce::Point<int> from, juce::Point<int> to, bool withCtrl = false) const
        {
            juce::StringArray commands { "mousemove", juce::String (from.x), juce::String (from.y), "sleep", "0.1" };
            if (withCtrl)
                commands.addArray ({ "keydown", "ctrl", "sleep", "0.05" });
            commands.addArray ({ "mousedown", "1" });
            constexpr int steps = 8;
            for (int i = 1; i <= steps; ++i)
            {
                const auto p = from.toFloat() + (to - from).toFloat() * ((float) i / steps);
                commands.addArray ({ "sleep", "0.04", "mousemove", juce::String (juce::roundToInt (p.x)), juce::String (juce::roundToInt (p.y)) });
            }
            commands.addArray ({ "sleep", "0.1", "mouseup", "1" });
            if (withCtrl)
                commands.addArray ({ "keyup", "ctrl" });
            return xdotool (commands);
        }

        /** Another instance, placed by its host before A's window opens (the pad shows other
            instances' host changes when something makes it repaint). Null if it did not start. */
        static std::unique_ptr<Instance> placed (Placement placement)
        {
            auto instance = std::make_unique<Instance>();
            if (! instance->isValid() || ! instance->activate (48000.0, 512))
                return nullptr;
            instance->set ("Angle", angleFacts.normalised (placement.degrees));
            instance->set ("Depth", depthFacts.normalised (placement.depth));
            float silence[512] = {}, silenceRight[512] = {};
            instance->processInPlace (silence, silenceRight, 512);
            return instance;
        }

        /** For fixtures with more instances on the pad. */
        virtual void placeMoreInstances() {}

        /** A click at a screen point, with Ctrl held if asked. */
        static ::testing::AssertionResult click (juce::Point<int> at, bool withCtrl = false)
        {
            juce::StringArray commands { "mousemove", juce::String (at.x), juce::String (at.y), "sleep", "0.1" };
            if (withCtrl)
                commands.addArray ({ "keydown", "ctrl", "sleep", "0.05" });
            commands.addArray ({ "click", "1", "sleep", "0.1" });
            if (withCtrl)
                commands.addArray ({ "keyup", "ctrl" });
            return xdotool (commands);
        }

        /** A press on a point of the pad (Ctrl held for the press if asked) and moves towards
            another, without the release. */
        static ::testing::AssertionResult pressAndMove (juce::Point<int> from, juce::Point<int> towards, bool withCtrl = false)
        {
            juce::StringArray commands { "mousemove", juce::String (from.x), juce::String (from.y), "sleep", "0.1" };
            commands.addArray (withCtrl ? juce::StringArray { "keydown", "ctrl", "sleep", "0.05", "mousedown", "1", "keyup", "ctrl" }
                                        : juce::StringArray { "mousedown", "1" });
            for (int i = 1; i <= 4; ++i)
            {
                const auto p = from.toFloat() + (towards - from).toFloat() * ((float) i / 8);
                commands.addArray ({ "sleep", "0.04", "mousemove", juce::String (juce::roundToInt (p.x)), juce::String (juce::roundToInt (p.y)) });
            }
            commands.addArray ({ "sleep", "0.1" });
            return xdotool (commands);
        }

        /** A point of the window on the screen. */
        juce::Point<int> inWindow (int x, int y) const { return { window->x() + x, window->y() + y }; }

        std::unique_ptr<XServer::Screen> screen;
        std::unique_ptr<Instance> a, b, c;
        std::unique_ptr<EditorWindow> window;
    };
}

//==============================================================================
TEST_F (Vst3Window, PadShowsThisAndTheOtherInstanceWhereTheirParametersPlaceThem)
{
    const auto shown = grabWindow();
    ASSERT_TRUE (shown.isValid());
    WindowPictures::save (shown, "window.png");

    EXPECT_TRUE (showsDepthDot (shown, aPlacement)) << "A's own marker";
    EXPECT_TRUE (showsDepthDot (shown, bPlacement)) << "B's marker on A's pad";
}

TEST_F (Vst3Window, AnEditPostedFromAnotherModuleReachesItsHostInsideAGestureWhileAWindowOfTheModuleIsOpen)
{
    // With A's window open the host lends the module its run loop, and the module's messages
    // run on the host's thread: an edit of B posted through the shared table, as another
    // module's pad posts it, reaches B's host as a gesture.
    const auto table = SharedInstanceTable::openForThisUser();
    ASSERT_NE (table, nullptr);
    std::vector<UntrustedSlot::RemoteInstance> listed;
    table->readSession (SessionKey::forThisProcess(), 0, SharedInstanceTable::nowMs(), listed);
    const auto target = std::find_if (listed.begin(), listed.end(), [] (const auto& r) { return r.depth > 0.0f; });   // A sits at the centre
    ASSERT_NE (target, listed.end());

    EditSender pad (*table);
    ASSERT_TRUE (pad.setWidth (*target, 0.9f, SharedInstanceTable::nowMs()));
    EXPECT_TRUE (pumpUntil ([&] { return (bool) inClosedGestures (*b, "Width", 1); })) << inClosedGestures (*b, "Width", 1);
    EXPECT_NEAR (b->normalised ("Width"), 0.9, 0.01);
}

TEST_F (Vst3Window, DraggingAnotherInstancesMarkerMovesThatInstanceThroughItsOwnHost)
{
    const auto from = onScreen (markerOnPad (bPlacement));
    const auto to = onScreen (markerOnPad ({ 35.0f, 0.45f }));
    const auto target = placementAt (padPointAt (to));

    ASSERT_TRUE (drag (from, to));
    pumpUntil ([&] { return (bool) isPlacedAt (*b, target); });
    pumpUntilTheDragHasEnded (*b);

    EXPECT_TRUE (isPlacedAt (*b, target)) << "B, dragged on A's pad";
    EXPECT_TRUE (near (controllerPlacement (*a), aPlacement, "A, whose pad it is, holds"));

    // What B's host received: its angle and depth, and nothing on A's host.
    const auto calls = b->handler->calls();
    std::cout << "B's host received " << calls.size() << " calls for the drag:";
    for (const auto& call : calls)
        std::cout << ' ' << call;
    std::cout << std::endl;
    for (const auto& call : calls)
    {
        if (call.kind == HandlerCall::Kind::performEdit)
        {
            EXPECT_TRUE (call.id == b->idOf ("Angle") || call.id == b->idOf ("Depth")) << call;
        }
    }
    for (const auto& call : a->handler->calls())
        EXPECT_NE (call.kind, HandlerCall::Kind::performEdit) << "A's host was sent " << call;
    for (const auto* title : { "Angle", "Depth" })
    {
        EXPECT_TRUE (inClosedGestures (*b, title, 1)) << "the drag is one gesture of B's " << title << " on B's host";
        EXPECT_TRUE (hostWasSentTheValueHeld (*b, title));
    }

    pumpUntil ([&] { return (bool) showsDepthDot (grabWindow(), target); });
    const auto shown = grabWindow();
    ASSERT_TRUE (shown.isValid());
    WindowPictures::save (shown, "after-drag.png");
    EXPECT_TRUE (showsDepthDot (shown, target)) << "B's marker where it was dropped";
    EXPECT_GT (colourDistance (pixelOnPad (shown, markerOnPad (bPlacement)), depthDotColour (bPlacement.depth)), 30)
        << "B's marker is still drawn where the drag started";
}

TEST_F (Vst3Window, DoubleClickingAnotherInstancesMarkerRenamesItInItsSavedState)
{
    // B is renamed where a drag has left it: the pad finds it by its current parameters.
    const auto to = onScreen (markerOnPad ({ 35.0f, 0.45f }));
    const auto target = placementAt (padPointAt (to));
    ASSERT_TRUE (drag (onScreen (markerOnPad (bPlacement)), to));
    pumpUntil ([&] { return (bool) isPlacedAt (*b, target); });
    ASSERT_TRUE (isPlacedAt (*b, target));

    const juce::String name { "Cellos Left" };
    // xdotool's "type" takes every argument after it as text, so Return is a run of its own.
    ASSERT_TRUE (xdotool ({ "mousemove", juce::String (to.x), juce::String (to.y), "sleep", "0.1",
                            "click", "--repeat", "2", "--delay", "80", "1", "sleep", "0.3",
                            "type", "--delay", "30", name }));
    ASSERT_TRUE (xdotool ({ "key", "Return" }));
    pumpUntil ([&] { return savedInstanceName (*b) == name; });

    EXPECT_EQ (savedInstanceName (*b), name);
    EXPECT_EQ (savedInstanceName (*a), "Instance") << "A, whose pad it is, keeps its name";
    EXPECT_TRUE (isPlacedAt (*b, target)) << "the double click on B's marker must not move it";

    const auto shown = grabWindow();
    ASSERT_TRUE (shown.isValid());
    WindowPictures::save (shown, "after-rename.png");
}

TEST_F (Vst3Window, TheViewHasTheWindowsSizeAndKeepsItsAspectRatio)
{
    const auto size = window->size();
    EXPECT_EQ (size.getWidth(), windowWidth);
    EXPECT_EQ (size.getHeight(), windowHeight);
    EXPECT_EQ (window->view->canResize(), kResultTrue);

    // A host's proposal is held to the window's aspect ratio.
    ViewRect proposal { 0, 0, 1000, 600 };
    ASSERT_EQ (window->view->checkSizeConstraint (&proposal), kResultTrue);
    EXPECT_NEAR ((double) proposal.getWidth() / proposal.getHeight(), 800.0 / 360.0, 0.01) << proposal.getWidth() << " x " << proposal.getHeight();
}

//==============================================================================
namespace
{
    /** Vst3Window with a third instance, C, on A's pad. */
    class Vst3WindowWithThree : public Vst3Window
    {
    protected:
        static constexpr Placement cPlacement { 40.0f, 0.6f };

        void placeMoreInstances() override
        {
            c = placed (cPlacement);
            ASSERT_TRUE (c != nullptr);
        }
    };
}

// Every edit made in the window is a gesture on the host of the instance it changes: hosts
// write touch and latch automation only inside one.
TEST_F (Vst3WindowWithThree, DraggingASelectionIsOneGesturePerParameterOnEachMovedInstancesHost)
{
    // B is selected and edited; a Ctrl-press on C adds C and starts the drag of both, B to the
    // pointer and C along with it.
    ASSERT_TRUE (click (onScreen (markerOnPad (bPlacement))));
    pumpUntilTheDragHasEnded (*b);
    a->handler->clear();
    b->handler->clear();

    const auto to = onScreen (markerOnPad ({ 10.0f, 0.3f }));
    ASSERT_TRUE (drag (onScreen (markerOnPad (cPlacement)), to, true));
    pumpUntil ([&] { return (bool) isPlacedAt (*b, placementAt (padPointAt (to))); });
    pumpUntilTheDragHasEnded (*b);
    pumpUntilTheDragHasEnded (*c);
    EXPECT_TRUE (isPlacedAt (*b, placementAt (padPointAt (to))));
    EXPECT_GT (std::abs (controllerPlacement (*c).degrees - cPlacement.degrees), 1.0f) << "C moved with B";

    printCalls ("B", *b);
    printCalls ("C", *c);
    for (const auto* instance : { b.get(), c.get() })
        for (const auto* title : { "Angle", "Depth" })
        {
            EXPECT_TRUE (inClosedGestures (*instance, title, 1)) << (instance == b.get() ? "B" : "C");
            EXPECT_TRUE (hostWasSentTheValueHeld (*instance, title)) << (instance == b.get() ? "B" : "C");
        }
    EXPECT_TRUE (a->handler->calls().empty()) << "A, whose pad it is, was not moved";
}

TEST_F (Vst3Window, TheWheelTypedValuesTilesAndNatAreEachOneGestureOnTheirInstancesHost)
{
    // B becomes the edited instance; the wheel and the typed value go to it.
    ASSERT_TRUE (click (onScreen (markerOnPad (bPlacement))));
    a->set ("Reverb Mode", 0.5);   // HAL, so that NAT changes it
    pumpUntilTheDragHasEnded (*b);
    a->handler->clear();
    b->handler->clear();

    const auto widthBefore = b->normalised ("Width");
    ASSERT_TRUE (xdotool ({ "mousemove", juce::String (onScreen (padCentre + juce::Point<float> (0.0f, -150.0f)).x),
                            juce::String (onScreen (padCentre + juce::Point<float> (0.0f, -150.0f)).y), "sleep", "0.1", "click", "5" }));
    EXPECT_TRUE (pumpUntil ([&] { return b->normalised ("Width") != widthBefore; })) << "the wheel over A's pad changes B's width";

    // The angle tile's value field, then its caption (which switches A's angle stage), then NAT.
    ASSERT_TRUE (click (inWindow (115, 322)));
    ASSERT_TRUE (xdotool ({ "type", "--delay", "30", "30" }));
    ASSERT_TRUE (xdotool ({ "key", "Return" }));
    EXPECT_TRUE (pumpUntil ([&] { return std::abs (angleFacts.plain (b->normalised ("Angle")) - 30.0) < 1.0e-3; })) << "30 typed into the angle tile";
    ASSERT_TRUE (click (inWindow (115, 293)));
    ASSERT_TRUE (click (inWindow (446, 328)));
    pumpUntil ([&] { return a->normalised ("Reverb Mode") == 0.0 && a->normalised ("Angle On") == 0.0; });

    printCalls ("A", *a);
    printCalls ("B", *b);
    EXPECT_TRUE (inClosedGestures (*b, "Width", 1)) << "one wheel step";
    EXPECT_TRUE (inClosedGestures (*b, "Angle", 1)) << "the typed value";
    EXPECT_TRUE (inClosedGestures (*a, "Angle On", 1)) << "the tile's switch";
    EXPECT_TRUE (inClosedGestures (*a, "Reverb Mode", 1)) << "NAT";
    for (const auto* title : { "Width", "Angle" })
        EXPECT_TRUE (hostWasSentTheValueHeld (*b, title));
    for (const auto* title : { "Angle On", "Reverb Mode" })
        EXPECT_TRUE (hostWasSentTheValueHeld (*a, title));
    EXPECT_EQ (a->normalised ("Angle On"), 0.0);
    EXPECT_EQ (a->normalised ("Reverb Mode"), 0.0);
}

// A drag that cannot end with its release still ends every gesture it began, on every
// instance that is still there.
TEST_F (Vst3Window, ADragAbandonedWhenTheWindowClosesLeavesNoGestureOpen)
{
    ASSERT_TRUE (pressAndMove (onScreen (markerOnPad (bPlacement)), onScreen (markerOnPad ({ 30.0f, 0.4f }))));
    ASSERT_TRUE (pumpUntil ([&] { return callsOf (*b, HandlerCall::Kind::beginEdit) == 2; })) << "the drag holds B's angle and depth";
    pump (std::chrono::milliseconds (100));
    ASSERT_EQ (callsOf (*b, HandlerCall::Kind::endEdit), 0) << "the drag holds B's angle and depth";

    window = nullptr;
    EXPECT_TRUE (xdotool ({ "mouseup", "1" }));
    pump (std::chrono::milliseconds (100));
    printCalls ("B", *b);
    for (const auto* title : { "Angle", "Depth" })
        EXPECT_TRUE (inClosedGestures (*b, title, 1));
}

TEST_F (Vst3WindowWithThree, ADragWhoseSelectionLosesAnInstanceEndsTheOthersGesturesAtTheRelease)
{
    ASSERT_TRUE (click (onScreen (markerOnPad (bPlacement))));
    pumpUntilTheDragHasEnded (*b);

    const auto to = onScreen (markerOnPad ({ 10.0f, 0.3f }));
    ASSERT_TRUE (pressAndMove (onScreen (markerOnPad (cPlacement)), to, true));
    ASSERT_TRUE (pumpUntil ([&] { return callsOf (*c, HandlerCall::Kind::beginEdit) == 2; })) << "the drag holds C's angle and depth";
    b = nullptr;   // its host lets it go mid-drag
    ASSERT_TRUE (xdotool ({ "mousemove", juce::String (to.x), juce::String (to.y), "sleep", "0.1", "mouseup", "1" }));
    pumpUntilTheDragHasEnded (*c);

    printCalls ("C", *c);
    for (const auto* title : { "Angle", "Depth" })
    {
        EXPECT_TRUE (inClosedGestures (*c, title, 1));
        EXPECT_TRUE (hostWasSentTheValueHeld (*c, title));
    }
}

//==============================================================================
// The CLAP beside the VST3 in one process, as a host with both formats on its tracks loads
// them: two modules, each with its own instances, and one pad for all of them.
TEST_F (Vst3Window, ShowsTheClapInstanceOfTheSameProcessAndADragOfItReachesItsClapHostInsideGestures)
{
    using QuillaneClap::InputEvents;
    using QuillaneClap::OutputEvents;
    QuillaneClap::Instance clap (QuillaneClap::builtModule(), QuillaneClap::pluginId);
    ASSERT_NE (clap.plugin, nullptr);
    const Placement clapPlacement { 50.0f, 0.5f }, target { -20.0f, 0.3f };
    {
        InputEvents placement;
        placement.add (clap.parameterNamed ("Angle"), clapPlacement.degrees);
        placement.add (clap.parameterNamed ("Depth"), clapPlacement.depth);
        clap.flush (placement);
    }

    // Both hosts' loops run: the VST3's run loop and the CLAP's timers.
    const auto bothUntil = [&] (auto condition)
    {
        return pumpUntil ([&]
        {
            clap.host.pump (clap.plugin, std::chrono::milliseconds (5));
            return condition();
        });
    };
    ASSERT_TRUE (bothUntil ([&] { return (bool) showsDepthDot (grabWindow(), clapPlacement); })) << "the CLAP instance never showed on the VST3's pad";
    WindowPictures::save (grabWindow(), "window-vst3-beside-clap.png");

    const auto from = onScreen (markerOnPad (clapPlacement)), to = onScreen (markerOnPad (target));
    juce::StringArray commands { QUILLANE_XDOTOOL, "mousemove", juce::String (from.x), juce::String (from.y), "sleep", "0.1", "mousedown", "1" };
    for (int i = 1; i <= 8; ++i)
    {
        const auto p = from.toFloat() + (to - from).toFloat() * ((float) i / 8);
        commands.addArray ({ "sleep", "0.04", "mousemove", juce::String (juce::roundToInt (p.x)), juce::String (juce::roundToInt (p.y)) });
    }
    commands.addArray ({ "sleep", "0.1", "mouseup", "1" });
    juce::ChildProcess drag;
    ASSERT_TRUE (drag.start (commands));

    InputEvents none;
    OutputEvents sentBack;
    const auto angle = clap.parameterNamed ("Angle"), depth = clap.parameterNamed ("Depth");
    ASSERT_TRUE (bothUntil ([&]
    {
        clap.flush (none, sentBack);
        return ! drag.isRunning() && sentBack.ended (angle) && sentBack.ended (depth);
    })) << "the CLAP's host never saw the drag end";

    for (const auto& [id, name] : { std::pair { angle, "Angle" }, std::pair { depth, "Depth" } })
    {
        const auto steps = sentBack.stepsOf (id);
        EXPECT_TRUE (GestureSteps::oneGestureHoldingEveryValue (steps, name));
        EXPECT_GE (std::count (steps.begin(), steps.end(), GestureSteps::Step::value), 2) << name << ": values as the drag moved";
    }
    EXPECT_NEAR (clap.value (clap.parameterNamed ("Angle")), target.degrees, 1.0);
    EXPECT_NEAR (clap.value (clap.parameterNamed ("Depth")), target.depth, 0.01);
    EXPECT_EQ (callsOf (*b, HandlerCall::Kind::beginEdit), 0) << "the VST3's other instance was not moved";
}

//==============================================================================
// A host gives every window of a module the same run loop, and some offer it through their
// context as well. Each window holds a registration of its own: closing one stops neither a drag
// going on in another, nor that window, nor the module's timers.
namespace
{
    class Vst3TwoWindows : public Vst3Window, public ::testing::WithParamInterface<RunLoopOffer>
    {
    protected:
        const RunLoopOffered offered { GetParam() };   // before SetUp makes the instances, undone after TearDown
    };
}

TEST_P (Vst3TwoWindows, ClosingOneWindowInTheMiddleOfADragStopsNeitherTheDragNorTheOtherWindowNorTheTimers)
{
    auto bWindow = std::make_unique<EditorWindow> (*b, windowLeft, windowTop + windowHeight + 60);
    ASSERT_TRUE (bWindow->isOpen());
    pump (std::chrono::milliseconds (300));
    b->handler->clear();

    // B is dragged on A's pad; B's window closes while the button is held; the drag goes on.
    const auto to = onScreen (markerOnPad ({ 30.0f, 0.4f }));
    ASSERT_TRUE (pressAndMove (onScreen (markerOnPad (bPlacement)), to));
    ASSERT_TRUE (pumpUntil ([&] { return callsOf (*b, HandlerCall::Kind::beginEdit) == 2; })) << "the drag holds B's angle and depth";
    bWindow = nullptr;
    const auto editsBeforeTheClose = callsOf (*b, HandlerCall::Kind::performEdit);
    ASSERT_TRUE (xdotool ({ "mousemove", juce::String (to.x), juce::String (to.y), "sleep", "0.1", "mouseup", "1" }));
    pumpUntilTheDragHasEnded (*b);

    printCalls ("B", *b);
    EXPECT_GT (callsOf (*b, HandlerCall::Kind::performEdit), editsBeforeTheClose) << "the drag went on after B's window closed";
    for (const auto* title : { "Angle", "Depth" })
    {
        EXPECT_TRUE (inClosedGestures (*b, title, 1)) << "the drag is one gesture of B's " << title << ", ended at the release";
        EXPECT_TRUE (hostWasSentTheValueHeld (*b, title));
    }
    EXPECT_TRUE (isPlacedAt (*b, placementAt (padPointAt (to)))) << "B where the drag was released";

    // A's window still paints: A's host moves A, and A's pad shows it there.
    const Placement movedByHost { 60.0f, 0.7f };
    a->set ("Angle", angleFacts.normalised (movedByHost.degrees));
    a->set ("Depth", depthFacts.normalised (movedByHost.depth));
    float left[512] = {}, right[512] = {};
    a->processInPlace (left, right, 512);
    EXPECT_TRUE (pumpUntil ([&] { return (bool) showsDepthDot (grabWindow(), movedByHost); }, std::chrono::milliseconds (5000)))
        << "A's window no longer paints";
    WindowPictures::save (grabWindow(), "two-windows-one-closed.png");

    // The module's timers run: an edit of B posted through the shared table is taken.
    b->handler->clear();
    const auto table = SharedInstanceTable::openForThisUser();
    ASSERT_NE (table, nullptr);
    std::vector<UntrustedSlot::RemoteInstance> listed;
    table->readSession (SessionKey::forThisProcess(), 0, SharedInstanceTable::nowMs(), listed);
    const auto target = std::find_if (listed.begin(), listed.end(), [] (const auto& r) { return std::abs (r.angleDegrees - 30.0f) < 2.0f; });
    ASSERT_NE (target, listed.end()) << "B is published where the drag left it";
    EditSender pad (*table);
    ASSERT_TRUE (pad.setWidth (*target, 0.9f, SharedInstanceTable::nowMs()));
    EXPECT_TRUE (pumpUntil ([&] { return (bool) inClosedGestures (*b, "Width", 1); })) << inClosedGestures (*b, "Width", 1);
}

INSTANTIATE_TEST_SUITE_P (HostRunLoop, Vst3TwoWindows, ::testing::Values (RunLoopOffer::windowsOnly, RunLoopOffer::windowsAndEveryContext),
                          [] (const auto& test) { return nameOf (test.param); });
