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

    /** A property as an integer. Saved text is read as JUCE reads it (leading blanks, an optional
        minus, the digits up to the first other character), except that a number beyond the
        range of an int stays at the end of the range instead of overflowing. */
    int integerOf (const juce::var& value)
    {
        if (value.isDouble())
            return (int) juce::jlimit ((double) std::numeric_limits<int>::min(), (double) std::numeric_limits<int>::max(), (double) value);

        if (! value.isString())
            return (int) value;

        constexpr juce::int64 beyondInt = (juce::int64) std::numeric_limits<int>::max() + 1;
        auto p = value.toString().getCharPointer().findEndOfWhitespace();
        const bool negative = *p == '-';
        if (negative)
            ++p;

        juce::int64 magnitude = 0;
        for (; p.isDigit(); ++p)
            magnitude = juce::jmin (beyondInt, magnitude * 10 + (*p - '0'));

        return (int) juce::jlimit ((juce::int64) std::numeric_limits<int>::min(), (juce::int64) std::numeric_limits<int>::max(),
                                   negative ? -magnitude : magnitude);
    }

    /** A property as a boolean: a non-zero integer, or the text "true" or "yes" in any case. */
    bool booleanOf (const juce::var& value)
    {
        if (! value.isString())
            return (bool) value;

        const auto text = value.toString().trim();
        return integerOf (value) != 0 || text.equalsIgnoreCase ("true") || text.equalsIgnoreCase ("yes");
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
    locked = booleanOf (root.getProperty (InstanceProperties::locked, false));
    groupId = limitedGroupOrStem (integerOf (root.getProperty (InstanceProperties::groupId, 0)));
    stemId = limitedGroupOrStem (integerOf (root.getProperty (InstanceProperties::stemId, 0)));
}
