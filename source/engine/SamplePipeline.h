#pragma once

#include "engine/BiquadArithmetic.h"
#include "engine/EngineBlock.h"

// The engine's arithmetic sample by sample: the generic kernel, and what the vector kernels
// fall back to for the samples they do not run in vectors. Internal linkage on purpose (see
// BiquadArithmetic.h).

namespace
{
    /** A non-finite input would circulate in the feedback network for ever; it enters as silence. */
    inline float finiteOrZero (float x) noexcept
    {
        return x - x == 0.0f ? x : 0.0f;
    }

    /** Stores a line sample, and its copy after the line's end when it is one of the first. */
    inline void writeLineSample (float* line, int position, int lineLength, float value) noexcept
    {
        line[position] = value;
        if (position < ReverbLines::mirroredSamples)
            line[lineLength + position] = value;
    }

    template <bool angleOn, bool widthOn, bool depthOn, bool reverbOn>
    void processSamples (const EngineBlock& block, int start, int end) noexcept
    {
        // A copy of its own, which no store to the audio or the lines can alias: the compiler
        // keeps the block's values in registers instead of reading them again after each store.
        const EngineBlock b = block;
        constexpr int numLines = ReverbLines::count;
        const int lineLength = b.lineMask + 1;
        int writePosition = *b.writePosition;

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

        float* lineData[numLines];
        for (int k = 0; k < numLines; ++k)
            lineData[k] = b.lines + k * b.lineStride;

        for (int i = start; i < end; ++i)
        {
            auto l = finiteOrZero (b.left[i]);
            auto r = finiteOrZero (b.right[i]);

            if constexpr (angleOn)
            {
                l *= b.angleLeftGain;
                r *= b.angleRightGain;
            }

            if constexpr (widthOn)
            {
                const auto mid = 0.5f * (l + r);
                const auto side = 0.5f * (l - r) * b.width;
                l = mid + side;
                r = mid - side;
            }

            if constexpr (depthOn)
            {
                l = biquadStep (dc, depthLeft1, depthLeft2, l * b.depthGain);
                r = biquadStep (dc, depthRight1, depthRight2, r * b.depthGain);
            }

            if constexpr (reverbOn)
            {
                const auto send = 0.5f * (l + r);
                const auto early = lineData[0][(writePosition - b.earlyDelay) & b.lineMask];

                float y[numLines];
                for (int k = 0; k < numLines; ++k)
                    y[k] = biquadStep (c, v1[k], v2[k], lineData[k][(writePosition - b.lineDelays[k]) & b.lineMask]);

                // Householder feedback of order eight, sign-inverted: orthogonal, so the loop gain is the feedback.
                const auto mean = 0.25f * (y[0] + y[1] + y[2] + y[3] + y[4] + y[5] + y[6] + y[7]);
                for (int k = 0; k < numLines; ++k)
                    writeLineSample (lineData[k], writePosition, lineLength,
                                     send * ReverbLines::inputGain[k] + b.feedback * (mean - y[k]));

                auto tapsLeft = ReverbLines::leftWeight[0] * y[0];
                auto tapsRight = ReverbLines::rightWeight[0] * y[0];
                for (int k = 1; k < numLines; ++k)
                {
                    tapsLeft += ReverbLines::leftWeight[k] * y[k];
                    tapsRight += ReverbLines::rightWeight[k] * y[k];
                }
                const auto roomLeft = 0.32f * tapsLeft + 0.12f * early;
                const auto roomRight = 0.32f * tapsRight + 0.12f * early;

                const auto mid = 0.5f * (roomLeft + roomRight);
                const auto side = 0.5f * (roomLeft - roomRight) * b.sideGain;
                auto reverbLeft = b.level * (mid + side);
                auto reverbRight = b.level * (mid - side);

                writePosition = (writePosition + 1) & b.lineMask;

                if constexpr (angleOn)
                {
                    reverbLeft *= b.panLeftGain;
                    reverbRight *= b.panRightGain;
                }

                l = b.dry * l + b.wetGain * reverbLeft;
                r = b.dry * r + b.wetGain * reverbRight;
            }

            b.left[i] = l * b.outputGain;
            b.right[i] = r * b.outputGain;
        }

        *b.writePosition = writePosition;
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
