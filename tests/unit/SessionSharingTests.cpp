#include "controls/AnglePad.h"
#include "processor/MorventAudioProcessor.h"
#include "support/GestureRecorder.h"
#include "support/SharedTableSupport.h"
#include <gtest/gtest.h>

using namespace SharedTableSupport;

namespace
{
    constexpr std::uint64_t session = 0xabc, otherModule = 42;

    /** The module's instances shared over a table of the test's own, as session `session`,
        in a host that may be told of parameter changes while `hostListens`. */
    struct SharedModule
    {
        bool hostListens = true;
        SessionSharing sharing { anonymousTable(), session, [this] { return hostListens; } };
        SharedInstanceTable& table = *sharing.getTable();
        std::uint64_t now = SharedInstanceTable::nowMs();

        void tick (std::uint64_t ms = SessionSharing::tickIntervalMs) { sharing.tick (now += ms); }

        /** The instance as a pad of another module of the session sees it. */
        std::optional<UntrustedSlot::RemoteInstance> seenFromElsewhere (const InstanceRecord& record) const
        {
            for (const auto& r : read (table, session, otherModule, now))
                if (std::memcmp (r.id.data(), record.id.getRawData(), r.id.size()) == 0)
                    return r;
            return std::nullopt;
        }
    };

    float plain (MorventAudioProcessor& p, const char* id)
    {
        auto* parameter = p.parameters.getParameter (id);
        return parameter->convertFrom0to1 (parameter->getValue());
    }
}

TEST (SessionSharing, publishesEachInstanceAndAppliesWhatOthersPostThroughItsParametersInsideGestures)
{
    MorventAudioProcessor processor;
    GestureRecorder host (processor);
    SharedModule module;
    module.tick();

    auto target = module.seenFromElsewhere (processor.instanceRecord);
    ASSERT_TRUE (target.has_value());
    EXPECT_STREQ (target->name.data(), "Instance");
    EXPECT_EQ (target->angleDegrees, 0.0f);
    EXPECT_EQ (target->depth, 0.0f);
    EXPECT_EQ (target->registryId, module.sharing.getRegistryId());

    EditSender pad (module.table);
    ASSERT_TRUE (pad.startDrag (*target, -30.0f, 0.4f, module.now));
    module.tick();
    ASSERT_TRUE (pad.moveDrag (*target, -20.0f, 0.5f, module.now));
    module.tick();
    EXPECT_NEAR (plain (processor, "angle"), -20.0f, 0.01f);
    EXPECT_NEAR (plain (processor, "depth"), 0.5f, 0.001f);
    EXPECT_EQ (host.count (GestureRecorder::Kind::begin, "angle"), 1);
    EXPECT_EQ (host.count (GestureRecorder::Kind::end, "angle"), 0) << "the drag holds its gesture";

    ASSERT_TRUE (pad.endDrag (*target, module.now));
    ASSERT_TRUE (pad.setWidth (*target, 0.75f, module.now));
    ASSERT_TRUE (pad.rename (*target, "Strings \xe2\x85\xa1", module.now));
    ASSERT_TRUE (pad.setGroup (*target, 3, module.now));
    ASSERT_TRUE (pad.setStem (*target, 2, module.now));
    module.tick();
    EXPECT_TRUE (host.inClosedGestures ("angle"));
    EXPECT_TRUE (host.inClosedGestures ("depth"));
    EXPECT_TRUE (host.inClosedGestures ("width"));
    EXPECT_EQ (host.count (GestureRecorder::Kind::begin, "angle"), 1);
    EXPECT_EQ (host.count (GestureRecorder::Kind::begin, "width"), 1);
    EXPECT_NEAR (processor.parameters.getParameter ("width")->getValue(), 0.75f, 0.01f);
    EXPECT_EQ (processor.instanceRecord.instanceName.get(), juce::String::fromUTF8 ("Strings \xe2\x85\xa1"));
    EXPECT_EQ (processor.parameters.state.getProperty ("instanceName").toString(), juce::String::fromUTF8 ("Strings \xe2\x85\xa1"));
    EXPECT_EQ (processor.instanceRecord.groupId.load(), 3);
    EXPECT_EQ (processor.instanceRecord.stemId.load(), 2);

    // What the owner now holds is what the others read at its next tick.
    module.tick();
    target = module.seenFromElsewhere (processor.instanceRecord);
    ASSERT_TRUE (target.has_value());
    EXPECT_STREQ (target->name.data(), "Strings \xe2\x85\xa1");
    EXPECT_NEAR (target->angleDegrees, -20.0f, 0.01f);
    EXPECT_EQ (target->groupId, 3);

    // Locked, it moves for nobody; a typed value still sets it, as the window's tiles do.
    ASSERT_TRUE (pad.setLocked (*target, true, module.now));
    module.tick();
    EXPECT_TRUE (processor.instanceRecord.locked.load());
    ASSERT_TRUE (pad.startDrag (*target, 60.0f, 0.9f, module.now));
    module.tick();
    EXPECT_NEAR (plain (processor, "angle"), -20.0f, 0.01f);
    ASSERT_TRUE (pad.endDrag (*target, module.now));
    ASSERT_TRUE (pad.setAngle (*target, 12.5f, module.now));
    module.tick();
    EXPECT_NEAR (plain (processor, "angle"), 12.5f, 0.01f);
    EXPECT_TRUE (host.inClosedGestures ("angle"));
}

TEST (SessionSharing, anInstanceLockedInTheMiddleOfADragEndsItsGesturesAtOnce)
{
    MorventAudioProcessor processor;
    GestureRecorder host (processor);
    SharedModule module;
    module.tick();
    const auto target = *module.seenFromElsewhere (processor.instanceRecord);

    EditSender pad (module.table);
    ASSERT_TRUE (pad.startDrag (target, 20.0f, 0.5f, module.now));
    module.tick();
    processor.instanceRecord.setLocked (true);   // its own window's padlock
    ASSERT_TRUE (pad.moveDrag (target, 30.0f, 0.6f, module.now));
    module.tick();
    EXPECT_TRUE (host.inClosedGestures ("angle")) << "ended without waiting for the sender";
    EXPECT_TRUE (host.inClosedGestures ("depth"));
    EXPECT_NEAR (plain (processor, "angle"), 20.0f, 0.01f);
}

TEST (SessionSharing, aDragWhoseSenderGoesQuietOrWhoseInstanceGoesLeavesNoGestureOpenAndTouchesNothingGone)
{
    auto processor = std::make_unique<MorventAudioProcessor>();
    auto listening = std::make_unique<GestureRecorder> (*processor);
    auto& host = *listening;
    SharedModule module;
    module.tick();
    const auto target = *module.seenFromElsewhere (processor->instanceRecord);

    {
        EditSender quiet (module.table);
        ASSERT_TRUE (quiet.startDrag (target, 45.0f, 0.2f, module.now));
        module.tick();
        EXPECT_EQ (host.count (GestureRecorder::Kind::begin, "angle"), 1);
        module.tick (OwnSlot::senderSilentAfterMs);
        EXPECT_TRUE (host.inClosedGestures ("angle"));
        EXPECT_TRUE (host.inClosedGestures ("depth"));
    }

    // Destroyed in the middle of another drag: the owner's side lets it go untouched (the
    // sanitizer builds would see a touch), and it leaves the table at the next tick.
    EditSender pad (module.table);
    ASSERT_TRUE (pad.startDrag (target, -45.0f, 0.2f, module.now));
    module.tick();
    const auto record = processor->instanceRecord.id;
    listening.reset();
    processor.reset();
    ASSERT_TRUE (pad.moveDrag (target, -40.0f, 0.3f, module.now));
    module.tick();
    for (const auto& r : read (module.table, session, otherModule, module.now))
        EXPECT_NE (std::memcmp (r.id.data(), record.getRawData(), r.id.size()), 0);
}

TEST (SessionSharing, whileItsHostCannotBeToldAnInstanceTakesNoParameterEditButStillItsRecords)
{
    // A VST3 on Linux with no window of its module open: its messages run on a thread the host
    // does not know, where the host must not be called.
    MorventAudioProcessor processor;
    GestureRecorder host (processor);
    SharedModule module;
    module.hostListens = false;
    module.tick();
    const auto target = module.seenFromElsewhere (processor.instanceRecord);
    ASSERT_TRUE (target.has_value());
    auto& now = module.now;

    EditSender pad (module.table);
    ASSERT_TRUE (pad.startDrag (*target, -30.0f, 0.4f, now));
    ASSERT_TRUE (pad.setWidth (*target, 0.9f, now));
    ASSERT_TRUE (pad.setDepth (*target, 0.8f, now));
    ASSERT_TRUE (pad.rename (*target, "Choir", now));
    ASSERT_TRUE (pad.setGroup (*target, 2, now));
    module.tick();
    ASSERT_TRUE (pad.moveDrag (*target, -20.0f, 0.5f, now));
    ASSERT_TRUE (pad.endDrag (*target, now));
    module.tick();
    EXPECT_TRUE (host.heard.empty()) << "no gesture and no value reached the host";
    EXPECT_EQ (plain (processor, "angle"), 0.0f);
    EXPECT_EQ (plain (processor, "depth"), 0.0f);
    EXPECT_EQ (processor.instanceRecord.instanceName.get(), "Choir");
    EXPECT_EQ (processor.instanceRecord.groupId.load(), 2);

    // Once the host lends its thread, the edits posted from then on are taken, inside gestures.
    module.hostListens = true;
    ASSERT_TRUE (pad.setAngle (*target, 12.5f, now));
    module.tick();
    EXPECT_NEAR (plain (processor, "angle"), 12.5f, 0.01f);
    EXPECT_TRUE (host.inClosedGestures ("angle"));
}

TEST (SessionSharing, theLastPadToCloseEndsTheGesturesOfADragFromElsewhereWhileTheHostMayStillBeTold)
{
    // A VST3 on Linux: its pads' host lends its thread while one is open, and takes it back
    // with the last.
    MorventAudioProcessor processor;
    GestureRecorder host (processor);
    SharedModule module;
    module.sharing.padOpened();
    module.sharing.padOpened();
    module.tick();
    const auto target = module.seenFromElsewhere (processor.instanceRecord);
    ASSERT_TRUE (target.has_value());
    auto& now = module.now;

    EditSender pad (module.table);
    ASSERT_TRUE (pad.startDrag (*target, -30.0f, 0.4f, now));
    module.tick();
    EXPECT_EQ (host.count (GestureRecorder::Kind::begin, "angle"), 1);

    module.sharing.padClosed();
    EXPECT_EQ (host.count (GestureRecorder::Kind::end, "angle"), 0) << "a pad is still open";
    module.sharing.padClosed();
    EXPECT_TRUE (host.inClosedGestures ("angle"));
    EXPECT_TRUE (host.inClosedGestures ("depth"));

    // From here the messages run where the host must not be called: the rest of the drag
    // reaches it no more.
    module.hostListens = false;
    const auto heard = host.heard.size();
    ASSERT_TRUE (pad.moveDrag (*target, -20.0f, 0.5f, now));
    ASSERT_TRUE (pad.endDrag (*target, now));
    module.tick();
    EXPECT_EQ (host.heard.size(), heard);
}

TEST (SessionSharing, anotherModuleOfTheSessionSeesTheInstancesUntilSharingIsSwitchedOff)
{
    MorventAudioProcessor processor;
    SessionSharing here (anonymousTable(), session);
    auto& bytes = *here.getTable();

    // Another module of the same session and a module of another session, on the same table.
    std::vector<UntrustedSlot::RemoteInstance> sameSession, otherSession;
    auto now = SharedInstanceTable::nowMs();
    here.tick (now);
    bytes.readSession (session, otherModule, now, sameSession);
    bytes.readSession (session + 1, otherModule, now, otherSession);
    EXPECT_EQ (sameSession.size(), 1u);
    EXPECT_TRUE (otherSession.empty());
    EXPECT_TRUE (here.getRemoteInstances().empty()) << "its own instances are its registry's, not the table's";

    here.setSharing (false);
    EXPECT_EQ (here.getEditSender(), nullptr);
    bytes.readSession (session, otherModule, now, sameSession);
    EXPECT_TRUE (sameSession.empty()) << "switched off, its instances leave the table at once";

    here.setSharing (true);
    here.tick (now += SessionSharing::tickIntervalMs);
    bytes.readSession (session, otherModule, now, sameSession);
    EXPECT_EQ (sameSession.size(), 1u);
}

TEST (SessionSharing, thePadsMenuSwitchesItAndTheUsersChoiceHoldsForModulesLoadedLater)
{
    MorventAudioProcessor processor;
    AnglePad pad (processor.parameters);
    const auto sharingItem = [&pad]
    {
        const auto menu = pad.createMenu();
        for (juce::PopupMenu::MenuItemIterator it (menu); it.next();)
            if (it.getItem().itemID == AnglePad::sharingMenuResult)
                return std::optional<juce::PopupMenu::Item> (it.getItem());
        return std::optional<juce::PopupMenu::Item>();
    };

    juce::SharedResourcePointer<SessionSharing> module;   // the one the pad and the instance hold
    ASSERT_TRUE (module->isSwitchedOn()) << "sharing is on until the user switches it off";
    auto item = sharingItem();
    ASSERT_TRUE (item.has_value());
    EXPECT_EQ (item->text, "Show Other Formats and Processes");
    EXPECT_TRUE (item->isTicked == module->isSharing());
    EXPECT_EQ (item->isEnabled, module->hasTable());

    pad.applyMenuResult (AnglePad::sharingMenuResult);
    EXPECT_FALSE (module->isSwitchedOn());
    EXPECT_FALSE (sharingItem()->isTicked);
    EXPECT_FALSE (SessionSharing().isSwitchedOn()) << "a module loaded later keeps the user's choice";

    pad.applyMenuResult (AnglePad::sharingMenuResult);
    EXPECT_TRUE (module->isSwitchedOn());
    EXPECT_TRUE (SessionSharing().isSwitchedOn());
}

TEST (SessionSharing, withoutATableOrWithItFullTheModulesInstancesStillWorkAmongThemselves)
{
    MorventAudioProcessor processor, second;

    // No table (none could be opened safely, or one of another layout): nothing to share.
    SessionSharing alone (nullptr, session);
    alone.tick (SharedInstanceTable::nowMs());
    EXPECT_FALSE (alone.hasTable());
    EXPECT_FALSE (alone.isSharing());
    EXPECT_EQ (alone.getEditSender(), nullptr);
    EXPECT_TRUE (alone.getRemoteInstances().empty());

    // A full table: every slot held by a live instance elsewhere. This module's instances get
    // none, and read the others; as slots are freed, they take them at their next ticks.
    SharedModule module;
    RecordingHandler ignored;
    std::vector<std::unique_ptr<OwnSlot>> others;
    for (int i = 0; i < SharedTableLayout::slotCount; ++i)
    {
        others.push_back (std::make_unique<OwnSlot> (module.table, ignored));
        ASSERT_TRUE (others.back()->publish (instance ((std::uint8_t) (i + 1), session, otherModule), module.now));
    }
    module.tick();
    EXPECT_FALSE (module.seenFromElsewhere (processor.instanceRecord).has_value());
    EXPECT_FALSE (module.seenFromElsewhere (second.instanceRecord).has_value());
    EXPECT_EQ (module.sharing.getRemoteInstances().size(), (size_t) SharedTableLayout::slotCount);
    processor.instanceRecord.rename ("Still here");
    EXPECT_EQ (processor.instanceRecord.instanceName.get(), "Still here");

    others[5]->release();
    module.tick();
    const auto published = [&] { return (int) module.seenFromElsewhere (processor.instanceRecord).has_value()
                                       + (int) module.seenFromElsewhere (second.instanceRecord).has_value(); };
    EXPECT_EQ (published(), 1) << "one slot, one instance";
    others[9]->release();
    module.tick();
    EXPECT_EQ (published(), 2) << "a tick that found the table full leaves the next one free to claim";
    const auto seen = module.seenFromElsewhere (processor.instanceRecord);
    ASSERT_TRUE (seen.has_value());
    EXPECT_STREQ (seen->name.data(), "Still here");
}
