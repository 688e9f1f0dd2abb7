// The AVX-512 kernel (x86-64-v4). This file alone is compiled for those processors.
//
// The same eight-lane arithmetic as the AVX2 kernel, compiled for AVX-512: the compiler then has
// thirty-two vector registers, so the group's rows and columns stay in registers. Running the
// ten filters in one sixteen-lane register was measured slower: while 512-bit operations are in
// flight, one of the three vector ports stops taking any vector work, and the group's other work
// (transposes, taps, mixing) loses a third of its throughput.

#include "engine/EngineKernels.h"

#if defined (__AVX512F__) && defined (__AVX512VL__) && defined (__AVX512DQ__) && defined (__AVX512BW__)

#include "engine/VectorKernel.h"

EngineKernelFunction avx512KernelFor (const EngineBlock& b) noexcept { return vectorKernelFor<SeparateDepthFilters> (b); }
bool avx512KernelIsBuiltIn() noexcept { return true; }

#else

EngineKernelFunction avx512KernelFor (const EngineBlock&) noexcept { return nullptr; }
bool avx512KernelIsBuiltIn() noexcept { return false; }

#endif
