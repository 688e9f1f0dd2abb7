#pragma once

#include "registry/InstanceRecord.h"
#include <vector>

/** The process-wide list of live plug-in instances.

    It owns nothing it lists: every record is a member of a live processor, added at the end
    of its construction and removed at the start of its destruction. The lock guards only the
    list; markChanged() is a lock-free counter that any thread may raise.
*/
class InstanceRegistry
{
public:
    static InstanceRegistry& getInstance();

    void add (InstanceRecord* record);
    void remove (const juce::Uuid& id);
    std::vector<InstanceRecord*> snapshot() const;

    void markChanged() noexcept { ++changeCount; }
    int getChangeCount() const noexcept { return changeCount.load(); }

private:
    InstanceRegistry() = default;

    juce::CriticalSection lock;
    std::vector<InstanceRecord*> records;
    std::atomic<int> changeCount { 0 };

    JUCE_DECLARE_NON_COPYABLE (InstanceRegistry)
};
