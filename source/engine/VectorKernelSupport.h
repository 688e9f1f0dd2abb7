#pragma once

// What the vector kernels share, in plain C++: the group size, and how they find their way in
// the lines: the cursors that move every line's reads and writes on a group at a time, and the
// completion of a run of samples written across a line's end or into its first samples.
// Internal linkage on purpose (see BiquadArithmetic.h).

#include "engine/EngineBlock.h"
#include "engine/HotInline.h"

namespace
{
    /** The samples a vector kernel takes at a time. */
    constexpr int group = 8;

    /** After a run of samples was stored at position (from position to position + count - 1,
        possibly past the line's end into its mirrored samples), puts each sample where else it
        belongs: a sample past the end at the line's start, one of the first at the mirror. */
    inline void completeLineRun (float* line, int position, int count, int lineLength) noexcept
    {
        for (int j = 0; j < count; ++j)
        {
            const int p = position + j;
            if (p >= lineLength)
                line[p - lineLength] = line[p];
            else if (p < ReverbLines::mirroredSamples)
                line[lineLength + p] = line[p];
        }
    }

    /** The shortest delay of the block: a kernel reading a group of samples of each line at a
        time needs every delay to be at least the group's length. */
    inline int shortestDelay (const EngineBlock& b) noexcept
    {
        int shortest = b.earlyDelay;
        for (int k = 0; k < ReverbLines::count; ++k)
            shortest = b.lineDelays[k] < shortest ? b.lineDelays[k] : shortest;
        return shortest;
    }

    // The vector kernels move every line's read and write positions on by a group at a time.
    // Each position only needs care when it nears its line's end (or, for writes, its start,
    // where the mirrored samples are); in between, all of them move together. So the cursors
    // below keep each line's position at the last such event as a pointer, and one offset that
    // all of them share: moving on is one addition, and only the rare group where some line
    // needs care pays for the per-line work.

    /** Where the next group is read in each line, and in line 0 for the early tap (reader numLines). */
    struct LineReads
    {
        static constexpr int numReaders = ReverbLines::count + 1;

        const EngineBlock* block;
        int positions[numReaders];       // at offset 0, each within its line
        const float* bases[numReaders];  // line start + position
        int offset;                      // samples moved on since
        int quietUntil;                  // an offset no smaller than this reaches some line's end

        void start (const EngineBlock& b, const int (&readPositions)[numReaders]) noexcept
        {
            block = &b;
            for (int r = 0; r < numReaders; ++r)
                positions[r] = readPositions[r];
            offset = 0;
            settle();
        }

        /** Where the next group starts: at bases[r] + the returned offset, for every reader r. */
        QUILLANE_HOT_INLINE int next() noexcept
        {
            if (offset >= quietUntil)
                settle();
            const int at = offset;
            offset += group;
            return at;
        }

    private:
        static int lineOf (int reader) noexcept { return reader < ReverbLines::count ? reader : 0; }

        void settle() noexcept
        {
            quietUntil = 1 << 30;
            for (int r = 0; r < numReaders; ++r)
            {
                const int lineLength = block->lineLengths[lineOf (r)];
                int p = positions[r] + offset;
                if (p >= lineLength)
                    p -= lineLength;
                positions[r] = p;
                bases[r] = block->lines[lineOf (r)] + p;
                quietUntil = lineLength - p < quietUntil ? lineLength - p : quietUntil;
            }
            offset = 0;
        }
    };

    /** Where the next group is written in each line. */
    struct LineWrites
    {
        static_assert (group <= ReverbLines::mirroredSamples, "a group written at a line's start must lie within its mirrored samples");

        const EngineBlock* block;
        int positions[ReverbLines::count];   // at offset 0, each within its line
        float* bases[ReverbLines::count];    // line start + position
        int offset;                          // samples moved on since
        int quietUntil;                      // the last offset at which no line's group touches its end;
                                             // below 0 while some line's next group touches its start

        void start (const EngineBlock& b) noexcept
        {
            block = &b;
            reload (b.positions);
        }

        /** Whether the next group goes to bases + offset in every line, with nothing else to do. */
        QUILLANE_HOT_INLINE bool quiet() const noexcept { return offset <= quietUntil; }

        QUILLANE_HOT_INLINE void moveOn() noexcept { offset += group; }

        /** Where the next group starts in line k when it is not quiet: it may run past the line's
            end, into the mirrored samples, and complete (k) then puts each sample where else it belongs. */
        float* startInLine (int k) const noexcept { return block->lines[k] + current (k); }

        void complete (int k) const noexcept
        {
            const int position = current (k), lineLength = block->lineLengths[k];
            if (position + group > lineLength || position < ReverbLines::mirroredSamples)
                completeLineRun (block->lines[k], position, group, lineLength);
        }

        /** After a group that was not quiet went to every line. */
        void moveOnWithCare() noexcept
        {
            int moved[ReverbLines::count];
            for (int k = 0; k < ReverbLines::count; ++k)
            {
                const int p = current (k) + group;
                moved[k] = p >= block->lineLengths[k] ? p - block->lineLengths[k] : p;
            }
            reload (moved);
        }

        /** Each line's position, for code that moves the lines on itself ... */
        void save (int* to) const noexcept
        {
            for (int k = 0; k < ReverbLines::count; ++k)
                to[k] = current (k);
        }

        /** ... and after it did. */
        void reload (const int* from) noexcept
        {
            // Offsets only grow from a reload; a group that touches a line's first samples comes
            // straight after one (at offset 0), so that group alone is not quiet.
            quietUntil = 1 << 30;
            for (int k = 0; k < ReverbLines::count; ++k)
            {
                const int p = from[k];
                positions[k] = p;
                bases[k] = block->lines[k] + p;
                const int lastWithin = p < ReverbLines::mirroredSamples ? -1 : block->lineLengths[k] - group - p;
                quietUntil = lastWithin < quietUntil ? lastWithin : quietUntil;
            }
            offset = 0;
        }

    private:
        int current (int k) const noexcept
        {
            const int p = positions[k] + offset;
            return p >= block->lineLengths[k] ? p - block->lineLengths[k] : p;
        }
    };
}
