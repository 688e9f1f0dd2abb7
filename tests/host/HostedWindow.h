#pragma once

// The plug-in's window as a host shows it on the screen: where its pad and markers are, the
// colours the pad draws, and a bare host window around the editor.

#include "HostedBundles.h"
#include "support/PadPicture.h"

#include <cmath>
#include <iostream>
#include <ostream>

namespace QuillaneHost
{
    using namespace PadPicture;

    /** Writes a picture of the window into the build's screenshot folder, for people to see. */
    inline void saveScreenshot (const juce::Image& image, const char* fileName)
    {
        const auto file = juce::File (QUILLANE_SCREENSHOT_DIR).getChildFile (fileName);
        file.getParentDirectory().createDirectory();
        file.deleteFile();

        bool written = false;

        if (juce::FileOutputStream out (file); out.openedOk())
            written = juce::PNGImageFormat().writeImageToStream (image, out);

        EXPECT_TRUE (written) << "could not write " << file.getFullPathName();
        std::cout << "screenshot: " << file.getFullPathName() << std::endl;
    }

    /** True once a picture of the window shows more than the host's plain background. */
    inline bool looksPainted (const juce::Image& image)
    {
        juce::SortedSet<juce::uint32> colours;

        for (int y = 0; y < image.getHeight(); y += 9)
            for (int x = 0; x < image.getWidth(); x += 9)
                colours.add (image.getPixelAt (x, y).getARGB());

        return colours.size() >= 16;
    }

    /** A bare top-level window around the hosted editor, sized to it. */
    class HostWindow : public juce::Component
    {
    public:
        explicit HostWindow (juce::Component& contentToShow) : content (contentToShow)
        {
            addAndMakeVisible (content);
            childBoundsChanged (&content);
        }

        void childBoundsChanged (juce::Component*) override { setSize (content.getWidth(), content.getHeight()); }

    private:
        juce::Component& content;
    };
}
