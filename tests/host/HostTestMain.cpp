#include <gtest/gtest.h>
#include <juce_events/juce_events.h>

#if JUCE_LINUX
 #include "XServer.h"
#endif

// JUCE's message manager and its singletons live for the whole run, as they do in a host.
// On Linux plug-in windows open on a real display, so Xlib is prepared before anything
// connects to the server: the plug-in's JUCE and the host's JUCE share this process's Xlib.
int main (int argc, char** argv)
{
   #if JUCE_LINUX
    XServer::prepareForWindows();
   #endif
    ::testing::InitGoogleTest (&argc, argv);
    const juce::ScopedJuceInitialiser_GUI juce;
    return RUN_ALL_TESTS();
}
