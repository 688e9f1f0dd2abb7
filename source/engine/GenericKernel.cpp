#include "engine/EngineKernels.h"
#include "engine/PeakLevel.h"
#include "engine/SamplePipeline.h"

namespace
{
    template <bool angleOn, bool widthOn, bool depthOn, bool reverbOn>
    void processBlock (const EngineBlock& b) noexcept
    {
        // The peaks in passes of their own: a running peak in the loop would keep the compiler
        // from vectorising the loops that have no recursion.
        auto& peaks = *b.peaks;
        peaks.inputLeft = greaterOf (peakMagnitude (b.left, b.numSamples), peaks.inputLeft);
        peaks.inputRight = greaterOf (peakMagnitude (b.right, b.numSamples), peaks.inputRight);
        processSamples<angleOn, widthOn, depthOn, reverbOn> (b, 0, b.numSamples);
        peaks.outputLeft = greaterOf (peakMagnitude (b.left, b.numSamples), peaks.outputLeft);
        peaks.outputRight = greaterOf (peakMagnitude (b.right, b.numSamples), peaks.outputRight);
    }

    // One loop per combination of switches, so the per-sample path carries no switch tests.
    constexpr EngineKernelFunction loops[16] = {
        &processBlock<false, false, false, false>, &processBlock<false, false, false, true>,
        &processBlock<false, false, true, false>,  &processBlock<false, false, true, true>,
        &processBlock<false, true, false, false>,  &processBlock<false, true, false, true>,
        &processBlock<false, true, true, false>,   &processBlock<false, true, true, true>,
        &processBlock<true, false, false, false>,  &processBlock<true, false, false, true>,
        &processBlock<true, false, true, false>,   &processBlock<true, false, true, true>,
        &processBlock<true, true, false, false>,   &processBlock<true, true, false, true>,
        &processBlock<true, true, true, false>,    &processBlock<true, true, true, true>,
    };
}

EngineKernelFunction genericKernelFor (const EngineBlock& b) noexcept
{
    return loops[(b.angleOn ? 8 : 0) | (b.widthOn ? 4 : 0) | (b.depthOn ? 2 : 0) | (b.reverbOn ? 1 : 0)];
}
