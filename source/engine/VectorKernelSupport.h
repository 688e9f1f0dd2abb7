#pragma once

// What the vector kernels share: forced inlining for the helpers of their hot loops (a call there
// would cost more than the helper), and the writes of a run of samples into a line.
// Internal linkage on purpose (see BiquadArithmetic.h).

#include "engine/EngineBlock.h"

#if defined (_MSC_VER)
 #define QUILLANE_HOT_INLINE __forceinline
 #define QUILLANE_HOT_LAMBDA
#else
 #define QUILLANE_HOT_INLINE inline __attribute__ ((always_inline))
 #define QUILLANE_HOT_LAMBDA __attribute__ ((always_inline))
#endif

namespace
{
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
}
