#include "registry/SessionSharing.h"
#include "registry/SessionKey.h"
#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_data_structures/juce_data_structures.h>
#include <algorithm>
#include <cstring>

using SharedTableLayout::PublishedInstance;

namespace
{
    std::uint64_t newRegistryId()
    {
        return (std::uint64_t) juce::Random::getSystemRandom().nextInt64() | 1u;
    }

    /** The text cut to the field, on a character boundary, NUL-terminated. */
    template <size_t capacity>
    void copyText (char (&field)[capacity], const juce::String& text)
    {
        std::memset (field, 0, capacity);
        const auto utf8 = text.toStdString();
        auto length = std::min (utf8.size(), capacity - 1);
        while (length > 0 && ! UntrustedSlot::isUtf8 (utf8.data(), length))
            --length;
        std::memcpy (field, utf8.data(), length);
    }

    bool canBePublished (const InstanceRecord& r)
    {
        return r.angleParam != nullptr && r.widthParam != nullptr && r.depthParam != nullptr;
    }

    PublishedInstance publishedOf (const InstanceRecord& r, std::uint64_t session, std::uint64_t registry, const std::string& host)
    {
        PublishedInstance p {};
        std::memcpy (p.id, r.id.getRawData(), sizeof (p.id));
        p.sessionKey = session;
        p.registryId = registry;
        p.angleDegrees = r.angleParam->convertFrom0to1 (juce::jlimit (0.0f, 1.0f, r.angleParam->getValue()));
        p.width = juce::jlimit (0.0f, 1.0f, r.widthParam->getValue());
        p.depth = juce::jlimit (0.0f, 1.0f, r.depthParam->getValue());
        p.locked = r.locked ? 1 : 0;
        p.groupId = (std::uint8_t) r.groupId.load();
        p.stemId = (std::uint8_t) r.stemId.load();
        copyText (p.name, r.instanceName.get());
        copyText (p.hostName, juce::String (host));
        return p;
    }
}

//==============================================================================
/** One instance of this module in the table: its slot, and what it does with the edits others
    post to it. Each edit looks the instance up in the snapshot of the tick that applies it, so
    nothing reaches an instance that is gone. */
class SessionSharing::Publisher : private OwnSlot::EditHandler
{
public:
    Publisher (SharedInstanceTable& table, const juce::Uuid& instanceId) : id (instanceId), slot (table, *this) {}

    /** Publishes the instance, claiming a slot if it has none and `mayClaim`, and applies the
        edits posted to it. True when it searched the table for a slot and found none free. */
    bool publishAndTakeEdits (const InstanceRegistry::Snapshot& records, const PublishedInstance& now, std::uint64_t nowMs, bool mayClaim,
                              bool hostTakesParameterChanges)
    {
        const bool claiming = ! slot.holdsSlot();
        bool foundNoSlot = false;

        // Published again at every beat, not only on a change: that mends a slot a stalled
        // former owner wrote into after it had lost it.
        if (claiming ? mayClaim : (std::memcmp (&now, &last, sizeof (now)) != 0 || nowMs - lastPublishedMs >= OwnSlot::beatEveryMs))
        {
            if (slot.publish (now, nowMs))
            {
                last = now;
                lastPublishedMs = nowMs;
            }
            else
            {
                foundNoSlot = claiming;
            }
        }
        slot.beat (nowMs);

        during = &records;
        parametersMayChange = hostTakesParameterChanges;
        slot.takeEdits (nowMs);
        during = nullptr;
        return foundNoSlot;
    }

    /** Ends the gestures of a drag that another module is making of the instance. */
    void endDragGestures() { gestures.endAll(); }

private:
    InstanceRecord* instance() const { return during != nullptr ? during->find (id) : nullptr; }

    // An edit of a parameter reaches the host inside a gesture, or not at all: while the host
    // cannot be told (HostCalls), the instance keeps its parameters, and its record still
    // takes the edits that are the instance's own (name, lock, group, stem).
    InstanceRecord* instanceWhoseParametersMayChange() const { return parametersMayChange ? instance() : nullptr; }

    static void setPlain (juce::RangedAudioParameter& p, float plain) { setInOneGesture (p, p.convertTo0to1 (plain)); }

    // The gestures begin at the first move that changes the instance, as on the pad: a drag of
    // a locked instance makes none.
    void beginDrag() override {}

    void moveDrag (float angleDegrees, float depth) override
    {
        auto* r = instanceWhoseParametersMayChange();
        if (r == nullptr)
            return;
        if (r->locked)
        {
            gestures.end (*r);   // locked in the middle of the drag: as on the pad, it stops there
            return;
        }
        gestures.begin (*r);
        r->angleParam->setValueNotifyingHost (r->angleParam->convertTo0to1 (angleDegrees));
        r->depthParam->setValueNotifyingHost (r->depthParam->convertTo0to1 (depth));
        InstanceRegistry::getInstance().markChanged();
    }

    void endDrag() override
    {
        gestures.endAll();
    }

    void setAngle (float angleDegrees) override { if (auto* r = instanceWhoseParametersMayChange()) setPlain (*r->angleParam, angleDegrees); }
    void setWidth (float width) override        { if (auto* r = instanceWhoseParametersMayChange()) setInOneGesture (*r->widthParam, width); }
    void setDepth (float depth) override        { if (auto* r = instanceWhoseParametersMayChange()) setInOneGesture (*r->depthParam, depth); }
    void rename (const char* utf8) override     { if (auto* r = instance()) r->rename (juce::String::fromUTF8 (utf8)); }
    void setLocked (bool locked) override       { if (auto* r = instance()) r->setLocked (locked); }
    void setGroup (int n) override              { if (auto* r = instance()) r->setGroup (n); }
    void setStem (int n) override               { if (auto* r = instance()) r->setStem (n); }

    const juce::Uuid id;
    const InstanceRegistry::Snapshot* during = nullptr;
    bool parametersMayChange = true;
    DragGestures gestures;     // declared before the slot: giving the slot up ends its drag
    OwnSlot slot;
    PublishedInstance last {};
    std::uint64_t lastPublishedMs = 0;
};

//==============================================================================
namespace SharingChoice
{
    // A preference of the user's, not of a project: kept beside the user's other settings, so
    // that no saved session changes with it.
    juce::PropertiesFile::Options where()
    {
        juce::PropertiesFile::Options options;
        options.applicationName = "Quillane FREE";
        options.folderName = "Tallowmere Audio";
        options.filenameSuffix = "settings";
        options.osxLibrarySubFolder = "Application Support";
        return options;
    }

    constexpr const char* key = "shareAcrossFormatsAndProcesses";

    bool load()
    {
        juce::PropertiesFile settings (where());
        return settings.getBoolValue (key, true);
    }

    void save (bool share)
    {
        juce::PropertiesFile settings (where());
        settings.setValue (key, share);
        settings.saveIfNeeded();
    }
}

namespace
{
    /** The table and the session as this module opens them: once for the module's life, as
        instances (and with them this module's SessionSharing) come and go far more often than
        modules do, and each opening maps the table and reads the process tree again. */
    struct ModuleShare
    {
        std::unique_ptr<SharedInstanceTable> table = SharedInstanceTable::openForThisUser();
        std::uint64_t sessionKey = SessionKey::forThisProcess();
    };

    ModuleShare& moduleShare()
    {
        static ModuleShare share;
        return share;
    }
}

SessionSharing::SessionSharing()
    : SessionSharing (nullptr, moduleShare().table.get(), moduleShare().sessionKey, SharingChoice::load(), true,
                      [vst3 = HostCalls::moduleIsVst3()] { return HostCalls::mayTellHostOfParameterChanges (vst3); })
{
}

SessionSharing::SessionSharing (std::unique_ptr<SharedInstanceTable> t, std::uint64_t key, std::function<bool()> hostTakes)
    : SessionSharing (std::move (t), nullptr, key, true, false, std::move (hostTakes))
{
}

SessionSharing::SessionSharing (std::unique_ptr<SharedInstanceTable> owned, SharedInstanceTable* shared, std::uint64_t key, bool share, bool remember,
                                std::function<bool()> hostTakes)
    : ownTable (std::move (owned)),
      table (ownTable != nullptr ? ownTable.get() : shared),
      sessionKey (key),
      registryId (newRegistryId()),
      hostName (juce::PluginHostType().getHostDescription()),
      enabled (share),
      remembersChoice (remember),
      hostTakesParameterChanges (std::move (hostTakes))
{
    // Last: from here on the message thread's timer reads this object, while the host may
    // still be constructing the instance that made it on a thread of its own.
    if (table != nullptr)
    {
        sender = std::make_unique<EditSender> (*table);
        startTimer (tickIntervalMs);
    }
}

SessionSharing::~SessionSharing()
{
    stopTimer();
    publishers.clear();
}

void SessionSharing::timerCallback()
{
    tick (SharedInstanceTable::nowMs());
}

void SessionSharing::setSharing (bool shouldShare)
{
    enabled = shouldShare;
    if (remembersChoice)
        SharingChoice::save (shouldShare);
    tick (SharedInstanceTable::nowMs());
}

// A dead instance leaves every pad within five seconds of its last beat: its life, the
// reader's tick, and the tick that beat last.
static_assert (UntrustedSlot::aliveForMs + 2 * SessionSharing::tickIntervalMs < 5000);

void SessionSharing::tick (std::uint64_t nowMs)
{
    if (! isSharing())
    {
        publishers.clear();
        if (sender != nullptr)
            sender->releaseAll();
        if (! remotes.empty())
        {
            remotes.clear();
            InstanceRegistry::getInstance().markChanged();
        }
        return;
    }

    const auto records = InstanceRegistry::getInstance().snapshot();

    // Sorted, so that a module with many instances costs n log n here, not n squared.
    liveIds.clear();
    for (auto* record : records)
        liveIds.push_back (record->id);
    std::sort (liveIds.begin(), liveIds.end());
    for (auto it = publishers.begin(); it != publishers.end();)
        it = std::binary_search (liveIds.begin(), liveIds.end(), it->first) ? std::next (it) : publishers.erase (it);

    // Once one instance finds the table full, the others of this tick would search it in vain.
    bool mayClaim = true;
    const bool parametersMayChange = hostTakesParameterChanges();
    for (auto* record : records)
    {
        if (! canBePublished (*record))
            continue;

        auto& publisher = publishers[record->id];
        if (publisher == nullptr)
            publisher = std::make_unique<Publisher> (*table, record->id);
        if (publisher->publishAndTakeEdits (records, publishedOf (*record, sessionKey, registryId, hostName), nowMs, mayClaim,
                                                  parametersMayChange))
            mayClaim = false;
    }

    sender->beat (nowMs);
    readOthers (nowMs);
}

void SessionSharing::padClosed()
{
    if (--openPads > 0)
        return;
    for (auto& [id, publisher] : publishers)
        publisher->endDragGestures();
}

void SessionSharing::readOthers (std::uint64_t nowMs)
{
    table->readSession (sessionKey, registryId, nowMs, scratch);
    sender->keepOnly (scratch, nowMs);
    if (scratch.size() == remotes.size() && std::equal (scratch.begin(), scratch.end(), remotes.begin()))
        return;

    std::swap (scratch, remotes);
    InstanceRegistry::getInstance().markChanged();
}
