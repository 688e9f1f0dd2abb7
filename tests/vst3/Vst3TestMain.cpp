#include <gtest/gtest.h>

#if ! defined (_WIN32)
 #include "XServer.h"
#endif

// The host's UI thread is the one that runs the tests. On Linux plug-in windows open on a real
// display, so Xlib is prepared for threads before anything connects to the server: the plug-in's
// own message thread and this host share the process's Xlib.
int main (int argc, char** argv)
{
   #if ! defined (_WIN32)
    XServer::prepareForWindows();
   #endif
    ::testing::InitGoogleTest (&argc, argv);
    return RUN_ALL_TESTS();
}
