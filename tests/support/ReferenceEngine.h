#pragma once

#include "engine/BlockParameters.h"
#include <juce_audio_basics/juce_audio_basics.h>
#include <array>

/** The plug-in's audio arithmetic written out plainly, step by step, as the oracle that the
    real engine and processor are compared with sample for sample.

    It is deliberately slow and literal: the stages run one after another on each sample pair,
    with juce::IIRFilter and juce::IIRCoefficients::makeLowPass for every filter and a
    juce::AudioBuffer for the delay lines. Per-sample and per-block values are floats; only
    the delay lengths are worked out in double precision and truncated.

    Besides the plain arithmetic it models the engine's guards:
    - until prepare() has run the reverb stage is skipped;
    - every low-pass cut-off is held to at most 0.49 x the sample rate;
    - a NaN or infinite input sample enters the stages as 0;
    - the depth filters are designed for the prepared rate (44100 Hz before any preparation).
*/
class ReferenceEngine
{
public:
    static constexpr int numLines = 8;
    static constexpr int lineLength = 192000;

    void prepare (double newSampleRate);
    void process (float* left, float* right, int numSamples, const BlockParameters& params);

    /** int (sampleRate x seconds) in double precision, truncated, within 1...lineLength - 1. */
    static int delayInSamples (double sampleRate, float seconds);

    /** The early tap's delay for a mode and depth. */
    static int earlyTapDelay (double sampleRate, int mode, float depth);

    /** The delay of line k. */
    static int lineDelay (double sampleRate, int line);

    /** The fixed cut-off limit of every low-pass. */
    static juce::IIRCoefficients lowPass (double sampleRate, double cutoffHz);

private:
    void processReverb (float& left, float& right, const BlockParameters& params);

    double sampleRate = 44100.0;
    bool prepared = false;

    juce::IIRFilter depthFilterLeft, depthFilterRight;
    juce::AudioBuffer<float> lines;
    int writePosition = 0;
    std::array<juce::IIRFilter, numLines> dampingFilters;
};

/** The block frame around the engine: input peaks, bypass, channels without an input cleared,
    the engine, output peaks; all inside a denormal scope, as a host's audio thread runs it. */
struct ReferenceProcessor
{
    void prepareToPlay (double sampleRate) { engine.prepare (sampleRate); }
    void processBlock (juce::AudioBuffer<float>& buffer, int numInputChannels, bool bypassed, const BlockParameters& params);

    ReferenceEngine engine;
    float inputPeakLeft = 0.0f, inputPeakRight = 0.0f;
    float outputPeakLeft = 0.0f, outputPeakRight = 0.0f;
};
