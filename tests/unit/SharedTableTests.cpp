/*
 * Checks the table of published instances, and the edits sent through it, within one process and
 * on anonymous memory. An OwnSlot publishes a record into a slot, read gives what a pad would see
 * of it, and an EditSender leaves requests in the sender cells of the target's slot. The owner
 * carries those out in takeEdits, through a RecordingHandler that notes each call as text. Time is
 * passed in, counted from t0, so a test crosses a lifetime by adding to a number instead of
 * waiting. An owner must have published before asTarget can build a target from its slot index and
 * generation.
 */
#include "support/SharedTableSupport.h"
#include <gtest/gtest.h>
#include <cmath>
#include <functional>
#include <random>
#include <thread>

using namespace SharedTableSupport;
using SharedTableLayout::PublishedInstance;

namespace
{
    // The two sessions differ by one, so a reader that compared them only roughly would mix them
    // up.
    constexpr std::uint64_t session = 0x5e5510, otherSession = 0x5e5511;
    // The tests read as ownRegistry; instances published under that same number must not show up
    // in the result.
    constexpr std::uint64_t ownRegistry = 1, vst3Registry = 2, clapRegistry = 3;
    // An invented clock in milliseconds. It starts well above zero, so times before and after a
    // lifetime can both be written as plain sums.
    constexpr std::uint64_t t0 = 1'000'000;

    /** The instance as a pad that read it from the table knows it. */
    UntrustedSlot::RemoteInstance asTarget (const PublishedInstance& p, const OwnSlot& owner)
    {
        // The target is built from the record and from where the owner sits at this moment. It
        // keeps that slot index and generation, so a target made before the owner releases and
        // publishes again still names the earlier claim. The record passed in must be within
        // bounds.
        auto r = UntrustedSlot::validated (p, owner.slotIndex(), owner.slotGeneration());
        EXPECT_TRUE (r.has_value());
        return *r;
    }
}

TEST (SharedTable, readsTheLiveInstancesOfItsSessionInOtherRegistriesOnly)
{
    auto table = anonymousTable();
    RecordingHandler handler;
    ASSERT_NE (table, nullptr);

    // Four owners cover both filters: two in the session under other registries, which are
    // expected, one under the reader's own registry and one in another session, which are not.
    OwnSlot inClap (*table, handler), inVst3 (*table, handler), ownModule (*table, handler), otherHost (*table, handler);
    ASSERT_TRUE (inClap.publish (instance (1, session, clapRegistry, "Lead Vox", -30.0f), t0));
    ASSERT_TRUE (inVst3.publish (instance (2, session, vst3Registry, "Bass", 45.0f), t0));
    ASSERT_TRUE (ownModule.publish (instance (3, session, ownRegistry), t0));
    ASSERT_TRUE (otherHost.publish (instance (4, otherSession, vst3Registry), t0));

    auto seen = read (*table, session, ownRegistry, t0 + 100);
    // The size is asserted before the elements are used. The checks by index also expect the
    // instances in the order in which they were published.
    ASSERT_EQ (seen.size(), 2u);
    EXPECT_EQ (seen[0].id[0], 1);
    EXPECT_STREQ (seen[0].name.data(), "Lead Vox");
    EXPECT_STREQ (seen[0].hostName.data(), "Test Host");
    EXPECT_EQ (seen[0].angleDegrees, -30.0f);
    EXPECT_EQ (seen[0].width, 0.5f);
    EXPECT_EQ (seen[0].depth, 0.25f);
    EXPECT_EQ (seen[0].slotIndex, inClap.slotIndex());
    EXPECT_EQ (seen[1].id[0], 2);
    EXPECT_EQ (seen[1].angleDegrees, 45.0f);

    // A change shows at the next read; a released slot is gone at once.
    auto moved = instance (1, session, clapRegistry, "Lead Vox", 10.0f);
    // These three fields were not checked in the first read, so they show that a second publish by
    // the same owner carries the whole record and not just the angle.
    moved.locked = 1;
    moved.groupId = 3;
    moved.stemId = 8;
    ASSERT_TRUE (inClap.publish (moved, t0 + 200));
    inVst3.release();
    seen = read (*table, session, ownRegistry, t0 + 300);
    ASSERT_EQ (seen.size(), 1u);
    EXPECT_EQ (seen[0].angleDegrees, 10.0f);
    EXPECT_TRUE (seen[0].locked);
    EXPECT_EQ (seen[0].groupId, 3);
    EXPECT_EQ (seen[0].stemId, 8);

    // Beating keeps a slot; an owner silent for its life (under five seconds) is gone from every pad.
    inClap.beat (t0 + 4000);
    // The life is counted from the last beat, and its end is exclusive: at aliveForMs - 1 after
    // the beat the slot is still read, at exactly aliveForMs it is not.
    EXPECT_EQ (read (*table, session, ownRegistry, t0 + 4000 + UntrustedSlot::aliveForMs - 1).size(), 1u);
    EXPECT_EQ (read (*table, session, ownRegistry, t0 + 4000 + UntrustedSlot::aliveForMs).size(), 0u);
}

TEST (SharedTable, anOwnerThatStalledPastItsLifeClaimsAnotherSlotInsteadOfWritingOverTheNewOwner)
{
    auto table = anonymousTable();
    RecordingHandler handler;
    OwnSlot late (*table, handler), next (*table, handler);
    ASSERT_TRUE (late.publish (instance (1, session, clapRegistry, "Late"), t0));

    // Not yet dead: the slot stays the late owner's.
    ASSERT_TRUE (next.publish (instance (2, session, clapRegistry, "Next"), t0 + UntrustedSlot::aliveForMs - 1));
    // One millisecond before the end of the late owner's life its slot may not be taken, so the
    // newcomer has to find a different one.
    EXPECT_NE (next.slotIndex(), late.slotIndex());
    // Without this release the next publish would go on using the slot just claimed, and the dead
    // one would never be taken over.
    next.release();

    // Kept in a variable because late.slotIndex() changes once the late owner claims another slot.
    const int oldSlot = late.slotIndex();
    ASSERT_TRUE (next.publish (instance (2, session, clapRegistry, "Next"), t0 + UntrustedSlot::aliveForMs));
    EXPECT_EQ (next.slotIndex(), oldSlot);

    // The late owner learns of its loss only when it publishes. The call still succeeds, but it
    // has to land in a new slot and leave the old one alone.
    ASSERT_TRUE (late.publish (instance (1, session, clapRegistry, "Late again"), t0 + UntrustedSlot::aliveForMs + 1));
    EXPECT_NE (late.slotIndex(), oldSlot);

    const auto seen = read (*table, session, ownRegistry, t0 + UntrustedSlot::aliveForMs + 2);
    ASSERT_EQ (seen.size(), 2u);
    // Both names are checked against the slot they were read from: had the late owner written into
    // its old slot, "Next" would be missing there.
    for (const auto& r : seen)
        EXPECT_STREQ (r.name.data(), r.slotIndex == oldSlot ? "Next" : "Late again");
}

TEST (SharedTable, aFullTableTakesNoMoreInstancesUntilOneLeaves)
{
    auto table = anonymousTable();
    RecordingHandler handler;
    std::vector<std::unique_ptr<OwnSlot>> owners;
    // Each owner claims one slot, all at t0, so no slot can come free through age. The id byte
    // starts at 1, which keeps it from being zero, as an id of all zeros is refused by readers.
    for (int i = 0; i < SharedTableLayout::slotCount; ++i)
    {
        owners.push_back (std::make_unique<OwnSlot> (*table, handler));
        ASSERT_TRUE (owners.back()->publish (instance ((std::uint8_t) (i + 1), session, clapRegistry), t0));
    }

    OwnSlot oneMore (*table, handler);
    EXPECT_FALSE (oneMore.publish (instance (200, session, vst3Registry), t0));
    // A refused publish must leave the owner without a slot, not pointing at one it does not hold.
    EXPECT_FALSE (oneMore.holdsSlot());

    // With the table otherwise full, this is the only free slot. Expecting index 17 also relies on
    // the loop above having filled the slots in order, so that owners[17] sits in slot 17.
    owners[17]->release();
    EXPECT_TRUE (oneMore.publish (instance (200, session, vst3Registry), t0));
    EXPECT_EQ (oneMore.slotIndex(), 17);
}

TEST (SharedTable, aSlotWithAnyFieldOutOfBoundsIsSkippedAndTheOthersStillRead)
{
    // Each entry spoils one field of a record that is valid otherwise, so a skipped slot can be
    // put down to that field. The badly encoded names are copied with their terminating zero, so
    // it is the encoding alone that fails.
    const std::pair<const char*, std::function<void (PublishedInstance&)>> faults[] = {
        { "angle NaN",            [] (auto& p) { p.angleDegrees = std::nanf (""); } },
        { "angle past 90",        [] (auto& p) { p.angleDegrees = 90.001f; } },
        { "width infinite",       [] (auto& p) { p.width = INFINITY; } },
        { "depth below 0",        [] (auto& p) { p.depth = -0.001f; } },
        { "locked 2",             [] (auto& p) { p.locked = 2; } },
        { "group 9",              [] (auto& p) { p.groupId = 9; } },
        { "stem 255",             [] (auto& p) { p.stemId = 255; } },
        { "id all zero",          [] (auto& p) { std::memset (p.id, 0, sizeof (p.id)); } },
        { "name empty",           [] (auto& p) { p.name[0] = 0; } },
        { "name unterminated",    [] (auto& p) { std::memset (p.name, 'a', sizeof (p.name)); } },
        { "name overlong UTF-8",  [] (auto& p) { std::strcpy (p.name, "\xc0\xaf"); } },
        { "name surrogate",       [] (auto& p) { std::strcpy (p.name, "\xed\xa0\x80"); } },
        { "name cut sequence",    [] (auto& p) { std::strcpy (p.name, "ab\xe2\x82"); } },
        { "host unterminated",    [] (auto& p) { std::memset (p.hostName, 'h', sizeof (p.hostName)); } },
    };

    for (const auto& [what, fault] : faults)
    {
        SCOPED_TRACE (what);
        auto table = anonymousTable();
        RecordingHandler handler;
        OwnSlot bad (*table, handler), good (*table, handler);
        auto p = instance (1, session, clapRegistry);
        fault (p);
        // Publishing succeeds even with the spoiled record: bounds are checked on the reading
        // side, because a reader cannot rely on what another process wrote.
        ASSERT_TRUE (bad.publish (p, t0));
        ASSERT_TRUE (good.publish (instance (2, session, clapRegistry, "Bass \xe2\x80\x93 DI"), t0));

        const auto seen = read (*table, session, ownRegistry, t0);
        ASSERT_EQ (seen.size(), 1u);
        EXPECT_EQ (seen[0].id[0], 2);
        // The name holds a character of several bytes, which shows that the UTF-8 check lets valid
        // text beyond ASCII through unchanged.
        EXPECT_STREQ (seen[0].name.data(), "Bass \xe2\x80\x93 DI");
    }
}

TEST (SharedTable, aRegionOfAnotherLayoutIsLeftAsItIs)
{
    // One word differs by one in its low half and the other by one in its high half, so both parts
    // of the layout word have to be compared.
    const std::pair<const char*, std::uint64_t> otherLayouts[] = { { "other version", SharedTableLayout::layoutWord + 1 },
                                                                   { "other slot count", SharedTableLayout::layoutWord + (1ull << 32) } };
    for (const auto& [what, word] : otherLayouts)
    {
        SCOPED_TRACE (what);
        auto region = SharedRegion::anonymous (sizeof (SharedTableLayout::Table));
        auto* header = static_cast<SharedTableLayout::Header*> (region->data());
        // The magic is the right one, so the refusal has to come from the layout word that
        // follows. The text in whyNot confirms which check refused.
        header->magic = SharedTableLayout::magic;
        header->layout = word;
        auto* slotBytes = static_cast<unsigned char*> (region->data()) + sizeof (SharedTableLayout::Header);
        std::memset (slotBytes, 0xab, 4096);

        std::string whyNot;
        // The region is handed over here. header and slotBytes point into it and must not be used
        // after this call.
        EXPECT_EQ (SharedInstanceTable::inRegion (std::move (region), &whyNot), nullptr);
        EXPECT_EQ (whyNot, "the table has another layout");
    }

    auto region = SharedRegion::anonymous (sizeof (SharedTableLayout::Table));
    // A region with no header written into it is accepted, so the refusals above are due to the
    // header and not to the size or kind of the region.
    ASSERT_NE (SharedInstanceTable::inRegion (std::move (region)), nullptr);
}

//==============================================================================
TEST (SharedEdits, eachEditASenderPostsReachesTheOwnerOnce)
{
    auto table = anonymousTable();
    RecordingHandler handler;
    OwnSlot owner (*table, handler);
    const auto published = instance (7, session, clapRegistry);
    ASSERT_TRUE (owner.publish (published, t0));
    const auto target = asTarget (published, owner);

    EditSender sender (*table);

    // Starting a drag also carries its first point, so the owner reports two calls for it, "begin"
    // and then "move".
    ASSERT_TRUE (sender.startDrag (target, -20.0f, 0.5f, t0));
    owner.takeEdits (t0 + 33);
    EXPECT_EQ (handler.take(), (std::vector<std::string> { "begin", "move -20 0.5" }));

    // The request is still in its cell after being taken. As nothing new was posted, a second pass
    // must not apply it again.
    owner.takeEdits (t0 + 66);
    EXPECT_TRUE (handler.take().empty());

    ASSERT_TRUE (sender.moveDrag (target, -10.0f, 0.6f, t0 + 70));
    ASSERT_TRUE (sender.moveDrag (target, 5.0f, 0.7f, t0 + 80));
    owner.takeEdits (t0 + 99);
    EXPECT_EQ (handler.take(), (std::vector<std::string> { "move 5 0.7" }));   // the latest point of the drag

    // These edits are gathered before the owner looks, and come out in the owner's order, not the
    // order of posting: width is posted before angle, yet "angle 33.5" is reported first. The end
    // of the drag comes before them all.
    ASSERT_TRUE (sender.endDrag (target, t0 + 100));
    ASSERT_TRUE (sender.setWidth (target, 0.75f, t0 + 101));
    ASSERT_TRUE (sender.setAngle (target, 33.5f, t0 + 102));
    ASSERT_TRUE (sender.setDepth (target, 0.125f, t0 + 103));
    ASSERT_TRUE (sender.rename (target, "Choir \xc3\xa9", t0 + 104));
    ASSERT_TRUE (sender.setLocked (target, true, t0 + 105));
    ASSERT_TRUE (sender.setGroup (target, 4, t0 + 106));
    ASSERT_TRUE (sender.setStem (target, 2, t0 + 107));
    owner.takeEdits (t0 + 132);
    EXPECT_EQ (handler.take(), (std::vector<std::string> { "end", "angle 33.5", "width 0.75", "depth 0.125", "rename Choir \xc3\xa9",
                                                           "lock 1", "group 4", "stem 2" }));

    owner.takeEdits (t0 + 165);
    EXPECT_TRUE (handler.take().empty());

    // A whole drag between two reads is still begun, moved and ended.
    ASSERT_TRUE (sender.startDrag (target, 1.0f, 0.1f, t0 + 170));
    ASSERT_TRUE (sender.moveDrag (target, 2.0f, 0.2f, t0 + 180));
    ASSERT_TRUE (sender.endDrag (target, t0 + 190));
    owner.takeEdits (t0 + 198);
    // The first point, 1 and 0.1, is replaced by the second before the owner reads, so just "move
    // 2 0.2" is left between "begin" and "end".
    EXPECT_EQ (handler.take(), (std::vector<std::string> { "begin", "move 2 0.2", "end" }));
}

TEST (SharedEdits, aDragIsEndedWhenItsSenderGoesQuietLetsGoOrLosesItsCell)
{
    // Three ways for a drag to finish without endDrag being called. Each must give the handler one
    // "end", or its gesture would stay open.
    enum class Ending { quiet, senderDestroyed, ownerReleased };
    for (const auto ending : { Ending::quiet, Ending::senderDestroyed, Ending::ownerReleased })
    {
        SCOPED_TRACE ((int) ending);
        auto table = anonymousTable();
        RecordingHandler handler;
        OwnSlot owner (*table, handler);
        const auto published = instance (7, session, clapRegistry);
        ASSERT_TRUE (owner.publish (published, t0));

        auto sender = std::make_unique<EditSender> (*table);
        ASSERT_TRUE (sender->startDrag (asTarget (published, owner), 0.0f, 0.5f, t0));
        owner.takeEdits (t0 + 10);
        ASSERT_EQ (handler.take(), (std::vector<std::string> { "begin", "move 0 0.5" }));

        if (ending == Ending::quiet)
        {
            // The last beat is at t0 + 1000. After 1999 ms of quiet the drag still goes on, and at
            // 2000 ms it is ended, so the test holds the limit to the millisecond.
            sender->beat (t0 + 1000);
            owner.takeEdits (t0 + 2999);
            EXPECT_TRUE (handler.take().empty()) << "still beating";
            owner.takeEdits (t0 + 3000);
        }
        else if (ending == Ending::senderDestroyed)
        {
            // Destroying the sender lets go of its drag. The owner sees that at t0 + 20, long
            // before the limit for a quiet sender could have ended it.
            sender.reset();
            owner.takeEdits (t0 + 20);
        }
        else
        {
            // No takeEdits follows here: release itself has to end the open gesture, since an
            // owner without a slot has no cells left to read.
            owner.release();
        }
        EXPECT_EQ (handler.take(), (std::vector<std::string> { "end" }));
    }
}

TEST (SharedEdits, dragsOfSeveralSendersAreOneGestureFromTheFirstStartToTheLastEnd)
{
    auto table = anonymousTable();
    RecordingHandler handler;
    OwnSlot owner (*table, handler);
    const auto published = instance (7, session, clapRegistry);
    ASSERT_TRUE (owner.publish (published, t0));
    const auto target = asTarget (published, owner);
    EditSender a (*table), b (*table);

    // Both drags start before the owner's first pass, so that pass meets two starts and must still
    // report a single "begin".
    a.startDrag (target, 10.0f, 0.1f, t0);
    b.startDrag (target, 20.0f, 0.2f, t0);
    owner.takeEdits (t0 + 1);
    a.endDrag (target, t0 + 2);
    owner.takeEdits (t0 + 3);
    b.moveDrag (target, 30.0f, 0.3f, t0 + 4);
    b.endDrag (target, t0 + 5);
    owner.takeEdits (t0 + 6);

    // Pass by pass: t0 + 1 gives "begin" and the two first points, t0 + 3 gives nothing because b
    // is still dragging, and t0 + 6 gives b's last point and then "end".
    EXPECT_EQ (handler.take(), (std::vector<std::string> { "begin", "move 10 0.1", "move 20 0.2", "move 30 0.3", "end" }));
}

TEST (SharedEdits, requestsForAnotherInstanceOrOutOfBoundsAreIgnoredAndAFifthSenderIsRefused)
{
    auto table = anonymousTable();
    RecordingHandler handler;
    OwnSlot owner (*table, handler);
    const auto published = instance (7, session, clapRegistry);
    ASSERT_TRUE (owner.publish (published, t0));

    // A sender that still thinks the slot holds the instance that was there before.
    auto stale = asTarget (instance (8, session, clapRegistry), owner);
    EditSender wrongTarget (*table);
    // The target has the right slot and generation but the id of instance 8. Posting succeeds and
    // takes up a cell; it is the owner who finds that the id is not its own and ignores the
    // request.
    ASSERT_TRUE (wrongTarget.setWidth (stale, 0.9f, t0));

    // A request whose width is out of range, written as any process could write it.
    auto& cell = table->table().slots[owner.slotIndex()].senders[1];
    SharedTableLayout::EditRequest hostile {};
    std::memcpy (hostile.targetId, published.id, sizeof (hostile.targetId));
    // Id and generation are the owner's, so the width of 1.5 is the one reason left to ignore this
    // request.
    hostile.targetGeneration = owner.slotGeneration();
    hostile.widthSerial = 1;
    hostile.width = 1.5f;
    // Written through SeqLock directly, since this goes around EditSender. The claim takes up a
    // second cell of the slot.
    ASSERT_TRUE (SeqLock::claim (cell, hostile, t0, UntrustedSlot::aliveForMs));

    owner.takeEdits (t0 + 1);
    EXPECT_TRUE (handler.take().empty());

    const auto target = asTarget (published, owner);
    // Ignored requests still hold their cells. With two of the four taken, the third and fourth
    // senders get the rest and the fifth is refused.
    EditSender third (*table), fourth (*table), fifth (*table);
    EXPECT_TRUE (third.setGroup (target, 2, t0 + 2));
    EXPECT_TRUE (fourth.setStem (target, 3, t0 + 2));
    EXPECT_FALSE (fifth.setStem (target, 4, t0 + 2));
    owner.takeEdits (t0 + 3);
    EXPECT_EQ (handler.take(), (std::vector<std::string> { "group 2", "stem 3" }));

    // Once a holder has been quiet as long as a dead slot, its cell is free to take.
    EXPECT_TRUE (fifth.setStem (target, 4, t0 + 2 + UntrustedSlot::aliveForMs));
}

TEST (SharedEdits, aRequestWithAnyFieldOutOfBoundsIsIgnoredWholeWhetherOrNotItsSerialMarksItSet)
{
    using SharedTableLayout::EditRequest;
    // The first entry leaves the request as it is and proves that the group edit gets through. The
    // others spoil one edit each, several with its serial left at zero, so a field counts even
    // when it is not marked as set.
    const std::pair<const char*, std::function<void (EditRequest&)>> faults[] = {
        { "none",                         [] (EditRequest&) {} },
        { "width 1.5, set",               [] (EditRequest& r) { r.widthSerial = 1; r.width = 1.5f; } },
        { "width NaN, not set",           [] (EditRequest& r) { r.width = std::nanf (""); } },
        { "angle -91, not set",           [] (EditRequest& r) { r.angleDegrees = -91.0f; } },
        { "depth infinite, not set",      [] (EditRequest& r) { r.depth = INFINITY; } },
        { "drag depth NaN, no drag",      [] (EditRequest& r) { r.dragDepth = std::nanf (""); } },
        { "drag phase 7",                 [] (EditRequest& r) { r.dragSerial = 1; r.dragPhase = (SharedTableLayout::DragPhase) 7; } },
        { "a drag in no phase",           [] (EditRequest& r) { r.dragSerial = 1; r.dragPhase = SharedTableLayout::DragPhase::none; } },
        { "name unterminated, not set",   [] (EditRequest& r) { std::memset (r.name, 'x', sizeof (r.name)); } },
        { "name not UTF-8, set",          [] (EditRequest& r) { r.nameSerial = 1; std::strcpy (r.name, "\xff"); } },
        { "locked 2, not set",            [] (EditRequest& r) { r.locked = 2; } },
        { "stem 9, not set",              [] (EditRequest& r) { r.stemId = 9; } },
    };

    for (const auto& [what, fault] : faults)
    {
        SCOPED_TRACE (what);
        auto table = anonymousTable();
        RecordingHandler handler;
        OwnSlot owner (*table, handler);
        const auto published = instance (7, session, clapRegistry);
        ASSERT_TRUE (owner.publish (published, t0));

        // A valid edit beside the fault, written as any process could write it.
        EditRequest request {};
        std::memcpy (request.targetId, published.id, sizeof (request.targetId));
        request.targetGeneration = owner.slotGeneration();
        // The request starts with all serials at zero. Moving this one to 1 marks the group as
        // set, which makes it the edit to look for.
        request.groupSerial = 1;
        request.groupId = 2;
        fault (request);
        ASSERT_TRUE (SeqLock::claim (table->table().slots[owner.slotIndex()].senders[0], request, t0, UntrustedSlot::aliveForMs));

        owner.takeEdits (t0 + 1);
        // A fault elsewhere must also hold back the valid group edit: the request is taken whole
        // or not at all, so the expected list is empty for all entries but "none".
        EXPECT_EQ (handler.take(), std::string (what) == "none" ? std::vector<std::string> { "group 2" } : std::vector<std::string> {});
    }
}

TEST (SharedEdits, anInstanceThatClaimsItsSlotAgainIsGivenNoneOfTheEditsOfItsEarlierClaim)
{
    auto table = anonymousTable();
    RecordingHandler handler;
    OwnSlot owner (*table, handler);
    const auto published = instance (7, session, clapRegistry);
    ASSERT_TRUE (owner.publish (published, t0));
    const auto before = asTarget (published, owner);

    EditSender pad (*table);
    ASSERT_TRUE (pad.startDrag (before, 10.0f, 0.2f, t0));
    ASSERT_TRUE (pad.endDrag (before, t0));
    ASSERT_TRUE (pad.setWidth (before, 0.9f, t0));
    ASSERT_TRUE (pad.rename (before, "Old", t0));
    owner.takeEdits (t0 + 1);
    // The five calls are "begin", "move" and "end" for the drag, then one for the width and one
    // for the name. They show that the requests were good ones before the slot is claimed again.
    EXPECT_EQ (handler.take().size(), 5u);

    // Sharing switched off and on: the same slot, claimed anew, with the old requests still in
    // its cells (their sender keeps them alive).
    owner.release();
    ASSERT_TRUE (owner.publish (published, t0 + 2));
    // The old requests lie in the cells of this slot. If the owner landed in another one, the test
    // would pass without having met them.
    ASSERT_EQ (owner.slotIndex(), before.slotIndex);
    // The beat makes sure the old requests are not passed over just because their sender went
    // quiet. Id and slot are also the same as before, which leaves the generation to tell the two
    // claims apart.
    pad.beat (t0 + 2);
    owner.takeEdits (t0 + 3);
    EXPECT_TRUE (handler.take().empty()) << "nothing of the earlier claim is applied again";

    // The pad reads the instance anew and edits it: once.
    const auto after = asTarget (published, owner);
    ASSERT_TRUE (pad.setWidth (after, 0.3f, t0 + 4));
    owner.takeEdits (t0 + 5);
    // A second pass with nothing new posted, so that the single "width 0.3" below also shows the
    // edit was applied once.
    owner.takeEdits (t0 + 6);
    EXPECT_EQ (handler.take(), (std::vector<std::string> { "width 0.3" }));
}

TEST (SharedEdits, aSenderGivesBackTheCellsOfInstancesThatLeftOrThatItNoLongerReads)
{
    auto table = anonymousTable();
    RecordingHandler handler;
    EditSender pad (*table);

    // Six instances one after the other in the same slot, each edited: a slot has four cells.
    for (std::uint8_t i = 1; i <= 6; ++i)
    {
        // Destroyed at the end of each round, which frees slot 0 for the next instance. The check
        // on slotIndex makes sure that all six share the same four cells.
        OwnSlot owner (*table, handler);
        const auto published = instance (i, session, clapRegistry);
        ASSERT_TRUE (owner.publish (published, t0));
        ASSERT_EQ (owner.slotIndex(), 0);
        // Every call uses t0, so no cell comes free because its holder was quiet too long. Cells
        // still held for earlier instances would run out at the fifth round.
        EXPECT_TRUE (pad.setGroup (asTarget (published, owner), 1, t0)) << (int) i;
        owner.takeEdits (t0);
        EXPECT_EQ (handler.take(), (std::vector<std::string> { "group 1" }));
    }

    // The last one still there, but gone from what the pad reads for as long as a dead slot:
    // its cell is given back, for a fourth other sender to find.
    OwnSlot owner (*table, handler);
    const auto published = instance (9, session, clapRegistry);
    ASSERT_TRUE (owner.publish (published, t0));
    const auto target = asTarget (published, owner);
    ASSERT_TRUE (pad.setStem (target, 1, t0));
    // This call marks the target as read at t0 + 100, and the time the pad may go without reading
    // it is counted from here.
    pad.keepOnly ({ target }, t0 + 100);
    // One millisecond too early: the pad still keeps its cell, so with three other senders the
    // slot is full and the fourth is refused.
    pad.keepOnly ({}, t0 + 100 + UntrustedSlot::aliveForMs - 1);
    EditSender others[4] { EditSender (*table), EditSender (*table), EditSender (*table), EditSender (*table) };
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE (others[i].setStem (target, 2, t0 + 101));
    EXPECT_FALSE (others[3].setStem (target, 2, t0 + 101)) << "until then the pad keeps its cell";
    // At exactly aliveForMs the cell is given back. The last sender then posts at t0 + 102, when
    // the pad's edit of t0 is far too young to be displaced, so the cell can only be free because
    // keepOnly gave it up.
    pad.keepOnly ({}, t0 + 100 + UntrustedSlot::aliveForMs);
    EXPECT_TRUE (others[3].setStem (target, 2, t0 + 102));
}

TEST (SharedTable, aWriterOfRandomBytesIntoLiveSlotsNeverGetsAnOutOfBoundsValuePastTheReader)
{
    auto table = anonymousTable();
    RecordingHandler handler;
    std::vector<std::unique_ptr<OwnSlot>> owners;
    // Eight owners for the eight slots that the thread below writes over. They are the first to
    // claim, so they are expected to sit at the start of the table.
    for (std::uint8_t i = 1; i <= 8; ++i)
    {
        owners.push_back (std::make_unique<OwnSlot> (*table, handler));
        ASSERT_TRUE (owners.back()->publish (instance (i, session, clapRegistry), t0));
    }

    std::atomic<bool> stop { false };
    std::thread hostile ([&]
    {
        // The fixed seed gives the same sequence of writes in every run, though how they fall
        // between the owners' writes still varies.
        std::mt19937_64 random (42);
        // The slots are treated as one row of words, so control words, instance fields and sender
        // cells are all hit alike. The table's header lies outside this range and stays intact.
        auto* words = reinterpret_cast<SharedTableLayout::Word*> (&table->table().slots[0]);
        const auto count = 8 * sizeof (SharedTableLayout::Slot) / sizeof (SharedTableLayout::Word);
        while (! stop)
        {
            const auto w = random() % count;
            // Now and then a control word that marks the slot published, to let garbage through.
            const auto value = random() % 4 == 0 ? (random() & ~0x1ull) : random();
            // Each store replaces one whole word and sets no order with the owners' own writes, so
            // a reader can meet a record that is partly an owner's and partly random.
            words[w].store (value, std::memory_order_relaxed);
        }
    });

    std::vector<UntrustedSlot::RemoteInstance> seen;
    int instancesRead = 0;
    for (int round = 0; round < 20000; ++round)
    {
        const auto now = t0 + (std::uint64_t) round;
        // The result is not checked, as a publish may fail or move to another slot when its
        // control word has just been overwritten. Publishing in every round restores good records
        // and keeps the owners alive as the clock moves on by 1 ms.
        for (std::uint8_t i = 0; i < owners.size(); ++i)
            owners[i]->publish (instance ((std::uint8_t) (i + 1), session, clapRegistry), now);

        table->readSession (session, ownRegistry, now, seen);
        instancesRead += (int) seen.size();
        for (const auto& r : seen)
        {
            ASSERT_TRUE (std::isfinite (r.angleDegrees) && std::abs (r.angleDegrees) <= 90.0f);
            // Written as comparisons that must hold, so a NaN fails them too and needs no test of
            // its own.
            ASSERT_TRUE (r.width >= 0.0f && r.width <= 1.0f && r.depth >= 0.0f && r.depth <= 1.0f);
            ASSERT_TRUE (r.groupId >= 0 && r.groupId <= 8 && r.stemId >= 0 && r.stemId <= 8);
            // strlen relies on the name being terminated, which is itself one of the things the
            // reader must have made sure of.
            ASSERT_TRUE (UntrustedSlot::isUtf8 (r.name.data(), std::strlen (r.name.data())));
        }
        // The random words reach the sender cells as well, so owners may find what look like
        // edits. The handler records whatever gets through, and that is checked after the loop.
        for (auto& owner : owners)
            owner->takeEdits (now);
    }
    stop = true;
    // The thread writes into the table's memory, so it has to be finished before the table goes at
    // the end of the test.
    hostile.join();

    for (const auto& call : handler.calls)
    {
        // Both prefixes are six characters long, which is what substr (6) counts on: "width 0.3"
        // leaves "0.3" to be read as a number.
        if (call.rfind ("width ", 0) == 0 || call.rfind ("depth ", 0) == 0)
        {
            ASSERT_TRUE (std::stof (call.substr (6)) >= 0.0f && std::stof (call.substr (6)) <= 1.0f) << call;
        }
    }
    // If nothing had ever been read, the checks in the loop would have passed without seeing a
    // single instance.
    EXPECT_GT (instancesRead, 0) << "the owners' own publishing must get through between the writes";
}
