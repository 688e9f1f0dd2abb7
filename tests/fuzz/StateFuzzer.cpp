// libFuzzer target: arbitrary bytes as a saved state. Whatever an instance accepts must save
// again into a block that restores the same values and properties; nothing may crash, hang,
// read out of bounds or overflow (the target is built with AddressSanitizer and UBSan).

#include "support/StateRoundTrip.h"

#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerInitialize (int*, char***)
{
    // Parameter states start timers, which need JUCE's message manager, as in a host.
    juce::MessageManager::getInstance();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, std::size_t size)
{
    const auto problem = checkStateRoundTrip (data, size);

    if (! problem.empty())
    {
        std::fprintf (stderr, "state round trip failed: %s\n", problem.c_str());
        std::abort();
    }

    return 0;
}
