/*
 * Drives the pad's mouse handlers and editing calls directly and checks what they write into live
 * processors. Events go in through press() and drag(); results are read back as plain parameter
 * values, instance records, saved state, the pad's selection and what a listening host hears. The
 * processors of a test are found through one InstanceRegistry shared by the process, so a pad can
 * edit instances other than its own, and its change count is compared as a difference and not as
 * an absolute number. Most drags follow a press, since the pad moves instances between a press and
 * its release.
 */
#include "controls/AnglePad.h"
#include "support/GestureRecorder.h"
#include "support/PlainParameters.h"
#include "processor/MorventAudioProcessor.h"
#include "support/SyntheticMouse.h"
#include <gtest/gtest.h>
#include <functional>

namespace
{
    using SyntheticMouse::event;



    /** Counts what a host would hear of its instance's parameter changes. */
    struct HostListener : juce::AudioProcessorListener
    {
        // Keeps parameter indices in the order of the calls, so a test can look for a parameter
        // with getParameterIndex().
        void audioProcessorParameterChanged (juce::AudioProcessor*, int index, float) override { changed.push_back (index); }
        void audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails&) override {}
        std::vector<int> changed;
    };

    constexpr int padSize = 511;

    /** Three instances in one process; the pad belongs to the first and has been painted once. */
    struct PadWithThreeInstances : ::testing::Test
    {
        // The pad needs both steps at the end: the message loop run lets it take its own instance
        // as the edited one, and the first paint makes presses in empty space work. B and C end up
        // about 189 pixels apart, so a press on one does not hit the other.
        PadWithThreeInstances()
        {
            // A at the centre, B and C apart from it and from each other
            setPlain (b, "angle", -40.0f); setPlain (b, "depth", 0.6f);
            setPlain (c, "angle", 40.0f);  setPlain (c, "depth", 0.6f);
            pad.ownInstanceId = a.instanceRecord.id;
            pad.setBounds (0, 0, padSize, padSize);
            pump();
            paintOnce();
        }

        void paintOnce()
        {
            juce::Image image (juce::Image::ARGB, padSize, padSize, true);
            juce::Graphics g (image);
            pad.paintEntireComponent (g, false);
        }

        // Runs the message loop for 5 ms, enough for calls already queued to be delivered.
        static void pump() { juce::MessageManager::getInstance()->runDispatchLoopUntil (5); }

        // Works from the current parameter values, so it must be called again after a move; a
        // point taken earlier is where the marker used to be.
        juce::Point<float> markerOf (MorventAudioProcessor& p)
        {
            const auto theta = juce::degreesToRadians (plain (p, "angle"));
            const auto depth = plain (p, "depth");
            const auto centre = pad.getCentre();
            return { centre.x + std::sin (theta) * depth * pad.getRadius(), centre.y - std::cos (theta) * depth * pad.getRadius() };
        }

        // The inverse of a drag: a pointer held here gives the edited instance this angle and
        // depth, as long as the angle is within -90 to 90 and the depth within 0 to 1.
        juce::Point<float> pointAt (float degrees, float depth)
        {
            const auto theta = juce::degreesToRadians (degrees);
            const auto centre = pad.getCentre();
            return { centre.x + std::sin (theta) * depth * pad.getRadius(), centre.y - std::cos (theta) * depth * pad.getRadius() };
        }

        void press (juce::Point<float> p, juce::ModifierKeys mods = SyntheticMouse::left(), int clicks = 1)
        {
            pad.mouseDown (event (pad, p, mods, clicks));
        }

        // Sends one move event with from as its press point. It does not press, so without an
        // earlier press() the pad has no drag to continue.
        void drag (juce::Point<float> from, juce::Point<float> to)
        {
            pad.mouseDrag (event (pad, to, SyntheticMouse::left(), 1, from));
        }

        // Declared before the pad so that they outlive it; A is built first and so is registered
        // first.
        MorventAudioProcessor a, b, c;
        AnglePad pad { a.parameters };
    };

    // The count belongs to the whole process and carries over between tests, so take a value
    // before the action and compare with that.
    int changeCount() { return InstanceRegistry::getInstance().getChangeCount(); }
}

TEST_F (PadWithThreeInstances, editsItsOwnInstanceOnceTheMessageLoopHasRun)
{
    EXPECT_EQ (pad.editingInstanceId, a.instanceRecord.id);
    EXPECT_TRUE (pad.isEditingOwnInstance());
    EXPECT_FLOAT_EQ (pad.getRadius(), 0.48f * padSize);
    EXPECT_EQ (pad.getCentre(), juce::Point<float> (padSize * 0.5f, padSize * 0.5f));
}

TEST_F (PadWithThreeInstances, draggingAnotherInstanceWritesItsOwnParametersAndTellsItsHost)
{
    setPlain (b, "angle", -30.0f);
    setPlain (b, "depth", 0.5f);
    // Attached after the starting values are set, so the lists hold just what the drag itself
    // causes.
    HostListener hostOfB, hostOfA;
    b.addListener (&hostOfB);
    a.addListener (&hostOfA);

    const auto start = markerOf (b);
    press (start);
    EXPECT_EQ (pad.editingInstanceId, b.instanceRecord.id);
    EXPECT_EQ (pad.getSelection(), std::vector<juce::Uuid> { b.instanceRecord.id });

    const auto target = pointAt (45.0f, 0.75f);
    drag (start, target);
    pad.mouseUp (event (pad, target));

    EXPECT_NEAR (plain (b, "angle"), 45.0f, 0.01f);
    EXPECT_NEAR (plain (b, "depth"), 0.75f, 0.001f);
    EXPECT_FLOAT_EQ (plain (a, "angle"), 0.0f) << "the pad's own instance stays";
    EXPECT_FLOAT_EQ (plain (c, "angle"), 40.0f);

    const auto angleIndex = b.parameters.getParameter ("angle")->getParameterIndex();
    const auto depthIndex = b.parameters.getParameter ("depth")->getParameterIndex();
    EXPECT_NE (std::find (hostOfB.changed.begin(), hostOfB.changed.end(), angleIndex), hostOfB.changed.end());
    EXPECT_NE (std::find (hostOfB.changed.begin(), hostOfB.changed.end(), depthIndex), hostOfB.changed.end());
    EXPECT_TRUE (hostOfA.changed.empty()) << "A's host records nothing of B's move";

    // The listeners are locals and the processors belong to the fixture, so they have to be taken
    // off before the test body ends.
    b.removeListener (&hostOfB);
    a.removeListener (&hostOfA);
}

TEST_F (PadWithThreeInstances, geometryOfTheDrag)
{
    struct Case { const char* what; juce::Point<float> offset; float angle, depth; };
    const auto r = pad.getRadius();
    // Offsets are from the centre with y growing downwards, so a negative y is up. Half a radius
    // gives depth 0.5, and two radii are held at 1.
    const Case cases[] = {
        { "exactly at the centre: depth 0, atan2 (0, 0) gives +90", { 0.0f, 0.0f }, 90.0f, 0.0f },
        { "straight up, half way", { 0.0f, -0.5f * r }, 0.0f, 0.5f },
        { "beyond the rim is held at the rim", { 0.0f, -2.0f * r }, 0.0f, 1.0f },
        { "left end of the diameter", { -0.5f * r, 0.0f }, -90.0f, 0.5f },
    };

    for (const auto& [what, offset, angle, depth] : cases)
    {
        // applyDrag() works on the edited instance without a press, so the geometry is tested
        // apart from the hit testing.
        pad.editingInstanceId = a.instanceRecord.id;
        pad.applyDrag (pad.getCentre() + offset);
        EXPECT_NEAR (plain (a, "angle"), angle, 0.01f) << what;
        EXPECT_NEAR (plain (a, "depth"), depth, 0.001f) << what;
    }
}

TEST_F (PadWithThreeInstances, belowTheDiameterThePointerIsProjectedOntoTheCircle)
{
    const auto centre = pad.getCentre();
    press (centre + juce::Point<float> (0.0f, -50.0f));   // empty space inside: selects the own instance

    // Below the diameter the side alone decides: left of the centre gives -90, straight below or
    // to the right gives +90. The depth becomes 1 even though these points are just 100 pixels
    // out, about 0.41 of the radius.
    const std::pair<juce::Point<float>, float> cases[] = {
        { { 0.0f, 100.0f }, 90.0f }, { { -80.0f, 60.0f }, -90.0f }, { { 80.0f, 60.0f }, 90.0f },
    };
    for (const auto& [offset, angle] : cases)
    {
        drag (centre, centre + offset);
        EXPECT_NEAR (plain (a, "angle"), angle, 0.01f);
        EXPECT_NEAR (plain (a, "depth"), 1.0f, 0.001f);
    }
}

TEST_F (PadWithThreeInstances, aPressInEmptySpaceSelectsAndMovesTheOwnInstance)
{
    const auto target = pointAt (-20.0f, 0.4f);
    // A press is already a move: the values are checked before any drag event is sent.
    press (target);
    EXPECT_EQ (pad.getSelection(), std::vector<juce::Uuid> { a.instanceRecord.id });
    EXPECT_TRUE (pad.isDragging());
    EXPECT_NEAR (plain (a, "angle"), -20.0f, 0.01f);
    EXPECT_NEAR (plain (a, "depth"), 0.4f, 0.001f);

    pad.mouseUp (event (pad, target));
    EXPECT_FALSE (pad.isDragging());
    // The move after the release uses a different point, so a pad that still dragged would show 10
    // degrees instead of -20.
    drag (target, pointAt (10.0f, 0.2f));
    EXPECT_NEAR (plain (a, "angle"), -20.0f, 0.01f) << "no drag after release";
}

TEST_F (PadWithThreeInstances, ctrlClicksBuildASelectionThatMovesTogetherEachClampedOnItsOwn)
{
    press (markerOf (b));
    // The press lands on C at +40 while B, the edited instance, stands at -40. B jumps by 80
    // degrees to the pointer and C follows by the same 80: 40 + 80 = 120, held at 90.
    press (markerOf (c), SyntheticMouse::leftCtrl());
    EXPECT_EQ (pad.getSelection(), (std::vector<juce::Uuid> { b.instanceRecord.id, c.instanceRecord.id }));
    EXPECT_EQ (pad.editingInstanceId, b.instanceRecord.id) << "the first selected is edited";
    EXPECT_NEAR (plain (b, "angle"), 40.0f, 0.01f) << "the Ctrl-press drags the edited instance to the pointer";
    EXPECT_NEAR (plain (c, "angle"), 90.0f, 0.01f) << "and the selection along with it";

    // B (edited) to +20 degrees, depth 0.5: C follows by +30 and +0.2, held at the right end
    setPlain (b, "angle", -10.0f); setPlain (b, "depth", 0.3f);
    setPlain (c, "angle", 60.0f);  setPlain (c, "depth", 0.6f);
    // The button is still down from the Ctrl-press, so this continues that drag from the values
    // just set. C's depth goes from 0.6 to 0.8 by the same step of 0.2 that B makes.
    drag (markerOf (b), pointAt (20.0f, 0.5f));
    EXPECT_NEAR (plain (b, "angle"), 20.0f, 0.01f);
    EXPECT_NEAR (plain (b, "depth"), 0.5f, 0.001f);
    EXPECT_NEAR (plain (c, "angle"), 90.0f, 0.02f);
    EXPECT_NEAR (plain (c, "depth"), 0.8f, 0.002f);
    EXPECT_FLOAT_EQ (plain (a, "angle"), 0.0f);

    // Ctrl-clicking a selected instance removes it; removing the last keeps the edited instance
    setPlain (c, "angle", -60.0f);
    // The marker's place is worked out after the angle was set to -60, so the press lands where C
    // is now.
    press (markerOf (c), SyntheticMouse::leftCtrl());
    EXPECT_EQ (pad.getSelection(), std::vector<juce::Uuid> { b.instanceRecord.id });
    press (markerOf (b), SyntheticMouse::leftCtrl());
    EXPECT_TRUE (pad.getSelection().empty());
    EXPECT_EQ (pad.editingInstanceId, b.instanceRecord.id);

    // Taken after the deselecting presses, so the comparison below covers the last drag alone.
    const auto cAngle = plain (c, "angle");
    drag (markerOf (b), pointAt (-45.0f, 0.5f));
    EXPECT_NEAR (plain (b, "angle"), -45.0f, 0.01f) << "the next drag moves the edited instance alone";
    EXPECT_FLOAT_EQ (plain (c, "angle"), cAngle);
}

TEST_F (PadWithThreeInstances, withTheEditedInstanceLockedTheOthersFollowThePointersOwnMovement)
{
    setPlain (b, "angle", 0.0f);  setPlain (b, "depth", 0.5f);
    setPlain (c, "angle", 30.0f); setPlain (c, "depth", 0.5f);
    press (markerOf (b));
    // Locked after the press that made it the edited instance, so the pad now edits something it
    // may not move.
    b.instanceRecord.setLocked (true);

    // Were the offset to the edited instance applied here, as with an unlocked one, C would jump
    // by the 30 degrees between B and the pointer.
    press (markerOf (c), SyntheticMouse::leftCtrl());
    ASSERT_EQ (pad.getSelection(), (std::vector<juce::Uuid> { b.instanceRecord.id, c.instanceRecord.id }));
    EXPECT_NEAR (plain (c, "angle"), 30.0f, 0.01f) << "a press moves nobody while the edited instance is locked";

    auto pointer = pointAt (30.0f, 0.5f);
    for (int step = 1; step <= 5; ++step)
    {
        // Five steps of 2 degrees and -0.02 in depth add up to 10 degrees and -0.1, taking C from
        // 30 to 40 and from 0.5 to 0.4. Measured from the locked B, which never catches up, the
        // first step alone would add 32 degrees.
        const auto next = pointAt (30.0f + 2.0f * (float) step, 0.5f - 0.02f * (float) step);
        drag (pointer, next);
        pointer = next;
    }

    EXPECT_NEAR (plain (b, "angle"), 0.0f, 0.01f) << "locked";
    EXPECT_NEAR (plain (b, "depth"), 0.5f, 0.001f);
    EXPECT_NEAR (plain (c, "angle"), 40.0f, 0.05f) << "moved by the pointer's 10 degrees, not by the distance to B at every event";
    EXPECT_NEAR (plain (c, "depth"), 0.4f, 0.003f);
}

TEST_F (PadWithThreeInstances, lockBoxesToggleTheClickedInstanceOrTheSelection)
{
    // The lock box is hit 12 pixels to the right of the marker's centre.
    const auto lockOf = [this] (MorventAudioProcessor& p) { return markerOf (p) + juce::Point<float> (12.0f, 0.0f); };

    auto before = changeCount();
    press (lockOf (b));
    EXPECT_TRUE (b.instanceRecord.locked);
    // The lock is mirrored into the state tree, which is what a host saves.
    EXPECT_TRUE ((bool) b.parameters.state.getProperty ("locked"));
    EXPECT_TRUE (pad.getSelection().empty()) << "a lock click selects nothing";
    EXPECT_EQ (changeCount(), before + 1);

    // with A and C selected, clicking B's lock sets both to the opposite of B's lock (false) and leaves B
    press (markerOf (c));
    press (markerOf (a), SyntheticMouse::leftCtrl());
    // Both are locked by hand after the presses, so the unlocking below is a visible change and
    // the Ctrl-press was not held back by a lock.
    a.instanceRecord.setLocked (true);
    c.instanceRecord.setLocked (true);
    press (lockOf (b));
    EXPECT_TRUE (b.instanceRecord.locked);
    EXPECT_FALSE (a.instanceRecord.locked);
    EXPECT_FALSE (c.instanceRecord.locked);

    // a locked instance is not dragged, alone or selected
    press (markerOf (b));
    drag (markerOf (b), pointAt (0.0f, 0.2f));
    EXPECT_NEAR (plain (b, "angle"), -40.0f, 0.01f);
}

TEST_F (PadWithThreeInstances, doubleClickRenamesIntoTheInstancesSavedState)
{
    setPlain (b, "angle", 30.0f); setPlain (b, "depth", 0.5f);
    press (markerOf (b), SyntheticMouse::left(), 2);

    // The editor is placed from the marker, with its left edge 40 pixels left of it: B stands at x
    // = 316.8, so the editor starts near 276.8.
    auto& editor = pad.getNameEditor();
    EXPECT_TRUE (editor.isVisible());
    EXPECT_EQ (editor.getText(), "Instance");
    EXPECT_NEAR ((float) editor.getX(), markerOf (b).x - 40.0f, 1.0f);

    const auto before = changeCount();
    // The notification is synchronous, so the rename is complete when setText() returns. Spaces at
    // both ends are trimmed.
    editor.setText ("  Lead Vocal ", juce::sendNotificationSync);
    EXPECT_EQ (b.instanceRecord.instanceName.get(), "Lead Vocal");
    EXPECT_EQ (changeCount(), before + 1);

    juce::MemoryBlock saved;
    b.getStateInformation (saved);
    // Reads the name from the saved block and not from the record, which shows that the rename
    // reaches what the host stores.
    EXPECT_EQ (juce::AudioProcessor::getXmlFromBinary (saved.getData(), (int) saved.getSize())->getStringAttribute ("instanceName"), "Lead Vocal");

    press (markerOf (b), SyntheticMouse::left(), 2);
    // A name of nothing but spaces falls back to the default "Instance".
    editor.setText ("   ", juce::sendNotificationSync);
    EXPECT_EQ (b.instanceRecord.instanceName.get(), "Instance");

    // a triple click is a press, not a rename
    press (markerOf (c), SyntheticMouse::left(), 3);
    EXPECT_FALSE (editor.isVisible());
    // The editor is closed by now, so text put into it must not reach the instance that was
    // pressed last.
    editor.setText ("Nobody", juce::sendNotificationSync);
    EXPECT_EQ (c.instanceRecord.instanceName.get(), "Instance");
}

TEST_F (PadWithThreeInstances, aPressOnTheNameSelectsAndMovesTheMarkerThere)
{
    setPlain (b, "angle", 0.0f); setPlain (b, "depth", 0.5f);
    // The name is drawn below the marker and counts as part of it. B starts at y = 132.9 and the
    // press is 20 pixels lower, so the marker moves there and the depth drops from 0.5 to about
    // 0.42.
    const auto onName = markerOf (b) + juce::Point<float> (0.0f, 20.0f);
    press (onName);
    EXPECT_EQ (pad.editingInstanceId, b.instanceRecord.id);
    EXPECT_LT (std::abs (markerOf (b).y - onName.y), 1.0f);
}

TEST_F (PadWithThreeInstances, menuResultsAssignGroupsAndStemsToTheSelection)
{
    press (markerOf (b));
    press (markerOf (c), SyntheticMouse::leftCtrl());

    auto before = changeCount();
    // Results 1 to 8 are group numbers. Two instances change here, yet the change count rises once
    // for the whole assignment.
    pad.applyMenuResult (3);
    EXPECT_EQ (b.instanceRecord.groupId, 3);
    EXPECT_EQ (c.instanceRecord.groupId, 3);
    EXPECT_EQ (a.instanceRecord.groupId, 0);
    EXPECT_EQ ((int) c.parameters.state.getProperty ("groupId"), 3);
    EXPECT_EQ (changeCount(), before + 1);

    // Stem results start at firstStemMenuResult for stem 1, so an offset of 7 gives stem 8. The
    // groups assigned before are left as they are.
    pad.applyMenuResult (AnglePad::firstStemMenuResult + 7);   // "Stem H"
    EXPECT_EQ (b.instanceRecord.stemId, 8);
    EXPECT_EQ ((int) b.parameters.state.getProperty ("stemId"), 8);

    before = changeCount();
    pad.applyMenuResult (0);
    EXPECT_EQ (changeCount(), before) << "a dismissed menu does nothing";

    press (markerOf (c));
    // The plain press selects C alone and the Ctrl-press takes it out again, which is the way to
    // an empty selection.
    press (markerOf (c), SyntheticMouse::leftCtrl());
    ASSERT_TRUE (pad.getSelection().empty());
    before = changeCount();
    pad.applyMenuResult (5);
    EXPECT_EQ (b.instanceRecord.groupId, 3) << "no selection, no change";
    EXPECT_EQ (changeCount(), before + 1) << "but the pads are told all the same";
}

TEST_F (PadWithThreeInstances, theWheelChangesOnlyTheEditedInstancesWidth)
{
    press (markerOf (b));
    press (markerOf (c), SyntheticMouse::leftCtrl());
    ASSERT_EQ (pad.editingInstanceId, b.instanceRecord.id);

    juce::MouseWheelDetails wheel {};
    wheel.deltaY = 1.0f;
    // The event's position is the pad's corner, away from the markers: the wheel goes by the
    // edited instance, not by what is under the pointer.
    pad.mouseWheelMove (event (pad, {}), wheel);
    EXPECT_NEAR (plain (b, "width"), 1.2f, 1.0e-4f);
    EXPECT_FLOAT_EQ (plain (c, "width"), 1.0f);

    // A full step is 0.2, so ten more would lead from 1.2 to 3.2; the width is held at its maximum
    // of 2.
    for (int i = 0; i < 10; ++i)
        pad.mouseWheelMove (event (pad, {}), wheel);
    EXPECT_FLOAT_EQ (plain (b, "width"), 2.0f);

    b.instanceRecord.setLocked (true);
    // -2.5 x 0.2 = -0.5, from 2.0 down to 1.5.
    wheel.deltaY = -2.5f;
    pad.mouseWheelMove (event (pad, {}), wheel);
    EXPECT_NEAR (plain (b, "width"), 1.5f, 1.0e-4f) << "the wheel ignores the lock";
}

// Hosts write touch and latch automation only inside a gesture: a drag holds one open on each
// moved instance's angle and depth from the press to the release, on that instance's own host.
TEST_F (PadWithThreeInstances, aDragHoldsOneGesturePerMovedParameterFromPressToRelease)
{
    press (markerOf (b));
    // Released before the recorders are attached, so they hear nothing of the gesture of this
    // first press.
    pad.mouseUp (event (pad, markerOf (b)));
    GestureRecorder hostOfA (a), hostOfB (b), hostOfC (c);

    const auto start = markerOf (c);
    press (start, SyntheticMouse::leftCtrl());
    drag (start, pointAt (20.0f, 0.3f));
    drag (start, pointAt (25.0f, 0.35f));
    for (auto* host : { &hostOfB, &hostOfC })
        for (auto* id : { "angle", "depth" })
        {
            // One press and two moves have been sent by now, so a count of 1 shows that the moves
            // share the gesture of the press.
            EXPECT_EQ (host->count (GestureRecorder::Kind::begin, id), 1) << id;
            EXPECT_EQ (host->count (GestureRecorder::Kind::end, id), 0) << id << " ended before the release";
        }

    pad.mouseUp (event (pad, pointAt (25.0f, 0.35f)));
    for (auto* host : { &hostOfB, &hostOfC })
        for (auto* id : { "angle", "depth" })
        {
            // The begin count is checked again after the release, since a last write in a gesture
            // of its own would leave the gestures closed but the count at 2.
            EXPECT_TRUE (host->inClosedGestures (id));
            EXPECT_EQ (host->count (GestureRecorder::Kind::begin, id), 1) << id;
        }
    EXPECT_TRUE (hostOfA.heard.empty()) << "A, whose pad it is, was not moved";
}

// However a drag ends, every gesture it began is ended, on every instance that still exists.
TEST (AnglePadGestures, aDragEndedAnyWayLeavesNoGestureOpen)
{
    using Pad = std::unique_ptr<AnglePad>;
    using Instance = std::unique_ptr<MorventAudioProcessor>;
    // The pad and the second instance are passed as references to their owning pointers because
    // some endings destroy them.
    struct Ending { const char* what; std::function<void (Pad&, MorventAudioProcessor& stays, Instance& goes)> end; };
    const Ending endings[] = {
        { "released", [] (Pad& pad, auto&, auto&) { pad->mouseUp (event (*pad, {})); } },
        { "pressed again without a release", [] (Pad& pad, auto&, auto&) { pad->mouseDown (event (*pad, { 1.0f, 1.0f })); } },
        { "the pad closed", [] (Pad& pad, auto&, auto&) { pad.reset(); } },
        { "the other moved instance destroyed, then moved on and released", [] (Pad& pad, auto&, Instance& goes)
          {
              // The pad still has the destroyed instance's id in its selection when the next move
              // and the release arrive.
              goes.reset();
              pad->mouseDrag (event (*pad, pad->getCentre(), SyntheticMouse::left(), 1, pad->getCentre()));
              pad->mouseUp (event (*pad, {}));
          } },
        { "locked, then moved on", [] (Pad& pad, MorventAudioProcessor& stays, auto&)
          {
              // This ending sends no release: the first move that finds the instance locked has to
              // close its gesture.
              stays.instanceRecord.setLocked (true);
              pad->mouseDrag (event (*pad, pad->getCentre() + juce::Point<float> (5.0f, -30.0f), SyntheticMouse::left(), 1, pad->getCentre()));
          } },
    };

    for (const auto& ending : endings)
    {
        // Each ending gets its own instances and pad, so a gesture left open by one cannot affect
        // the next.
        MorventAudioProcessor a, stays;
        auto goes = std::make_unique<MorventAudioProcessor>();
        setPlain (stays, "angle", -40.0f); setPlain (stays, "depth", 0.6f);
        setPlain (*goes, "angle", 40.0f); setPlain (*goes, "depth", 0.6f);

        auto pad = std::make_unique<AnglePad> (a.parameters);
        pad->ownInstanceId = a.instanceRecord.id;
        pad->setBounds (0, 0, padSize, padSize);
        {
            juce::Image image (juce::Image::ARGB, padSize, padSize, true);
            juce::Graphics g (image);
            // Painted once but without running the message loop; the press on a marker below picks
            // the edited instance.
            pad->paintEntireComponent (g, false);
        }
        const auto markerAt = [centre = pad->getCentre(), radius = pad->getRadius()] (float degrees)
        {
            const auto theta = juce::degreesToRadians (degrees);
            return centre + juce::Point<float> (std::sin (theta), -std::cos (theta)) * 0.6f * radius;
        };

        // Attached before the first press, so it hears both presses. The second comes without a
        // release in between.
        GestureRecorder hostOfStays (stays);
        pad->mouseDown (event (*pad, markerAt (-40.0f)));
        pad->mouseDown (event (*pad, markerAt (40.0f), SyntheticMouse::leftCtrl()));
        pad->mouseDrag (event (*pad, pad->getCentre(), SyntheticMouse::left(), 1, markerAt (40.0f)));
        // Makes sure the instance that may be destroyed really is part of the drag; otherwise that
        // ending would test nothing.
        ASSERT_EQ (pad->getSelection().size(), 2u) << ending.what;
        // Compares ends with begins instead of expecting fixed counts, because each of the two
        // presses may have begun a gesture. One fewer end means that exactly one is open.
        ASSERT_EQ (hostOfStays.count (GestureRecorder::Kind::end, "angle"), hostOfStays.count (GestureRecorder::Kind::begin, "angle") - 1)
            << ending.what << ": the drag holds a gesture open";

        ending.end (pad, stays, goes);
        for (auto* id : { "angle", "depth" })
            EXPECT_TRUE (hostOfStays.inClosedGestures (id)) << ending.what;
    }
}

// A wheel step and a typed value are over as soon as they are made: a gesture each.
TEST_F (PadWithThreeInstances, aWheelStepAndATypedValueAreEachAGestureOfTheirOwn)
{
    press (markerOf (b));
    // Ends the drag first, so the gestures counted below come from the wheel and the typed value
    // alone.
    pad.mouseUp (event (pad, markerOf (b)));
    GestureRecorder hostOfB (b);

    juce::MouseWheelDetails wheel {};
    wheel.deltaY = 1.0f;
    pad.mouseWheelMove (event (pad, {}), wheel);
    pad.mouseWheelMove (event (pad, {}), wheel);
    // The call for a typed value writes one parameter, so it adds a gesture on depth and leaves
    // the two on width alone.
    pad.setEditingDepth (0.25f);

    EXPECT_TRUE (hostOfB.inClosedGestures ("width"));
    EXPECT_EQ (hostOfB.count (GestureRecorder::Kind::begin, "width"), 2);
    EXPECT_TRUE (hostOfB.inClosedGestures ("depth"));
    EXPECT_EQ (hostOfB.count (GestureRecorder::Kind::begin, "depth"), 1);
}

TEST (AnglePadMenu, offersEightGroupsThenEightStems)
{
    std::vector<std::pair<int, juce::String>> items;
    std::vector<juce::String> headers;
    int separators = 0;
    const auto menu = AnglePad::createGroupAndStemMenu();
    // Headers and separators are sorted out first, so items holds just the entries that can be
    // chosen, in menu order.
    for (juce::PopupMenu::MenuItemIterator it (menu); it.next();)
    {
        const auto& item = it.getItem();
        if (item.isSectionHeader)
            headers.push_back (item.text);
        else if (item.isSeparator)
            ++separators;
        else
        {
            EXPECT_TRUE (item.isEnabled);
            EXPECT_FALSE (item.isTicked);
            items.emplace_back (item.itemID, item.text);
        }
    }

    EXPECT_EQ (headers, (std::vector<juce::String> { "Assign Group", "Assign Stem" }));
    EXPECT_EQ (separators, 1);
    ASSERT_EQ (items.size(), 16u);
    EXPECT_EQ (items[0], std::make_pair (1, juce::String ("Group 1")));
    EXPECT_EQ (items[7], std::make_pair (8, juce::String ("Group 8")));
    // Stem ids start at 101, so they cannot be confused with the groups' 1 to 8, or with 0, which
    // a dismissed menu returns.
    EXPECT_EQ (items[8], std::make_pair (101, juce::String ("Stem A")));
    EXPECT_EQ (items[15], std::make_pair (108, juce::String ("Stem H")));
}

TEST (AnglePadBeforePainting, emptySpaceDoesNothingButMarkersWork)
{
    MorventAudioProcessor a, b;
    AnglePad pad { a.parameters };
    pad.ownInstanceId = a.instanceRecord.id;
    pad.setBounds (0, 0, padSize, padSize);

    // On a pad that has been painted, a press in empty space like this one would select and move
    // the own instance.
    pad.mouseDown (event (pad, { 255.0f, 150.0f }));
    EXPECT_TRUE (pad.getSelection().empty());
    EXPECT_FALSE (pad.isDragging());

    // B sits at the centre (angle 0, depth 0)
    pad.mouseDown (event (pad, pad.getCentre()));
    // Both instances sit at the centre with their default values, so the press is on two markers
    // at once and the registration order decides.
    EXPECT_EQ (pad.getSelection(), std::vector<juce::Uuid> { a.instanceRecord.id }) << "A, registered first, is hit first";
}

TEST (AnglePadWithDeletedInstances, staleIdsMatchNothing)
{
    MorventAudioProcessor a;
    auto b = std::make_unique<MorventAudioProcessor>();
    AnglePad pad { a.parameters };
    pad.ownInstanceId = a.instanceRecord.id;
    pad.setBounds (0, 0, padSize, padSize);
    setPlain (a, "angle", 12.0f);

    // Set by hand, as the pad would hold it after a press on B. Destroying B does not clear it, so
    // the pad has to cope with an id that no longer matches an instance.
    pad.editingInstanceId = b->instanceRecord.id;
    b->instanceRecord.rename ("Gone soon");
    EXPECT_EQ (pad.getEditingInstanceName(), "Gone soon");
    b.reset();

    EXPECT_EQ (pad.getEditingInstanceName(), "Instance");
    EXPECT_FLOAT_EQ (pad.getEditingAngle(), a.parameters.getParameter ("angle")->getValue()) << "falls back to the own values";

    const auto before = changeCount();
    // Reading falls back to the own instance but writing does not: A keeps its 12 degrees, while
    // the change count still rises by one.
    pad.setEditingAngle (0.9f);
    EXPECT_EQ (changeCount(), before + 1);
    EXPECT_FLOAT_EQ (plain (a, "angle"), 12.0f);

    pad.applyDrag ({ 100.0f, 100.0f });
    EXPECT_EQ (changeCount(), before + 1) << "a drag without its instance does nothing at all";
    // Nothing is selected, so the group goes to nobody, not even to the pad's own instance.
    pad.applyMenuResult (2);
    EXPECT_EQ (a.instanceRecord.groupId, 0);
}

TEST (AnglePadListening, aParameterChangeOfTheOwnInstanceRaisesTheChangeCount)
{
    MorventAudioProcessor a;
    // The pad listens to the parameters it is constructed with; ownInstanceId is not needed for
    // that and stays unset here.
    AnglePad pad { a.parameters };
    const auto before = changeCount();
    setPlain (a, "width", 0.5f);
    setPlain (a, "angle", 10.0f);
    // Three parameters change and the count rises by two, so this one is shown not to count.
    setPlain (a, "reverbMix", 0.9f);
    EXPECT_EQ (changeCount(), before + 2) << "angle, width and depth only";
}
