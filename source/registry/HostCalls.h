#pragma once

/** Whether the host may be told, from the calling thread, of a change of a parameter: its
    gesture and its values. Asked on the message thread, before an edit that another module or
    process posted to an instance is applied through the instance's parameters.

    A VST3's host takes those calls on its own UI thread only. On Linux a VST3 module's JUCE
    messages run on the host's run loop while a window of the module is open, and otherwise on
    a thread of JUCE's own: a call from there reaches the host on a thread it does not know
    (Ardour, recording automation, crashes on it). Everywhere else the answer is yes: the
    messages run on the host's thread (Windows; a CLAP's timers), or the format hands the change
    to the host through the audio thread (an LV2's ports, a CLAP's events). */
namespace HostCalls
{
    /** Whether this module was loaded as a VST3. Ask it where an instance is being made, on the
        thread making it: the format's wrapper notes its format there, at every instance, in a
        variable that a read from another thread would race with. */
    bool moduleIsVst3();

    bool mayTellHostOfParameterChanges (bool moduleIsVst3);
}
