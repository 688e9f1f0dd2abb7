#include "engine/PeakLevel.h"
#include "support/AudioTestSupport.h"
#include <limits>

// The peak is computed in vector lanes; it must be exactly what the plain rule gives, sample by
// sample: a sample counts when its magnitude compares greater than the running peak.
TEST (PeakLevel, isThePlainRunningPeakForEveryLengthAndSpecialValue)
{
    const auto plainPeak = [] (const std::vector<float>& x, int n)
    {
        float peak = 0.0f;
        for (int i = 0; i < n; ++i)
            peak = std::abs (x[(size_t) i]) > peak ? std::abs (x[(size_t) i]) : peak;
        return peak;
    };

    const float specials[] = { std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                               -std::numeric_limits<float>::infinity(), -0.0f, 1.0e-40f, -3.5f };
    juce::Random random (5);
    for (int n = 0; n <= 200; ++n)
    {
        for (int special = -1; special < (int) std::size (specials); ++special)
        {
            std::vector<float> x ((size_t) n);
            for (auto& s : x)
                s = random.nextFloat() * 2.0f - 1.0f;
            if (special >= 0 && n > 0)
                x[(size_t) random.nextInt (n)] = specials[special];

            EXPECT_EQ (bitsOf (peakMagnitude (x.data(), n)), bitsOf (plainPeak (x, n))) << n << " samples, special " << special;
        }
    }
}
