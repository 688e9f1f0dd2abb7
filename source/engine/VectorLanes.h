#pragma once

// The lane type SampleArithmetic runs on in the vector kernels: eight consecutive samples,
// with +, - and * lane by lane (one instruction each, never fused) and a constructor
// that puts one value in every lane. Only translation units compiled for those instruction sets
// include this (see BiquadArithmetic.h).

#include "engine/HotInline.h"
#include <immintrin.h>

namespace
{
    struct Lanes8
    {
        static constexpr int count = 8;
        __m256 v;

        Lanes8() = default;
        QUILLANE_HOT_INLINE Lanes8 (__m256 x) noexcept : v (x) {}
        QUILLANE_HOT_INLINE explicit Lanes8 (float x) noexcept : v (_mm256_set1_ps (x)) {}

        static QUILLANE_HOT_INLINE Lanes8 load (const float* p) noexcept { return _mm256_loadu_ps (p); }
        QUILLANE_HOT_INLINE void store (float* p) const noexcept { _mm256_storeu_ps (p, v); }
    };

    QUILLANE_HOT_INLINE Lanes8 operator+ (Lanes8 a, Lanes8 b) noexcept { return _mm256_add_ps (a.v, b.v); }
    QUILLANE_HOT_INLINE Lanes8 operator- (Lanes8 a, Lanes8 b) noexcept { return _mm256_sub_ps (a.v, b.v); }
    QUILLANE_HOT_INLINE Lanes8 operator* (Lanes8 a, Lanes8 b) noexcept { return _mm256_mul_ps (a.v, b.v); }

    /** finiteOrZero of SamplePipeline.h, lane by lane. */
    QUILLANE_HOT_INLINE Lanes8 finiteOrZero (Lanes8 x) noexcept
    {
        return _mm256_and_ps (_mm256_cmp_ps (_mm256_sub_ps (x.v, x.v), _mm256_setzero_ps(), _CMP_EQ_OQ), x.v);
    }

    QUILLANE_HOT_INLINE Lanes8 magnitudeOf (Lanes8 x) noexcept { return _mm256_andnot_ps (_mm256_set1_ps (-0.0f), x.v); }

    /** a > b ? a : b, lane by lane, exactly: MAXPS gives its second operand where either is NaN. */
    QUILLANE_HOT_INLINE Lanes8 greaterOf (Lanes8 a, Lanes8 b) noexcept { return _mm256_max_ps (a.v, b.v); }

    /** The largest of the lanes' running peaks, by the rule of raisePeak. */
    inline float largestLane (Lanes8 peaks) noexcept
    {
        alignas (32) float lanes[Lanes8::count];
        _mm256_store_ps (lanes, peaks.v);
        float largest = 0.0f;
        for (auto lane : lanes)
            largest = lane > largest ? lane : largest;
        return largest;
    }
}
