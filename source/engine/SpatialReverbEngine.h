#pragma once

#include "engine/BlockParameters.h"
#include "engine/EngineKernels.h"
#include "engine/ReverbState.h"

/** The whole audio path of one instance after metering and bypass: angle, width and depth
    placement followed by the eight-line reverb with its dry/wet mix, then the output gain.

    Plain C++ on JUCE's audio classes: it needs no host, no processor and no window.
    Every value is constant for a block; nothing is smoothed, so a change lands as a step
    at the next block. process() allocates nothing, takes no lock and makes no virtual call.

    The arithmetic runs in the fastest kernel the processor supports (see EngineKernels); every
    kernel gives the same samples, bit for bit.
*/
class SpatialReverbEngine
{
public:
    /** Clears the depth filters and prepares the reverb memory for a rate. May throw std::bad_alloc. */
    void prepare (double sampleRate);

    /** Until a preparation has succeeded the reverb stage is skipped: it has no memory to run in. */
    bool isPrepared() const noexcept { return reverbState.isPrepared(); }
    double getSampleRate() const noexcept { return reverbState.sampleRate; }

    /** Processes a stereo pair of channels in place; returns the peaks of the block it was given
        and of the block it made. */
    BlockPeaks process (float* left, float* right, int numSamples, const BlockParameters& params) noexcept;

    /** Runs the arithmetic in another kernel (one this processor supports), for tests and benchmarks. */
    void useKernel (EngineKernel newKernel) noexcept;
    EngineKernel getKernel() const noexcept { return kernel; }

    LowPassBiquad depthFilterLeft, depthFilterRight;
    ReverbState reverbState;

private:
    EngineKernel kernel = EngineKernels::best();
};
