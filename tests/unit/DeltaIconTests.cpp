#include "editor/DeltaIcon.h"
#include "support/ComponentTestSupport.h"
#include <gtest/gtest.h>

TEST (DeltaIcon, twelveByEightDrawsTheInsetTriangleAndItsCrossbar)
{
    DeltaIcon icon;
    icon.setBounds (0, 0, 12, 8);
    const auto image = renderComponent (icon);
    const auto alphaAt = [&] (int x, int y) { return image.getPixelAt (x, y).getAlpha(); };

    // Corners (6, 1), (1, 7) and (11, 7): the stroke touches the pixels around each.
    EXPECT_GT (alphaAt (6, 1), 20);
    EXPECT_GT (alphaAt (5, 1), 20);
    EXPECT_GT (alphaAt (1, 7), 20);
    EXPECT_GT (alphaAt (10, 7), 20);

    // The crossbar, 1.2 thick around y = 4.48, covers row 4 of the interior in white at alpha 0.3.
    EXPECT_TRUE (coloursMatch (image.getPixelAt (6, 4), juce::Colour (0x4CFFFFFF), 3));
    EXPECT_LT (alphaAt (6, 5), 10) << "the crossbar ends at y = 5.08";

    // Outside the triangle nothing is drawn.
    for (const auto& [x, y] : { std::pair { 0, 0 }, { 11, 0 }, { 0, 4 }, { 11, 4 }, { 1, 3 }, { 10, 3 } })
        EXPECT_EQ (alphaAt (x, y), 0) << x << ", " << y;
}
