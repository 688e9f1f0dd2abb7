/*
 * Turns one block's parameters into the gains, delays, filter coefficients and memory pointers
 * that a kernel needs, then lets that kernel do the per-sample work in place. The anonymous
 * namespace holds the room table and the two conversions used for this. Filter and reverb state
 * live in the engine and carry over from block to block, while everything derived from the
 * parameters is worked out afresh in each call. The reverb joins in only once a preparation has
 * succeeded.
 */
#include "engine/SpatialReverbEngine.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <cmath>

namespace
{
    struct RoomMode
    {
        float feedbackAtDepth0, feedbackAtDepth1;
        float earlyDelayAtDepth0, earlyDelayAtDepth1;   // seconds
        float level, spread;
    };

    // Rows are selected by the clamped reverbMode, so their order matters.
    constexpr std::array<RoomMode, 3> roomModes { {
        { 0.38f, 0.58f, 0.008f, 0.022f, 0.75f, 0.75f },   // NAT
        { 0.55f, 0.78f, 0.018f, 0.035f, 0.90f, 1.00f },   // HAL
        { 0.65f, 0.88f, 0.025f, 0.050f, 0.95f, 1.35f },   // SPA
    } };

    float alongDepth (float atDepth0, float atDepth1, float depth) noexcept
    {
        // Depth is not clamped here, so a value outside 0 to 1 extrapolates; callers clamp the
        // result. At depth 0.5 the second room's feedback is 0.55 + 0.23 * 0.5 = 0.665.
        return atDepth0 + (atDepth1 - atDepth0) * depth;
    }

    /** As juce::Decibels::decibelsToGain: silence at or below -100 dB. */
    float decibelsToGain (float decibels) noexcept
    {
        constexpr float silenceDecibels = -100.0f;
        return decibels > silenceDecibels ? std::pow (10.0f, decibels * 0.05f) : 0.0f;
    }
}

void SpatialReverbEngine::prepare (double sampleRate)
{
    depthFilterLeft.reset();
    depthFilterRight.reset();
    reverbState.prepare (sampleRate);
}

void SpatialReverbEngine::useKernel (EngineKernel newKernel) noexcept
{
    assert (EngineKernels::isSupported (newKernel));
    // The assert disappears when NDEBUG is defined; an unsupported kernel then falls back to the
    // generic one.
    kernel = EngineKernels::isSupported (newKernel) ? newKernel : EngineKernel::generic;
}

BlockPeaks SpatialReverbEngine::process (float* left, float* right, int numSamples, const BlockParameters& params) noexcept
{
    BlockPeaks peaks;
    const auto sampleRate = reverbState.sampleRate;
    EngineBlock b {};
    b.left = left;
    b.right = right;
    b.numSamples = numSamples;

    // Angle: only the channel away from the source is attenuated, down to silence at +-90 degrees.
    const auto angleFactor = params.angle / 90.0f;
    // At +45 degrees the factor is 0.5, giving left 0.5 and right 1; at -45 the two swap.
    b.angleLeftGain = angleFactor < 0.0f ? 1.0f : 1.0f - angleFactor;
    b.angleRightGain = angleFactor < 0.0f ? 1.0f + angleFactor : 1.0f;
    b.width = params.width;

    // Depth: quieter and darker. The filters follow the depth on every block, even while the
    // depth stage is off, so that switching it on needs no recalculation.
    b.depthGain = 1.0f - 0.6f * params.depth;
    const auto depthCutoffHz = 18000.0f - 15500.0f * params.depth;
    const auto depthCoefficients = makeLowPassBelowNyquist (sampleRate, depthCutoffHz);
    // Both channels must get the same coefficients: the vector kernels' DepthPair reads only the
    // left filter's and applies them to both.
    depthFilterLeft.setCoefficients (depthCoefficients);
    depthFilterRight.setCoefficients (depthCoefficients);

    // Reverb: depth raises the wet floor, the mix adds up to a quarter more.
    const auto wet = std::clamp (0.12f + 0.38f * params.depth + 0.25f * params.reverbMix, 0.0f, 0.75f);
    b.dry = 1.0f - wet;
    b.wetGain = 0.8f * wet;

    const auto& mode = roomModes[(size_t) std::clamp (params.reverbMode, 0, (int) roomModes.size() - 1)];
    constexpr float highestFeedback = 0.95f, absoluteFeedbackCeiling = 0.995f;
    b.feedback = std::clamp (std::clamp (alongDepth (mode.feedbackAtDepth0, mode.feedbackAtDepth1, params.depth), 0.0f, highestFeedback), 0.0f, absoluteFeedbackCeiling);
    const auto earlySeconds = std::clamp (alongDepth (mode.earlyDelayAtDepth0, mode.earlyDelayAtDepth1, params.depth), 0.001f, ReverbLines::longestDelaySeconds);
    b.earlyDelay = ReverbState::delayInSamples (sampleRate, earlySeconds);
    b.level = std::clamp (mode.level, 0.0f, 2.0f);
    b.sideGain = 0.7f + 0.3f * std::clamp (mode.spread, 0.0f, 2.0f);

    for (int k = 0; k < ReverbLines::count; ++k)
        b.lineDelays[k] = ReverbState::delayInSamples (sampleRate, ReverbLines::delaySeconds[k]);

    // The room follows the source at half its excursion.
    const auto pan = std::clamp (params.angle * 0.5f, -45.0f, 45.0f) / 90.0f;
    b.panLeftGain = pan < 0.0f ? 1.0f : 1.0f - pan;
    b.panRightGain = pan < 0.0f ? 1.0f + pan : 1.0f;

    b.outputGain = decibelsToGain (params.gainDecibels);

    b.angleOn = params.angleOn;
    b.widthOn = params.widthOn;
    b.depthOn = params.depthOn;
    b.reverbOn = params.reverbOn && isPrepared();

    if (b.reverbOn)
    {
        for (int k = 0; k < ReverbLines::count; ++k)
        {
            b.lines[k] = reverbState.line (k);
            b.lineLengths[k] = reverbState.lineLengths[k];
        }
    }
    b.positions = reverbState.positions;
    b.damping = reverbState.dampingFilters.data();
    b.depthLeft = depthFilterLeft.data();
    b.depthRight = depthFilterRight.data();
    // Points at a local, so the kernel must be done with it before this call returns.
    b.peaks = &peaks;

    // The choice of function depends on the block's switches, delays and coefficients, so the
    // block must be complete by now.
    EngineKernels::functionFor (kernel, b) (b);
    return peaks;
}
