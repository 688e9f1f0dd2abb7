/*
 * Gives table tests a private table, ready-made instance records and a log of edit calls, so the
 * table code can run without a plug-in around it. A record from instance() is published through an
 * OwnSlot and can be looked up again with read(). The OwnSlot is built on the table and an edit
 * handler; with a RecordingHandler there, what the owner is asked to do becomes lines of text that
 * a test can compare.
 */
#pragma once

#include "registry/EditSender.h"
#include "registry/OwnSlot.h"
#include "registry/SeqLock.h"
#include <cstdio>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

/** A table of instances in memory of its own, and the pieces the tests of it use. */
namespace SharedTableSupport
{
    inline std::unique_ptr<SharedInstanceTable> anonymousTable()
    {
        return SharedInstanceTable::inRegion (SharedRegion::anonymous (sizeof (SharedTableLayout::Table)));
    }

    /* The id is one byte repeated, so id[0] is enough to tell instances apart. The record starts
       zeroed and strncpy copies at most size - 1 characters, so a name that is too long is cut and
       still ends in a zero. */
    inline SharedTableLayout::PublishedInstance instance (std::uint8_t idByte, std::uint64_t session, std::uint64_t registry,
                                                          const char* name = "Bass", float angle = 0.0f)
    {
        SharedTableLayout::PublishedInstance p {};
        std::memset (p.id, idByte, sizeof (p.id));
        p.sessionKey = session;
        p.registryId = registry;
        p.angleDegrees = angle;
        p.width = 0.5f;
        p.depth = 0.25f;
        std::strncpy (p.name, name, sizeof (p.name) - 1);
        std::strncpy (p.hostName, "Test Host", sizeof (p.hostName) - 1);
        return p;
    }

    inline std::vector<UntrustedSlot::RemoteInstance> read (const SharedInstanceTable& table, std::uint64_t session,
                                                            std::uint64_t ownRegistry, std::uint64_t now)
    {
        std::vector<UntrustedSlot::RemoteInstance> seen;
        table.readSession (session, ownRegistry, now, seen);
        return seen;
    }

    /** What an owner was asked to do, one line per call. */
    struct RecordingHandler : OwnSlot::EditHandler
    {
        std::vector<std::string> calls;

        /* %g drops trailing zeros, so moveDrag (45, 0.5) is recorded as "move 45 0.5". */
        static std::string number (float v)
        {
            char text[32];
            std::snprintf (text, sizeof (text), "%g", (double) v);
            return text;
        }

        void beginDrag() override                  { calls.push_back ("begin"); }
        void moveDrag (float a, float d) override  { calls.push_back ("move " + number (a) + " " + number (d)); }
        void endDrag() override                    { calls.push_back ("end"); }
        void setAngle (float v) override           { calls.push_back ("angle " + number (v)); }
        void setWidth (float v) override           { calls.push_back ("width " + number (v)); }
        void setDepth (float v) override           { calls.push_back ("depth " + number (v)); }
        void rename (const char* name) override    { calls.push_back (std::string ("rename ") + name); }
        void setLocked (bool b) override           { calls.push_back (std::string ("lock ") + (b ? "1" : "0")); }
        void setGroup (int n) override             { calls.push_back ("group " + std::to_string (n)); }
        void setStem (int n) override              { calls.push_back ("stem " + std::to_string (n)); }

        /* Leaves the list empty, so the next check sees just the calls made after this one. */
        std::vector<std::string> take() { return std::exchange (calls, {}); }
    };
}
