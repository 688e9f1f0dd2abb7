#pragma once

#include "registry/SharedTableLayout.h"
#include <array>
#include <optional>

/** What the shared table's bytes may be taken to mean.

    Any process of the same user can write anything into the table, so every slot and request
    is copied first (SeqLock::read) and then checked whole here: numbers finite and in range,
    texts NUL-terminated valid UTF-8 inside their fields, flags and enums known values. Whatever
    fails is skipped; nothing read is ever used as a pointer, an offset or a size.
*/
namespace UntrustedSlot
{
    using Text = std::array<char, SharedTableLayout::nameBytes>;   // NUL-terminated UTF-8

    /** An instance of another module or process as the pad shows it. */
    struct RemoteInstance
    {
        std::array<std::uint8_t, SharedTableLayout::idBytes> id;
        std::uint64_t sessionKey;
        std::uint64_t registryId;
        float angleDegrees;
        float width;
        float depth;
        bool locked;
        int groupId;
        int stemId;
        Text name;
        Text hostName;
        int slotIndex;
        std::uint32_t generation;   // the owner's claim on the slot
    };

    bool operator== (const RemoteInstance&, const RemoteInstance&);

    /** How long a slot whose owner stopped beating still shows: less than five seconds by the
        owner's and the reader's ticks, so that a dead instance has left every pad within five
        seconds of its last beat. */
    constexpr std::uint64_t aliveForMs = 4700;

    /** The instance in this copy of a slot, or nothing when any of it is out of bounds. */
    std::optional<RemoteInstance> validated (const SharedTableLayout::PublishedInstance&, int slotIndex, std::uint32_t generation);

    /** Whether every field of the request holds a value in range, whatever its serial says:
        a field whose serial does not mark it as set is still never trusted. */
    bool isValid (const SharedTableLayout::EditRequest&);

    /** Copies a NUL-terminated UTF-8 text out of a field of `capacity` bytes; nothing when it is
        unterminated, not UTF-8, or (unless allowed) empty. */
    std::optional<Text> textOf (const char* field, std::size_t capacity, bool mayBeEmpty);

    /** Whether the bytes are well-formed UTF-8: no overlong forms, surrogates or values past U+10FFFF. */
    bool isUtf8 (const char* text, std::size_t length);
}
