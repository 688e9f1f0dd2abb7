#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <type_traits>

/** The layout of the table that instances in other modules and processes share, byte for byte.

    Every process of the user that loads the plug-in maps the same bytes, so this layout is a
    file format: change anything here and raise `version`, which is part of the table's name
    and its header, so that tables of other layouts are left alone. Plain fixed-width fields,
    little-endian (every platform the plug-in builds for), no pointers.

    Each instance owns one slot, which only it writes; others edit it by posting to one of the
    slot's sender cells, which only that sender writes. Both are published under a sequence
    counter (see SeqLock.h). Nothing here is trusted when read: see UntrustedSlot.h.
*/
namespace SharedTableLayout
{
    inline constexpr std::uint32_t version = 1;
    inline constexpr std::uint64_t magic = 0x31454c4241545150ull;   // "PQTABLE1" read as bytes
    inline constexpr int slotCount = 128;
    inline constexpr int senderCellsPerSlot = 4;
    inline constexpr int nameBytes = 64;        // UTF-8, NUL-terminated
    inline constexpr int hostNameBytes = 32;    // UTF-8, NUL-terminated
    inline constexpr int idBytes = 16;
    inline constexpr int maxGroupOrStem = 8;     // groups and stems are 1 to 8, 0 none

    /** What an instance shows of itself: copied out of and into its slot whole. */
    struct PublishedInstance
    {
        std::uint8_t id[idBytes];
        std::uint64_t sessionKey;
        std::uint64_t registryId;       // which loaded module's registry the instance is in
        float angleDegrees;             // -90 to 90
        float width;                    // normalised, 0 to 1
        float depth;                    // normalised, 0 to 1
        std::uint8_t locked;            // 0 or 1
        std::uint8_t groupId;           // 0 to maxGroupOrStem
        std::uint8_t stemId;            // 0 to maxGroupOrStem
        std::uint8_t reserved0;
        char name[nameBytes];
        char hostName[hostNameBytes];
    };

    enum class DragPhase : std::uint8_t { none = 0, moving = 1, ended = 2 };

    /** The edits one sender asks of an instance, each the latest value with a serial that the
        sender raises whenever it sets it; the owner applies each serial it has not seen. */
    struct EditRequest
    {
        std::uint8_t targetId[idBytes]; // the instance the edits are for
        std::uint32_t targetGeneration; // and its claim on its slot: edits of an earlier claim are old
        std::uint32_t dragSerial;       // one per drag, that is per gesture
        std::uint32_t dragMoveSerial;   // one per move within the drag
        DragPhase dragPhase;
        std::uint8_t locked;
        std::uint8_t groupId;
        std::uint8_t stemId;
        float dragAngleDegrees;
        float dragDepth;
        std::uint32_t angleSerial;      // a value set in one gesture (a typed value)
        float angleDegrees;
        std::uint32_t widthSerial;      // a wheel step or a typed value
        float width;
        std::uint32_t depthSerial;
        float depth;
        std::uint32_t nameSerial;
        std::uint32_t lockSerial;
        std::uint32_t groupSerial;
        std::uint32_t stemSerial;
        char name[nameBytes];
    };

    template <typename Payload>
    inline constexpr std::size_t wordsFor = (sizeof (Payload) + 7) / 8;

    using Word = std::atomic<std::uint64_t>;
    static_assert (Word::is_always_lock_free, "the table is shared between processes: its atomics must not hide a lock");

    /** A payload published by one writer: control holds the writer's generation (high 32 bits)
        and the sequence (low 32: 0 free, odd while written, even and above 0 published). */
    template <typename Payload>
    struct Published
    {
        Word control;
        Word heartbeatMs;               // the writer's steady clock, in milliseconds
        Word words[wordsFor<Payload>];
    };

    struct Slot
    {
        Published<PublishedInstance> instance;
        Published<EditRequest> senders[senderCellsPerSlot];
    };

    struct Header
    {
        Word magic;
        Word layout;                    // version in the low 32 bits, slotCount in the high
        Word reserved[6];
    };

    struct Table
    {
        Header header;
        Slot slots[slotCount];
    };

    inline constexpr std::uint64_t layoutWord = (std::uint64_t) slotCount << 32 | version;

    static_assert (std::is_trivially_copyable_v<PublishedInstance> && std::is_trivially_copyable_v<EditRequest>);
    static_assert (std::is_standard_layout_v<Table>);
    static_assert (sizeof (Word) == 8 && sizeof (Table) % 8 == 0);
}
