/*
 * Finds out which kernels this processor can run and hands out the function that processes a
 * block. Detection combines the CPUID feature bits with the register states the operating system
 * saves, and its result is cached. isSupported joins that with whether the kernel was compiled in,
 * and best and supported build on it. functionFor does not ask again, so its caller must pass a
 * kernel that isSupported accepts.
 */
#include "engine/EngineKernels.h"

#if defined (__x86_64__) || defined (_M_X64)
 #if defined (_MSC_VER)
  #include <intrin.h>
 #else
  #include <cpuid.h>
 #endif
#endif

namespace
{
    struct ProcessorFeatures
    {
        bool x86_64_v3 = false;
        bool x86_64_v4 = false;
    };

   #if defined (__x86_64__) || defined (_M_X64)
    struct CpuidRegisters
    {
        unsigned int eax = 0, ebx = 0, ecx = 0, edx = 0;
    };

    CpuidRegisters cpuid (unsigned int leaf, unsigned int subleaf = 0)
    {
        CpuidRegisters r;
       #if defined (_MSC_VER)
        int values[4];
        __cpuidex (values, (int) leaf, (int) subleaf);
        r = { (unsigned int) values[0], (unsigned int) values[1], (unsigned int) values[2], (unsigned int) values[3] };
       #else
        // An unsupported leaf reads as zeros, so a feature bit tested in it counts as absent.
        if (! __get_cpuid_count (leaf, subleaf, &r.eax, &r.ebx, &r.ecx, &r.edx))
            r = {};
       #endif
        return r;
    }

    /** Which register states the operating system saves on a context switch (XCR0). */
    unsigned long long savedRegisterStates()
    {
       #if defined (_MSC_VER)
        return _xgetbv (0);
       #else
        unsigned int eax = 0, edx = 0;
        // ECX = 0 selects XCR0. The instruction faults unless OSXSAVE is set, so detectFeatures
        // tests that bit first.
        __asm__ volatile ("xgetbv" : "=a" (eax), "=d" (edx) : "c" (0));
        return ((unsigned long long) edx << 32) | eax;
       #endif
    }

    bool bit (unsigned int value, int index) { return ((value >> index) & 1u) != 0; }

    ProcessorFeatures detectFeatures()
    {
        ProcessorFeatures features;
        const auto highestLeaf = cpuid (0).eax;
        // Leaf 7 holds the AVX2 and AVX-512 bits; without it both levels stay false.
        if (highestLeaf < 7)
            return features;

        const auto leaf1 = cpuid (1);
        const auto leaf7 = cpuid (7);
        const auto extended = cpuid (0x80000001u);

        // Without OSXSAVE the operating system may not save the vector registers at all.
        if (! bit (leaf1.ecx, 27))
            return features;

        const auto states = savedRegisterStates();
        // 0x6 is bits 1 and 2, and 0xe6 adds bits 5 to 7. A state of 0x7 passes the first test and
        // fails the second, which allows v3 but not v4.
        const bool ymmSaved = (states & 0x6) == 0x6;      // SSE and AVX state
        const bool zmmSaved = (states & 0xe6) == 0xe6;    // and the opmask and upper ZMM state

        // AVX2 alone is not enough: that kernel's file is compiled for x86-64-v3, so the compiler
        // may use the level's other instructions there too.
        features.x86_64_v3 = ymmSaved
                          && bit (leaf1.ecx, 12)          // FMA
                          && bit (leaf1.ecx, 22)          // MOVBE
                          && bit (leaf1.ecx, 28)          // AVX
                          && bit (leaf1.ecx, 29)          // F16C
                          && bit (leaf7.ebx, 3)           // BMI1
                          && bit (leaf7.ebx, 5)           // AVX2
                          && bit (leaf7.ebx, 8)           // BMI2
                          && bit (extended.ecx, 5);       // LZCNT

        features.x86_64_v4 = features.x86_64_v3 && zmmSaved
                          && bit (leaf7.ebx, 16)          // AVX-512 F
                          && bit (leaf7.ebx, 17)          // DQ
                          && bit (leaf7.ebx, 28)          // CD
                          && bit (leaf7.ebx, 30)          // BW
                          && bit (leaf7.ebx, 31);         // VL
        return features;
    }
   #else
    ProcessorFeatures detectFeatures() { return {}; }
   #endif

    const ProcessorFeatures& processorFeatures()
    {
        // A local static is initialised once, even when several threads arrive together; later
        // calls only read it.
        static const ProcessorFeatures features = detectFeatures();
        return features;
    }
}

bool EngineKernels::isSupported (EngineKernel kernel) noexcept
{
    switch (kernel)
    {
        case EngineKernel::generic: return true;
        case EngineKernel::avx2:    return avx2KernelIsBuiltIn() && processorFeatures().x86_64_v3;
        case EngineKernel::avx512:  return avx512KernelIsBuiltIn() && processorFeatures().x86_64_v4;
    }
    return false;
}

EngineKernel EngineKernels::best() noexcept
{
    // Tested from widest to narrowest, the first match wins: a v4 processor in a build without the
    // AVX-512 kernel gets avx2 if that is built in, otherwise generic.
    static const EngineKernel fastest = isSupported (EngineKernel::avx512) ? EngineKernel::avx512
                                      : isSupported (EngineKernel::avx2)   ? EngineKernel::avx2
                                                                           : EngineKernel::generic;
    return fastest;
}

std::vector<EngineKernel> EngineKernels::supported()
{
    std::vector<EngineKernel> kernels;
    // Generic is supported everywhere, so the list is never empty and starts with it.
    for (auto kernel : { EngineKernel::generic, EngineKernel::avx2, EngineKernel::avx512 })
        if (isSupported (kernel))
            kernels.push_back (kernel);
    return kernels;
}

const char* EngineKernels::name (EngineKernel kernel) noexcept
{
    switch (kernel)
    {
        case EngineKernel::generic: return "generic";
        case EngineKernel::avx2:    return "avx2";
        case EngineKernel::avx512:  return "avx512";
    }
    return "unknown";
}

EngineKernelFunction EngineKernels::functionFor (EngineKernel kernel, const EngineBlock& block) noexcept
{
    EngineKernelFunction function = nullptr;
    if (kernel == EngineKernel::avx512)
        function = avx512KernelFor (block);
    else if (kernel == EngineKernel::avx2)
        function = avx2KernelFor (block);

    // A null, as from a build without the requested kernel, falls back straight to generic: avx512
    // does not try avx2 first. Kernels agree bit for bit, so the samples stay the same.
    return function != nullptr ? function : genericKernelFor (block);
}
