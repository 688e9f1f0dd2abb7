/*
 * Opens the memory region that this user's modules and processes share, settles its header, and
 * wraps it in an object that owns the mapping. Both ways of opening end in inRegion, so a table
 * object exists only over a region that is large enough and carries the expected header words.
 * readSession then filters the slots for one session, working on a copy of each.
 */
#include "registry/SharedInstanceTable.h"
#include "registry/SeqLock.h"
#include <chrono>

using namespace SharedTableLayout;

std::string SharedInstanceTable::regionName()
{
    // Modules with different layout versions ask for different regions, so they do not meet in one
    // table.
    return "quillane-instances-v" + std::to_string (version);
}

std::uint64_t SharedInstanceTable::nowMs()
{
    // steady_clock is CLOCK_MONOTONIC on Linux and the performance counter on Windows: both
    // count from the machine's start, the same for every process.
    return (std::uint64_t) std::chrono::duration_cast<std::chrono::milliseconds> (
               std::chrono::steady_clock::now().time_since_epoch()).count();
}

// The pointer is taken from the member, not from r, which is null once moved; this relies on
// region being declared before bytes.
SharedInstanceTable::SharedInstanceTable (std::unique_ptr<SharedRegion> r)
    : region (std::move (r)), bytes (static_cast<Table*> (region->data()))
{
}

std::unique_ptr<SharedInstanceTable> SharedInstanceTable::openForThisUser (std::string* whyNot)
{
    auto r = SharedRegion::openForThisUser (regionName(), sizeof (Table), whyNot);
    return r != nullptr ? inRegion (std::move (r), whyNot) : nullptr;
}

std::unique_ptr<SharedInstanceTable> SharedInstanceTable::inRegion (std::unique_ptr<SharedRegion> r, std::string* whyNot)
{
    // Checked before the header is touched, as a shorter region would put slots past its end.
    if (r == nullptr || r->size() < sizeof (Table))
        return nullptr;

    auto& header = static_cast<Table*> (r->data())->header;

    // A new table is all zeros, which is every slot free: whoever opens it first writes the
    // header (two at once write the same words).
    auto layout = header.layout.load (std::memory_order_acquire);
    if (layout == 0)
        header.layout.compare_exchange_strong (layout, layoutWord, std::memory_order_acq_rel);
    auto m = header.magic.load (std::memory_order_acquire);
    if (m == 0)
        header.magic.compare_exchange_strong (m, magic, std::memory_order_acq_rel);

    // Loaded afresh, because after a successful exchange the locals still hold 0.
    if (header.magic.load (std::memory_order_acquire) != magic || header.layout.load (std::memory_order_acquire) != layoutWord)
    {
        if (whyNot != nullptr)
            *whyNot = "the table has another layout";
        return nullptr;
    }

    return std::unique_ptr<SharedInstanceTable> (new SharedInstanceTable (std::move (r)));
}

void SharedInstanceTable::readSession (std::uint64_t sessionKey, std::uint64_t ownRegistryId, std::uint64_t now,
                                       std::vector<UntrustedSlot::RemoteInstance>& into) const
{
    into.clear();
    for (int i = 0; i < slotCount; ++i)
    {
        const auto copy = SeqLock::read (bytes->slots[i].instance);
        if (! copy || ! SeqLock::isBeating (copy->heartbeatMs, now, UntrustedSlot::aliveForMs))
            continue;
        // Instances of the caller's own registry are skipped, as it already has them at first
        // hand.
        if (copy->payload.sessionKey != sessionKey || copy->payload.registryId == ownRegistryId)
            continue;
        if (auto instance = UntrustedSlot::validated (copy->payload, i, SeqLock::generationOf (copy->control)))
            into.push_back (*instance);
    }
}
