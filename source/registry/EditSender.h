#pragma once

#include "registry/SharedInstanceTable.h"
#include <functional>

/** Posts a pad's edits of instances in other modules and processes to their slots, for their
    owners to apply (OwnSlot::takeEdits).

    It holds one sender cell in each slot it has edited, claimed at the first edit and given
    back when the sender is destroyed; its heartbeat (beat, at the pad's tick) tells the owner
    that a drag is still held. Used by one thread (the message thread).
*/
class EditSender
{
public:
    explicit EditSender (SharedInstanceTable&);
    ~EditSender();
    EditSender (const EditSender&) = delete;
    EditSender& operator= (const EditSender&) = delete;

    using Change = std::function<void (SharedTableLayout::EditRequest&)>;

    /** Changes this sender's request to the instance and posts it. False when the request
        could not be posted: the slot's sender cells are all held by live senders. */
    bool post (const UntrustedSlot::RemoteInstance& target, std::uint64_t nowMs, const Change&);

    // The edits, each raising its serial so that the owner applies it once.
    bool startDrag (const UntrustedSlot::RemoteInstance&, float angleDegrees, float depth, std::uint64_t nowMs);
    bool moveDrag (const UntrustedSlot::RemoteInstance&, float angleDegrees, float depth, std::uint64_t nowMs);
    bool endDrag (const UntrustedSlot::RemoteInstance&, std::uint64_t nowMs);
    bool setAngle (const UntrustedSlot::RemoteInstance&, float angleDegrees, std::uint64_t nowMs);
    bool setWidth (const UntrustedSlot::RemoteInstance&, float width, std::uint64_t nowMs);
    bool setDepth (const UntrustedSlot::RemoteInstance&, float depth, std::uint64_t nowMs);
    bool rename (const UntrustedSlot::RemoteInstance&, const char* utf8, std::uint64_t nowMs);
    bool setLocked (const UntrustedSlot::RemoteInstance&, bool, std::uint64_t nowMs);
    bool setGroup (const UntrustedSlot::RemoteInstance&, int, std::uint64_t nowMs);
    bool setStem (const UntrustedSlot::RemoteInstance&, int, std::uint64_t nowMs);

    /** Keeps every held cell alive. */
    void beat (std::uint64_t nowMs);

    /** Gives back the cells of instances that are no longer among these (read from the table
        now): gone, or their slot claimed anew. A drag of one that misses a single read keeps
        its cell; one missing as long as a dead slot does not. */
    void keepOnly (const std::vector<UntrustedSlot::RemoteInstance>& live, std::uint64_t nowMs);

    /** Gives back every cell: the owners end this sender's drags at once. */
    void releaseAll();

private:
    struct Held
    {
        int slotIndex;
        int cellIndex;
        std::uint32_t generation;       // this sender's claim on the cell
        SharedTableLayout::EditRequest request;
        std::uint64_t lastSeenMs;       // when the target was last among the live ones
    };

    Held* heldFor (const UntrustedSlot::RemoteInstance&);

    SharedInstanceTable& table;
    std::vector<Held> held;
};
