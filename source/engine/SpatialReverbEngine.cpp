#include "engine/SpatialReverbEngine.h"

#include <array>

namespace
{
    struct LineConstants
    {
        float delaySeconds, inputGain, leftWeight, rightWeight;
    };

    // Short lines lean left and long lines right, each with an inverted share on the other side.
    constexpr std::array<LineConstants, ReverbState::numLines> lines { {
        { 0.0311f, 0.72f, +0.90f, -0.75f },
        { 0.0377f, 0.68f, +0.65f, -0.60f },
        { 0.0439f, 0.64f, +0.45f, -0.40f },
        { 0.0523f, 0.60f, +0.25f, -0.20f },
        { 0.0617f, 0.56f, -0.20f, +0.25f },
        { 0.0713f, 0.52f, -0.40f, +0.45f },
        { 0.0839f, 0.48f, -0.60f, +0.65f },
        { 0.0973f, 0.44f, -0.75f, +0.90f },
    } };

    struct RoomMode
    {
        float feedbackAtDepth0, feedbackAtDepth1;
        float earlyDelayAtDepth0, earlyDelayAtDepth1;   // seconds
        float level, spread;
    };

    constexpr std::array<RoomMode, 3> roomModes { {
        { 0.38f, 0.58f, 0.008f, 0.022f, 0.75f, 0.75f },   // NAT
        { 0.55f, 0.78f, 0.018f, 0.035f, 0.90f, 1.00f },   // HAL
        { 0.65f, 0.88f, 0.025f, 0.050f, 0.95f, 1.35f },   // SPA
    } };

    float alongDepth (float atDepth0, float atDepth1, float depth) noexcept
    {
        return atDepth0 + (atDepth1 - atDepth0) * depth;
    }

    /** A delay in whole samples: the product in double precision, truncated, within the line. */
    int delayInSamples (double sampleRate, float seconds) noexcept
    {
        return juce::jlimit (1, ReverbState::longestDelay, static_cast<int> (sampleRate * static_cast<double> (seconds)));
    }

    /** A non-finite input would circulate in the feedback network for ever; it enters as silence. */
    inline float finiteOrZero (float x) noexcept
    {
        return x - x == 0.0f ? x : 0.0f;
    }

    inline int readIndex (int writePosition, int delay) noexcept
    {
        const auto index = writePosition - delay;
        return index < 0 ? index + ReverbState::lineLength : index;
    }
}

struct SpatialReverbEngine::BlockValues
{
    // placement
    float angleLeftGain, angleRightGain;
    float width;
    float depthGain;

    // reverb
    float dry, wetGain;
    float feedback, level, sideGain;
    float panLeftGain, panRightGain;
    int earlyDelay;
    std::array<int, ReverbState::numLines> lineDelays;

    float outputGain;
};

void SpatialReverbEngine::prepare (double sampleRate)
{
    depthFilterLeft.reset();
    depthFilterRight.reset();
    reverbState.prepare (sampleRate);
}

void SpatialReverbEngine::process (float* left, float* right, int numSamples, const BlockParameters& params) noexcept
{
    const auto sampleRate = reverbState.sampleRate;
    BlockValues v {};

    // Angle: only the channel away from the source is attenuated, down to silence at +-90 degrees.
    const auto angleFactor = params.angle / 90.0f;
    v.angleLeftGain = angleFactor < 0.0f ? 1.0f : 1.0f - angleFactor;
    v.angleRightGain = angleFactor < 0.0f ? 1.0f + angleFactor : 1.0f;
    v.width = params.width;

    // Depth: quieter and darker. The filters follow the depth on every block, even while the
    // depth stage is off, so that switching it on needs no recalculation.
    v.depthGain = 1.0f - 0.6f * params.depth;
    const auto depthCutoffHz = 18000.0f - 15500.0f * params.depth;
    const auto depthCoefficients = makeLowPassBelowNyquist (sampleRate, depthCutoffHz);
    depthFilterLeft.setCoefficients (depthCoefficients);
    depthFilterRight.setCoefficients (depthCoefficients);

    // Reverb: depth raises the wet floor, the mix adds up to a quarter more.
    const auto wet = juce::jlimit (0.0f, 0.75f, 0.12f + 0.38f * params.depth + 0.25f * params.reverbMix);
    v.dry = 1.0f - wet;
    v.wetGain = 0.8f * wet;

    const auto& mode = roomModes[(size_t) juce::jlimit (0, (int) roomModes.size() - 1, params.reverbMode)];
    constexpr float highestFeedback = 0.95f, absoluteFeedbackCeiling = 0.995f;
    v.feedback = juce::jlimit (0.0f, absoluteFeedbackCeiling,
                               juce::jlimit (0.0f, highestFeedback, alongDepth (mode.feedbackAtDepth0, mode.feedbackAtDepth1, params.depth)));
    const auto earlySeconds = juce::jlimit (0.001f, 0.1f, alongDepth (mode.earlyDelayAtDepth0, mode.earlyDelayAtDepth1, params.depth));
    v.earlyDelay = delayInSamples (sampleRate, earlySeconds);
    v.level = juce::jlimit (0.0f, 2.0f, mode.level);
    v.sideGain = 0.7f + 0.3f * juce::jlimit (0.0f, 2.0f, mode.spread);

    for (size_t k = 0; k < lines.size(); ++k)
        v.lineDelays[k] = delayInSamples (sampleRate, lines[k].delaySeconds);

    // The room follows the source at half its excursion.
    const auto pan = juce::jlimit (-45.0f, 45.0f, params.angle * 0.5f) / 90.0f;
    v.panLeftGain = pan < 0.0f ? 1.0f : 1.0f - pan;
    v.panRightGain = pan < 0.0f ? 1.0f + pan : 1.0f;

    v.outputGain = juce::Decibels::decibelsToGain (params.gainDecibels);

    const bool reverbOn = params.reverbOn && isPrepared();

    // One loop per combination of switches, so the per-sample path carries no switch tests.
    using Loop = void (SpatialReverbEngine::*) (float*, float*, int, const BlockValues&) noexcept;
    static constexpr Loop loops[16] = {
        &SpatialReverbEngine::processSamples<false, false, false, false>, &SpatialReverbEngine::processSamples<false, false, false, true>,
        &SpatialReverbEngine::processSamples<false, false, true, false>,  &SpatialReverbEngine::processSamples<false, false, true, true>,
        &SpatialReverbEngine::processSamples<false, true, false, false>,  &SpatialReverbEngine::processSamples<false, true, false, true>,
        &SpatialReverbEngine::processSamples<false, true, true, false>,   &SpatialReverbEngine::processSamples<false, true, true, true>,
        &SpatialReverbEngine::processSamples<true, false, false, false>,  &SpatialReverbEngine::processSamples<true, false, false, true>,
        &SpatialReverbEngine::processSamples<true, false, true, false>,   &SpatialReverbEngine::processSamples<true, false, true, true>,
        &SpatialReverbEngine::processSamples<true, true, false, false>,   &SpatialReverbEngine::processSamples<true, true, false, true>,
        &SpatialReverbEngine::processSamples<true, true, true, false>,    &SpatialReverbEngine::processSamples<true, true, true, true>,
    };

    const auto index = (params.angleOn ? 8 : 0) | (params.widthOn ? 4 : 0) | (params.depthOn ? 2 : 0) | (reverbOn ? 1 : 0);
    (this->*loops[index]) (left, right, numSamples, v);
}

template <bool angleOn, bool widthOn, bool depthOn, bool reverbOn>
void SpatialReverbEngine::processSamples (float* left, float* right, int numSamples, const BlockValues& v) noexcept
{
    constexpr auto numLines = ReverbState::numLines;
    float* lineData[numLines] {};
    auto writePosition = reverbState.writePosition;

    if constexpr (reverbOn)
        for (int k = 0; k < numLines; ++k)
            lineData[k] = reverbState.delayLines.getWritePointer (k);

    for (int i = 0; i < numSamples; ++i)
    {
        auto l = finiteOrZero (left[i]);
        auto r = finiteOrZero (right[i]);

        if constexpr (angleOn)
        {
            l *= v.angleLeftGain;
            r *= v.angleRightGain;
        }

        if constexpr (widthOn)
        {
            const auto mid = 0.5f * (l + r);
            const auto side = 0.5f * (l - r) * v.width;
            l = mid + side;
            r = mid - side;
        }

        if constexpr (depthOn)
        {
            l = depthFilterLeft.processSingleSampleRaw (l * v.depthGain);
            r = depthFilterRight.processSingleSampleRaw (r * v.depthGain);
        }

        if constexpr (reverbOn)
        {
            const auto send = 0.5f * (l + r);
            const auto early = lineData[0][readIndex (writePosition, v.earlyDelay)];

            float lineOutputs[numLines], y[numLines];
            for (int k = 0; k < numLines; ++k)
                lineOutputs[k] = lineData[k][readIndex (writePosition, v.lineDelays[(size_t) k])];
            reverbState.dampingFilters.processSingleSamplesRaw (lineOutputs, y);

            // Householder feedback of order eight, sign-inverted: orthogonal, so the loop gain is the feedback.
            const auto mean = 0.25f * (y[0] + y[1] + y[2] + y[3] + y[4] + y[5] + y[6] + y[7]);
            for (int k = 0; k < numLines; ++k)
                lineData[k][writePosition] = send * lines[(size_t) k].inputGain + v.feedback * (mean - y[k]);

            auto tapsLeft = lines[0].leftWeight * y[0];
            auto tapsRight = lines[0].rightWeight * y[0];
            for (int k = 1; k < numLines; ++k)
            {
                tapsLeft += lines[(size_t) k].leftWeight * y[k];
                tapsRight += lines[(size_t) k].rightWeight * y[k];
            }
            const auto roomLeft = 0.32f * tapsLeft + 0.12f * early;
            const auto roomRight = 0.32f * tapsRight + 0.12f * early;

            const auto mid = 0.5f * (roomLeft + roomRight);
            const auto side = 0.5f * (roomLeft - roomRight) * v.sideGain;
            auto reverbLeft = v.level * (mid + side);
            auto reverbRight = v.level * (mid - side);

            if (++writePosition == ReverbState::lineLength)
                writePosition = 0;

            if constexpr (angleOn)
            {
                reverbLeft *= v.panLeftGain;
                reverbRight *= v.panRightGain;
            }

            l = v.dry * l + v.wetGain * reverbLeft;
            r = v.dry * r + v.wetGain * reverbRight;
        }

        left[i] = l * v.outputGain;
        right[i] = r * v.outputGain;
    }

    reverbState.writePosition = writePosition;
}
