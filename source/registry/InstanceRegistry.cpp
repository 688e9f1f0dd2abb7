/*
 * Counts how many snapshots hold each record, so that removing an instance can wait for readers on
 * other threads. snapshot() copies the list and raises the counts; the Snapshot then links itself
 * into its thread's chain, and its destructor unlinks it, lowers the counts and wakes any waiting
 * remove(). remove() unlists the record first, so no later snapshot can pick it up while it waits.
 */
#include "registry/InstanceRegistry.h"

InstanceRegistry::Snapshot::Snapshot (InstanceRegistry& owner, std::vector<InstanceRecord*> taken)
    : registry (owner), records (std::move (taken))
{
    // snapshot() has let go of this mutex before it constructs the result: it is not recursive, so
    // holding it there would deadlock here.
    const std::lock_guard<std::mutex> hold (registry.lock);
    auto& newest = registry.newestSnapshotOf[std::this_thread::get_id()];
    olderOnThisThread = newest;
    newest = this;
}

InstanceRegistry::Snapshot::~Snapshot()
{
    {
        const std::lock_guard<std::mutex> hold (registry.lock);
        const auto thread = registry.newestSnapshotOf.find (std::this_thread::get_id());
        if (thread != registry.newestSnapshotOf.end())
        {
            // Walking the links themselves makes unlinking the newest snapshot and an older one
            // the same assignment, so snapshots may end in any order.
            for (auto** link = &thread->second; *link != nullptr; link = &(*link)->olderOnThisThread)
            {
                if (*link == this)
                {
                    *link = olderOnThisThread;
                    break;
                }
            }
            if (thread->second == nullptr)
                registry.newestSnapshotOf.erase (thread);
        }
    }

    registry.release (*this);
}

InstanceRecord* InstanceRegistry::Snapshot::find (const juce::Uuid& id) const noexcept
{
    for (auto* r : records)
        if (r->id == id)
            return r;
    return nullptr;
}

//==============================================================================
InstanceRegistry& InstanceRegistry::getInstance()
{
    static InstanceRegistry registry;
    return registry;
}

void InstanceRegistry::add (InstanceRecord* record)
{
    const std::lock_guard<std::mutex> hold (lock);
    records.push_back (record);
}

void InstanceRegistry::remove (const juce::Uuid& id)
{
    std::unique_lock<std::mutex> hold (lock);

    // Unlike remove_if, a partition leaves the removed pointers intact at the tail, where they are
    // still needed for the wait.
    const auto removedFrom = std::stable_partition (records.begin(), records.end(),
                                                    [&id] (const InstanceRecord* r) { return r->id != id; });
    const std::vector<InstanceRecord*> removed (removedFrom, records.end());
    records.erase (removedFrom, records.end());

    for (auto* record : removed)
    {
        // Only pointers are compared here: a snapshot of this thread may still list records
        // that are gone.
        int heldByThisThread = 0;
        if (const auto thread = newestSnapshotOf.find (std::this_thread::get_id()); thread != newestSnapshotOf.end())
            for (auto* s = thread->second; s != nullptr; s = s->olderOnThisThread)
                heldByThisThread += (int) std::count (s->records.begin(), s->records.end(), record);

        // The wait gives up the lock while it sleeps, so other threads can release. With three
        // holds, one of them this thread's, it ends when the count falls to 1.
        snapshotReleased.wait (hold, [&] { return holdsOn (record) == heldByThisThread; });
    }
}

InstanceRegistry::Snapshot InstanceRegistry::snapshot()
{
    std::vector<InstanceRecord*> taken;
    {
        const std::lock_guard<std::mutex> hold (lock);
        taken = records;
        // Counted under the same lock as the copy, so remove() cannot run between the two and miss
        // this hold.
        for (auto* r : taken)
            ++holds[r];
    }
    return Snapshot (*this, std::move (taken));
}

void InstanceRegistry::release (const Snapshot& s)
{
    {
        const std::lock_guard<std::mutex> hold (lock);
        for (auto* r : s.records)
            if (const auto held = holds.find (r); held != holds.end() && --held->second == 0)
                holds.erase (held);
    }
    snapshotReleased.notify_all();
}

int InstanceRegistry::holdsOn (const InstanceRecord* record) const
{
    const auto held = holds.find (record);
    return held != holds.end() ? held->second : 0;
}
