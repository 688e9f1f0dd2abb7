#include "registry/InstanceRegistry.h"

namespace
{
    // The snapshots alive on this thread, newest first: a thread that destroys an instance
    // while it holds a snapshot itself must not wait for that snapshot.
    thread_local InstanceRegistry::Snapshot* newestSnapshotOnThisThread = nullptr;
}

InstanceRegistry::Snapshot::Snapshot (InstanceRegistry& owner, std::vector<InstanceRecord*> taken)
    : registry (owner), records (std::move (taken)), olderOnThisThread (newestSnapshotOnThisThread)
{
    newestSnapshotOnThisThread = this;
}

InstanceRegistry::Snapshot::~Snapshot()
{
    for (auto** link = &newestSnapshotOnThisThread; *link != nullptr; link = &(*link)->olderOnThisThread)
    {
        if (*link == this)
        {
            *link = olderOnThisThread;
            break;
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

    const auto removedFrom = std::stable_partition (records.begin(), records.end(),
                                                    [&id] (const InstanceRecord* r) { return r->id != id; });
    const std::vector<InstanceRecord*> removed (removedFrom, records.end());
    records.erase (removedFrom, records.end());

    for (auto* record : removed)
    {
        int heldByThisThread = 0;
        for (auto* s = newestSnapshotOnThisThread; s != nullptr; s = s->olderOnThisThread)
            heldByThisThread += s->find (record->id) == record ? 1 : 0;

        snapshotReleased.wait (hold, [&] { return record->snapshotHolds == heldByThisThread; });
    }
}

InstanceRegistry::Snapshot InstanceRegistry::snapshot()
{
    std::vector<InstanceRecord*> taken;
    {
        const std::lock_guard<std::mutex> hold (lock);
        taken = records;
        for (auto* r : taken)
            ++r->snapshotHolds;
    }
    return Snapshot (*this, std::move (taken));
}

void InstanceRegistry::release (const Snapshot& s)
{
    {
        const std::lock_guard<std::mutex> hold (lock);
        for (auto* r : s.records)
            --r->snapshotHolds;
    }
    snapshotReleased.notify_all();
}
