#pragma once

#include "registry/SharedRegion.h"
#include "registry/SharedTableLayout.h"
#include "registry/UntrustedSlot.h"
#include <vector>

/** The table of instances shared by every module and process of this user (see
    SharedTableLayout.h): mapped, its header checked, and read as untrusted input. */
class SharedInstanceTable
{
public:
    /** The name of this layout's table: its version is part of it. */
    static std::string regionName();

    /** This user's table; null when it cannot be mapped safely or belongs to another layout. */
    static std::unique_ptr<SharedInstanceTable> openForThisUser (std::string* whyNot = nullptr);

    /** The table in a region already mapped; null when the region holds another layout. */
    static std::unique_ptr<SharedInstanceTable> inRegion (std::unique_ptr<SharedRegion>, std::string* whyNot = nullptr);

    SharedTableLayout::Table& table() const noexcept { return *bytes; }

    /** Every live instance of the session in other registries, as far as it is valid: copied
        slot by slot into `into` (cleared first; it allocates only while it grows). A slot being
        written at that moment, stale or out of bounds is left out. */
    void readSession (std::uint64_t sessionKey, std::uint64_t ownRegistryId, std::uint64_t nowMs,
                      std::vector<UntrustedSlot::RemoteInstance>& into) const;

    /** The milliseconds of the clock every process of this machine shares. */
    static std::uint64_t nowMs();

private:
    explicit SharedInstanceTable (std::unique_ptr<SharedRegion>);

    std::unique_ptr<SharedRegion> region;
    SharedTableLayout::Table* bytes;
};
