#pragma once

#include "registry/InstanceRecord.h"
#include <condition_variable>
#include <map>
#include <mutex>
#include <thread>
#include <vector>

/** The process-wide list of live plug-in instances.

    It owns nothing it lists: every record is a member of a live processor, added at the end
    of its construction and removed at the start of its destruction. The lock guards only the
    list and the snapshots' holds; markChanged() is a lock-free counter that any thread may
    raise. The audio thread never takes the lock.
*/
class InstanceRegistry
{
public:
    /** The live instances at one moment, in order of registration.

        A host may destroy an instance on any thread, also while a window of another instance
        paints or edits it on the message thread. While a snapshot exists, the processors of
        its records cannot finish being destroyed: removing one waits until every snapshot
        holding it on another thread is gone. So use a snapshot within one call and let it go;
        never keep one, and never take one on the audio thread.

        A processor destroyed off the message thread also waits for the message manager lock
        (MessageThreadExclusion), so a snapshot must never be held across a wait for the message
        thread: no thread waits for the message manager lock, nor destroys an instance off the
        message thread, while it holds one, and the message thread never holds one across a
        nested message loop. The plug-in guarantees this by taking snapshots only on the message
        thread, in the pad and the window (AnglePad, MorventAudioProcessorEditor), each within
        one call that runs no message loop: their menus are asynchronous. */
    class Snapshot
    {
    public:
        ~Snapshot();
        Snapshot (const Snapshot&) = delete;
        Snapshot& operator= (const Snapshot&) = delete;

        auto begin() const noexcept { return records.begin(); }
        auto end() const noexcept   { return records.end(); }
        size_t size() const noexcept { return records.size(); }
        bool empty() const noexcept { return records.empty(); }
        InstanceRecord* operator[] (size_t index) const noexcept { return records[index]; }

        /** The record with this id, or null when its instance is gone. */
        InstanceRecord* find (const juce::Uuid& id) const noexcept;

    private:
        friend class InstanceRegistry;
        Snapshot (InstanceRegistry&, std::vector<InstanceRecord*>);

        InstanceRegistry& registry;
        const std::vector<InstanceRecord*> records;
        Snapshot* olderOnThisThread = nullptr;
    };

    static InstanceRegistry& getInstance();

    void add (InstanceRecord* record);

    /** Takes the instance out of the list, then waits until no snapshot on another thread holds
        it. Snapshots that the calling thread itself holds cannot be waited for and are not. */
    void remove (const juce::Uuid& id);

    Snapshot snapshot();

    void markChanged() noexcept { ++changeCount; }
    int getChangeCount() const noexcept { return changeCount.load(); }

private:
    InstanceRegistry() = default;

    void release (const Snapshot&);
    int holdsOn (const InstanceRecord*) const;

    std::mutex lock;
    std::condition_variable snapshotReleased;
    std::vector<InstanceRecord*> records;
    // How many snapshots hold each record. Kept here rather than in the record, because a
    // snapshot can outlive a record that the snapshot's own thread destroyed.
    std::map<const InstanceRecord*, int> holds;
    // The snapshots alive on each thread, newest first: a thread that destroys an instance while
    // it holds a snapshot itself must not wait for that snapshot. Kept here, not in a
    // thread_local: the module may be unloaded while threads it ran on live on, and a
    // loaded module's thread-local storage outlives it on those threads.
    std::map<std::thread::id, Snapshot*> newestSnapshotOf;
    std::atomic<int> changeCount { 0 };

    JUCE_DECLARE_NON_COPYABLE (InstanceRegistry)
};
