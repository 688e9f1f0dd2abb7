/*
 * Renders a toggle button into an image and checks single pixels against the colours expected for
 * its fill and outline. A shared fixture attaches the look to one button, and the tests then vary
 * its text, accent, toggle state, mouse state or size. Two tests paint through the button itself,
 * while the one for very small sizes calls the background routine directly so that no text covers
 * the pixels.
 */
#include "editor/ModeButtonLookAndFeel.h"
#include "support/ComponentTestSupport.h"
#include <gtest/gtest.h>

namespace
{
    const juce::Colour litFill { 0xFF1A1A1A };
    const juce::Colour darkFill { 0xFF101010 };
    // White at alpha 0x26, about 15 percent, so what lies underneath contributes to the pixel
    // where this outline is expected.
    const juce::Colour dimOutline { 0x26FFFFFF };
    const juce::Colour orange { 0xFFFFA500 };
    const juce::Colour red { 0xFFFF0000 };
    const juce::Colour violet { 0xFF9400D3 };

    struct ModeButtonTest : ::testing::Test
    {
        ModeButtonTest()
        {
            button.setLookAndFeel (&lookAndFeel);
            button.setToggleable (true);
            button.setBounds (0, 0, 35, 24);
            // The editor's selector colours, which the background must not use.
            button.setColour (juce::TextButton::buttonColourId, juce::Colour (0x00000000));
            button.setColour (juce::TextButton::textColourOffId, juce::Colour (0x99FFFFFF));
            button.setColour (juce::TextButton::textColourOnId, juce::Colour (0xF2FFFFFF));
        }

        // The button must let go of the look before the fixture's members are destroyed, because
        // JUCE requires that no component still refers to a LookAndFeel when that object goes
        // away.
        ~ModeButtonTest() override { button.setLookAndFeel (nullptr); }

        ModeButtonLookAndFeel lookAndFeel;
        juce::TextButton button { "NAT" };
    };

    // Walks the dimensions of a only, so both images must have the same size. Here they come from
    // one button whose bounds do not change between renders.
    bool sameImage (const juce::Image& a, const juce::Image& b)
    {
        for (int y = 0; y < a.getHeight(); ++y)
            for (int x = 0; x < a.getWidth(); ++x)
                if (a.getPixelAt (x, y) != b.getPixelAt (x, y))
                    return false;
        return true;
    }
}

// The unlit cases carry an accent as well, which shows that the accent must not reach the outline
// while the toggle is off.
TEST_F (ModeButtonTest, litButtonShowsItsOwnAccentAndUnlitOnesAreDark)
{
    struct Case { const char* text; juce::Colour accent; bool on; juce::Colour fill, outline; };
    const Case cases[] = {
        { "NAT", orange, true,  litFill,  orange },
        { "NAT", orange, false, darkFill, dimOutline },
        { "HAL", red,    false, darkFill, dimOutline },
        { "SPA", violet, false, darkFill, dimOutline },
        { "SPA", violet, true,  litFill,  violet },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.text) + (c.on ? " on" : " off"));
        button.setButtonText (c.text);
        button.setColour (juce::TextButton::buttonOnColourId, c.accent);
        button.setToggleState (c.on, juce::dontSendNotification);

        // Through the button's own painting, so the framework's text sits on top.
        const auto image = renderComponent (button);
        // Column 3 lies to the right of the outline, which ends at x = 2.25, so this pixel holds
        // the plain fill.
        EXPECT_TRUE (coloursMatch (image.getPixelAt (3, 12), c.fill));
        // Column 1 lies wholly under the outline (x 0.75...2.25) and half under the fill (from x 1.5).
        const auto underOutline = partlyCovered (juce::Colours::transparentBlack, c.fill, 0.5f).overlaidWith (c.outline);
        EXPECT_TRUE (coloursMatch (image.getPixelAt (1, 12), underOutline, 6));
        EXPECT_EQ (image.getPixelAt (0, 0).getAlpha(), 0) << "inset by 1.5 from the edges";
    }
}

// The normal image is taken again for each toggle state, so hover and press are compared with a
// button that is equally lit.
TEST_F (ModeButtonTest, hoverAndPressLeaveTheLookUnchanged)
{
    button.setColour (juce::TextButton::buttonOnColourId, orange);

    for (const bool on : { true, false })
    {
        button.setToggleState (on, juce::dontSendNotification);
        button.setState (juce::Button::buttonNormal);
        const auto normal = renderComponent (button);

        button.setState (juce::Button::buttonOver);
        EXPECT_TRUE (sameImage (renderComponent (button), normal)) << (on ? "on" : "off");

        button.setState (juce::Button::buttonDown);
        EXPECT_TRUE (sameImage (renderComponent (button), normal)) << (on ? "on" : "off");
    }
}

// An inset of 1.5 on both sides uses up all 3 pixels, so the fill has no extent left. The outline
// is still centred on the collapsed edge and covers 0.75 to 2.25, which includes the whole of
// pixel 1.
TEST_F (ModeButtonTest, threePixelButtonCollapsesToItsOutline)
{
    button.setColour (juce::TextButton::buttonOnColourId, orange);
    button.setToggleState (true, juce::dontSendNotification);

    struct Case { int w, h; juce::Point<int> onOutline; };
    const Case cases[] = { { 3, 24, { 1, 12 } }, { 35, 3, { 17, 1 } } };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.w) + " x " + juce::String (c.h));
        button.setBounds (0, 0, c.w, c.h);

        juce::Image image (juce::Image::ARGB, c.w, c.h, true);
        juce::Graphics g (image);
        // Called directly on a cleared image with hover and press both false, so the background is
        // the only thing drawn.
        lookAndFeel.drawButtonBackground (g, button, orange, false, false);

        EXPECT_TRUE (coloursMatch (image.getPixelAt (c.onOutline.x, c.onOutline.y), orange));

        // Nothing of the dark fill shows: every visible pixel is the accent.
        for (int y = 0; y < c.h; ++y)
            for (int x = 0; x < c.w; ++x)
            {
                // Faint edge pixels are skipped: JUCE stores ARGB premultiplied, so at low alpha
                // the recovered colour is too coarse to compare. For the others the alpha is
                // forced to 255 and only the colour counts.
                if (const auto p = image.getPixelAt (x, y); p.getAlpha() >= 64)
                {
                    EXPECT_TRUE (coloursMatch (p.withAlpha ((juce::uint8) 255), orange, 6)) << x << ", " << y;
                }
            }
    }
}
