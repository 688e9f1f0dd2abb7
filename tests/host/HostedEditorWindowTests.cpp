// The built VST3's window, opened by a host in a real X window and used with real X input: the
// pointer and the keys come from xdotool through the X server, as a user's would, and what the
// window did is read back through the host, from the other instance's own parameters and state,
// and from the pixels that the X server shows.

#include "HostedWindow.h"
#include "XServer.h"

#include <cmath>
#include <iostream>
#include <memory>

using namespace QuillaneHost;

namespace
{
    // Where the host puts its window: with no window manager nothing moves it.
    const juce::Point<int> windowTopLeft { 120, 90 };

    /** Where a marker dragged to this point of the half-disc ends up. */
    Placement placementAt (juce::Point<float> padPoint)
    {
        const auto d = padPoint - padCentre;
        auto degrees = std::atan2 ((double) d.y, (double) d.x) * 180.0 / juce::MathConstants<double>::pi + 90.0;

        if (degrees > 180.0)
            degrees -= 360.0;

        return { (float) juce::jlimit (-90.0, 90.0, degrees),
                 juce::jmin (padRadius, d.getDistanceFromOrigin()) / padRadius };
    }

    Placement hostedPlacement (juce::AudioProcessor& plugin)
    {
        return { degreesFromNormalised (parameterNamed (plugin, "Angle")->getValue()),
                 parameterNamed (plugin, "Depth")->getValue() };
    }

    ::testing::AssertionResult isPlacedAt (juce::AudioProcessor& plugin, Placement expected)
    {
        const auto seen = hostedPlacement (plugin);

        // A pixel's difference is about half a degree and 0.004 of depth where the markers sit.
        if (std::abs (seen.degrees - expected.degrees) <= 0.1f && std::abs (seen.depth - expected.depth) <= 0.002f)
            return ::testing::AssertionSuccess();

        return ::testing::AssertionFailure() << "the host sees " << seen << ", expected " << expected;
    }

    /** Runs xdotool with the given commands while the message loop keeps running, so that the
        windows handle the X events as xdotool sends them. */
    ::testing::AssertionResult xdotool (const juce::StringArray& commands)
    {
        juce::StringArray arguments { QUILLANE_XDOTOOL };
        arguments.addArray (commands);

        juce::ChildProcess process;

        if (! process.start (arguments))
            return ::testing::AssertionFailure() << "could not start " << QUILLANE_XDOTOOL;

        const auto deadline = juce::Time::getMillisecondCounter() + 15000;

        while (process.isRunning())
        {
            if (juce::Time::getMillisecondCounter() > deadline)
            {
                process.kill();
                return ::testing::AssertionFailure() << "xdotool did not finish: " << arguments.joinIntoString (" ");
            }

            runMessageLoop (10);
        }

        const auto output = process.readAllProcessOutput();

        if (process.getExitCode() != 0)
            return ::testing::AssertionFailure() << "xdotool failed (" << arguments.joinIntoString (" ") << "): " << output;

        return ::testing::AssertionSuccess();
    }

    /** Keeps the message loop running until the condition holds, for at most ten seconds: xdotool
        is done once the X server has the events, and a busy machine can take a while to handle
        them. Checks that something did not happen come after one that it did: the windows handle
        the events in the order they were sent. */
    template <typename Condition>
    bool eventually (Condition&& condition)
    {
        const auto deadline = juce::Time::getMillisecondCounter() + 10000;

        while (! condition())
        {
            if (juce::Time::getMillisecondCounter() > deadline)
                return false;

            runMessageLoop (20);
        }

        return true;
    }

    juce::String savedInstanceName (juce::AudioPluginInstance& plugin)
    {
        const auto tree = pluginStateTree (plugin);
        return tree != nullptr ? tree->getStringAttribute ("instanceName") : juce::String();
    }

    juce::String seconds (int milliseconds) { return juce::String (milliseconds / 1000.0, 3); }

    /** Instances A and B of the VST3 in one process, B placed apart from A, and A's window
        shown on the screen. */
    class HostedEditorWindow : public BundleFixture
    {
    protected:
        static constexpr Placement aPlacement { 0.0f, 0.0f };     // the defaults: the pad's centre
        static constexpr Placement bPlacement { -40.0f, 0.6f };

        void SetUp() override
        {
            BundleFixture::SetUp();

            const auto display = juce::SystemStats::getEnvironmentVariable ("DISPLAY", {});
            ASSERT_TRUE (display.isNotEmpty()) << "this test opens the plug-in's window and needs an X display: run it under "
                                                  "xvfb-run -a -s \"-screen 0 1920x1080x24\" (as tools/test.sh does)";

            screen = std::make_unique<XServer::Screen>();
            ASSERT_TRUE (screen->isOpen()) << "cannot connect to the X display " << display;

            const juce::Rectangle<int> plannedArea { windowTopLeft.x, windowTopLeft.y, windowWidth, windowHeight };
            ASSERT_TRUE (screen->bounds().contains (plannedArea) && screen->depth() >= 24)
                << "the screen of " << display << " must be at least 920 x 450 pixels of 24 bits (xvfb-run -s \"-screen 0 1920x1080x24\")";

            a = createInstance (Format::vst3);
            b = createInstance (Format::vst3);
            ASSERT_NE (a, nullptr);
            ASSERT_NE (b, nullptr);

            for (auto* plugin : { a.get(), b.get() })
            {
                ASSERT_NE (parameterNamed (*plugin, "Angle"), nullptr);
                ASSERT_NE (parameterNamed (*plugin, "Depth"), nullptr);
            }

            parameterNamed (*b, "Angle")->setValueNotifyingHost (normalisedAngle (bPlacement.degrees));
            parameterNamed (*b, "Depth")->setValueNotifyingHost (bPlacement.depth);
            deliverParameterChanges (*b);
            ASSERT_TRUE (isPlacedAt (*b, bPlacement));

            const auto started = juce::Time::getMillisecondCounter();
            editor.reset (a->createEditorIfNeeded());
            ASSERT_NE (editor, nullptr);

            window = std::make_unique<HostWindow> (*editor);
            window->setTopLeftPosition (windowTopLeft);
            window->addToDesktop (juce::ComponentPeer::windowAppearsOnTaskbar);
            window->setVisible (true);

            ASSERT_TRUE (waitUntilPainted()) << "the plug-in's window was not shown at 800 x 360 within 10 s; the host's window is "
                                             << window->getScreenBounds().toString();
            std::cout << "window shown and painted after " << seconds ((int) (juce::Time::getMillisecondCounter() - started)) << " s" << std::endl;
        }

        void TearDown() override
        {
            window = nullptr;
            editor = nullptr;
            runMessageLoop (50);
            b = nullptr;
            a = nullptr;
        }

        /** What the X server shows of the window. */
        juce::Image grabWindow() const
        {
            return screen->grab (window->getScreenBounds());
        }

        /** The screen point under a point of the pad, for the pointer. */
        juce::Point<int> onScreen (juce::Point<float> padPoint) const
        {
            return window->getScreenPosition() + padOrigin + padPoint.roundToInt();
        }

        /** Presses on a point of the pad, moves in steps to another and releases there. */
        ::testing::AssertionResult drag (juce::Point<int> from, juce::Point<int> to) const
        {
            juce::StringArray commands { "mousemove", juce::String (from.x), juce::String (from.y), "sleep", "0.1", "mousedown", "1" };
            constexpr int steps = 8;

            for (int i = 1; i <= steps; ++i)
            {
                const auto p = from.toFloat() + (to - from).toFloat() * ((float) i / steps);
                commands.addArray ({ "sleep", "0.04", "mousemove", juce::String (juce::roundToInt (p.x)), juce::String (juce::roundToInt (p.y)) });
            }

            commands.addArray ({ "sleep", "0.1", "mouseup", "1" });
            return xdotool (commands);
        }

        /** The pad point that the pointer's whole pixel at this screen point stands for. */
        juce::Point<float> padPointAt (juce::Point<int> screenPoint) const
        {
            return (screenPoint - window->getScreenPosition() - padOrigin).toFloat();
        }

        std::unique_ptr<XServer::Screen> screen;
        std::unique_ptr<juce::AudioPluginInstance> a, b;
        std::unique_ptr<juce::AudioProcessorEditor> editor;
        std::unique_ptr<HostWindow> window;

    private:
        /** Pumps the message loop until the plug-in's view has its default size in a mapped
            window and has drawn into it (the host's own background is plain black). */
        bool waitUntilPainted() const
        {
            const auto deadline = juce::Time::getMillisecondCounter() + 10000;

            while (juce::Time::getMillisecondCounter() < deadline)
            {
                runMessageLoop (50);

                if (editor->getWidth() != windowWidth || editor->getHeight() != windowHeight || ! window->isShowing())
                    continue;

                const auto image = grabWindow();

                if (image.isValid() && looksPainted (image))
                {
                    runMessageLoop (300); // whatever is still queued to paint
                    return true;
                }
            }

            return false;
        }

    };
}

//==============================================================================
TEST_F (HostedEditorWindow, PadShowsThisAndTheOtherInstanceWhereTheirParametersPlaceThem)
{
    const auto shown = grabWindow();
    ASSERT_TRUE (shown.isValid());
    saveScreenshot (shown, "window.png");

    EXPECT_TRUE (showsDepthDot (shown, aPlacement)) << "A's own marker";
    EXPECT_TRUE (showsDepthDot (shown, bPlacement)) << "B's marker on A's pad";
}

TEST_F (HostedEditorWindow, DraggingAnotherInstancesMarkerMovesThatInstanceThroughItsHost)
{
    const auto from = onScreen (markerOnPad (bPlacement));
    const auto to = onScreen (markerOnPad ({ 35.0f, 0.45f }));
    const auto target = placementAt (padPointAt (to));

    const auto started = juce::Time::getMillisecondCounter();
    ASSERT_TRUE (drag (from, to));
    eventually ([&] { return (bool) isPlacedAt (*b, target); });
    std::cout << "drag took " << seconds ((int) (juce::Time::getMillisecondCounter() - started)) << " s" << std::endl;

    EXPECT_TRUE (isPlacedAt (*b, target)) << "B, dragged on A's pad";
    EXPECT_TRUE (isPlacedAt (*a, aPlacement)) << "A, whose pad it is";

    eventually ([&] { return (bool) showsDepthDot (grabWindow(), target); });
    const auto shown = grabWindow();
    ASSERT_TRUE (shown.isValid());
    saveScreenshot (shown, "after-drag.png");

    EXPECT_TRUE (showsDepthDot (shown, target)) << "B's marker where it was dropped";
    EXPECT_GT (colourDistance (pixelOnPad (shown, markerOnPad (bPlacement)), depthDotColour (bPlacement.depth)), 30)
        << "B's marker is still drawn where the drag started";
}

TEST_F (HostedEditorWindow, DoubleClickingAnotherInstancesMarkerRenamesItInItsSavedState)
{
    // B is renamed where a drag has left it: the pad finds it by its current parameters.
    const auto to = onScreen (markerOnPad ({ 35.0f, 0.45f }));
    const auto target = placementAt (padPointAt (to));
    ASSERT_TRUE (drag (onScreen (markerOnPad (bPlacement)), to));
    eventually ([&] { return (bool) isPlacedAt (*b, target); });
    ASSERT_TRUE (isPlacedAt (*b, target));

    const juce::String name { "Cellos Left" };
    const auto started = juce::Time::getMillisecondCounter();
    // xdotool's "type" takes every argument after it as text, so Return is a run of its own.
    ASSERT_TRUE (xdotool ({ "mousemove", juce::String (to.x), juce::String (to.y), "sleep", "0.1",
                            "click", "--repeat", "2", "--delay", "80", "1", "sleep", "0.3",
                            "type", "--delay", "30", name }));
    ASSERT_TRUE (xdotool ({ "key", "Return" }));
    eventually ([&] { return savedInstanceName (*b) == name; });
    std::cout << "rename took " << seconds ((int) (juce::Time::getMillisecondCounter() - started)) << " s" << std::endl;

    EXPECT_EQ (savedInstanceName (*b), name);
    EXPECT_EQ (savedInstanceName (*a), "Instance") << "A, whose pad it is, keeps its name";
    EXPECT_TRUE (isPlacedAt (*b, target)) << "the double click on B's marker must not move it";

    const auto shown = grabWindow();
    ASSERT_TRUE (shown.isValid());
    saveScreenshot (shown, "after-rename.png");
}
