#pragma once

// Pictures of the plug-in's window as a host shows it: whether the plug-in has drawn in it yet,
// and a copy in the build's screenshot folder for people to look at.

#include "support/PadPicture.h"

#include <iostream>

namespace WindowPictures
{
    /** Writes a picture into the build's screenshot folder. */
    inline void save (const juce::Image& image, const char* fileName)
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
}
