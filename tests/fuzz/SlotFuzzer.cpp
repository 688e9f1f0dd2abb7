// libFuzzer target: arbitrary bytes in the shared table of instances, as any process of the user
// could write them. The reader and the owner's edit intake must take from them only values in
// range and well-formed text, and nothing may crash, hang or read out of bounds (the target is
// built with AddressSanitizer and UBSan).
//
// Input: the reader's clock (8 bytes), the session it reads (8 bytes), then the table's bytes
// from the first slot's sender cells on; the first slot's instance is the owner's own, which
// publishes itself before the bytes are laid over everything after it.
//
//   QuillaneSlotFuzzer --write-seeds DIR   writes the seed inputs (tests/fuzz/slot-corpus)

#include "support/SharedTableSupport.h"
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>

namespace
{
    using namespace SharedTableLayout;

    constexpr std::uint8_t ownIdByte = 7;
    constexpr std::uint64_t ownRegistry = 1;

    void require (bool condition, const char* what)
    {
        if (! condition)
        {
            std::fprintf (stderr, "out of bounds past the reader: %s\n", what);
            std::abort();
        }
    }

    bool inRange (float v, float low, float high) { return std::isfinite (v) && v >= low && v <= high; }

    bool isText (const char* text, std::size_t capacity)
    {
        const auto length = strnlen (text, capacity);
        return length < capacity && UntrustedSlot::isUtf8 (text, length);
    }

    struct CheckingHandler : OwnSlot::EditHandler
    {
        int openDrags = 0;
        void beginDrag() override                 { require (openDrags++ == 0, "a second begin"); }
        void moveDrag (float a, float d) override { require (openDrags == 1 && inRange (a, -90, 90) && inRange (d, 0, 1), "drag"); }
        void endDrag() override                   { require (openDrags-- == 1, "an end without a begin"); }
        void setAngle (float v) override          { require (inRange (v, -90, 90), "angle"); }
        void setWidth (float v) override          { require (inRange (v, 0, 1), "width"); }
        void setDepth (float v) override          { require (inRange (v, 0, 1), "depth"); }
        void rename (const char* n) override      { require (isText (n, nameBytes), "name"); }
        void setLocked (bool) override            {}
        void setGroup (int n) override            { require (n >= 0 && n <= maxGroupOrStem, "group"); }
        void setStem (int n) override             { require (n >= 0 && n <= maxGroupOrStem, "stem"); }
    };

    template <typename Payload>
    void put (unsigned char*& at, std::uint64_t control, std::uint64_t heartbeat, const Payload& payload)
    {
        Published<Payload> cell {};
        cell.control = control;
        cell.heartbeatMs = heartbeat;
        SeqLock::storeWords (cell, payload);
        std::memcpy (at, &cell, sizeof (cell));
        at += sizeof (cell);
    }

    void writeSeeds (const std::string& folder)
    {
        constexpr std::uint64_t now = 1000000, session = 0x5e55;
        const auto own = SharedTableSupport::instance (ownIdByte, session, ownRegistry);

        EditRequest everything {};
        std::memcpy (everything.targetId, own.id, sizeof (everything.targetId));
        everything.targetGeneration = 1;   // the owner's first claim of a fresh table's slot
        everything.dragSerial = everything.dragMoveSerial = 1;
        everything.dragPhase = DragPhase::moving;
        everything.dragAngleDegrees = -45.0f;
        everything.dragDepth = 0.5f;
        everything.angleSerial = everything.widthSerial = everything.depthSerial = everything.nameSerial = 1;
        everything.lockSerial = everything.groupSerial = everything.stemSerial = 1;
        everything.angleDegrees = 12.0f;
        everything.width = 0.3f;
        everything.depth = 0.6f;
        everything.locked = 1;
        everything.groupId = 2;
        everything.stemId = 5;
        std::strcpy (everything.name, "Choir \xc3\xa9");

        const std::pair<const char*, int> seeds[] = { { "edits-and-one-instance", 1 }, { "edits-and-eight-instances", 8 } };
        for (const auto& [name, instances] : seeds)
        {
            std::vector<unsigned char> bytes (16 + sizeof (Slot) * (std::size_t) (instances + 1));
            std::memcpy (bytes.data(), &now, 8);
            std::memcpy (bytes.data() + 8, &session, 8);
            auto* at = bytes.data() + 16;
            put (at, SeqLock::controlOf (1, 2), now, everything);
            for (int c = 1; c < senderCellsPerSlot; ++c)
                at += sizeof (Published<EditRequest>);
            for (int i = 0; i < instances; ++i)
            {
                put (at, SeqLock::controlOf (1, 2), now, SharedTableSupport::instance ((std::uint8_t) (20 + i), session, 2, "Bass", -80.0f + 20.0f * (float) i));
                at += sizeof (Published<EditRequest>) * senderCellsPerSlot;
            }
            std::ofstream (folder + "/" + name, std::ios::binary).write (reinterpret_cast<const char*> (bytes.data()), (std::streamsize) bytes.size());
        }
    }
}

extern "C" int LLVMFuzzerInitialize (int* argc, char*** argv)
{
    for (int i = 1; i + 1 < *argc; ++i)
    {
        if (std::string ((*argv)[i]) == "--write-seeds")
        {
            writeSeeds ((*argv)[i + 1]);
            std::exit (0);
        }
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, std::size_t size)
{
    static const auto table = SharedTableSupport::anonymousTable();
    auto& bytes = table->table();

    std::uint64_t now = 0, session = 0;
    if (size >= 16)
    {
        std::memcpy (&now, data, 8);
        std::memcpy (&session, data + 8, 8);
        data += 16;
        size -= 16;
    }

    // A fresh table each time: the owner claims the first slot, then the input covers the rest.
    std::memset (reinterpret_cast<unsigned char*> (&bytes.slots[0]), 0, sizeof (bytes.slots));
    CheckingHandler handler;
    OwnSlot owner (*table, handler);
    require (owner.publish (SharedTableSupport::instance (ownIdByte, session, ownRegistry), now) && owner.slotIndex() == 0, "claim");

    auto* rest = reinterpret_cast<unsigned char*> (&bytes.slots[0].senders[0]);
    const auto room = sizeof (bytes.slots) - (std::size_t) (rest - reinterpret_cast<unsigned char*> (&bytes.slots[0]));
    std::memcpy (rest, data, std::min (size, room));

    std::vector<UntrustedSlot::RemoteInstance> seen;
    table->readSession (session, 0, now, seen);
    for (const auto& r : seen)
    {
        require (inRange (r.angleDegrees, -90, 90) && inRange (r.width, 0, 1) && inRange (r.depth, 0, 1), "instance values");
        require (r.groupId >= 0 && r.groupId <= maxGroupOrStem && r.stemId >= 0 && r.stemId <= maxGroupOrStem, "instance group or stem");
        require (isText (r.name.data(), r.name.size()) && r.name[0] != 0 && isText (r.hostName.data(), r.hostName.size()), "instance texts");
        require (r.slotIndex >= 0 && r.slotIndex < slotCount, "slot index");
    }

    // Begins and ends pair up (the handler checks each), also as senders fall quiet; the owner's
    // going ends whatever is still open. (When each drag ends by itself is the unit tests' part:
    // here one gesture joins the drags of all senders, so the fuzzer cannot tell them apart.)
    owner.takeEdits (now);
    owner.takeEdits (now + OwnSlot::senderSilentAfterMs + SeqLock::clockToleranceMs);

    owner.release();
    require (handler.openDrags == 0, "a drag left open by the owner's going");
    return 0;
}
