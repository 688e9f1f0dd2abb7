/*
 * Publishes one instance in a claimed slot of the shared table and turns the requests in that
 * slot's sender cells into handler calls. publish() claims a slot when none is held, and both it
 * and beat() notice a lost claim. takeEdits() compares each request's serials with the last one
 * taken from that sender, so polling an unchanged request does nothing. The count of open drags
 * merges the senders' drags into one gesture.
 */
#include "registry/OwnSlot.h"
#include "registry/SeqLock.h"
#include <cstring>

using namespace SharedTableLayout;

OwnSlot::OwnSlot (SharedInstanceTable& t, EditHandler& h) : table (t), handler (h) {}

OwnSlot::~OwnSlot()
{
    release();
}

bool OwnSlot::publish (const PublishedInstance& instance, std::uint64_t nowMs)
{
    // takeEdits() matches requests against this copy, so it is set before any slot is claimed.
    std::memcpy (ownId, instance.id, sizeof (ownId));

    if (index >= 0 && SeqLock::publish (table.table().slots[index].instance, generation, instance, nowMs))
        return true;

    if (index >= 0)
        forgetSenders();   // the slot was lost: its senders posted to someone else now
    index = -1;

    for (int i = 0; i < slotCount; ++i)
    {
        if (const auto claimed = SeqLock::claim (table.table().slots[i].instance, instance, nowMs, UntrustedSlot::aliveForMs))
        {
            // Requests already in the slot's sender cells were for an earlier claim: they carry
            // its generation, and are never applied to this one.
            index = i;
            generation = *claimed;
            return true;
        }
    }
    return false;
}

void OwnSlot::beat (std::uint64_t nowMs)
{
    // A lost claim is only noted here; a new slot is claimed at the next publish(), which has the
    // payload a claim needs.
    if (index >= 0 && ! SeqLock::beat (table.table().slots[index].instance, generation, nowMs))
    {
        forgetSenders();
        index = -1;
    }
}

void OwnSlot::release()
{
    // Runs even without a slot, and ends any open drag through the handler, which must therefore
    // still exist when the destructor gets here.
    forgetSenders();
    if (index >= 0)
        SeqLock::release (table.table().slots[index].instance, generation);
    index = -1;
}

void OwnSlot::forgetSenders()
{
    for (auto& sender : senders)
    {
        stopDrag (sender);
        sender = {};
    }
}

void OwnSlot::stopDrag (SenderCursor& sender)
{
    if (! sender.dragging)
        return;
    sender.dragging = false;
    // With two senders dragging, the first to stop lowers the count to 1 and the gesture stays
    // open; the second brings it to 0 and ends it.
    if (--openDrags == 0)
        handler.endDrag();
}

void OwnSlot::takeEdits (std::uint64_t nowMs)
{
    if (index < 0)
        return;

    auto& slot = table.table().slots[index];
    for (int i = 0; i < senderCellsPerSlot; ++i)
    {
        auto& sender = senders[(size_t) i];
        auto& cell = slot.senders[i];
        const auto copy = SeqLock::read (cell);

        if (! copy)
        {
            // Let go, or stalled in the middle of a post: a drag ends once the sender is quiet.
            const bool free = SeqLock::sequenceOf (cell.control.load (std::memory_order_acquire)) == 0;
            if (free || ! SeqLock::isBeating (cell.heartbeatMs.load (std::memory_order_relaxed), nowMs, senderSilentAfterMs))
                stopDrag (sender);
            continue;
        }

        // Another writer has claimed the cell, and its serials are unrelated to the previous
        // one's: if both stood at 3, the new edit would pass for one already taken. The cursor
        // therefore starts again from zero.
        if (SeqLock::generationOf (copy->control) != sender.generation)
        {
            stopDrag (sender);
            sender = {};
            sender.generation = SeqLock::generationOf (copy->control);
        }

        // The cursor keeps its serials through a silence, so a sender that returns has only its
        // newer edits applied.
        if (! SeqLock::isBeating (copy->heartbeatMs, nowMs, senderSilentAfterMs))
        {
            stopDrag (sender);
            continue;
        }

        // A refused request is not stored as seen; the next accepted one is still compared with
        // the last that was applied.
        if (std::memcmp (copy->payload.targetId, ownId, sizeof (ownId)) != 0 || copy->payload.targetGeneration != generation
            || ! UntrustedSlot::isValid (copy->payload))
        {
            stopDrag (sender);
            continue;
        }

        applyRequest (sender, copy->payload);
    }
}

void OwnSlot::applyRequest (SenderCursor& sender, const EditRequest& request)
{
    auto& seen = sender.seen;

    // Going from drag 4 to drag 5 ends the first even if its end was never polled. If no other
    // sender is dragging, the handler gets endDrag() and then beginDrag().
    if (request.dragSerial != seen.dragSerial)
    {
        // A new drag: whatever the sender dragged before has ended.
        stopDrag (sender);
        if (request.dragSerial != 0)
        {
            if (openDrags++ == 0)
                handler.beginDrag();
            sender.dragging = true;
            handler.moveDrag (request.dragAngleDegrees, request.dragDepth);
        }
    }
    else if (request.dragSerial != 0 && request.dragMoveSerial != seen.dragMoveSerial)
    {
        // A sender back from a silence that ended its drag goes on moving: a gesture again.
        if (! sender.dragging && request.dragPhase == DragPhase::moving)
        {
            if (openDrags++ == 0)
                handler.beginDrag();
            sender.dragging = true;
        }
        if (sender.dragging)
            handler.moveDrag (request.dragAngleDegrees, request.dragDepth);
    }

    // Checked after the start and the move, so a drag that began and ended between two polls still
    // gives the handler a begin, a move and an end.
    if (sender.dragging && request.dragPhase == DragPhase::ended)
        stopDrag (sender);

    // Serial 0 means nothing was asked. Any other difference counts, not just an increase, so a
    // wrapped serial still works. Going from 3 to 6 between polls makes one call, with the latest
    // value.
    const auto changed = [] (std::uint32_t now, std::uint32_t before) { return now != 0 && now != before; };
    if (changed (request.angleSerial, seen.angleSerial)) handler.setAngle (request.angleDegrees);
    if (changed (request.widthSerial, seen.widthSerial)) handler.setWidth (request.width);
    if (changed (request.depthSerial, seen.depthSerial)) handler.setDepth (request.depth);
    if (changed (request.nameSerial, seen.nameSerial))   handler.rename (request.name);
    if (changed (request.lockSerial, seen.lockSerial))   handler.setLocked (request.locked != 0);
    if (changed (request.groupSerial, seen.groupSerial)) handler.setGroup (request.groupId);
    if (changed (request.stemSerial, seen.stemSerial))   handler.setStem (request.stemId);

    // Stored last, since every comparison above needs the previous request.
    seen = request;
}
