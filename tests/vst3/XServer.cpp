/*
 * Reads back what the X server shows as a JUCE image and counts the errors Xlib reports to this
 * process. Each Screen holds its own connection, and grab copies part of the root window through
 * it, scaling every pixel's channels to 8 bits with the masks the fetched image carries. The error
 * handler and its counter are process-wide, so failures on other Xlib connections count too.
 */
#include "XServer.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <atomic>
#include <cstdio>
#include <set>
#include <utility>

namespace XServer
{
    namespace
    {
        std::atomic<int> errors { 0 };

        // Called by Xlib with its display lock held, on whichever thread made the failing call.
        int reportError (Display* display, XErrorEvent* event)
        {
            static std::set<std::pair<int, int>> reported; // error code, request code
            ++errors;

            // The insertion succeeds only for a new pair, so repeats raise the count without
            // printing again.
            if (reported.emplace (event->error_code, event->request_code).second)
            {
                char text[128] = {};
                XGetErrorText (display, event->error_code, text, (int) sizeof (text));
                std::fprintf (stderr, "X error (reported once per kind): %s, request %d.%d\n",
                              text, event->request_code, event->minor_code);
            }

            return 0;
        }

        Display* asDisplay (void* display) { return static_cast<Display*> (display); }

        /** The 8-bit value of one colour channel of a pixel, whatever the visual's mask. */
        juce::uint8 channel (unsigned long pixel, unsigned long mask)
        {
            // With no bit set, the loop below would find nothing to stop at and maximum would be a
            // zero divisor.
            if (mask == 0)
                return 0;

            int shift = 0;

            while (((mask >> shift) & 1u) == 0)
                ++shift;

            const auto maximum = mask >> shift;
            const auto value = (pixel & mask) >> shift;
            // Adding half of maximum rounds to nearest: with mask 0xF800, a value of 16 out of 31
            // gives (4080 + 15) / 31 = 132, where plain division would give 131.
            return (juce::uint8) ((value * 255u + maximum / 2u) / maximum);
        }
    }

    void prepareForWindows()
    {
        XInitThreads();
        XSetErrorHandler (reportError);
    }

    int errorCount() { return errors.load(); }

    Screen::Screen() : display (XOpenDisplay (nullptr)) {}

    Screen::~Screen()
    {
        if (display != nullptr)
            XCloseDisplay (asDisplay (display));
    }

    juce::Rectangle<int> Screen::bounds() const
    {
        if (display == nullptr)
            return {};

        const auto screen = DefaultScreen (asDisplay (display));
        return { DisplayWidth (asDisplay (display), screen), DisplayHeight (asDisplay (display), screen) };
    }

    int Screen::depth() const
    {
        return display != nullptr ? DefaultDepth (asDisplay (display), DefaultScreen (asDisplay (display))) : 0;
    }

    juce::Image Screen::grab (juce::Rectangle<int> area) const
    {
        // XGetImage fails with a BadMatch error when the area reaches outside the root window,
        // which would also raise errorCount.
        if (display == nullptr || area.isEmpty() || ! bounds().contains (area))
            return {};

        auto* x = asDisplay (display);
        // Waits until the server has handled this connection's earlier requests; False keeps
        // queued events.
        XSync (x, False);

        auto* pixels = XGetImage (x, DefaultRootWindow (x), area.getX(), area.getY(),
                                  (unsigned int) area.getWidth(), (unsigned int) area.getHeight(), AllPlanes, ZPixmap);

        if (pixels == nullptr)
            return {};

        juce::Image image (juce::Image::RGB, area.getWidth(), area.getHeight(), false);

        {
            // The enclosing scope ends this write access before the image is returned.
            const juce::Image::BitmapData data (image, juce::Image::BitmapData::writeOnly);

            for (int row = 0; row < area.getHeight(); ++row)
                for (int column = 0; column < area.getWidth(); ++column)
                {
                    const auto pixel = XGetPixel (pixels, column, row);
                    data.setPixelColour (column, row, juce::Colour (channel (pixel, pixels->red_mask),
                                                                    channel (pixel, pixels->green_mask),
                                                                    channel (pixel, pixels->blue_mask)));
                }
        }

        XDestroyImage (pixels);
        return image;
    }
}
