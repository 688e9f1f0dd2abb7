#include "registry/InstanceRegistry.h"

InstanceRegistry& InstanceRegistry::getInstance()
{
    static InstanceRegistry registry;
    return registry;
}

void InstanceRegistry::add (InstanceRecord* record)
{
    const juce::ScopedLock hold (lock);
    records.push_back (record);
}

void InstanceRegistry::remove (const juce::Uuid& id)
{
    const juce::ScopedLock hold (lock);
    records.erase (std::remove_if (records.begin(), records.end(),
                                   [&id] (const InstanceRecord* r) { return r->id == id; }),
                   records.end());
}

std::vector<InstanceRecord*> InstanceRegistry::snapshot() const
{
    const juce::ScopedLock hold (lock);
    return records;
}
