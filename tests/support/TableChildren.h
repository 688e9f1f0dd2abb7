#pragma once

#include "support/SharedTableSupport.h"
#include <chrono>
#include <thread>

/** What the processes of the shared-table tests do in the table, until they are killed: run in
    a forked child on Linux, and in QuillaneTableChild, a program of its own, on Windows. */
namespace TableChildren
{
    constexpr std::uint64_t session = 0x5e55;
    constexpr std::uint64_t childRegistry = 1, parentRegistry = 2, readerRegistry = 99;
    constexpr std::uint8_t writerId = 1, dragTargetId = 7;

    /** Publishes its instance without pause, so that a stop lands in the middle of a write as
        often as not. */
    [[noreturn]] inline void publishWithoutPause (SharedInstanceTable& table)
    {
        SharedTableSupport::RecordingHandler handler;
        OwnSlot own (table, handler);
        for (std::uint32_t i = 0;; ++i)
        {
            const auto now = SharedInstanceTable::nowMs();
            own.publish (SharedTableSupport::instance (writerId, session, childRegistry, "Child", (float) (i % 181) - 90.0f), now);
            own.beat (now);
        }
    }

    /** Starts a drag of the instance `dragTargetId` once it is in the table, and moves it every
        few milliseconds without ever ending it. */
    [[noreturn]] inline void dragWithoutEnd (SharedInstanceTable& table)
    {
        std::vector<UntrustedSlot::RemoteInstance> seen;
        const UntrustedSlot::RemoteInstance* target = nullptr;
        while (target == nullptr)
        {
            table.readSession (session, childRegistry, SharedInstanceTable::nowMs(), seen);
            for (const auto& r : seen)
                if (r.id[0] == dragTargetId)
                    target = &r;
            if (target == nullptr)
                std::this_thread::sleep_for (std::chrono::milliseconds (2));
        }

        EditSender sender (table);
        sender.startDrag (*target, 0.0f, 0.5f, SharedInstanceTable::nowMs());
        for (int i = 0;; ++i)
        {
            sender.moveDrag (*target, (float) (i % 90), 0.5f, SharedInstanceTable::nowMs());
            std::this_thread::sleep_for (std::chrono::milliseconds (5));
        }
    }
}
