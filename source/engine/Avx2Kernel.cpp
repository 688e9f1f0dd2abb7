// The AVX2 kernel (x86-64-v3). This file alone is compiled for those processors.

#include "engine/EngineKernels.h"

#if defined (__AVX2__)

#include "engine/VectorKernel.h"

EngineKernelFunction avx2KernelFor (const EngineBlock& b) noexcept { return vectorKernelFor<SeparateDepthFilters> (b); }
bool avx2KernelIsBuiltIn() noexcept { return true; }

#else

EngineKernelFunction avx2KernelFor (const EngineBlock&) noexcept { return nullptr; }
bool avx2KernelIsBuiltIn() noexcept { return false; }

#endif
