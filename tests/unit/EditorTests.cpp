/*
 * Checks the plugin editor from both sides: parameters and peaks set on a live processor must show
 * up in the child components, and clicks or typed text must come back as parameter values. The
 * usual path is to change the processor, let the message loop run through tick(), then look a
 * component up by its ID and compare. Writes made inside a synchronous call are read back at once,
 * while posted clicks need a tick first. The instance registry is shared by the whole process, so
 * counts are compared with its current contents or with an earlier reading, not with fixed
 * numbers.
 */
#include "editor/MorventAudioProcessorEditor.h"
#include "support/GestureRecorder.h"
#include "support/PlainParameters.h"
#include "support/SyntheticMouse.h"
#include <gtest/gtest.h>

namespace
{
    /** Lets the editor's and the pad's timers and posted messages run. */
    void tick (int milliseconds = 80) { juce::MessageManager::getInstance()->runDispatchLoopUntil (milliseconds); }

    // Returns a reference, so it cannot report a missing child as null. It throws instead, which
    // GoogleTest records as a failure of the running test.
    template <typename ComponentType = juce::Component>
    ComponentType& child (juce::Component& editor, const char* id)
    {
        // A child that exists but has another type also gives null here, so the message below
        // covers a wrong type as well as a wrong ID.
        auto* c = dynamic_cast<ComponentType*> (editor.findChildWithID (id));
        if (c == nullptr)
            throw std::runtime_error (std::string ("no child ") + id);
        return *c;
    }

    juce::String textOf (juce::Component& editor, const char* id) { return child<juce::Label> (editor, id).getText(); }

    // Each test gets a fresh processor with its editor already open, so parameter values and held
    // peaks do not carry over from one test to the next.
    struct OpenEditor : ::testing::Test
    {
        // The cast is unchecked and relies on the processor creating this editor type. The caller
        // owns the returned editor, hence the unique_ptr.
        OpenEditor() : editor (static_cast<MorventAudioProcessorEditor*> (processor.createEditorIfNeeded()))
        {
            // Gives the timers a first run, so that labels and button states are filled in before
            // a test body reads them.
            tick();
        }

        ~OpenEditor() override { editor.reset(); }

        // Declared before the editor, so it is destroyed after it: an editor must not outlive its
        // processor.
        MorventAudioProcessor processor;
        std::unique_ptr<MorventAudioProcessorEditor> editor;
    };

    // Only the difference between two readings means anything, since other tests and instances in
    // the process move the same counter.
    int changeCount() { return InstanceRegistry::getInstance().getChangeCount(); }
}

TEST_F (OpenEditor, isTheWindowOfItsOwnInstance)
{
    EXPECT_EQ (editor->getWidth(), 800);
    EXPECT_EQ (editor->getHeight(), 360);
    EXPECT_TRUE (editor->isResizable());
    EXPECT_TRUE (editor->isOpaque());
    EXPECT_EQ (child<AnglePad> (*editor, "anglePad").ownInstanceId, processor.instanceRecord.id);
}

// The three columns are not multiples of each other: the pad's left edge is 44 at width 800 but
// 134 at 2400, not 132. Bounds must therefore come from the unrounded design at each size, never
// from rectangles already rounded for another size.
TEST_F (OpenEditor, placesEveryChildByTheDesignScaledToTheWindow)
{
    struct Expected { const char* id; juce::Rectangle<int> at800, at600, at2400; };
    const Expected table[] = {
        { "anglePad",            { 44, 25, 511, 511 },  { 33, 19, 383, 383 },   { 134, 75, 1533, 1533 } },
        { "indButton",           { 526, 25, 60, 22 },   { 394, 19, 45, 16 },    { 1576, 75, 180, 66 } },
        { "angleButton",         { 59, 286, 111, 54 },  { 44, 214, 84, 40 },    { 178, 858, 334, 162 } },
        { "verbButton",          { 429, 286, 111, 30 }, { 322, 214, 84, 22 },   { 1288, 858, 334, 89 } },
        { "natButton",           { 429, 316, 34, 24 },  { 322, 237, 26, 18 },   { 1288, 947, 103, 73 } },
        { "inputMeterLeft",      { 628, 69, 18, 219 },  { 471, 52, 14, 164 },   { 1884, 208, 54, 658 } },
        { "gainFader",           { 684, 69, 12, 219 },  { 513, 52, 9, 164 },    { 2052, 208, 36, 658 } },
        { "inputPeakLeftLabel",  { 616, 45, 42, 18 },   { 462, 34, 32, 14 },    { 1848, 136, 126, 54 } },
        { "outputPeakRightLabel", { 722, 45, 42, 18 },  { 542, 34, 32, 14 },    { 2166, 136, 126, 54 } },
        { "inputLeftTag",        { 628, 308, 18, 14 },  { 471, 231, 16, 10 },   { 1884, 924, 54, 42 } },
        { "deltaIcon",           { 684, 292, 12, 8 },   { 513, 219, 9, 6 },     { 2052, 875, 36, 24 } },
        { "bypassButton",        { 655, 13, 70, 24 },   { 491, 10, 52, 18 },    { 1965, 40, 210, 72 } },
    };

    // Pointers to members pick the column of expected bounds, so one loop serves all three sizes
    // on the same open editor, shrinking it first and then enlarging it.
    const std::pair<int, juce::Rectangle<int> Expected::*> sizes[] = { { 800, &Expected::at800 }, { 600, &Expected::at600 }, { 2400, &Expected::at2400 } };
    for (const auto& [width, expected] : sizes)
    {
        // The integer division is exact for these widths: 600 gives 270, 800 gives 360 and 2400
        // gives 1080.
        editor->setSize (width, width * 360 / 800);
        for (const auto& row : table)
            EXPECT_EQ (child (*editor, row.id).getBounds(), row.*expected) << row.id << " at width " << width;
    }
}

// The peak readout's font follows the scale only downwards: 11 x 0.75 = 8.25 at width 600, but
// still 11 at 2400, where the scale is 3. The gain label stays at 11 throughout.
TEST_F (OpenEditor, smallTextsShrinkBelowTheDesignedSizeOnly)
{
    const std::pair<int, float> cases[] = { { 600, 11.0f * 0.75f }, { 800, 11.0f }, { 2400, 11.0f } };
    for (const auto& [width, height] : cases)
    {
        editor->setSize (width, width * 360 / 800);
        EXPECT_FLOAT_EQ (child<juce::Label> (*editor, "inputPeakLeftLabel").getFont().getHeight(), height) << width;
        EXPECT_FLOAT_EQ (child<juce::Label> (*editor, "gainLabel").getFont().getHeight(), 11.0f) << width;
    }
}

// With the ratio fixed, the minimum width of 600 implies a height of 270, and the maximum height
// of 1080 implies a width of 2400.
TEST_F (OpenEditor, keepsTheAspectRatioAndTheSizeLimits)
{
    auto* constrainer = editor->getConstrainer();
    ASSERT_NE (constrainer, nullptr);
    EXPECT_NEAR (constrainer->getFixedAspectRatio(), 800.0 / 360.0, 1.0e-9);
    EXPECT_EQ (constrainer->getMinimumWidth(), 600);
    EXPECT_EQ (constrainer->getMaximumHeight(), 1080);

    // A drag of the bottom right corner to 1000 x 300, a ratio of 3.33, has to be corrected to
    // about 2.22. The tolerance of 0.01 leaves room for whole pixels.
    juce::Rectangle<int> bounds (0, 0, 1000, 300);
    constrainer->checkBounds (bounds, editor->getBounds(), {}, false, false, true, true);
    EXPECT_NEAR ((double) bounds.getWidth() / bounds.getHeight(), 800.0 / 360.0, 0.01);
}

TEST (EditorPeaks, formatPeakShowsDecibelsWithOneDecimal)
{
    // The floor is inclusive: 0.00001 is -100 dB and already reads "-inf", while 0.00002 is about
    // -93.98 dB and reads "-94.0". A gain of 2 is 6.02 dB and carries no plus sign.
    const std::pair<float, const char*> cases[] = {
        { 0.0f, "-inf" }, { 0.000005f, "-inf" }, { 0.00001f, "-inf" }, { 0.00002f, "-94.0" },
        { 0.5f, "-6.0" }, { 1.0f, "0.0" }, { 2.0f, "6.0" },
    };
    for (const auto& [linear, text] : cases)
        EXPECT_EQ (MorventAudioProcessorEditor::formatPeak (linear), text) << linear;
}

TEST_F (OpenEditor, showsTheEditedInstanceTheCountAndThisInstancesSwitches)
{
    EXPECT_EQ (textOf (*editor, "editingLabel"), "Editing: Instance");
    EXPECT_TRUE (textOf (*editor, "instancesLabel").startsWith ("Instances: "));
    EXPECT_EQ (textOf (*editor, "instancesLabel"), "Instances: " + juce::String ((int) InstanceRegistry::getInstance().snapshot().size()));

    setPlain (processor, "angle", -12.5f);
    setPlain (processor, "depth", 0.25f);
    setPlain (processor, "width", 0.75f);
    // Depth is written a second time, after width, so the tile has to show the latest value: 0.375
    // reads "37.5", with a decimal that the whole number 75 does not get.
    setPlain (processor, "depth", 0.375f);
    setPlain (processor, "depthOn", 0.0f);
    processor.instanceRecord.rename ("Drums");
    tick();

    auto& angle = child<ParamButton> (*editor, "angleButton");
    auto& depth = child<ParamButton> (*editor, "depthButton");
    auto& width = child<ParamButton> (*editor, "widthButton");
    EXPECT_EQ (angle.valueLabel.getText(), juce::String::fromUTF8 ("-12.5\xc2\xb0"));
    EXPECT_EQ (depth.valueLabel.getText(), "37.5");
    EXPECT_EQ (width.valueLabel.getText(), "75") << "percent of the range: 100 is the plain width 1";
    EXPECT_EQ (textOf (*editor, "editingLabel"), "Editing: Drums");
    EXPECT_FALSE (depth.isOn);
    EXPECT_TRUE (angle.isOn);
    EXPECT_FALSE (child<ParamButton> (*editor, "verbButton").isOn);

    // Stays alive to the end of the test, so it still exists when the label and the registry are
    // compared.
    MorventAudioProcessor other;
    tick();
    EXPECT_EQ (textOf (*editor, "instancesLabel"), "Instances: " + juce::String ((int) InstanceRegistry::getInstance().snapshot().size()));
}

TEST_F (OpenEditor, followsAnotherEditedInstanceAndWritesTypedValuesIntoIt)
{
    MorventAudioProcessor other;
    other.instanceRecord.rename ("Strings");
    setPlain (other, "angle", 30.0f);
    setPlain (other, "depth", 0.5f);
    // Differs from the other instance's 30, so a tile that read the wrong instance would show
    // -5.0, and a typed value that landed here would be caught at the end.
    setPlain (processor, "angle", -5.0f);

    auto& pad = child<AnglePad> (*editor, "anglePad");
    // Set directly on the pad; the editor picks up the new target during the next tick.
    pad.editingInstanceId = other.instanceRecord.id;
    tick();

    auto& angle = child<ParamButton> (*editor, "angleButton");
    EXPECT_EQ (textOf (*editor, "editingLabel"), "Editing: Strings");
    EXPECT_EQ (angle.valueLabel.getText(), juce::String::fromUTF8 ("30.0\xc2\xb0"));
    EXPECT_EQ (child<ParamButton> (*editor, "depthButton").valueLabel.getText(), "50");

    // Depth and width are typed in percent and limited to their ranges: "40" becomes 0.4, "-5"
    // becomes 0, and "500" would be 5 but stops at 2. The angle is typed in degrees, so "150"
    // stops at 90.
    const std::tuple<const char*, const char*, const char*, float> typed[] = {
        { "angleButton", "45", "angle", 45.0f }, { "angleButton", "150", "angle", 90.0f },
        { "depthButton", "-5", "depth", 0.0f }, { "depthButton", "40", "depth", 0.4f },
        { "widthButton", "150", "width", 1.5f }, { "widthButton", "500", "width", 2.0f },
    };
    for (const auto& [button, text, id, expected] : typed)
    {
        const auto before = changeCount();
        // The synchronous notification runs the label's listeners inside setText, so the parameter
        // can be read on the next line without a tick.
        child<ParamButton> (*editor, button).valueLabel.setText (text, juce::sendNotificationSync);
        EXPECT_NEAR (plain (other, id), expected, 1.0e-4f) << button << " " << text;
        // A typed value must move the registry's counter at least once; the exact number of steps
        // is left open.
        EXPECT_GE (changeCount(), before + 1);
    }
    EXPECT_FLOAT_EQ (plain (processor, "angle"), -5.0f) << "this instance keeps its own angle";
}

TEST_F (OpenEditor, bypassAndModeButtonsFollowTheHost)
{
    auto& bypass = child<juce::TextButton> (*editor, "bypassButton");
    auto& nat = child<juce::TextButton> (*editor, "natButton");
    EXPECT_EQ (bypass.getButtonText(), "ON");
    EXPECT_TRUE (nat.getToggleState());
    EXPECT_TRUE (child<juce::TextButton> (*editor, "indButton").getToggleState());

    setPlain (processor, "pluginBypass", 1.0f);
    setPlain (processor, "reverbMode", 1.0f);
    tick();
    EXPECT_EQ (bypass.getButtonText(), "OFF");
    EXPECT_FALSE (bypass.getToggleState());
    EXPECT_FALSE (nat.getToggleState());
    EXPECT_FALSE (child<juce::TextButton> (*editor, "halButton").getToggleState());

    // triggerClick only posts the click, so the parameter changes during the tick that follows.
    nat.triggerClick();
    tick();
    EXPECT_EQ (plain (processor, "reverbMode"), 0.0f);
    EXPECT_TRUE (nat.getToggleState());
}

TEST_F (OpenEditor, buttonsWithoutAnActionChangeNothing)
{
    // A mode other than 0 makes a button wrongly wired to NAT's action visible, because the saved
    // state would then change.
    setPlain (processor, "reverbMode", 2.0f);
    juce::MemoryBlock before;
    processor.getStateInformation (before);
    const auto count = changeCount();

    for (auto* id : { "halButton", "spaButton", "grpButton", "stmButton", "allButton", "bypassButton", "indButton" })
        child<juce::TextButton> (*editor, id).triggerClick();
    // Without this tick the posted clicks would not have run yet and the comparisons would pass
    // without testing anything.
    tick();

    juce::MemoryBlock after;
    processor.getStateInformation (after);
    EXPECT_EQ (before, after);
    EXPECT_EQ (changeCount(), count);
}

// The tiles act on mouse down, inside the call, so no tick is needed. Reverb starts off and angle
// starts on, which covers switching in both directions.
TEST_F (OpenEditor, tilesSwitchThisInstancesStages)
{
    auto& verb = child<ParamButton> (*editor, "verbButton");
    verb.mouseDown (SyntheticMouse::event (verb, { 5.0f, 5.0f }));
    EXPECT_EQ (plain (processor, "reverbOn"), 1.0f);
    auto& angle = child<ParamButton> (*editor, "angleButton");
    angle.mouseDown (SyntheticMouse::event (angle, { 5.0f, 5.0f }));
    EXPECT_EQ (plain (processor, "angleOn"), 0.0f);
}

// A click on a tile or on NAT, and a value typed into a tile, are each a gesture of their own on
// the instance they change, so hosts record them in touch and latch modes.
TEST_F (OpenEditor, switchesTheModeButtonAndTypedValuesAreEachOneGesture)
{
    // Set before the recorder exists, so this write is not recorded, and away from 0 so that the
    // NAT click has something to change.
    setPlain (processor, "reverbMode", 2.0f);
    GestureRecorder host (processor);

    auto& verb = child<ParamButton> (*editor, "verbButton");
    verb.mouseDown (SyntheticMouse::event (verb, { 5.0f, 5.0f }));
    // The second click switches the reverb back off and must open a gesture of its own, hence the
    // two begins expected below.
    verb.mouseDown (SyntheticMouse::event (verb, { 5.0f, 5.0f }));
    child<juce::TextButton> (*editor, "natButton").triggerClick();
    tick();
    child<ParamButton> (*editor, "angleButton").valueLabel.setText ("30", juce::sendNotificationSync);

    EXPECT_TRUE (host.inClosedGestures ("reverbOn"));
    EXPECT_EQ (host.count (GestureRecorder::Kind::begin, "reverbOn"), 2);
    EXPECT_TRUE (host.inClosedGestures ("reverbMode"));
    EXPECT_TRUE (host.inClosedGestures ("angle"));
    EXPECT_EQ (plain (processor, "reverbMode"), 0.0f);
    EXPECT_NEAR (plain (processor, "angle"), 30.0f, 1.0e-4f);
}

TEST_F (OpenEditor, heldPeaksRiseAndAReadoutClickClearsItsPair)
{
    processor.inputPeakLeft = 0.5f;
    processor.outputPeakRight = 1.0f;
    tick();
    EXPECT_EQ (textOf (*editor, "inputPeakLeftLabel"), "-6.0");
    EXPECT_EQ (textOf (*editor, "outputPeakRightLabel"), "0.0");
    EXPECT_EQ (textOf (*editor, "inputPeakRightLabel"), "-inf");

    // 0.25 alone would read "-12.0"; the readout must keep the higher value seen before.
    processor.inputPeakLeft = 0.25f;
    tick();
    EXPECT_EQ (textOf (*editor, "inputPeakLeftLabel"), "-6.0") << "held";

    auto& readout = child<juce::Label> (*editor, "outputPeakLeftLabel");
    // The source is cleared before the click, otherwise the next tick would raise the readout to
    // "0.0" again.
    processor.outputPeakRight = 0.0f;
    // The event names the readout as its component but is handed to the editor, which works out
    // the pair from it. The left readout is clicked and the right one is checked.
    editor->mouseUp (SyntheticMouse::event (readout, {}).getEventRelativeTo (&readout));
    tick();
    EXPECT_EQ (textOf (*editor, "outputPeakRightLabel"), "-inf") << "both output readouts cleared";
    EXPECT_EQ (textOf (*editor, "inputPeakLeftLabel"), "-6.0") << "input readouts kept";
}

// A click brings the holds down to the current input peaks, 0.1 and 0.2, rather than to zero. No
// tick runs in between, so the result is the work of mouseUp alone.
TEST_F (OpenEditor, aMeterClickResetsTheHoldsOfItsPairOnly)
{
    auto& inLeft = child<LevelMeter> (*editor, "inputMeterLeft");
    auto& inRight = child<LevelMeter> (*editor, "inputMeterRight");
    auto& outLeft = child<LevelMeter> (*editor, "outputMeterLeft");
    // The output meter gets the same state as a control: it must come through the click on an
    // input meter unchanged.
    for (auto* m : { &inLeft, &inRight, &outLeft })
    {
        m->clipped = true;
        m->peakHold = 1.5f;
    }
    processor.inputPeakLeft = 0.1f;
    processor.inputPeakRight = 0.2f;

    editor->mouseUp (SyntheticMouse::event (inRight, {}));
    EXPECT_FALSE (inLeft.clipped);
    EXPECT_FALSE (inRight.clipped);
    EXPECT_FLOAT_EQ (inLeft.peakHold, 0.1f);
    EXPECT_FLOAT_EQ (inRight.peakHold, 0.2f);
    EXPECT_TRUE (outLeft.clipped);
    EXPECT_FLOAT_EQ (outLeft.peakHold, 1.5f);
}

// One processor outlives three editors in turn. Each runs its timers and paints into an image
// before it is destroyed, so closing is tested on an editor that has been in use.
TEST (EditorLifetime, closesCleanlyAfterPaintingAtEverySize)
{
    MorventAudioProcessor processor;
    for (const int width : { 600, 800, 2400 })
    {
        std::unique_ptr<juce::AudioProcessorEditor> editor (processor.createEditorIfNeeded());
        editor->setSize (width, width * 360 / 800);
        tick (40);
        const auto image = editor->createComponentSnapshot (editor->getLocalBounds());
        EXPECT_TRUE (image.isValid());
        // The processor must forget the editor here, because createEditorIfNeeded hands back an
        // active editor instead of creating a new one.
        editor.reset();
        EXPECT_EQ (processor.getActiveEditor(), nullptr);
    }
}
