// The AVX-512 kernel (x86-64-v4). This file alone is compiled for those processors.
//
// The same groups of eight samples as the AVX2 kernel, with the ten filters of a sample in one
// sixteen-lane register: the eight damping filters in lanes 0-7 and the depth pair in lanes 8
// and 9 (the other lanes run zeros). One recursion step then serves all ten filters, where the
// AVX2 kernel needs one for the lines and another for the depth pair, and a group's inputs
// become columns, and its outputs rows, through two-source permutes that move sixteen values
// at a time: about half the shuffling of eight-lane transposes. That work, not the recursion's
// latency, is what bounds a kernel with every stage on.

#include "engine/EngineKernels.h"

#if defined (__AVX512F__) && defined (__AVX512VL__) && defined (__AVX512DQ__) && defined (__AVX512BW__)

#include "engine/VectorKernel.h"

namespace
{
    struct Ops512
    {
        static QUILLANE_HOT_INLINE __m512 add (__m512 a, __m512 b) noexcept { return _mm512_add_ps (a, b); }
        static QUILLANE_HOT_INLINE __m512 sub (__m512 a, __m512 b) noexcept { return _mm512_sub_ps (a, b); }
        static QUILLANE_HOT_INLINE __m512 mul (__m512 a, __m512 b) noexcept { return _mm512_mul_ps (a, b); }
    };

    QUILLANE_HOT_INLINE __m512i indices (const int (&lanes)[16]) noexcept
    {
        return _mm512_loadu_si512 (lanes);
    }

    constexpr int filterLanes = ReverbLines::count + 2;   // the lines', then the depth pair's
    constexpr __mmask16 lineLanes = 0x00ff, allFilterLanes = 0x03ff;

    /** The ten filters in one register, lane by lane as above. Eight samples' rows become
        columns, and columns rows, in three rounds of permutes (eightToColumns, eightToRows). */
    struct WideFilters
    {
        __m512 c[5], v1, v2;
        bool depthOn;   // otherwise lanes 8 and 9 run on whatever they are given, and are never stored

        explicit WideFilters (const EngineBlock& b) noexcept : depthOn (b.depthOn)
        {
            for (int n = 0; n < 5; ++n)
                c[n] = inLanes (b.damping.coefficients + n, 0, b.depthLeft.coefficients[n], b.depthLeft.coefficients[n]);
            load (b);
        }

        void load (const EngineBlock& b) noexcept
        {
            v1 = inLanes (b.damping.v1, 1, *b.depthLeft.v1, *b.depthRight.v1);
            v2 = inLanes (b.damping.v2, 1, *b.depthLeft.v2, *b.depthRight.v2);
        }

        struct Saved
        {
            __m512 v1, v2;
        };

        Saved save() const noexcept { return { v1, v2 }; }
        void restore (const Saved& s) noexcept { v1 = s.v1; v2 = s.v2; }

        void store (const EngineBlock& b) const noexcept
        {
            storeStates (v1, b.damping.v1, *b.depthLeft.v1, *b.depthRight.v1);
            storeStates (v2, b.damping.v2, *b.depthLeft.v2, *b.depthRight.v2);
        }

        // Groups stay eight samples, as the AVX2 kernel takes them. Sixteen, with everything that
        // is not recursive sixteen samples to an instruction, measured a few per cent slower:
        // twice the columns in flight cost more in spilled registers than the rows saved.

        /** A group's inputs, one register per sample: its eight lines' inputs and the depth pair's. */
        struct Columns
        {
            __m512 samples[group];
        };

        static QUILLANE_HOT_INLINE void toColumns (const Lanes8 (&rows)[ReverbLines::count], Lanes8 left, Lanes8 right, Columns& c) noexcept
        {
            const auto joined = [] (Lanes8 a, Lanes8 b) QUILLANE_HOT_LAMBDA { return _mm512_insertf32x8 (_mm512_castps256_ps512 (a.v), b.v, 1); };
            eightToColumns (joined (rows[0], rows[1]), joined (rows[2], rows[3]), joined (rows[4], rows[5]), joined (rows[6], rows[7]),
                            joined (left, right), c.samples);
        }

        /** The recursion's step for sample j of the group, all ten filters at once. */
        template <bool>
        QUILLANE_HOT_INLINE void step (Columns& columns, int j) noexcept
        {
            columns.samples[j] = unsnappedStep<__m512, Ops512> (c, v1, v2, columns.samples[j]);
        }

        template <bool depthOn>
        static QUILLANE_HOT_INLINE bool snapMayChangeAny (const Columns& columns) noexcept
        {
            // Lanes within +-1e-8 or NaN that are not +0 (see maybeSnapped and unchangedBySnap).
            constexpr __mmask16 active = depthOn ? allFilterLanes : lineLanes;
            __mmask16 changed = 0;
            for (int j = 0; j < group; ++j)
            {
                const auto y = columns.samples[j];
                const auto notPlusZero = _mm512_test_epi32_mask (_mm512_castps_si512 (y), _mm512_castps_si512 (y));
                changed |= _mm512_mask_cmp_ps_mask (active & notPlusZero, _mm512_abs_ps (y), _mm512_set1_ps (1.0e-8f), _CMP_NGT_UQ);
            }
            return changed != 0;
        }

        template <bool depthOn>
        static QUILLANE_HOT_INLINE void toRows (Columns& columns, Lanes8 (&rows)[ReverbLines::count], Lanes8& left, Lanes8& right) noexcept
        {
            __m512 linePairs[group / 2], depth;
            eightToRows<depthOn> (columns.samples, linePairs, depth);
            for (int m = 0; m < group / 2; ++m)
            {
                rows[2 * m] = _mm512_castps512_ps256 (linePairs[m]);
                rows[2 * m + 1] = _mm512_extractf32x8_ps (linePairs[m], 1);
            }
            if constexpr (depthOn)
            {
                left = _mm512_castps512_ps256 (depth);
                right = _mm512_extractf32x8_ps (depth, 1);
            }
        }

    private:
        /** Eight samples' columns from their rows, two lines to a register (line 2m in lanes
            0-7, line 2m + 1 in lanes 8-15), and the depth inputs, left then right. */
        static QUILLANE_HOT_INLINE void eightToColumns (__m512 lines01, __m512 lines23, __m512 lines45, __m512 lines67,
                                                        __m512 depthInputs, __m512* columns) noexcept
        {
            // Lines 0-3 and 4-7 become four samples' columns of four lines each: lanes 4s + r.
            static constexpr int firstFour[16] = { 0, 8, 16, 24, 1, 9, 17, 25, 2, 10, 18, 26, 3, 11, 19, 27 };
            static constexpr int lastFour[16] = { 4, 12, 20, 28, 5, 13, 21, 29, 6, 14, 22, 30, 7, 15, 23, 31 };
            const auto low0123 = _mm512_permutex2var_ps (lines01, indices (firstFour), lines23);
            const auto low4567 = _mm512_permutex2var_ps (lines01, indices (lastFour), lines23);
            const auto high0123 = _mm512_permutex2var_ps (lines45, indices (firstFour), lines67);
            const auto high4567 = _mm512_permutex2var_ps (lines45, indices (lastFour), lines67);

            // Pairs of samples: the first's lines 0-3, the second's, the first's lines 4-7, the second's.
            const __m512 pairs[group / 2] = {
                _mm512_shuffle_f32x4 (low0123, high0123, _MM_SHUFFLE (1, 0, 1, 0)),
                _mm512_shuffle_f32x4 (low0123, high0123, _MM_SHUFFLE (3, 2, 3, 2)),
                _mm512_shuffle_f32x4 (low4567, high4567, _MM_SHUFFLE (1, 0, 1, 0)),
                _mm512_shuffle_f32x4 (low4567, high4567, _MM_SHUFFLE (3, 2, 3, 2)),
            };

            // Each sample's eight lines, then its left and right depth input.
            static constexpr int columnOf[group][16] = {
                { 0, 1, 2, 3, 8, 9, 10, 11, 16, 24 },    { 4, 5, 6, 7, 12, 13, 14, 15, 17, 25 },
                { 0, 1, 2, 3, 8, 9, 10, 11, 18, 26 },    { 4, 5, 6, 7, 12, 13, 14, 15, 19, 27 },
                { 0, 1, 2, 3, 8, 9, 10, 11, 20, 28 },    { 4, 5, 6, 7, 12, 13, 14, 15, 21, 29 },
                { 0, 1, 2, 3, 8, 9, 10, 11, 22, 30 },    { 4, 5, 6, 7, 12, 13, 14, 15, 23, 31 },
            };
            for (int j = 0; j < group; ++j)
                columns[j] = _mm512_maskz_permutex2var_ps (allFilterLanes, pairs[j / 2], indices (columnOf[j]), depthInputs);
        }

        /** The reverse for eight samples' outputs y: the lines' rows two to a register, as
            eightToColumns takes them, and the depth outputs, left then right. */
        template <bool depthOn>
        static QUILLANE_HOT_INLINE void eightToRows (const __m512* y, __m512 (&linePairs)[group / 2], __m512& depth) noexcept
        {
            // Pairs of samples, all eight lines of each: lanes 8s + r.
            __m512 pairs[group / 2];
            for (int m = 0; m < group / 2; ++m)
                pairs[m] = _mm512_shuffle_f32x4 (y[2 * m], y[2 * m + 1], _MM_SHUFFLE (1, 0, 1, 0));

            // Lines 0-3 and 4-7 of samples 0-3 and 4-7: lanes 4r + s.
            static constexpr int firstLines[16] = { 0, 8, 16, 24, 1, 9, 17, 25, 2, 10, 18, 26, 3, 11, 19, 27 };
            static constexpr int lastLines[16] = { 4, 12, 20, 28, 5, 13, 21, 29, 6, 14, 22, 30, 7, 15, 23, 31 };
            const auto early0123 = _mm512_permutex2var_ps (pairs[0], indices (firstLines), pairs[1]);
            const auto early4567 = _mm512_permutex2var_ps (pairs[0], indices (lastLines), pairs[1]);
            const auto late0123 = _mm512_permutex2var_ps (pairs[2], indices (firstLines), pairs[3]);
            const auto late4567 = _mm512_permutex2var_ps (pairs[2], indices (lastLines), pairs[3]);

            static constexpr int firstPair[16] = { 0, 1, 2, 3, 16, 17, 18, 19, 4, 5, 6, 7, 20, 21, 22, 23 };
            static constexpr int secondPair[16] = { 8, 9, 10, 11, 24, 25, 26, 27, 12, 13, 14, 15, 28, 29, 30, 31 };
            linePairs[0] = _mm512_permutex2var_ps (early0123, indices (firstPair), late0123);
            linePairs[1] = _mm512_permutex2var_ps (early0123, indices (secondPair), late0123);
            linePairs[2] = _mm512_permutex2var_ps (early4567, indices (firstPair), late4567);
            linePairs[3] = _mm512_permutex2var_ps (early4567, indices (secondPair), late4567);

            if constexpr (depthOn)
            {
                // Lanes 8 and 9 of every sample: left 0 1, right 0 1 of each pair; then four of
                // each; then all eight left in lanes 0-7 and all eight right in lanes 8-15.
                static constexpr int depthOfPair[16] = { 8, 24, 9, 25, 8, 24, 9, 25, 8, 24, 9, 25, 8, 24, 9, 25 };
                static constexpr int depthOfFour[16] = { 0, 1, 16, 17, 2, 3, 18, 19, 0, 1, 16, 17, 2, 3, 18, 19 };
                static constexpr int depthOfEight[16] = { 0, 1, 2, 3, 16, 17, 18, 19, 4, 5, 6, 7, 20, 21, 22, 23 };
                __m512 twos[group / 2];
                for (int m = 0; m < group / 2; ++m)
                    twos[m] = _mm512_permutex2var_ps (y[2 * m], indices (depthOfPair), y[2 * m + 1]);
                const auto four0123 = _mm512_permutex2var_ps (twos[0], indices (depthOfFour), twos[1]);
                const auto four4567 = _mm512_permutex2var_ps (twos[2], indices (depthOfFour), twos[3]);
                depth = _mm512_permutex2var_ps (four0123, indices (depthOfEight), four4567);
            }
        }

    private:
        /** The lines' values (line k's at lines[k * stride]: stride 0 gives every line the same)
            in lanes 0-7, the depth pair's in lanes 8 and 9, zeros beyond. */
        static __m512 inLanes (const float* lines, int stride, float depthLeft, float depthRight) noexcept
        {
            alignas (64) float lanes[16] = {};
            for (int k = 0; k < ReverbLines::count; ++k)
                lanes[k] = lines[k * stride];
            lanes[ReverbLines::count] = depthLeft;
            lanes[ReverbLines::count + 1] = depthRight;
            return _mm512_load_ps (lanes);
        }

        void storeStates (__m512 states, float* lines, float& depthLeft, float& depthRight) const noexcept
        {
            alignas (64) float lanes[16];
            _mm512_store_ps (lanes, states);
            for (int k = 0; k < ReverbLines::count; ++k)
                lines[k] = lanes[k];
            if (depthOn)
            {
                depthLeft = lanes[ReverbLines::count];
                depthRight = lanes[ReverbLines::count + 1];
            }
        }
    };

    static_assert (filterLanes <= 16);
}

EngineKernelFunction avx512KernelFor (const EngineBlock& b) noexcept { return vectorKernelFor<WideFilters> (b); }
bool avx512KernelIsBuiltIn() noexcept { return true; }

#else

EngineKernelFunction avx512KernelFor (const EngineBlock&) noexcept { return nullptr; }
bool avx512KernelIsBuiltIn() noexcept { return false; }

#endif
