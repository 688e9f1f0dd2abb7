#pragma once

#include "registry/SharedTableLayout.h"
#include <juce_audio_processors/juce_audio_processors.h>
#include <atomic>

/** Property keys on the root of an instance's state tree that mirror its record. */
namespace InstanceProperties
{
    inline constexpr const char* instanceName = "instanceName";
    inline constexpr const char* locked       = "locked";
    inline constexpr const char* groupId      = "groupId";
    inline constexpr const char* stemId       = "stemId";
}

/** A string that one thread may replace while others read it.

    The host may restore an instance's state on its own thread while an editor on the
    message thread reads the name; each reader gets either the old or the new string.
    The lock only guards a reference-count exchange, so it is held for a few instructions.
*/
class SharedString
{
public:
    explicit SharedString (juce::String initial) : value (std::move (initial)) {}

    juce::String get() const
    {
        const juce::SpinLock::ScopedLockType hold (lock);
        return value;
    }

    void set (juce::String newValue)
    {
        {
            const juce::SpinLock::ScopedLockType hold (lock);
            std::swap (value, newValue);
        }
        // the old text is released here, outside the lock
    }

private:
    mutable juce::SpinLock lock;
    juce::String value;
};

/** How one plug-in instance appears to every other instance in the process. */
struct InstanceRecord
{
    static constexpr const char* defaultName = "Instance";
    static constexpr int maxGroupOrStem = SharedTableLayout::maxGroupOrStem;

    /** Renames the instance: surrounding blanks are trimmed and an empty name becomes "Instance". */
    void rename (const juce::String& newName);
    void setLocked (bool shouldBeLocked);
    /** Group and stem 0 mean none; other values are limited to 1 to 8. */
    void setGroup (int newGroupId);
    void setStem (int newStemId);

    /** Re-reads name, lock, group and stem from the owner's state tree root after a restore. */
    void refreshFromState (const juce::ValueTree& root);

    const juce::Uuid id;   // random per instance, never saved

    juce::AudioProcessorValueTreeState* valueTreeState = nullptr;
    juce::RangedAudioParameter* angleParam = nullptr;
    juce::RangedAudioParameter* widthParam = nullptr;
    juce::RangedAudioParameter* depthParam = nullptr;

    SharedString instanceName { defaultName };
    std::atomic<bool> locked { false };
    std::atomic<int> groupId { 0 };
    std::atomic<int> stemId { 0 };

    /** Serialises every writer of the state tree's root properties with saving and restoring,
        which may run on a host thread other than the message thread. Never taken on the audio thread. */
    juce::CriticalSection stateLock;
};
