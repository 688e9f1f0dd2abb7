// LowPassBiquad must produce exactly what juce::IIRFilter produces, snap to zero included.

#include "engine/LowPassBiquad.h"
#include "support/AudioTestSupport.h"
#include <cmath>
#include <array>
#include <complex>
#include <limits>

namespace
{
    // The kinds cover the ranges where two copies of a recursive filter could part: ordinary and
    // large levels, values around the snap threshold, a decay with no further input, and one
    // non-finite sample that enters the feedback.
    enum class Signal { noise, loud, tiny, decayingImpulse, withNaN, withInfinity };

    // All kinds but the impulse start from the same noise with seed 31, so they differ in scale or
    // in one sample. The impulse writes indices 0 and 1 and the last two kinds write index 100, so
    // numSamples must be at least 101 to serve all of them. The test below asks for 8192.
    std::vector<float> makeSignal (Signal kind, int numSamples)
    {
        auto noise = makeNoise (numSamples, 31, 1.0f).left;
        switch (kind)
        {
            case Signal::noise:  return noise;
            case Signal::loud:   for (auto& x : noise) x *= 3.0e4f; return noise;
            case Signal::tiny:   for (auto& x : noise) x *= 4.0e-8f; return noise;   // straddles the 1e-8 snap
            case Signal::decayingImpulse:
            {
                // After the first two samples the input is zero, so the output comes from the
                // stored state alone and shrinks towards the region where it is snapped to zero.
                std::vector<float> x ((size_t) numSamples, 0.0f);
                x[0] = 1.0f;
                x[1] = -0.5f;
                return x;
            }
            // Index 100 leaves a hundred finite samples ahead of the NaN, so one run compares both
            // normal filtering and what the state does afterwards.
            case Signal::withNaN:      noise[100] = std::numeric_limits<float>::quiet_NaN(); return noise;
            case Signal::withInfinity: noise[100] = std::numeric_limits<float>::infinity(); return noise;
        }
        // Reached only by a value outside the enumerators, since each case above returns.
        return noise;
    }

    struct FilterCase
    {
        double sampleRate, cutoff;
        Signal signal;
    };
}

class LowPassBiquadAgainstJuce : public ::testing::TestWithParam<FilterCase> {};

// Both filters take the same coefficients object, so a difference can come only from the
// per-sample recursion and not from the design. The comparison has to be on bits: with ==, a NaN
// would not even equal itself in the withNaN cases.
TEST_P (LowPassBiquadAgainstJuce, givesBitIdenticalOutput)
{
    const auto c = GetParam();
    const auto coefficients = juce::IIRCoefficients::makeLowPass (c.sampleRate, c.cutoff);
    const auto input = makeSignal (c.signal, 8192);

    juce::IIRFilter juceFilter;
    LowPassBiquad filter;
    juceFilter.setCoefficients (coefficients);
    filter.setCoefficients (coefficients);

    std::vector<float> expected (input.size()), actual (input.size());
    for (size_t i = 0; i < input.size(); ++i)
    {
        expected[i] = juceFilter.processSingleSampleRaw (input[i]);
        actual[i] = filter.processSingleSampleRaw (input[i]);
    }

    EXPECT_TRUE (bitIdentical (actual, expected));
}

// The lambda runs once, at registration, and crosses seven designs with six signals into 42 cases.
INSTANTIATE_TEST_SUITE_P (CutOffsAndSignals, LowPassBiquadAgainstJuce,
                          ::testing::ValuesIn ([]
                          {
                              std::vector<FilterCase> cases;
                              // The designs go from a cutoff far below the rate (20 Hz at 44100)
                              // to almost half of it: 0.49 * 48000 = 23520 against 24000, and
                              // 3999.2 against 4000. They stay below half the rate because juce's
                              // makeLowPass does not accept more.
                              const std::pair<double, double> designs[] = { { 44100.0, 20.0 }, { 44100.0, 2500.0 }, { 44100.0, 12000.0 },
                                                                            { 44100.0, 18000.0 }, { 48000.0, 0.49 * 48000.0 },
                                                                            { 192000.0, 2500.0 }, { 8000.0, 3999.2 } };
                              for (auto [rate, cutoff] : designs)
                                  for (auto signal : { Signal::noise, Signal::loud, Signal::tiny, Signal::decayingImpulse,
                                                       Signal::withNaN, Signal::withInfinity })
                                      cases.push_back ({ rate, cutoff, signal });
                              return cases;
                          }()));

// The engine replaces the coefficients every block and keeps the state; so must the copy.
TEST (LowPassBiquad, keepsItsStateAcrossCoefficientChangesAndResetsLikeJuce)
{
    const auto input = makeNoise (6000, 32, 1.0f).left;
    juce::IIRFilter juceFilter;
    LowPassBiquad filter;
    std::vector<float> expected (input.size()), actual (input.size());

    for (size_t i = 0; i < input.size(); ++i)
    {
        // Index 0 also satisfies this, so both filters have coefficients before their first
        // sample. The cutoff climbs by 1500 Hz per change, from 2500 at i = 0 to 19000 at i =
        // 5500, still below 22050.
        if (i % 500 == 0)
        {
            const auto coefficients = juce::IIRCoefficients::makeLowPass (44100.0, 2500.0 + 3.0 * (double) i);
            juceFilter.setCoefficients (coefficients);
            filter.setCoefficients (coefficients);
        }
        // 3000 is a multiple of 500, so the reset comes straight after new coefficients (11500
        // Hz). It must clear the state and leave those coefficients in force, as nothing sets them
        // again until sample 3500.
        if (i == 3000)
        {
            juceFilter.reset();
            filter.reset();
        }
        expected[i] = juceFilter.processSingleSampleRaw (input[i]);
        actual[i] = filter.processSingleSampleRaw (input[i]);
    }

    EXPECT_TRUE (bitIdentical (actual, expected));
}

// The reverb runs its eight damping filters as one bank: each lane must match its own
// juce::IIRFilter, whatever the other lanes carry.
TEST (LowPassBiquadBank, eachLaneMatchesItsOwnJuceFilter)
{
    constexpr int lanes = 8;
    constexpr int length = 6000;
    const auto coefficients = juce::IIRCoefficients::makeLowPass (48000.0, 12000.0);

    std::vector<std::vector<float>> inputs;
    for (int k = 0; k < lanes; ++k)
    {
        // A separate seed per lane, 40 to 47, makes the inputs differ, so lanes that were swapped
        // or mixed would show in the comparison.
        auto x = makeNoise (length, 40 + k, 1.0f).left;
        // Lanes 0, 3 and 6 are scaled to 3e-8, lanes 1, 4 and 7 keep their level and lanes 2 and 5
        // reach 1e4. Neighbouring lanes therefore need different snap decisions at the same
        // sample.
        const float scale = (k % 3 == 0) ? 3.0e-8f : (k % 3 == 1 ? 1.0f : 1.0e4f);   // some lanes in the snap region
        for (auto& v : x)
            v *= scale;
        inputs.push_back (x);
    }

    std::array<juce::IIRFilter, lanes> juceFilters;
    LowPassBiquadBank<lanes> bank;
    for (auto& f : juceFilters)
        f.setCoefficients (coefficients);
    bank.setCoefficients (coefficients);

    std::vector<std::vector<float>> expected (lanes, std::vector<float> (length)), actual = expected;
    for (int i = 0; i < length; ++i)
    {
        // The bank takes one sample from each lane per call, so the per-lane signals are gathered
        // into in and the results scattered back from out.
        float in[lanes], out[lanes];
        for (int k = 0; k < lanes; ++k)
        {
            in[k] = inputs[(size_t) k][(size_t) i];
            expected[(size_t) k][(size_t) i] = juceFilters[(size_t) k].processSingleSampleRaw (in[k]);
        }
        bank.processSingleSamplesRaw (in, out);
        for (int k = 0; k < lanes; ++k)
            actual[(size_t) k][(size_t) i] = out[k];
    }

    for (int k = 0; k < lanes; ++k)
        EXPECT_TRUE (bitIdentical (actual[(size_t) k], expected[(size_t) k])) << "lane " << k;
}

//==============================================================================
namespace
{
    /** The largest gain of the filter with these (single-precision) coefficients, over a fine grid. */
    double largestGain (const LowPassCoefficients& c)
    {
        // Evaluates the transfer function directly on the upper half of the unit circle. Both ends
        // are included, so the gain at 0 Hz and at half the rate is part of the maximum.
        double largest = 0.0;
        constexpr int steps = 20000;
        for (int i = 0; i <= steps; ++i)
        {
            // z stands for the one-sample delay, hence the negative angle. The product is already
            // a double when it is divided by steps, so the division does not truncate.
            const auto z = std::polar (1.0, -juce::MathConstants<double>::pi * i / steps);
            // The five coefficients are b0, b1, b2, a1, a2 with a0 already divided out, which is
            // why the denominator starts with 1.0.
            const auto h = ((double) c.coefficients[0] + (double) c.coefficients[1] * z + (double) c.coefficients[2] * z * z)
                         / (1.0 + (double) c.coefficients[3] * z + (double) c.coefficients[4] * z * z);
            largest = std::max (largest, std::abs (h));
        }
        return largest;
    }

    // At 0 Hz the delay term is 1, so the transfer function reduces to the sum of the numerator
    // over the sum of the denominator.
    double dcGain (const LowPassCoefficients& c)
    {
        const auto* k = c.coefficients;
        // The first term of each sum is a double, so the remaining floats are promoted and no
        // rounding to single precision happens on the way.
        return ((double) k[0] + k[1] + k[2]) / (1.0 + k[3] + k[4]);
    }
}

TEST (LowPassBelowNyquist, keepsJucesDesignWhereItIsValid)
{
    // The highest ratio here is 18000 / 40000 = 0.45. A limit placed below that ratio would alter
    // a valid design and fail the exact comparison.
    const std::pair<double, double> valid[] = { { 44100.0, 18000.0 }, { 48000.0, 18000.0 }, { 48000.0, 12000.0 },
                                                { 96000.0, 18000.0 }, { 44100.0, 2500.0 }, { 40000.0, 18000.0 } };
    for (const auto& [rate, cutoff] : valid)
    {
        const auto ours = makeLowPassBelowNyquist (rate, cutoff);
        const auto juces = juce::IIRCoefficients::makeLowPass (rate, cutoff);
        for (int i = 0; i < 5; ++i)
            EXPECT_EQ (ours.coefficients[i], juces.coefficients[i]) << rate << " Hz, " << cutoff << " Hz";
    }
}

TEST (LowPassBelowNyquist, staysAStableUnityGainLowPassWhereTheCutOffWouldReachHalfTheRate)
{
    // the depth stage's 18 kHz and the damping's 12 kHz at rates that cannot carry them
    const std::pair<double, double> limited[] = { { 8000.0, 18000.0 }, { 8000.0, 12000.0 }, { 22050.0, 12000.0 },
                                                  { 24000.0, 12000.0 }, { 32000.0, 18000.0 }, { 36000.0, 18000.0 },
                                                  { 1234.5678, 2500.0 } };
    for (const auto& [rate, cutoff] : limited)
    {
        SCOPED_TRACE (testing::Message() << rate << " Hz, " << cutoff << " Hz");
        const auto c = makeLowPassBelowNyquist (rate, cutoff);
        const auto poleRadiusSquared = (double) c.coefficients[4];   // a2 is the product of the two poles
        EXPECT_LT (std::abs (poleRadiusSquared), 1.0);
        // Together with |a2| < 1 this keeps both poles inside the unit circle. With a2 = 0.5, a1 =
        // -1.4 passes, whereas a1 = -1.6 would put a real pole near 1.17 and the output would grow
        // without bound.
        EXPECT_LT (std::abs ((double) c.coefficients[3]), 1.0 + poleRadiusSquared);
        EXPECT_NEAR (dcGain (c), 1.0, 1.0e-6);
        // Unity gain at 0 Hz does not rule out a resonance further up, so the whole response is
        // searched. The margin allows for the rounding of single-precision coefficients.
        EXPECT_LE (largestGain (c), 1.0 + 1.0e-6);
    }
}
