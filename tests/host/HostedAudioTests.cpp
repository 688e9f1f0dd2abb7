// The built plug-in's audio through a host, compared bit for bit with the reference
// arithmetic: every mode, the default setting without the reverb, every stage off, and the
// bypass. Whatever the format, platform or kernel, a host hears exactly these samples.

#include "HostedBundles.h"
#include "support/AudioTestSupport.h"
#include "support/ReferenceEngine.h"

#include <utility>
#include <vector>

using namespace QuillaneHost;

namespace
{
    /** A setting as a host makes it, and the values the engine then runs with. The normalised
        values are multiples of an eighth that fall on their parameter's steps, so the plug-in's
        values are exactly the ones worked out here. */
    struct Setting
    {
        const char* name;
        std::vector<std::pair<const char*, float>> normalised;
        bool bypassed = false;

        BlockParameters blockParameters() const
        {
            BlockParameters p;
            for (const auto& [parameter, value] : normalised)
            {
                const juce::String id (parameter);
                if (id == "Angle")             p.angle = degreesFromNormalised (value);
                else if (id == "Width")        p.width = value * 2.0f;
                else if (id == "Depth")        p.depth = value;
                else if (id == "Reverb")       p.reverbOn = value >= 0.5f;
                else if (id == "Reverb Mix")   p.reverbMix = value;
                else if (id == "Reverb Mode")  p.reverbMode = juce::roundToInt (value * 2.0f);
                else if (id == "Angle On")     p.angleOn = value >= 0.5f;
                else if (id == "Width On")     p.widthOn = value >= 0.5f;
                else if (id == "Depth On")     p.depthOn = value >= 0.5f;
                else if (id == "Gain")         p.gainDecibels = value * 48.0f - 24.0f;
                else ADD_FAILURE() << "no such parameter in the table: " << parameter;
            }
            return p;
        }
    };

    void PrintTo (const Setting& setting, std::ostream* out) { *out << setting.name; }

    std::vector<Setting> settings()
    {
        const std::vector<std::pair<const char*, float>> placed { { "Angle", 0.25f }, { "Width", 0.75f },
                                                                   { "Depth", 0.5f }, { "Gain", 0.625f } };
        const auto withReverb = [&] (float mode)
        {
            auto edits = placed;
            edits.insert (edits.end(), { { "Reverb", 1.0f }, { "Reverb Mode", mode }, { "Reverb Mix", 0.25f } });
            return edits;
        };

        return {
            { "defaults", {} },
            { "placedWithoutTheReverb", placed },
            { "NAT", withReverb (0.0f) },
            { "HAL", withReverb (0.5f) },
            { "SPA", withReverb (1.0f) },
            { "everyStageOff", { { "Angle On", 0.0f }, { "Width On", 0.0f }, { "Depth On", 0.0f }, { "Gain", 0.25f } } },
            { "bypassed", withReverb (1.0f), true },
        };
    }

    class HostedAudio : public BundleFixture, public ::testing::WithParamInterface<std::tuple<Format, Setting>> {};
}

TEST_P (HostedAudio, BlocksAreBitIdenticalToTheReference)
{
    const auto& [format, setting] = GetParam();
    CREATE_INSTANCE (plugin, format);

    for (const auto& [name, value] : setting.normalised)
    {
        auto* parameter = parameterNamed (*plugin, name);
        ASSERT_NE (parameter, nullptr) << name;
        parameter->setValueNotifyingHost (value);
    }
    // The host's own bypass switch: the plug-in's bypass parameter in VST3, the enabled port
    // (which overrides that parameter) in LV2.
    auto* bypass = plugin->getBypassParameter();
    ASSERT_NE (bypass, nullptr);
    bypass->setValueNotifyingHost (setting.bypassed ? 1.0f : 0.0f);

    // The host hands parameter changes over with a processing call: a silent block first, which
    // leaves silence in every stage whenever the values arrive.
    deliverParameterChanges (*plugin);

    ReferenceProcessor reference;
    reference.prepareToPlay (sampleRate);
    const auto parameters = setting.blockParameters();
    {
        auto silence = silentBlock();
        reference.processBlock (silence, 2, setting.bypassed, parameters);
    }

    // An impulse, then noise: about a fifth of a second, past the first returns of every line.
    constexpr int numBlocks = 20;
    auto input = makeNoise (numBlocks * blockSize, 17);
    input.left[0] = input.right[0] = 1.0f;

    for (int b = 0; b < numBlocks; ++b)
    {
        auto hosted = blockOf (input, b * blockSize, blockSize);
        auto expected = blockOf (input, b * blockSize, blockSize);
        processBlock (*plugin, hosted);
        reference.processBlock (expected, 2, setting.bypassed, parameters);

        for (int channel = 0; channel < 2; ++channel)
            ASSERT_TRUE (bitIdentical (hosted.getReadPointer (channel), expected.getReadPointer (channel), blockSize))
                << "block " << b << ", channel " << channel;
    }
}

INSTANTIATE_TEST_SUITE_P (Settings, HostedAudio, ::testing::Combine (::testing::ValuesIn (hostedFormats()), ::testing::ValuesIn (settings())),
                          [] (const auto& info) { return formatName (std::get<0> (info.param)) + "_" + std::get<1> (info.param).name; });
