#pragma once

// The X server as the window tests see it, kept apart from Xlib's headers (whose macros clash
// with JUCE's names).

#include <juce_graphics/juce_graphics.h>

namespace XServer
{
    /** Makes Xlib safe for a console host that opens plug-in windows: thread support, and an
        error handler that reports X errors instead of ending the process (Xlib's default).
        Must run before JUCE or any plug-in opens a connection to the server. */
    void prepareForWindows();

    /** How many X errors the server has reported to this process so far. */
    int errorCount();

    /** A connection of its own to the display in DISPLAY, to read what the server shows. */
    class Screen
    {
    public:
        Screen();
        ~Screen();

        bool isOpen() const noexcept { return display != nullptr; }

        /** The root window's area and bit depth. */
        juce::Rectangle<int> bounds() const;
        int depth() const;

        /** The pixels the server shows in an area of the root window, as the screen shows them
            (every window stacked above it included). A null image if the area cannot be read. */
        juce::Image grab (juce::Rectangle<int> area) const;

    private:
        void* display = nullptr;

        JUCE_DECLARE_NON_COPYABLE (Screen)
    };
}
