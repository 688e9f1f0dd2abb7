#pragma once

// The engine's arithmetic that is not recursive, written once over a lane type: a plain float
// for the generic kernel (one sample), or a vector of consecutive samples for the vector kernels
// (see VectorLanes.h). A lane type gives +, - and * lane by lane and a constructor that puts one
// value in every lane; nothing else is used, and every product and sum is formed in the order
// written here, so every kernel gives the same samples to the bit. Internal linkage on purpose
// (see BiquadArithmetic.h).

#include "engine/EngineBlock.h"
#include "engine/HotInline.h"

namespace
{
    inline float magnitudeOf (float x) noexcept { return x < 0.0f ? -x : x; }
    inline float greaterOf (float a, float b) noexcept { return a > b ? a : b; }

    /** Raises a running peak (lane by lane) to the sample's magnitude where that is greater (see
        BlockPeaks): the largest of several partial peaks is the same value, however the
        samples were shared out among them, and counting a sample twice changes nothing. */
    template <typename V>
    QUILLANE_HOT_INLINE void raisePeak (V& peak, V sample) noexcept
    {
        peak = greaterOf (magnitudeOf (sample), peak);
    }

    /** The placement's gains for a block, in every lane. */
    template <typename V>
    struct PlacementGains
    {
        V angleLeft, angleRight, width, depth;

        explicit PlacementGains (const EngineBlock& b) noexcept
            : angleLeft (b.angleLeftGain), angleRight (b.angleRightGain), width (b.width), depth (b.depthGain)
        {
        }
    };

    /** Angle, then width; with the depth stage on, l and r leave as its filters' inputs. */
    template <bool angleOn, bool widthOn, bool depthOn, typename V>
    QUILLANE_HOT_INLINE void place (const PlacementGains<V>& g, V& l, V& r) noexcept
    {
        if constexpr (angleOn)
        {
            l = l * g.angleLeft;
            r = r * g.angleRight;
        }

        if constexpr (widthOn)
        {
            const auto mid = V (0.5f) * (l + r);
            const auto side = V (0.5f) * (l - r) * g.width;
            l = mid + side;
            r = mid - side;
        }

        if constexpr (depthOn)
        {
            l = l * g.depth;
            r = r * g.depth;
        }
    }

    /** The reverb's and the output's gains for a block, in every lane. */
    template <typename V>
    struct MixGains
    {
        V feedback, level, sideGain, panLeft, panRight, dry, wet, output;

        explicit MixGains (const EngineBlock& b) noexcept
            : feedback (b.feedback), level (b.level), sideGain (b.sideGain), panLeft (b.panLeftGain),
              panRight (b.panRightGain), dry (b.dry), wet (b.wetGain), output (b.outputGain)
        {
        }
    };

    /** What goes into each line: the placed signal's mid as the send, and the lines' filtered
        outputs y through a Householder feedback of order eight, sign-inverted (orthogonal, so
        the loop gain is the feedback). */
    template <typename V>
    QUILLANE_HOT_INLINE void lineInputs (const MixGains<V>& g, V l, V r, const V (&y)[ReverbLines::count],
                                         V (&written)[ReverbLines::count]) noexcept
    {
        const auto send = V (0.5f) * (l + r);

        auto sum = y[0] + y[1];
        for (int k = 2; k < ReverbLines::count; ++k)
            sum = sum + y[k];
        const auto mean = V (0.25f) * sum;

        for (int k = 0; k < ReverbLines::count; ++k)
            written[k] = send * V (ReverbLines::inputGain[k]) + g.feedback * (mean - y[k]);
    }

    /** The room from the lines' filtered outputs y and the early tap, mixed with the placed
        signal l and r: on return l and r are the mix, before the output gain. */
    template <bool angleOn, typename V>
    QUILLANE_HOT_INLINE void mixRoom (const MixGains<V>& g, const V (&y)[ReverbLines::count], V early, V& l, V& r) noexcept
    {
        auto tapsLeft = V (ReverbLines::leftWeight[0]) * y[0];
        auto tapsRight = V (ReverbLines::rightWeight[0]) * y[0];
        for (int k = 1; k < ReverbLines::count; ++k)
        {
            tapsLeft = tapsLeft + V (ReverbLines::leftWeight[k]) * y[k];
            tapsRight = tapsRight + V (ReverbLines::rightWeight[k]) * y[k];
        }
        const auto roomLeft = V (0.32f) * tapsLeft + V (0.12f) * early;
        const auto roomRight = V (0.32f) * tapsRight + V (0.12f) * early;

        const auto mid = V (0.5f) * (roomLeft + roomRight);
        const auto side = V (0.5f) * (roomLeft - roomRight) * g.sideGain;
        auto reverbLeft = g.level * (mid + side);
        auto reverbRight = g.level * (mid - side);

        if constexpr (angleOn)
        {
            reverbLeft = reverbLeft * g.panLeft;
            reverbRight = reverbRight * g.panRight;
        }

        l = g.dry * l + g.wet * reverbLeft;
        r = g.dry * r + g.wet * reverbRight;
    }
}
