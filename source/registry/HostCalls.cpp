#include "registry/HostCalls.h"
#include <juce_audio_processors/juce_audio_processors.h>

bool HostCalls::moduleIsVst3()
{
    return juce::PluginHostType::getPluginLoadedAs() == juce::AudioProcessor::wrapperType_VST3;
}

bool HostCalls::mayTellHostOfParameterChanges ([[maybe_unused]] bool moduleIsVst3)
{
   #if JUCE_LINUX || JUCE_BSD
    // JUCE's own message thread is a juce::Thread; the host's thread is not.
    return ! moduleIsVst3 || juce::Thread::getCurrentThread() == nullptr;
   #else
    return true;
   #endif
}
