// The built VST3's window in a Windows host: opened on the desktop beside a second instance,
// drawn, read back from the screen through GDI, and closed. The second instance's marker on
// the first one's pad shows that the two instances see each other.

#include "HostedWindow.h"

#include <windows.h>

using namespace QuillaneHost;

namespace
{
    /** What a window shows, read from its own surface (which holds what its child windows,
        the plug-in's view among them, draw), after they have all drawn themselves again. JUCE
        draws a window again on the display's vertical blank, which Wine never reports, so the
        redraw is asked for here. */
    juce::Image pictureOf (juce::Component& window)
    {
        auto* peer = window.getPeer();
        if (peer == nullptr)
            return {};

        const auto hwnd = static_cast<HWND> (peer->getNativeHandle());
        RedrawWindow (hwnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
        runMessageLoop (100);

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

    using HostedEditorOnWindows = BundleFixture;
}

TEST_F (HostedEditorOnWindows, PadShowsThisAndTheOtherInstanceWhereTheirParametersPlaceThem)
{
    constexpr Placement aPlacement { 25.0f, 0.25f }, bPlacement { -40.0f, 0.6f };

    CREATE_INSTANCE (a, Format::vst3);
    CREATE_INSTANCE (b, Format::vst3);

    for (auto& [plugin, placement] : { std::pair { a.get(), aPlacement }, std::pair { b.get(), bPlacement } })
    {
        parameterNamed (*plugin, "Angle")->setValueNotifyingHost (normalisedAngle (placement.degrees));
        parameterNamed (*plugin, "Depth")->setValueNotifyingHost (placement.depth);
        deliverParameterChanges (*plugin);
    }

    std::unique_ptr<juce::AudioProcessorEditor> editor (a->createEditorIfNeeded());
    ASSERT_NE (editor, nullptr);
    auto window = std::make_unique<HostWindow> (*editor);
    window->setTopLeftPosition (120, 90);
    window->addToDesktop (juce::ComponentPeer::windowAppearsOnTaskbar);
    window->setVisible (true);

    juce::Image shown;
    for (int attempt = 0; attempt < 50 && ! (shown.isValid() && looksPainted (shown)); ++attempt)
    {
        runMessageLoop (100);
        shown = pictureOf (*window);
    }

    ASSERT_TRUE (shown.isValid() && looksPainted (shown)) << "the plug-in's window was not drawn within 5 s";
    saveScreenshot (shown, "window-windows.png");
    EXPECT_EQ (shown.getBounds(), juce::Rectangle<int> (windowWidth, windowHeight));
    EXPECT_TRUE (showsDepthDot (shown, aPlacement)) << "A's own marker";
    EXPECT_TRUE (showsDepthDot (shown, bPlacement)) << "B's marker on A's pad";

    window = nullptr;
    editor = nullptr;
    runMessageLoop (100);
    EXPECT_EQ (a->getActiveEditor(), nullptr) << "the host closed the window";
}
