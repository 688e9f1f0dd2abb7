#include "registry/UntrustedSlot.h"
#include <cmath>
#include <cstring>

namespace UntrustedSlot
{
    namespace
    {
        bool within (float v, float low, float high) { return std::isfinite (v) && v >= low && v <= high; }
        bool isFlag (std::uint8_t v) { return v <= 1; }
        bool isGroupOrStem (std::uint8_t v) { return v <= SharedTableLayout::maxGroupOrStem; }

        constexpr float maxAngle = 90.0f;

        bool isAllZero (const std::uint8_t* bytes, std::size_t n)
        {
            for (std::size_t i = 0; i < n; ++i)
                if (bytes[i] != 0)
                    return false;
            return true;
        }
    }

    bool operator== (const RemoteInstance& a, const RemoteInstance& b)
    {
        return a.id == b.id && a.sessionKey == b.sessionKey && a.registryId == b.registryId && a.angleDegrees == b.angleDegrees
            && a.width == b.width && a.depth == b.depth && a.locked == b.locked && a.groupId == b.groupId && a.stemId == b.stemId
            && a.name == b.name && a.hostName == b.hostName && a.slotIndex == b.slotIndex;
    }

    bool isUtf8 (const char* text, std::size_t length)
    {
        const auto* s = reinterpret_cast<const unsigned char*> (text);
        for (std::size_t i = 0; i < length;)
        {
            const auto lead = s[i];
            std::size_t extra;
            std::uint32_t value, smallest;
            if (lead < 0x80)                { ++i; continue; }
            else if ((lead & 0xe0) == 0xc0) { extra = 1; value = lead & 0x1fu; smallest = 0x80; }
            else if ((lead & 0xf0) == 0xe0) { extra = 2; value = lead & 0x0fu; smallest = 0x800; }
            else if ((lead & 0xf8) == 0xf0) { extra = 3; value = lead & 0x07u; smallest = 0x10000; }
            else return false;

            if (length - i <= extra)
                return false;
            for (std::size_t k = 1; k <= extra; ++k)
            {
                if ((s[i + k] & 0xc0) != 0x80)
                    return false;
                value = value << 6 | (s[i + k] & 0x3fu);
            }
            if (value < smallest || value > 0x10ffff || (value >= 0xd800 && value <= 0xdfff))
                return false;
            i += extra + 1;
        }
        return true;
    }

    std::optional<Text> textOf (const char* field, std::size_t capacity, bool mayBeEmpty)
    {
        const auto* end = static_cast<const char*> (std::memchr (field, 0, capacity));
        if (end == nullptr)
            return std::nullopt;

        const auto length = (std::size_t) (end - field);
        if ((length == 0 && ! mayBeEmpty) || length >= std::tuple_size_v<Text> || ! isUtf8 (field, length))
            return std::nullopt;

        Text text {};
        std::memcpy (text.data(), field, length);
        return text;
    }

    std::optional<RemoteInstance> validated (const SharedTableLayout::PublishedInstance& p, int slotIndex, std::uint32_t generation)
    {
        if (isAllZero (p.id, sizeof (p.id))
            || ! within (p.angleDegrees, -maxAngle, maxAngle) || ! within (p.width, 0.0f, 1.0f) || ! within (p.depth, 0.0f, 1.0f)
            || ! isFlag (p.locked) || ! isGroupOrStem (p.groupId) || ! isGroupOrStem (p.stemId))
            return std::nullopt;

        const auto name = textOf (p.name, sizeof (p.name), false);
        const auto hostName = textOf (p.hostName, sizeof (p.hostName), true);
        if (! name || ! hostName)
            return std::nullopt;

        RemoteInstance r;
        std::memcpy (r.id.data(), p.id, sizeof (p.id));
        r.sessionKey = p.sessionKey;
        r.registryId = p.registryId;
        r.angleDegrees = p.angleDegrees;
        r.width = p.width;
        r.depth = p.depth;
        r.locked = p.locked != 0;
        r.groupId = p.groupId;
        r.stemId = p.stemId;
        r.name = *name;
        r.hostName = *hostName;
        r.slotIndex = slotIndex;
        r.generation = generation;
        return r;
    }

    bool isValid (const SharedTableLayout::EditRequest& e)
    {
        using SharedTableLayout::DragPhase;
        // Fields never set are zeros, which are in range too.
        const bool phaseOk = e.dragPhase == DragPhase::moving || e.dragPhase == DragPhase::ended
                          || (e.dragPhase == DragPhase::none && e.dragSerial == 0);

        return phaseOk
            && within (e.dragAngleDegrees, -maxAngle, maxAngle) && within (e.dragDepth, 0.0f, 1.0f)
            && within (e.angleDegrees, -maxAngle, maxAngle) && within (e.width, 0.0f, 1.0f) && within (e.depth, 0.0f, 1.0f)
            && isFlag (e.locked) && isGroupOrStem (e.groupId) && isGroupOrStem (e.stemId)
            && textOf (e.name, sizeof (e.name), true).has_value();
    }
}
