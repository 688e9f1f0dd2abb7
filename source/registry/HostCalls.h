#pragma once

/** Whether the host may be told, from the calling thread, of a change of a parameter: its
    gesture and its values. Asked on the message thread, before an edit that another module or
    process posted to an instance is applied through the instance's parameters.

    A VST3's host takes those calls on its own UI thread only. On Linux a VST3 module's JUCE
    messages run on a thread of JUCE's own until a window of the module is open and the host
    lends its run loop: a call from there reaches the host on a thread it does not know (Ardour,
    recording automation, crashes on it). Everywhere else the answer is yes: the messages run on
    the host's thread (Windows; a CLAP's timers), or the format hands the change to the host
    through the audio thread (an LV2's ports, a CLAP's events). */
namespace HostCalls
{
    bool mayTellHostOfParameterChanges();
}
