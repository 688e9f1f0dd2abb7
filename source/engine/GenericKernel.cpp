#include "engine/EngineKernels.h"
#include "engine/SamplePipeline.h"

namespace
{
    template <bool angleOn, bool widthOn, bool depthOn, bool reverbOn>
    void processBlock (const EngineBlock& b) noexcept
    {
        processSamples<angleOn, widthOn, depthOn, reverbOn> (b, 0, b.numSamples);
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
