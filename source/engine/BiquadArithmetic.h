#pragma once

// The arithmetic of one low-pass biquad step, as juce::IIRFilter::processSingleSampleRaw does it:
// the same products and sums in the same order, and the same snap of tiny outputs to zero.
//
// Plain C++ with internal linkage and no includes: the engine's vector kernels are compiled for
// other instruction sets, and an inline function they shared with the rest of the program could
// be linked in place of the generic one and run on processors that lack those instructions.

namespace
{
    /** JUCE snaps on Intel processors only: anything not beyond +-1e-8 (NaN included) becomes +0. */
    inline float snapToZero (float x) noexcept
    {
       #if defined (__x86_64__) || defined (_M_X64) || defined (__i386__) || defined (_M_IX86)
        return (x > 1.0e-8f || x < -1.0e-8f) ? x : 0.0f;
       #else
        return x;
       #endif
    }

    /** One sample through a filter: c are the five normalised coefficients, v1 and v2 its state. */
    inline float biquadStep (const float* c, float& v1, float& v2, float in) noexcept
    {
        const auto y = snapToZero (c[0] * in + v1);
        v1 = c[1] * in - c[3] * y + v2;
        v2 = c[2] * in - c[4] * y;
        return y;
    }
}
