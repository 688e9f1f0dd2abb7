/*
 * Turns each pad edit into a change on a full request that is written to a sender cell in the
 * target's slot. The edit methods hand post a small function, and post applies it to the request
 * kept in held, or to a blank one when a cell must be claimed first. Because the kept request is
 * the base for the next edit, one cell carries the latest angle, width, name and drag together.
 * The claim's generation goes with every later publish, beat and release. Entries leave held
 * through keepOnly, releaseAll or post itself.
 */
#include "registry/EditSender.h"
#include "registry/SeqLock.h"
#include <algorithm>
#include <cstring>

using namespace SharedTableLayout;

namespace
{
    bool isFor (const EditRequest& request, const UntrustedSlot::RemoteInstance& target)
    {
        // The generation is compared as well as the id, so a request made for an earlier claim of
        // the slot does not match.
        return std::memcmp (request.targetId, target.id.data(), sizeof (request.targetId)) == 0
            && request.targetGeneration == target.generation;
    }

    /** How long a target may be missing from the reads before its cell is given back. */
    constexpr std::uint64_t keptForMs = UntrustedSlot::aliveForMs;
}

EditSender::EditSender (SharedInstanceTable& t) : table (t) {}

EditSender::~EditSender()
{
    releaseAll();
}

void EditSender::releaseAll()
{
    for (auto& h : held)
        SeqLock::release (table.table().slots[h.slotIndex].senders[h.cellIndex], h.generation);
    // Emptying the list makes a second call harmless, as when the destructor follows an explicit
    // releaseAll.
    held.clear();
}

void EditSender::keepOnly (const std::vector<UntrustedSlot::RemoteInstance>& live, std::uint64_t nowMs)
{
    for (auto h = held.begin(); h != held.end();)
    {
        const bool seen = std::any_of (live.begin(), live.end(), [&] (const auto& r) { return r.slotIndex == h->slotIndex && isFor (h->request, r); });
        if (seen)
            h->lastSeenMs = nowMs;
        // A target last seen at time T keeps its cell while nowMs is below T + keptForMs, and
        // loses it once the two are equal.
        if (seen || nowMs < h->lastSeenMs + keptForMs)
        {
            ++h;
            continue;
        }
        SeqLock::release (table.table().slots[h->slotIndex].senders[h->cellIndex], h->generation);
        h = held.erase (h);
    }
}

EditSender::Held* EditSender::heldFor (const UntrustedSlot::RemoteInstance& target)
{
    // The result points into held, so any push_back or erase on the vector invalidates it.
    for (auto& h : held)
        if (h.slotIndex == target.slotIndex && isFor (h.request, target))
            return &h;
    return nullptr;
}

bool EditSender::post (const UntrustedSlot::RemoteInstance& target, std::uint64_t nowMs, const Change& change)
{
    // Checked before the index is used to reach into the slots array.
    if (target.slotIndex < 0 || target.slotIndex >= slotCount)
        return false;

    auto& slot = table.table().slots[target.slotIndex];

    if (auto* h = heldFor (target))
    {
        // The change goes to a copy, so the kept request moves on only after a successful publish.
        // After a failed one the change runs again below on a blank request, so it must depend on
        // nothing but the request it is given.
        auto request = h->request;
        change (request);
        if (SeqLock::publish (slot.senders[h->cellIndex], h->generation, request, nowMs))
        {
            h->request = request;
            h->lastSeenMs = nowMs;
            return true;
        }
        // Lost while this sender stalled: claim a cell again, from a fresh request whose
        // serials the owner has not seen.
        held.erase (held.begin() + (h - held.data()));
    }

    // A cell this sender holds in the slot for an instance that has left it is given back
    // first: the slot's cells are few.
    for (auto h = held.begin(); h != held.end();)
    {
        // No entry for the target itself is left by now, so a match here belongs to another
        // instance, and a slot never has more than one entry in held.
        if (h->slotIndex != target.slotIndex)
        {
            ++h;
            continue;
        }
        SeqLock::release (slot.senders[h->cellIndex], h->generation);
        h = held.erase (h);
    }

    // A cell that another sender left quiet for as long as a dead slot is free to take: its
    // owner has ended that sender's drags long before.
    EditRequest request {};
    std::memcpy (request.targetId, target.id.data(), sizeof (request.targetId));
    request.targetGeneration = target.generation;
    change (request);
    for (int c = 0; c < senderCellsPerSlot; ++c)
    {
        if (const auto generation = SeqLock::claim (slot.senders[c], request, nowMs, UntrustedSlot::aliveForMs))
        {
            held.push_back ({ target.slotIndex, c, *generation, request, nowMs });
            return true;
        }
    }
    return false;
}

bool EditSender::startDrag (const UntrustedSlot::RemoteInstance& t, float angle, float depth, std::uint64_t now)
{
    return post (t, now, [&] (EditRequest& r)
    {
        ++r.dragSerial;
        ++r.dragMoveSerial;
        r.dragPhase = DragPhase::moving;
        r.dragAngleDegrees = angle;
        r.dragDepth = depth;
    });
}

bool EditSender::moveDrag (const UntrustedSlot::RemoteInstance& t, float angle, float depth, std::uint64_t now)
{
    return post (t, now, [&] (EditRequest& r)
    {
        // A move without a running drag starts one. If the cell was lost during drag 5, the blank
        // request has serial 0 and becomes drag 1; after an ended drag 3, the move opens drag 4.
        if (r.dragSerial == 0 || r.dragPhase != DragPhase::moving)
        {
            ++r.dragSerial;
            r.dragPhase = DragPhase::moving;
        }
        ++r.dragMoveSerial;
        r.dragAngleDegrees = angle;
        r.dragDepth = depth;
    });
}

bool EditSender::endDrag (const UntrustedSlot::RemoteInstance& t, std::uint64_t now)
{
    // With no drag under way there is nothing to end, and returning here avoids claiming a cell
    // for it.
    if (auto* h = heldFor (t); h == nullptr || h->request.dragPhase != DragPhase::moving)
        return true;
    return post (t, now, [] (EditRequest& r) { r.dragPhase = DragPhase::ended; });
}

bool EditSender::setAngle (const UntrustedSlot::RemoteInstance& t, float v, std::uint64_t now)
{
    return post (t, now, [v] (EditRequest& r) { ++r.angleSerial; r.angleDegrees = v; });
}

bool EditSender::setWidth (const UntrustedSlot::RemoteInstance& t, float v, std::uint64_t now)
{
    return post (t, now, [v] (EditRequest& r) { ++r.widthSerial; r.width = v; });
}

bool EditSender::setDepth (const UntrustedSlot::RemoteInstance& t, float v, std::uint64_t now)
{
    return post (t, now, [v] (EditRequest& r) { ++r.depthSerial; r.depth = v; });
}

bool EditSender::rename (const UntrustedSlot::RemoteInstance& t, const char* utf8, std::uint64_t now)
{
    // Cut to the field on a character boundary, so that the owner sees well-formed text.
    auto length = std::min (std::strlen (utf8), (std::size_t) nameBytes - 1);
    // Steps back a byte at a time until the prefix is accepted; if none is, the length reaches 0
    // and an empty name is posted.
    while (length > 0 && ! UntrustedSlot::isUtf8 (utf8, length))
        --length;

    return post (t, now, [&] (EditRequest& r)
    {
        ++r.nameSerial;
        // Clears the previous name first, as the copy brings no terminator: "Kick" over "Bass
        // drum" would otherwise read "Kick drum".
        std::memset (r.name, 0, sizeof (r.name));
        std::memcpy (r.name, utf8, length);
    });
}

bool EditSender::setLocked (const UntrustedSlot::RemoteInstance& t, bool locked, std::uint64_t now)
{
    return post (t, now, [locked] (EditRequest& r) { ++r.lockSerial; r.locked = locked ? 1 : 0; });
}

bool EditSender::setGroup (const UntrustedSlot::RemoteInstance& t, int n, std::uint64_t now)
{
    // Clamped before the cast to eight bits, where -1 would turn into 255; here it becomes 0.
    return post (t, now, [n] (EditRequest& r) { ++r.groupSerial; r.groupId = (std::uint8_t) std::clamp (n, 0, maxGroupOrStem); });
}

bool EditSender::setStem (const UntrustedSlot::RemoteInstance& t, int n, std::uint64_t now)
{
    return post (t, now, [n] (EditRequest& r) { ++r.stemSerial; r.stemId = (std::uint8_t) std::clamp (n, 0, maxGroupOrStem); });
}

void EditSender::beat (std::uint64_t nowMs)
{
    // Leaves lastSeenMs alone, so beating does not postpone the release in keepOnly.
    for (auto& h : held)
        SeqLock::beat (table.table().slots[h.slotIndex].senders[h.cellIndex], h.generation, nowMs);
}
