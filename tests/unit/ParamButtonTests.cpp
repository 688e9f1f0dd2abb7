/*
 * Exercises a tile that toggles on a mouse press and carries a name label above an editable value
 * label. The fixture records the tile's two callbacks, a toggle counter and a list of edited
 * values, and the tests drive the tile through mouse events, the label's text editor or direct
 * calls. Switching the tile on or off sets the label colours, starts or stops a timer and changes
 * what is painted; the timer callback advances the phase of the glow. Layout is checked apart, on
 * a new tile for each size.
 */
#include "editor/ParamButton.h"
#include "support/ComponentTestSupport.h"
#include "support/SyntheticMouse.h"
#include <gtest/gtest.h>

namespace
{
    constexpr int tileWidth = 111;
    constexpr int tileHeight = 54;

    struct ParamButtonTest : ::testing::Test
    {
        ParamButtonTest()
        {
            button.setBounds (0, 0, tileWidth, tileHeight);
            button.setVisible (true); // hit-testing only finds visible components
            // Both callbacks write to members of the fixture, which also owns the button, so they
            // stay valid for as long as the button can call them.
            button.onToggle = [this] { ++toggles; };
            button.onValueEdited = [this] (float v) { edits.push_back (v); };
        }

        juce::Colour textColour (const juce::Label& label) const
        {
            return label.findColour (juce::Label::textColourId);
        }

        ParamButton button { "ANGLE" };
        int toggles = 0;
        std::vector<float> edits;
    };
}

// The starting label colour, white at alpha 0x99, matches neither of the colours setOn applies. A
// new tile therefore counts as on but looks neutral and has no timer running until the first
// setOn.
TEST_F (ParamButtonTest, startsOnButStillUntilFirstSetOn)
{
    EXPECT_TRUE (button.isOn);
    EXPECT_FALSE (button.isTimerRunning());
    EXPECT_EQ (button.nameLabel.getText(), "ANGLE");
    EXPECT_EQ (textColour (button.nameLabel), juce::Colour (0x99FFFFFF));
    EXPECT_EQ (textColour (button.valueLabel), juce::Colour (0x99FFFFFF));
}

TEST_F (ParamButtonTest, setOnSetsLabelColoursAndRunsTheGlowOnlyWhileOn)
{
    struct Step { bool on; juce::uint32 nameColour, valueColour; };
    const Step steps[] = {
        { false, 0x66FFFFFF, 0x80FFFFFF },
        { true,  0xFFFFFFFF, 0xFFFFFFFF },
        { true,  0xFFFFFFFF, 0xFFFFFFFF }, // setting the same state again still applies it
        { false, 0x66FFFFFF, 0x80FFFFFF },
    };

    for (const auto& step : steps)
    {
        button.setOn (step.on);
        EXPECT_EQ (button.isOn, step.on);
        EXPECT_EQ (textColour (button.nameLabel), juce::Colour (step.nameColour));
        EXPECT_EQ (textColour (button.valueLabel), juce::Colour (step.valueColour));
        EXPECT_EQ (button.isTimerRunning(), step.on);
        if (step.on)
        {
            // The interval is in milliseconds, so 16 gives roughly 60 steps of the glow per
            // second.
            EXPECT_EQ (button.getTimerInterval(), 16);
        }
    }
}

TEST_F (ParamButtonTest, pressOutsideTheValueFieldTogglesAndCallsBackOnce)
{
    // y = 9 is the middle of the name label, which takes the top 18 pixels. The hit test must
    // still return the tile, or a press on the name would not toggle it.
    const juce::Point<float> onName { 55.0f, 9.0f };
    ASSERT_EQ (button.getComponentAt (onName.toInt()), &button) << "the name must let clicks through";

    // No release follows, so a toggle that waited for mouseUp would leave the counter at 0.
    button.mouseDown (SyntheticMouse::event (button, onName));
    EXPECT_FALSE (button.isOn);
    EXPECT_FALSE (button.isTimerRunning());
    EXPECT_EQ (toggles, 1);

    // Any mouse button counts, and the press alone toggles.
    button.mouseDown (SyntheticMouse::event (button, onName, SyntheticMouse::right()));
    EXPECT_TRUE (button.isOn);
    EXPECT_TRUE (button.isTimerRunning());
    EXPECT_EQ (toggles, 2);
}

TEST_F (ParamButtonTest, clickInTheValueFieldGoesToTheEditableFieldNotTheTile)
{
    // Pressing the value field reaches the label, never the tile's toggle; the label opens its
    // editor on that single click (opening needs a window, so the settings are checked here).
    EXPECT_EQ (button.getComponentAt (juce::Point<int> { 55, 36 }), &button.valueLabel);
    EXPECT_TRUE (button.valueLabel.isEditableOnSingleClick());
    EXPECT_TRUE (button.valueLabel.isEditableOnDoubleClick());
    EXPECT_FALSE (button.valueLabel.doesLossOfFocusDiscardChanges());
    EXPECT_EQ (toggles, 0);
}

TEST_F (ParamButtonTest, typedTextIsReadAsANumberWithUnitsAndLettersDropped)
{
    struct Case { const char* typed; float delivered; };
    // The minus sign is written as a literal of its own because a hex escape takes in every hex
    // digit that follows, so a 3 placed right after \x92 would become part of it.
    const Case cases[] = {
        { "12.5\xc2\xb0", 12.5f },      // 12.5°
        { "-3", -3.0f },
        { "\xe2\x88\x92" "3", -3.0f },  // −3 with a typographic minus
        { "45 deg", 45.0f },
        { "abc", 0.0f },
        { "", 0.0f },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.typed);
        edits.clear();

        // As the user does it: over a value shown by the owner, open the field, type, commit.
        button.valueLabel.setText ("0.0", juce::dontSendNotification);
        // The value was put back to "0.0" first because a JUCE label reports an edit only when the
        // text differs from what it held. That also lets the empty string count as an edit that
        // delivers 0.
        button.valueLabel.showEditor();
        ASSERT_NE (button.valueLabel.getCurrentTextEditor(), nullptr);
        button.valueLabel.getCurrentTextEditor()->setText (juce::String::fromUTF8 (c.typed), false);
        // The argument says whether to discard the contents, so false commits the typed text and
        // triggers the callback.
        button.valueLabel.hideEditor (false);

        ASSERT_EQ (edits.size(), 1u);
        EXPECT_FLOAT_EQ (edits[0], c.delivered);
    }
}

// The three points separate the layers: the fill, the outline at the left edge and the glow that
// spills over it. The glow must leave no trace at x = 0 once the tile is off.
TEST_F (ParamButtonTest, tileIsTintedOutlinedAndGlowingOnlyWhileOn)
{
    const juce::Point<int> inside { 20, 20 };    // between the name and the value field
    const juce::Point<int> outline { 2, 27 };
    const juce::Point<int> glow { 0, 27 };       // outside the tile, inside the component

    button.setOn (true);
    auto image = renderComponent (button);
    EXPECT_TRUE (coloursMatch (image.getPixelAt (inside.x, inside.y), juce::Colour (0xD946230A), 2));
    const auto litOutline = image.getPixelAt (outline.x, outline.y);
    // A large lead of red over blue identifies the warm outline without fixing its exact blend
    // with the glow and the fill.
    EXPECT_GT (litOutline.getRed() - litOutline.getBlue(), 150) << litOutline.toDisplayString (true);
    EXPECT_GT (image.getPixelAt (glow.x, glow.y).getAlpha(), 0);

    button.setOn (false);
    image = renderComponent (button);
    EXPECT_TRUE (coloursMatch (image.getPixelAt (inside.x, inside.y), juce::Colour (0xF20A0A0A), 2));
    const auto dimOutline = image.getPixelAt (outline.x, outline.y);
    // Equal red, green and blue mean that a neutral colour was laid over the neutral fill, so no
    // tint is left from the lit state.
    EXPECT_EQ (dimOutline.getRed(), dimOutline.getGreen());
    EXPECT_EQ (dimOutline.getGreen(), dimOutline.getBlue());
    EXPECT_GT (dimOutline.getRed(), 0x0A) << "the white outline lightens the fill";
    EXPECT_EQ (image.getPixelAt (glow.x, glow.y).getAlpha(), 0);
}

TEST_F (ParamButtonTest, glowPhaseAdvancesEachTickAndWrapsAfterAFullTurn)
{
    // The callback is called by hand, so no message loop is needed and the tick count is exact.
    // 157 * 0.04 = 6.28 is still just below a full turn of 6.2832.
    for (int i = 0; i < 157; ++i)
        button.timerCallback();
    EXPECT_NEAR (button.glowPhase, 157 * 0.04f, 1.0e-3f);

    button.timerCallback();
    // The next step reaches 6.32 and wraps to about 0.0368. The excess is kept instead of
    // restarting at 0, so the glow does not jump.
    EXPECT_NEAR (button.glowPhase, 158 * 0.04f - 6.2831855f, 1.0e-3f);
}

// The name takes up to 18 pixels of height. The value field starts 4 below it and keeps 4 free at
// the sides and the bottom: 54 - 22 - 4 = 28. A height of 20 would give -6 and a width of 6 would
// give -2, and both become 0.
TEST (ParamButtonLayout, valueFieldSitsUnderTheNameAndNeverGetsANegativeSize)
{
    struct Case { int w, h; juce::Rectangle<int> name, value; };
    const Case cases[] = {
        { 111, 54, { 0, 0, 111, 18 }, { 4, 22, 103, 28 } },
        { 111, 30, { 0, 0, 111, 18 }, { 4, 22, 103, 4 } },
        { 111, 20, { 0, 0, 111, 18 }, { 4, 22, 103, 0 } },
        { 111, 10, { 0, 0, 111, 10 }, { 4, 14, 103, 0 } },
        { 6,   54, { 0, 0, 6, 18 },   { 4, 22, 0, 28 } },
    };

    for (const auto& c : cases)
    {
        ParamButton button ("DEPTH");
        button.setBounds (0, 0, c.w, c.h);
        EXPECT_EQ (button.nameLabel.getBounds(), c.name) << c.w << " x " << c.h;
        EXPECT_EQ (button.valueLabel.getBounds(), c.value) << c.w << " x " << c.h;
    }
}
