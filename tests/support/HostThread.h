#pragma once

#include <juce_events/juce_events.h>
#include <atomic>
#include <functional>
#include <thread>

/** Lets the message loop run for a while on the message thread, as a host's does between its
    other work: timers fire, posted messages arrive, and other threads can take the message
    manager lock. */
inline void runMessages (int milliseconds)
{
    juce::MessageManager::getInstance()->runDispatchLoopUntil (milliseconds);
}

/** A host's thread other than the message thread. Joining it keeps the message loop running
    until it has finished, because a processor destroyed on it waits for the message thread. */
class HostThread
{
public:
    explicit HostThread (std::function<void()> body)
        : thread ([this, run = std::move (body)]
                  {
                      run();
                      finished = true;
                  })
    {
    }

    ~HostThread() { join(); }

    HostThread (const HostThread&) = delete;
    HostThread& operator= (const HostThread&) = delete;

    /** Call on the message thread. */
    void join()
    {
        while (! finished)
            runMessages (5);
        if (thread.joinable())
            thread.join();
    }

private:
    std::atomic<bool> finished { false };
    std::thread thread;
};
