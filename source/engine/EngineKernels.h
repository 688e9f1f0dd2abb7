#pragma once

#include "engine/EngineBlock.h"
#include <vector>

/** The ways this build can run the engine's arithmetic. Every kernel gives the same samples,
    bit for bit; the vector ones are faster and need newer processors. */
enum class EngineKernel
{
    generic,   // any processor: plain C++, sample by sample
    avx2,      // x86-64-v3: AVX2, FMA, BMI1/2, F16C, LZCNT, MOVBE
    avx512     // x86-64-v4: the above and AVX-512 F, CD, BW, DQ, VL
};

namespace EngineKernels
{
    /** Whether this processor, its operating system and this build can run the kernel. */
    bool isSupported (EngineKernel) noexcept;

    /** The fastest kernel this processor supports, found once per process. */
    EngineKernel best() noexcept;

    /** Every kernel this processor supports, generic first. */
    std::vector<EngineKernel> supported();

    const char* name (EngineKernel) noexcept;

    /** The function that runs this block with the kernel. A kernel that cannot run it (a vector
        kernel reads each line a group of samples at a time, which needs every delay to be at
        least that long, so not at the lowest sample rates) hands it to the generic one. */
    EngineKernelFunction functionFor (EngineKernel, const EngineBlock&) noexcept;
}

// Each kernel's translation unit: the function for a block's switches, or null where the kernel
// cannot run the block; and whether the build compiled the kernel at all (not for other
// processor families). Only call a vector kernel's function on a processor that supports it.
EngineKernelFunction genericKernelFor (const EngineBlock&) noexcept;
EngineKernelFunction avx2KernelFor (const EngineBlock&) noexcept;
EngineKernelFunction avx512KernelFor (const EngineBlock&) noexcept;
bool avx2KernelIsBuiltIn() noexcept;
bool avx512KernelIsBuiltIn() noexcept;
