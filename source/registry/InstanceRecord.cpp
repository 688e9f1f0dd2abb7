#include "registry/InstanceRecord.h"

namespace
{
    void setRootProperty (InstanceRecord& record, const char* key, const juce::var& value)
    {
        if (record.valueTreeState != nullptr)
            record.valueTreeState->state.setProperty (key, value, nullptr);
    }

    int limitedGroupOrStem (int value)
    {
        return juce::jlimit (0, InstanceRecord::maxGroupOrStem, value);
    }
}

void InstanceRecord::rename (const juce::String& newName)
{
    auto trimmed = newName.trim();
    if (trimmed.isEmpty())
        trimmed = defaultName;

    const juce::ScopedLock hold (stateLock);
    instanceName.set (trimmed);
    setRootProperty (*this, InstanceProperties::instanceName, trimmed);
}

void InstanceRecord::setLocked (bool shouldBeLocked)
{
    const juce::ScopedLock hold (stateLock);
    locked = shouldBeLocked;
    setRootProperty (*this, InstanceProperties::locked, shouldBeLocked);
}

void InstanceRecord::setGroup (int newGroupId)
{
    const juce::ScopedLock hold (stateLock);
    groupId = limitedGroupOrStem (newGroupId);
    setRootProperty (*this, InstanceProperties::groupId, groupId.load());
}

void InstanceRecord::setStem (int newStemId)
{
    const juce::ScopedLock hold (stateLock);
    stemId = limitedGroupOrStem (newStemId);
    setRootProperty (*this, InstanceProperties::stemId, stemId.load());
}

void InstanceRecord::refreshFromState (const juce::ValueTree& root)
{
    instanceName.set (root.getProperty (InstanceProperties::instanceName, defaultName).toString());
    locked = static_cast<bool> (root.getProperty (InstanceProperties::locked, false));
    groupId = limitedGroupOrStem (root.getProperty (InstanceProperties::groupId, 0));
    stemId = limitedGroupOrStem (root.getProperty (InstanceProperties::stemId, 0));
}
