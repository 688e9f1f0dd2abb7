#pragma once

// The engine's arithmetic eight samples at a time, for the AVX2 and AVX-512 kernels. Only
// translation units compiled for those instruction sets include this (with internal linkage,
// see BiquadArithmetic.h), and EngineKernels only calls them where the processor has them.
//
// Within a group of eight samples every line is read before it is written (each delay is at
// least eight samples), so each line's eight inputs are loaded as one row and turned into eight
// columns, one per sample, across the lines. The filters then run their recursion on those
// columns, the eight lines in eight lanes (Filters decides how the depth pair runs beside them),
// and everything that is not recursive runs on rows of eight consecutive samples. Without the
// reverb only the depth pair recurses, on its own (processPlacedGroups). The placement and the
// mix are SampleArithmetic's, as in the generic kernel, and so are the filters' operations and
// their order per sample, without fused multiply-adds: every result is the same to the bit.
//
// The filters' snap of tiny outputs to zero would sit on the recursion's critical path. The
// group is computed without it, then checked: where any output lay within +-1e-8 (other than
// an exact +0, which the snap leaves alone), the group is computed again, exactly, by the
// generic arithmetic. That only happens where a signal decays through that band.

#include "engine/SamplePipeline.h"
#include "engine/VectorKernelSupport.h"
#include "engine/VectorLanes.h"
#include <cstring>

namespace
{
    /** All ones in the lanes the snap to zero might change: within +-1e-8 (zeros included), or NaN.
        A cheap first look; only a group where it finds something needs unchangedBySnap. */
    QUILLANE_HOT_INLINE __m256 maybeSnapped (__m256 y) noexcept
    {
        return _mm256_cmp_ps (_mm256_andnot_ps (_mm256_set1_ps (-0.0f), y), _mm256_set1_ps (1.0e-8f), _CMP_NGT_UQ);
    }

    /** All ones in the lanes that the snap to zero leaves as they are: beyond +-1e-8, or +0. */
    QUILLANE_HOT_INLINE __m256 unchangedBySnap (__m256 y) noexcept
    {
        const auto magnitude = _mm256_andnot_ps (_mm256_set1_ps (-0.0f), y);
        const auto beyond = _mm256_cmp_ps (magnitude, _mm256_set1_ps (1.0e-8f), _CMP_GT_OQ);
        const auto plusZero = _mm256_castsi256_ps (_mm256_cmpeq_epi32 (_mm256_castps_si256 (y), _mm256_setzero_si256()));
        return _mm256_or_ps (beyond, plusZero);
    }

    /** Whether the snap to zero would have changed any of a group's filter outputs (given as
        rows or columns): then the group, computed without it, must be computed again exactly. */
    QUILLANE_HOT_INLINE bool snapMayChange (const __m256* outputs, int count) noexcept
    {
        auto suspect = maybeSnapped (outputs[0]);
        for (int k = 1; k < count; ++k)
            suspect = _mm256_or_ps (suspect, maybeSnapped (outputs[k]));
        if (_mm256_movemask_ps (suspect) == 0)
            return false;

        // Exact zeros (silence) pass the first look's suspicion: the snap leaves +0 alone.
        auto unchanged = unchangedBySnap (outputs[0]);
        for (int k = 1; k < count; ++k)
            unchanged = _mm256_and_ps (unchanged, unchangedBySnap (outputs[k]));
        return _mm256_movemask_ps (unchanged) != 0xff;
    }

    /** Rows become columns: afterwards r[j] holds element j of every former row. */
    QUILLANE_HOT_INLINE void transpose (__m256 (&r)[8]) noexcept
    {
        const auto t0 = _mm256_unpacklo_ps (r[0], r[1]), t1 = _mm256_unpackhi_ps (r[0], r[1]);
        const auto t2 = _mm256_unpacklo_ps (r[2], r[3]), t3 = _mm256_unpackhi_ps (r[2], r[3]);
        const auto t4 = _mm256_unpacklo_ps (r[4], r[5]), t5 = _mm256_unpackhi_ps (r[4], r[5]);
        const auto t6 = _mm256_unpacklo_ps (r[6], r[7]), t7 = _mm256_unpackhi_ps (r[6], r[7]);
        const auto u0 = _mm256_shuffle_ps (t0, t2, 0x44), u1 = _mm256_shuffle_ps (t0, t2, 0xee);
        const auto u2 = _mm256_shuffle_ps (t1, t3, 0x44), u3 = _mm256_shuffle_ps (t1, t3, 0xee);
        const auto u4 = _mm256_shuffle_ps (t4, t6, 0x44), u5 = _mm256_shuffle_ps (t4, t6, 0xee);
        const auto u6 = _mm256_shuffle_ps (t5, t7, 0x44), u7 = _mm256_shuffle_ps (t5, t7, 0xee);
        r[0] = _mm256_permute2f128_ps (u0, u4, 0x20);
        r[1] = _mm256_permute2f128_ps (u1, u5, 0x20);
        r[2] = _mm256_permute2f128_ps (u2, u6, 0x20);
        r[3] = _mm256_permute2f128_ps (u3, u7, 0x20);
        r[4] = _mm256_permute2f128_ps (u0, u4, 0x31);
        r[5] = _mm256_permute2f128_ps (u1, u5, 0x31);
        r[6] = _mm256_permute2f128_ps (u2, u6, 0x31);
        r[7] = _mm256_permute2f128_ps (u3, u7, 0x31);
    }

    /** The biquad step of biquadStep without the snap, for any register width. A low-pass from
        JUCE's design has c2 equal to c0, so c0 x serves for c2 x: the same product, one multiply
        fewer (vectorKernelFor leaves any other filter to the generic kernel). */
    template <typename Vector, typename Ops>
    QUILLANE_HOT_INLINE Vector unsnappedStep (const Vector (&c)[5], Vector& v1, Vector& v2, Vector in) noexcept
    {
        const auto c0x = Ops::mul (c[0], in);
        const auto y = Ops::add (c0x, v1);
        v1 = Ops::add (Ops::sub (Ops::mul (c[1], in), Ops::mul (c[3], y)), v2);
        v2 = Ops::sub (c0x, Ops::mul (c[4], y));
        return y;
    }

    /** Whether every filter of the block has c2 equal to c0, to the bit (see unsnappedStep). */
    inline bool outerTapsAreEqual (const EngineBlock& b) noexcept
    {
        const auto same = [] (const float* c) { return std::memcmp (c, c + 2, sizeof (float)) == 0; };
        return same (b.damping.coefficients) && same (b.depthLeft.coefficients);
    }

    struct Ops128
    {
        static QUILLANE_HOT_INLINE __m128 add (__m128 a, __m128 b) noexcept { return _mm_add_ps (a, b); }
        static QUILLANE_HOT_INLINE __m128 sub (__m128 a, __m128 b) noexcept { return _mm_sub_ps (a, b); }
        static QUILLANE_HOT_INLINE __m128 mul (__m128 a, __m128 b) noexcept { return _mm_mul_ps (a, b); }
    };

    struct Ops256
    {
        static QUILLANE_HOT_INLINE __m256 add (__m256 a, __m256 b) noexcept { return _mm256_add_ps (a, b); }
        static QUILLANE_HOT_INLINE __m256 sub (__m256 a, __m256 b) noexcept { return _mm256_sub_ps (a, b); }
        static QUILLANE_HOT_INLINE __m256 mul (__m256 a, __m256 b) noexcept { return _mm256_mul_ps (a, b); }
    };

    /** Eight samples' depth inputs as pairs: lanes 0 and 1 of pairs[j] hold left and right of sample j. */
    QUILLANE_HOT_INLINE void rowsToPairs (__m256 left, __m256 right, __m128 (&pairs)[group]) noexcept
    {
        const auto low = _mm256_unpacklo_ps (left, right);    // l0 r0 l1 r1 | l4 r4 l5 r5
        const auto high = _mm256_unpackhi_ps (left, right);   // l2 r2 l3 r3 | l6 r6 l7 r7
        pairs[0] = _mm256_castps256_ps128 (low);
        pairs[2] = _mm256_castps256_ps128 (high);
        pairs[4] = _mm256_extractf128_ps (low, 1);
        pairs[6] = _mm256_extractf128_ps (high, 1);
        for (int j = 1; j < group; j += 2)
            pairs[j] = _mm_movehl_ps (pairs[j - 1], pairs[j - 1]);
    }

    /** The reverse: left and right of each sample from lanes 0 and 1 of pairs[j], as rows. */
    QUILLANE_HOT_INLINE void pairsToRows (const __m128 (&pairs)[group], __m256& left, __m256& right) noexcept
    {
        const auto a = _mm256_set_m128 (_mm_movelh_ps (pairs[4], pairs[5]), _mm_movelh_ps (pairs[0], pairs[1]));
        const auto b = _mm256_set_m128 (_mm_movelh_ps (pairs[6], pairs[7]), _mm_movelh_ps (pairs[2], pairs[3]));
        left = _mm256_shuffle_ps (a, b, _MM_SHUFFLE (2, 0, 2, 0));
        right = _mm256_shuffle_ps (a, b, _MM_SHUFFLE (3, 1, 3, 1));
    }

    /** The depth filters, left and right, in lanes 0 and 1 of a narrow register: they run on
        eight samples at a time given as rows, turned into pairs for their recursion and back. */
    struct DepthPair
    {
        __m128 c[5], v1, v2;

        explicit DepthPair (const EngineBlock& b) noexcept
        {
            for (int n = 0; n < 5; ++n)
                c[n] = _mm_set1_ps (b.depthLeft.coefficients[n]);
            load (b);
        }

        void load (const EngineBlock& b) noexcept
        {
            v1 = _mm_setr_ps (*b.depthLeft.v1, *b.depthRight.v1, 0.0f, 0.0f);
            v2 = _mm_setr_ps (*b.depthLeft.v2, *b.depthRight.v2, 0.0f, 0.0f);
        }

        void store (const EngineBlock& b) const noexcept
        {
            *b.depthLeft.v1 = _mm_cvtss_f32 (v1);
            *b.depthRight.v1 = _mm_cvtss_f32 (_mm_shuffle_ps (v1, v1, 1));
            *b.depthLeft.v2 = _mm_cvtss_f32 (v2);
            *b.depthRight.v2 = _mm_cvtss_f32 (_mm_shuffle_ps (v2, v2, 1));
        }

        QUILLANE_HOT_INLINE __m128 step (__m128 pair) noexcept { return unsnappedStep<__m128, Ops128> (c, v1, v2, pair); }

        QUILLANE_HOT_INLINE void run (__m256& left, __m256& right) noexcept
        {
            __m128 pairs[group];
            rowsToPairs (left, right, pairs);
            for (auto& pair : pairs)
                pair = step (pair);
            pairsToRows (pairs, left, right);
        }
    };

    /** The filters as AVX2 runs them: the eight damping filters in one register, the depth pair
        beside them. */
    struct SeparateDepthFilters
    {
        __m256 damping[5], v1, v2;
        DepthPair depth;

        explicit SeparateDepthFilters (const EngineBlock& b) noexcept : depth (b)
        {
            for (int n = 0; n < 5; ++n)
                damping[n] = _mm256_set1_ps (b.damping.coefficients[n]);
            load (b);
        }

        void load (const EngineBlock& b) noexcept
        {
            v1 = _mm256_loadu_ps (b.damping.v1);
            v2 = _mm256_loadu_ps (b.damping.v2);
            depth.load (b);
        }

        struct Saved
        {
            __m256 v1, v2;
            __m128 depthV1, depthV2;
        };

        Saved save() const noexcept { return { v1, v2, depth.v1, depth.v2 }; }
        void restore (const Saved& s) noexcept { v1 = s.v1; v2 = s.v2; depth.v1 = s.depthV1; depth.v2 = s.depthV2; }

        void store (const EngineBlock& b) const noexcept
        {
            _mm256_storeu_ps (b.damping.v1, v1);
            _mm256_storeu_ps (b.damping.v2, v2);
            depth.store (b);
        }

        /** A group's recursion: every line's inputs as columns (one per sample, across the
            lines), and the depth pair's as pairs (lanes 0 and 1, one per sample); the outputs
            in their place. */
        struct Columns
        {
            __m256 lines[group];
            __m128 pairs[group];
        };

        static QUILLANE_HOT_INLINE void toColumns (const Lanes8 (&rows)[group], Lanes8 left, Lanes8 right, Columns& c) noexcept
        {
            for (int k = 0; k < group; ++k)
                c.lines[k] = rows[k].v;
            transpose (c.lines);
            rowsToPairs (left.v, right.v, c.pairs);
        }

        /** The recursion's step for sample j of the group. */
        template <bool depthOn>
        QUILLANE_HOT_INLINE void step (Columns& c, int j) noexcept
        {
            if constexpr (depthOn)
                c.pairs[j] = depth.step (c.pairs[j]);
            c.lines[j] = unsnappedStep<__m256, Ops256> (damping, v1, v2, c.lines[j]);
        }

        template <bool depthOn>
        static QUILLANE_HOT_INLINE bool snapMayChangeAny (const Columns& c) noexcept
        {
            if (snapMayChange (c.lines, group))
                return true;
            if constexpr (depthOn)
            {
                // Lanes 0 and 1 of each pair, four pairs to a register (lanes 2 and 3 of a pair
                // hold other samples' inputs).
                const auto& p = c.pairs;
                const __m256 outputs[] = {
                    _mm256_set_m128 (_mm_movelh_ps (p[6], p[7]), _mm_movelh_ps (p[4], p[5])),
                    _mm256_set_m128 (_mm_movelh_ps (p[2], p[3]), _mm_movelh_ps (p[0], p[1])),
                };
                return snapMayChange (outputs, 2);
            }
            return false;
        }

        /** The outputs as rows: each line's eight, and the depth pair's where it ran. */
        template <bool depthOn>
        static QUILLANE_HOT_INLINE void toRows (Columns& c, Lanes8 (&rows)[group], Lanes8& left, Lanes8& right) noexcept
        {
            transpose (c.lines);
            for (int k = 0; k < group; ++k)
                rows[k] = c.lines[k];
            if constexpr (depthOn)
                pairsToRows (c.pairs, left.v, right.v);
        }
    };

    /** The block's peaks, eight running peaks per channel (see raisePeak). */
    struct GroupPeaks
    {
        Lanes8 inputLeft { 0.0f }, inputRight { 0.0f }, outputLeft { 0.0f }, outputRight { 0.0f };

        QUILLANE_HOT_INLINE void raiseInput (Lanes8 left, Lanes8 right) noexcept
        {
            raisePeak (inputLeft, left);
            raisePeak (inputRight, right);
        }

        QUILLANE_HOT_INLINE void raiseOutput (Lanes8 left, Lanes8 right) noexcept
        {
            raisePeak (outputLeft, left);
            raisePeak (outputRight, right);
        }

        /** The samples from to end, sample by sample: the input before they are processed, or the output after. */
        void raiseSamples (const EngineBlock& b, int from, int end, bool input) noexcept
        {
            float left = 0.0f, right = 0.0f;
            for (int i = from; i < end; ++i)
            {
                raisePeak (left, b.left[i]);
                raisePeak (right, b.right[i]);
            }
            if (input)
                raiseInput (Lanes8 (left), Lanes8 (right));
            else
                raiseOutput (Lanes8 (left), Lanes8 (right));
        }

        void addTo (const EngineBlock& b) const noexcept
        {
            auto& p = *b.peaks;
            p.inputLeft = greaterOf (largestLane (inputLeft), p.inputLeft);
            p.inputRight = greaterOf (largestLane (inputRight), p.inputRight);
            p.outputLeft = greaterOf (largestLane (outputLeft), p.outputLeft);
            p.outputRight = greaterOf (largestLane (outputRight), p.outputRight);
        }
    };

    /** A group of eight samples on its way. Prepared: the placed input, the filters' inputs
        as their columns, the early tap. After its recursion: the
        filtered input (where the depth stage is on), and the lines' filter outputs as rows,
        waiting for the rest of the work. */
    template <typename Filters>
    struct Group
    {
        typename Filters::Columns columns;
        Lanes8 left, right, early;
        Lanes8 lines[ReverbLines::count];
        int start;
        bool pending;   // recursed, and waiting to be finished
    };

    // The groups are software-pipelined. Every sample waits for the filters' recursion, and the
    // rest of a group's work waits for its recursion's end; so while one group's recursion runs,
    // the processor finishes the group before it and reads the lines for the group after it.
    // Those reads end before the groups in flight write theirs: every delay spans three groups.
    //
    // Filters decides how the recursion is laid out: its Columns (the recursion's inputs and outputs), how rows
    // become columns and back, one step of the recursion and the check for the snap.
    template <typename Filters, bool angleOn, bool widthOn, bool depthOn>
    void processGroups (const EngineBlock& block) noexcept
    {
        using InFlight = Group<Filters>;
        constexpr int numLines = ReverbLines::count;
        const EngineBlock b = block;   // see processSamples
        const int numSamples = b.numSamples;

        // Where the next group to be read starts in each line (and in line 0 for the early tap),
        // and where the next group to be finished is written.
        LineReads reads;
        {
            int readPositions[LineReads::numReaders];
            for (int k = 0; k < numLines; ++k)
                readPositions[k] = delayedIndex (b.positions[k], b.lineDelays[k], b.lineLengths[k]);
            readPositions[numLines] = delayedIndex (b.positions[0], b.earlyDelay, b.lineLengths[0]);
            reads.start (b, readPositions);
        }
        LineWrites writes;
        writes.start (b);

        const PlacementGains<Lanes8> placement (b);
        const MixGains<Lanes8> mix (b);
        GroupPeaks peaks;

        const auto prepare = [&] (int start, InFlight& in) QUILLANE_HOT_LAMBDA
        {
            auto left = Lanes8::load (b.left + start), right = Lanes8::load (b.right + start);
            peaks.raiseInput (left, right);
            left = finiteOrZero (left);
            right = finiteOrZero (right);
            place<angleOn, widthOn, depthOn> (placement, left, right);

            in.left = left;
            in.right = right;
            in.start = start;
            const int at = reads.next();
            in.early = Lanes8::load (reads.bases[numLines] + at);
            Lanes8 rows[numLines];
            for (int k = 0; k < numLines; ++k)
                rows[k] = Lanes8::load (reads.bases[k] + at);
            Filters::toColumns (rows, left, right, in.columns);
        };

        // A group is finished in three parts, each placed between steps of the next group's
        // recursion (see turn): its outputs as rows; the lines' inputs, written; the mix.
        const auto finishRows = [&] (InFlight& r) QUILLANE_HOT_LAMBDA
        {
            Filters::template toRows<depthOn> (r.columns, r.lines, r.left, r.right);
        };

        const auto finishLines = [&] (const InFlight& r) QUILLANE_HOT_LAMBDA
        {
            Lanes8 written[numLines];
            lineInputs (mix, r.left, r.right, r.lines, written);

            if (writes.quiet())
            {
                for (int k = 0; k < numLines; ++k)
                    written[k].store (writes.bases[k] + writes.offset);
                writes.moveOn();
            }
            else
            {
                for (int k = 0; k < numLines; ++k)
                {
                    written[k].store (writes.startInLine (k));
                    writes.complete (k);
                }
                writes.moveOnWithCare();
            }
        };

        const auto finishMix = [&] (const InFlight& r) QUILLANE_HOT_LAMBDA
        {
            auto left = r.left, right = r.right;
            mixRoom<angleOn> (mix, r.lines, r.early, left, right);
            left = left * mix.output;
            right = right * mix.output;
            left.store (b.left + r.start);
            right.store (b.right + r.start);
            peaks.raiseOutput (left, right);
        };

        const auto finish = [&] (InFlight& r) QUILLANE_HOT_LAMBDA
        {
            finishRows (r);
            finishLines (r);
            finishMix (r);
        };

        Filters filters (b);
        const int numGroups = numSamples / group;

        // Steps from to end of the current group's recursion.
        const auto steps = [&] (InFlight& current, int from, int end) QUILLANE_HOT_LAMBDA
        {
            for (int j = from; j < end; ++j)
                filters.template step<depthOn> (current.columns, j);
        };

        // One turn: the current group's recursion; the group before it finished, when it waits
        // for that; and the group after it prepared, when there is one, in the slot the group
        // before that left. The recursion is a chain of dependent steps; the other groups' work
        // is placed between them in the instruction stream, so that the processor's schedulers
        // hold a few waiting steps and plenty of work that can run, rather than filling up with
        // the chain; and the next group's columns are ready long before its first step.
        const auto turn = [&] (InFlight& current, InFlight& previous, InFlight& next, int g) QUILLANE_HOT_LAMBDA
        {
            const auto statesAtStart = filters.save();
            const bool finishing = previous.pending;

            steps (current, 0, 1);
            if (g + 1 < numGroups)
                prepare (current.start + group, next);
            steps (current, 1, 2);
            if (finishing)
                finishRows (previous);
            steps (current, 2, 4);
            if (finishing)
                finishLines (previous);
            steps (current, 4, 6);
            if (finishing)
                finishMix (previous);
            steps (current, 6, 8);
            previous.pending = false;

            if (! Filters::template snapMayChangeAny<depthOn> (current.columns))
            {
                current.pending = true;
            }
            else
            {
                filters.restore (statesAtStart);
                filters.store (b);
                writes.save (b.positions);
                processSamples<angleOn, widthOn, depthOn, true> (b, current.start, current.start + group);
                filters.load (b);
                writes.reload (b.positions);
                peaks.raiseOutput (Lanes8::load (b.left + current.start), Lanes8::load (b.right + current.start));
                current.pending = false;
            }
        };

        // Three slots take turns, so that nothing is copied between them.
        InFlight slots[3];
        for (auto& slot : slots)
            slot.pending = false;
        if (numGroups > 0)
            prepare (0, slots[0]);

        for (int g = 0; g < numGroups; g += 3)
        {
            turn (slots[0], slots[2], slots[1], g);
            if (g + 1 < numGroups)
                turn (slots[1], slots[0], slots[2], g + 1);
            if (g + 2 < numGroups)
                turn (slots[2], slots[1], slots[0], g + 2);
        }

        for (auto& slot : slots)
            if (slot.pending)
                finish (slot);

        filters.store (b);
        writes.save (b.positions);
        if (const int tail = numGroups * group; tail < numSamples)
        {
            peaks.raiseSamples (b, tail, numSamples, true);
            processSamples<angleOn, widthOn, depthOn, true> (b, tail, numSamples);
            peaks.raiseSamples (b, tail, numSamples, false);
        }
        peaks.addTo (b);
    }

    /** The block without the reverb, eight samples at a time: the placement on rows of
        consecutive samples and, with the depth stage on, the depth pair's recursion, whose
        chain of dependent operations per sample bounds the whole loop; everything else runs
        beside it (the processor starts the next group's placement while this one recurses). */
    template <bool angleOn, bool widthOn, bool depthOn>
    void processPlacedGroups (const EngineBlock& block) noexcept
    {
        const EngineBlock b = block;   // see processSamples
        const PlacementGains<Lanes8> placement (b);
        const Lanes8 outputGain (b.outputGain);
        const int numGroups = b.numSamples / group;
        DepthPair depth (b);
        GroupPeaks peaks;

        for (int g = 0; g < numGroups; ++g)
        {
            const int start = g * group;
            auto left = Lanes8::load (b.left + start), right = Lanes8::load (b.right + start);
            peaks.raiseInput (left, right);
            left = finiteOrZero (left);
            right = finiteOrZero (right);
            place<angleOn, widthOn, depthOn> (placement, left, right);

            if constexpr (depthOn)
            {
                const auto v1AtStart = depth.v1, v2AtStart = depth.v2;
                depth.run (left.v, right.v);

                const __m256 outputs[] = { left.v, right.v };
                if (snapMayChange (outputs, 2))
                {
                    depth.v1 = v1AtStart;
                    depth.v2 = v2AtStart;
                    depth.store (b);
                    processSamples<angleOn, widthOn, depthOn, false> (b, start, start + group);
                    depth.load (b);
                    peaks.raiseOutput (Lanes8::load (b.left + start), Lanes8::load (b.right + start));
                    continue;
                }
            }

            left = left * outputGain;
            right = right * outputGain;
            left.store (b.left + start);
            right.store (b.right + start);
            peaks.raiseOutput (left, right);
        }

        depth.store (b);
        if (const int tail = numGroups * group; tail < b.numSamples)
        {
            peaks.raiseSamples (b, tail, b.numSamples, true);
            processSamples<angleOn, widthOn, depthOn, false> (b, tail, b.numSamples);
            peaks.raiseSamples (b, tail, b.numSamples, false);
        }
        peaks.addTo (b);
    }

    /** The kernel's function for a block, or null where it cannot run it. */
    template <typename Filters>
    EngineKernelFunction vectorKernelFor (const EngineBlock& b) noexcept
    {
        const int switches = (b.angleOn ? 4 : 0) | (b.widthOn ? 2 : 0) | (b.depthOn ? 1 : 0);
        if (! b.reverbOn)
        {
            if (b.depthOn && ! outerTapsAreEqual (b))
                return nullptr;
            constexpr EngineKernelFunction placedLoops[8] = {
                &processPlacedGroups<false, false, false>, &processPlacedGroups<false, false, true>,
                &processPlacedGroups<false, true, false>,  &processPlacedGroups<false, true, true>,
                &processPlacedGroups<true, false, false>,  &processPlacedGroups<true, false, true>,
                &processPlacedGroups<true, true, false>,   &processPlacedGroups<true, true, true>,
            };
            return placedLoops[switches];
        }

        // With three groups in flight, every delay must span three groups (see processGroups).
        if (shortestDelay (b) < 3 * group || ! outerTapsAreEqual (b))
            return nullptr;

        constexpr EngineKernelFunction loops[8] = {
            &processGroups<Filters, false, false, false>, &processGroups<Filters, false, false, true>,
            &processGroups<Filters, false, true, false>,  &processGroups<Filters, false, true, true>,
            &processGroups<Filters, true, false, false>,  &processGroups<Filters, true, false, true>,
            &processGroups<Filters, true, true, false>,   &processGroups<Filters, true, true, true>,
        };
        return loops[switches];
    }
}
