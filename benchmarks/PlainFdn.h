#pragma once

#include <vector>

/** The baseline a reverb's cost is judged by: a plain scalar feedback delay network as anyone
    would write it first. Eight delay lines of the engine's lengths, a Householder feedback
    matrix, one low-pass biquad per line and one on each dry channel, a stereo mix of the lines;
    plain C++ at -O2 without vector code (see PlainFdn.cpp). Not the plug-in's sound: its cost. */
class PlainFdn
{
public:
    void prepare (double sampleRate);
    void process (float* left, float* right, int numSamples) noexcept;

private:
    static constexpr int numLines = 8;

    struct Biquad
    {
        float b0 = 0, b1 = 0, b2 = 0, a1 = 0, a2 = 0, s1 = 0, s2 = 0;

        float process (float x) noexcept
        {
            const auto y = b0 * x + s1;
            s1 = b1 * x - a1 * y + s2;
            s2 = b2 * x - a2 * y;
            return y;
        }
    };

    std::vector<float> lines[numLines];
    int positions[numLines] {};
    Biquad damping[numLines], dryLeft, dryRight;
};
