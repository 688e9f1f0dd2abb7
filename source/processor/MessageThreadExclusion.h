#pragma once

#include <juce_events/juce_events.h>
#include <optional>

/** Keeps the message thread out of an object while another thread destroys it.

    Hosts destroy instances on threads of their choosing: an LV2 host's cleanup runs on its own
    thread while JUCE's plug-in message thread goes on, and a VST3 controller's terminate may
    drop the last reference anywhere. Meanwhile the message thread may be inside one of the
    object's timers (the parameter state flushes its values into its tree there), and a JUCE
    timer that is stopped from another thread can still be running its callback.

    Make this the first base class, so that it is destroyed last, and call
    excludeMessageThread() first thing in the destructor: the message manager lock is then held
    while every member and every later base class is destroyed, so the message thread is parked
    in its message loop, outside every callback, until nothing of the object is left. On the
    message thread itself, with no message manager, or once its loop has been told to stop,
    there is nothing to exclude (and JUCE's lock would try for ever to post to a stopped loop).

    Taking the lock waits for the message thread to reach its message loop. So a thread that
    destroys an instance must not hold anything the message thread may be waiting for: no
    snapshot of the instance registry (see InstanceRegistry::Snapshot), and no thread that the
    message thread is joining without running its messages.
*/
class MessageThreadExclusion
{
protected:
    MessageThreadExclusion() = default;
    ~MessageThreadExclusion() = default;

    void excludeMessageThread()
    {
        auto* messageManager = juce::MessageManager::getInstanceWithoutCreating();
        if (messageManager != nullptr && ! messageManager->isThisTheMessageThread()
            && ! messageManager->hasStopMessageBeenSent())
            lock.emplace();
    }

private:
    std::optional<juce::MessageManagerLock> lock;

    JUCE_DECLARE_NON_COPYABLE (MessageThreadExclusion)
};
