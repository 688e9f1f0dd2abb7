#pragma once

#include "registry/SharedInstanceTable.h"
#include <array>

/** One instance's own slot in the shared table: it publishes what the instance shows, keeps
    the slot alive with a heartbeat, and takes the edits that pads elsewhere posted to it.

    Used by one thread (the message thread). The slot is claimed on the first publish; when
    it is lost (the instance stalled so long that another claimed it), the next publish claims
    another instead of writing over the new owner.
*/
class OwnSlot
{
public:
    /** What the owner does with the edits others ask for. A drag by any number of senders is
        one gesture: begun at the first sender's start, ended when the last one ends or stops
        beating. */
    struct EditHandler
    {
        virtual ~EditHandler() = default;
        virtual void beginDrag() = 0;
        virtual void moveDrag (float angleDegrees, float depth) = 0;
        virtual void endDrag() = 0;
        virtual void setAngle (float angleDegrees) = 0;
        virtual void setWidth (float width) = 0;
        virtual void setDepth (float depth) = 0;
        virtual void rename (const char* utf8) = 0;
        virtual void setLocked (bool) = 0;
        virtual void setGroup (int) = 0;
        virtual void setStem (int) = 0;
    };

    /** A sender that has not beaten for this long has stopped: its drag is ended. */
    static constexpr std::uint64_t senderSilentAfterMs = 2000;
    /** How often the owner should beat; readers drop it after UntrustedSlot::aliveForMs. */
    static constexpr std::uint64_t beatEveryMs = 250;

    /** The handler must outlive the slot: giving the slot up ends any drag still open in it. */
    OwnSlot (SharedInstanceTable&, EditHandler&);
    ~OwnSlot();
    OwnSlot (const OwnSlot&) = delete;
    OwnSlot& operator= (const OwnSlot&) = delete;

    /** Publishes the instance as it is now; false when every slot is taken (it tries again at
        the next publish). */
    bool publish (const SharedTableLayout::PublishedInstance&, std::uint64_t nowMs);
    void beat (std::uint64_t nowMs);
    /** Gives the slot up: the instance disappears from other pads at once. */
    void release();

    bool holdsSlot() const noexcept { return index >= 0; }
    int slotIndex() const noexcept { return index; }
    /** This instance's claim on its slot, which the edits posted to it must name. */
    std::uint32_t slotGeneration() const noexcept { return generation; }

    /** Hands every edit posted to this instance since the last call to the handler, sender by
        sender, each sender's edits in a fixed order (drag, angle, width, depth, name, lock,
        group, stem); ends the drags of senders that went quiet or let their cell go. Any drag still
        open is ended when the slot is released or lost. */
    void takeEdits (std::uint64_t nowMs);

private:
    struct SenderCursor
    {
        std::uint32_t generation = 0;
        bool dragging = false;
        SharedTableLayout::EditRequest seen {};
    };

    void applyRequest (SenderCursor&, const SharedTableLayout::EditRequest&);
    void stopDrag (SenderCursor&);
    void forgetSenders();

    SharedInstanceTable& table;
    EditHandler& handler;
    int index = -1;
    std::uint32_t generation = 0;
    std::uint8_t ownId[SharedTableLayout::idBytes] {};
    std::array<SenderCursor, SharedTableLayout::senderCellsPerSlot> senders {};
    int openDrags = 0;
};
