#pragma once

#include "registry/EditSender.h"
#include "registry/HostCalls.h"
#include "registry/InstanceRegistry.h"
#include "registry/OwnSlot.h"
#include "registry/ParameterGestures.h"
#include <juce_events/juce_events.h>
#include <functional>
#include <map>

/** This module's part in the table that the instances of one host session share across
    modules and processes (SharedInstanceTable).

    One per loaded module, alive while any of its instances is (hold it through a
    juce::SharedResourcePointer). On the message thread, at the pads' tick, it publishes every
    instance of this module's registry in a slot of its own, applies the edits that pads of
    other modules and processes posted to them (through the instance's own parameters and
    record, inside gestures, so that its host records them as its own; an edit of a parameter is
    dropped while the host cannot be told of it, see HostCalls), and
    reads the other instances of the session for this module's pads.

    Without a table (none could be opened safely, or it is of another layout) or with sharing
    switched off, it publishes and reads nothing: the pads show this module's registry alone.
*/
class SessionSharing : private juce::Timer
{
public:
    /** Over this user's table, as this process's session, sharing as the user last chose. Made
        with the module's first instance, on the thread making it. */
    SessionSharing();
    /** Sharing over the given table as the given session, on, whatever the user chose: for
        the tests, which may also stand for a host that does or does not take parameter changes
        from the message thread (HostCalls). */
    SessionSharing (std::unique_ptr<SharedInstanceTable>, std::uint64_t sessionKey,
                    std::function<bool()> hostTakesParameterChanges = [] { return true; });
    ~SessionSharing() override;

    /** The other instances of the session, as of the last tick. Message thread. */
    const std::vector<UntrustedSlot::RemoteInstance>& getRemoteInstances() const noexcept { return remotes; }

    /** Where this module's pads post their edits of other instances; null without a table or
        while sharing is off. Message thread. */
    EditSender* getEditSender() noexcept { return isSharing() ? sender.get() : nullptr; }

    bool hasTable() const noexcept { return table != nullptr; }
    bool isSharing() const noexcept { return table != nullptr && enabled; }
    bool isSwitchedOn() const noexcept { return enabled; }
    /** Switches sharing for this module's instances; off, they leave the table at once. The
        choice is the user's: it is kept for every module loaded later (SharingChoice). */
    void setSharing (bool shouldShare);

    std::uint64_t getSessionKey() const noexcept { return sessionKey; }
    std::uint64_t getRegistryId() const noexcept { return registryId; }
    SharedInstanceTable* getTable() const noexcept { return table; }

    /** A pad of this module opens or closes, on the host's thread. While none is open a VST3 on
        Linux runs its messages on a thread of JUCE's own (HostCalls): the last pad to close ends
        the gestures of the drags that other modules are making of this module's instances,
        while the host may still be told. */
    void padOpened() noexcept { ++openPads; }
    void padClosed();

    /** Publishes, applies the edits posted, reads the others. The timer calls it every 33 ms. */
    void tick (std::uint64_t nowMs);

    static constexpr int tickIntervalMs = 33;

private:
    class Publisher;

    SessionSharing (std::unique_ptr<SharedInstanceTable> owned, SharedInstanceTable* shared, std::uint64_t sessionKey, bool share,
                    bool rememberChoice, std::function<bool()> hostTakesParameterChanges);
    void timerCallback() override;
    void readOthers (std::uint64_t nowMs);

    std::unique_ptr<SharedInstanceTable> ownTable;   // the tests' own; otherwise the module's
    SharedInstanceTable* const table;
    const std::uint64_t sessionKey;
    const std::uint64_t registryId;
    const std::string hostName;
    bool enabled;                  // message thread, once the timer runs
    const bool remembersChoice;
    const std::function<bool()> hostTakesParameterChanges;
    std::map<juce::Uuid, std::unique_ptr<Publisher>> publishers;
    std::unique_ptr<EditSender> sender;
    std::vector<UntrustedSlot::RemoteInstance> remotes, scratch;
    std::vector<juce::Uuid> liveIds;   // the ids of this tick's snapshot, sorted
    int openPads = 0;

    JUCE_DECLARE_NON_COPYABLE (SessionSharing)
};
