#pragma once

// Everything the engine's kernels need for one block, as plain data (see BiquadArithmetic.h
// for why the kernels share no inline functions with the rest of the program).

namespace ReverbLines
{
    constexpr int count = 8;

    // Short lines lean left and long lines right, each with an inverted share on the other side.
    constexpr float delaySeconds[count] = { 0.0311f, 0.0377f, 0.0439f, 0.0523f, 0.0617f, 0.0713f, 0.0839f, 0.0973f };
    constexpr float inputGain[count]    = { 0.72f, 0.68f, 0.64f, 0.60f, 0.56f, 0.52f, 0.48f, 0.44f };
    constexpr float leftWeight[count]   = { +0.90f, +0.65f, +0.45f, +0.25f, -0.20f, -0.40f, -0.60f, -0.75f };
    constexpr float rightWeight[count]  = { -0.75f, -0.60f, -0.40f, -0.20f, +0.25f, +0.45f, +0.65f, +0.90f };

    /** The longest delay any sample rate may use, in seconds: the early tap's ceiling. */
    constexpr float longestDelaySeconds = 0.1f;

    /** Each line keeps a copy of its first samples after its end, so that a run of up to this
        many samples can be read from any position without wrapping. */
    constexpr int mirroredSamples = 16;
}

/** A set of biquads with shared coefficients: the coefficients and each filter's two states. */
struct BiquadData
{
    const float* coefficients;   // c0 ... c4
    float* v1;
    float* v2;
};

/** The largest magnitude of a block's samples per channel, before and after the engine, from 0:
    a sample only counts where it compares greater than the peak so far, so a NaN never does. */
struct BlockPeaks
{
    float inputLeft = 0.0f, inputRight = 0.0f, outputLeft = 0.0f, outputRight = 0.0f;
};

struct EngineBlock
{
    float* left;
    float* right;
    int numSamples;

    bool angleOn, widthOn, depthOn, reverbOn;

    // placement
    float angleLeftGain, angleRightGain;
    float width;
    float depthGain;

    // reverb
    float dry, wetGain;
    float feedback, level, sideGain;
    float panLeftGain, panRightGain;
    int earlyDelay;
    int lineDelays[ReverbLines::count];

    float outputGain;

    // memory: line k starts at lines[k] and holds lineLengths[k] samples, followed by its
    // mirrored samples; positions[k] is where its next sample goes
    float* lines[ReverbLines::count];
    int lineLengths[ReverbLines::count];
    int* positions;

    BiquadData damping;      // one filter per line
    BiquadData depthLeft;    // the depth pair shares its coefficients
    BiquadData depthRight;

    BlockPeaks* peaks;       // raised by the kernel with the block's samples
};

/** A way of running EngineBlock's arithmetic: every kernel gives the same samples, bit for bit. */
using EngineKernelFunction = void (*) (const EngineBlock&);
