#pragma once

#include "engine/BiquadArithmetic.h"
#include "engine/EngineBlock.h"
#include "engine/SampleArithmetic.h"

// The engine's arithmetic sample by sample: the generic kernel, and what the vector kernels
// fall back to for the samples they do not run in vectors. The placement and the mix are
// SampleArithmetic's, one sample wide. Internal linkage on purpose (see
// BiquadArithmetic.h).

namespace
{
    /** A non-finite input would circulate in the feedback network for ever; it enters as silence. */
    inline float finiteOrZero (float x) noexcept
    {
        return x - x == 0.0f ? x : 0.0f;
    }

    /** Where a sample delayed by delay lies in a line whose next sample goes to position. */
    inline int delayedIndex (int position, int delay, int lineLength) noexcept
    {
        const int index = position - delay;
        return index < 0 ? index + lineLength : index;
    }

    template <bool angleOn, bool widthOn, bool depthOn, bool reverbOn>
    void processSamples (const EngineBlock& block, int start, int end) noexcept
    {
        // A copy of its own, which no store to the audio or the lines can alias: the compiler
        // keeps the block's values in registers instead of reading them again after each store.
        const EngineBlock b = block;
        const PlacementGains<float> placement (b);
        const MixGains<float> mix (b);
        constexpr int numLines = ReverbLines::count;

        // The states live in locals for the loop, where no store to the audio or the lines can alias them.
        float c[5], v1[numLines], v2[numLines], dc[5];
        float depthLeft1 = *b.depthLeft.v1, depthLeft2 = *b.depthLeft.v2;
        float depthRight1 = *b.depthRight.v1, depthRight2 = *b.depthRight.v2;
        for (int n = 0; n < 5; ++n)
        {
            c[n] = b.damping.coefficients[n];
            dc[n] = b.depthLeft.coefficients[n];
        }
        for (int k = 0; k < numLines; ++k)
        {
            v1[k] = b.damping.v1[k];
            v2[k] = b.damping.v2[k];
        }

        // Each line's positions: where its next sample goes, where its delayed sample is read,
        // and the early tap's read in line 0. The samples go in runs in which no position
        // reaches a line's end, so the loop over a run needs no wrap.
        int writeAt[numLines], readAt[numLines], earlyAt = 0;
        if constexpr (reverbOn)
        {
            for (int k = 0; k < numLines; ++k)
            {
                writeAt[k] = b.positions[k];
                readAt[k] = delayedIndex (b.positions[k], b.lineDelays[k], b.lineLengths[k]);
            }
            earlyAt = delayedIndex (b.positions[0], b.earlyDelay, b.lineLengths[0]);
        }

        for (int runStart = start; runStart < end;)
        {
            int runLength = end - runStart;
            const float* reads[numLines];
            float* writes[numLines];
            const float* early = nullptr;

            if constexpr (reverbOn)
            {
                const auto limit = [&runLength] (int position, int lineLength)
                {
                    runLength = lineLength - position < runLength ? lineLength - position : runLength;
                };

                for (int k = 0; k < numLines; ++k)
                {
                    limit (writeAt[k], b.lineLengths[k]);
                    limit (readAt[k], b.lineLengths[k]);
                    reads[k] = b.lines[k] + readAt[k];
                    writes[k] = b.lines[k] + writeAt[k];
                }
                limit (earlyAt, b.lineLengths[0]);
                early = b.lines[0] + earlyAt;
            }

            // The audio and the block's lines, from the run's start.
            float* const left = b.left + runStart;
            float* const right = b.right + runStart;
            for (int i = 0; i < runLength; ++i)
            {
                auto l = finiteOrZero (left[i]);
                auto r = finiteOrZero (right[i]);
                place<angleOn, widthOn, depthOn> (placement, l, r);

                if constexpr (depthOn)
                {
                    l = biquadStep (dc, depthLeft1, depthLeft2, l);
                    r = biquadStep (dc, depthRight1, depthRight2, r);
                }

                if constexpr (reverbOn)
                {
                    const auto earlySample = early[i];
                    float y[numLines];
                    for (int k = 0; k < numLines; ++k)
                        y[k] = biquadStep (c, v1[k], v2[k], reads[k][i]);

                    float written[numLines];
                    lineInputs (mix, l, r, y, written);
                    for (int k = 0; k < numLines; ++k)
                        writes[k][i] = written[k];

                    mixRoom<angleOn> (mix, y, earlySample, l, r);
                }

                left[i] = l * mix.output;
                right[i] = r * mix.output;
            }

            if constexpr (reverbOn)
            {
                const auto moveOn = [runLength] (int& position, int lineLength)
                {
                    position += runLength;
                    if (position == lineLength)
                        position = 0;
                };

                for (int k = 0; k < numLines; ++k)
                {
                    // The run's samples among a line's first also go to their copies after its end.
                    for (int p = writeAt[k]; p < writeAt[k] + runLength && p < ReverbLines::mirroredSamples; ++p)
                        b.lines[k][b.lineLengths[k] + p] = b.lines[k][p];

                    moveOn (writeAt[k], b.lineLengths[k]);
                    moveOn (readAt[k], b.lineLengths[k]);
                }
                moveOn (earlyAt, b.lineLengths[0]);
            }

            runStart += runLength;
        }

        if constexpr (reverbOn)
            for (int k = 0; k < numLines; ++k)
                b.positions[k] = writeAt[k];

        *b.depthLeft.v1 = depthLeft1;
        *b.depthLeft.v2 = depthLeft2;
        *b.depthRight.v1 = depthRight1;
        *b.depthRight.v2 = depthRight2;
        for (int k = 0; k < numLines; ++k)
        {
            b.damping.v1[k] = v1[k];
            b.damping.v2[k] = v2[k];
        }
    }
}
