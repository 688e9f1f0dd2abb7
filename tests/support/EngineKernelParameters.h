#pragma once

// Tests parameterised over the engine's kernels: every kernel this machine can run.

#include "engine/EngineKernels.h"
#include <gtest/gtest.h>
#include <ostream>
#include <string>

inline void PrintTo (EngineKernel kernel, std::ostream* out) { *out << EngineKernels::name (kernel); }

/** The kernels as a gtest parameter generator. */
inline auto everySupportedKernel() { return ::testing::ValuesIn (EngineKernels::supported()); }

/** Test names that say the kernel. */
inline std::string kernelTestName (const ::testing::TestParamInfo<EngineKernel>& info)
{
    return EngineKernels::name (info.param);
}
