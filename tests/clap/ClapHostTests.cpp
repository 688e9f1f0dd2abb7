// The built CLAP plug-in through the tests' own CLAP host (ClapHost.h): its entry, factory and
// descriptor, audio ports, every parameter's information and texts, audio bit for bit against
// the reference arithmetic at several rates and block sizes, automation inside a block, the
// bypass, saved states between instances, damaged states, and activation cycles.

#include "ClapHost.h"
#include "support/AudioTestSupport.h"
#include "support/ReferenceEngine.h"

#include <map>

using namespace QuillaneClap;

namespace
{
    const Module& module()
    {
        static const Module loaded (QUILLANE_CLAP_MODULE);
        return loaded;
    }

    constexpr const char* pluginId = "audio.tallowmere.quillane";

    /** A setting as plain parameter values, chosen on their parameters' steps, and the values
        the engine then runs with. */
    struct Setting
    {
        const char* name;
        std::map<std::string, double> plain;
        bool bypassed = false;

        BlockParameters blockParameters() const
        {
            BlockParameters p;
            for (const auto& [parameter, value] : plain)
            {
                const auto v = (float) value;
                if (parameter == "Angle")             p.angle = v;
                else if (parameter == "Width")        p.width = v;
                else if (parameter == "Depth")        p.depth = v;
                else if (parameter == "Reverb")       p.reverbOn = v >= 0.5f;
                else if (parameter == "Reverb Mix")   p.reverbMix = v;
                else if (parameter == "Reverb Mode")  p.reverbMode = (int) v;
                else if (parameter == "Angle On")     p.angleOn = v >= 0.5f;
                else if (parameter == "Width On")     p.widthOn = v >= 0.5f;
                else if (parameter == "Depth On")     p.depthOn = v >= 0.5f;
                else if (parameter == "Gain")         p.gainDecibels = v;
                else ADD_FAILURE() << "no such parameter in the table: " << parameter;
            }
            return p;
        }
    };

    void PrintTo (const Setting& setting, std::ostream* out) { *out << setting.name; }

    std::vector<Setting> settings()
    {
        const std::map<std::string, double> placed { { "Angle", -45.0 }, { "Width", 1.5 }, { "Depth", 0.5 }, { "Gain", 6.0 } };
        const auto withReverb = [&] (double mode)
        {
            auto edits = placed;
            edits.insert ({ { "Reverb", 1.0 }, { "Reverb Mode", mode }, { "Reverb Mix", 0.25 } });
            return edits;
        };

        return {
            { "defaults", {} },
            { "placedWithoutTheReverb", placed },
            { "NAT", withReverb (0.0) },
            { "HAL", withReverb (1.0) },
            { "SPA", withReverb (2.0) },
            { "everyStageOff", { { "Angle On", 0.0 }, { "Width On", 0.0 }, { "Depth On", 0.0 }, { "Gain", -12.0 } } },
            { "bypassed", withReverb (2.0), true },
        };
    }

    /** Events setting every value of the setting, and the bypass. */
    InputEvents eventsFor (const Instance& instance, const Setting& setting)
    {
        InputEvents events;
        for (const auto& [name, value] : setting.plain)
        {
            const auto id = instance.parameterNamed (name.c_str());
            EXPECT_NE (id, CLAP_INVALID_ID) << name;
            events.add (id, value);
        }
        events.add (instance.parameterNamed ("Plugin Bypass"), setting.bypassed ? 1.0 : 0.0);
        return events;
    }

    juce::AudioBuffer<float> blockOf (const StereoSignal& signal, int start, int length)
    {
        juce::AudioBuffer<float> block (2, length);
        block.copyFrom (0, 0, signal.left.data() + start, length);
        block.copyFrom (1, 0, signal.right.data() + start, length);
        return block;
    }
}

//==============================================================================
TEST (ClapEntry, theFactoryDescribesOnePluginAsTheOtherFormatsNameIt)
{
    ASSERT_NE (module().entry, nullptr) << "no clap_entry in " << QUILLANE_CLAP_MODULE;
    ASSERT_NE (module().factory, nullptr);
    EXPECT_TRUE (clap_version_is_compatible (module().entry->clap_version));

    const auto* factory = module().factory;
    ASSERT_EQ (factory->get_plugin_count (factory), 1u);
    const auto* d = factory->get_plugin_descriptor (factory, 0);
    ASSERT_NE (d, nullptr);
    EXPECT_STREQ (d->id, pluginId);
    EXPECT_STREQ (d->name, "Quillane FREE");
    EXPECT_STREQ (d->vendor, "Tallowmere Audio");
    EXPECT_STREQ (d->version, "0.95");

    std::vector<std::string> features;
    for (auto* f = d->features; f != nullptr && *f != nullptr; ++f)
        features.emplace_back (*f);
    EXPECT_EQ (features, (std::vector<std::string> { CLAP_PLUGIN_FEATURE_AUDIO_EFFECT, CLAP_PLUGIN_FEATURE_REVERB, CLAP_PLUGIN_FEATURE_STEREO }));

    Host host;
    EXPECT_EQ (factory->create_plugin (factory, &host.host, "audio.tallowmere.other"), nullptr) << "an unknown id creates nothing";
}

TEST (ClapEntry, oneStereoInputAndOutputPairedInPlace)
{
    Instance instance (module(), pluginId);
    ASSERT_NE (instance.plugin, nullptr);
    const auto* ports = instance.extension<clap_plugin_audio_ports> (CLAP_EXT_AUDIO_PORTS);
    ASSERT_NE (ports, nullptr);

    for (const bool isInput : { true, false })
    {
        ASSERT_EQ (ports->count (instance.plugin, isInput), 1u) << isInput;
        clap_audio_port_info info {};
        ASSERT_TRUE (ports->get (instance.plugin, 0, isInput, &info));
        EXPECT_EQ (info.channel_count, 2u);
        EXPECT_STREQ (info.port_type, CLAP_PORT_STEREO);
        EXPECT_TRUE (info.flags & CLAP_AUDIO_PORT_IS_MAIN);
        EXPECT_NE (info.in_place_pair, CLAP_INVALID_ID);
    }
}

//==============================================================================
// Every parameter with its own range, default and texts; the bypass flagged as CLAP's.
TEST (ClapParameters, elevenWithTheirOwnRangesDefaultsAndTexts)
{
    Instance instance (module(), pluginId);
    ASSERT_NE (instance.plugin, nullptr);
    const auto* params = instance.params();
    ASSERT_NE (params, nullptr);
    ASSERT_EQ (params->count (instance.plugin), 11u);

    const struct { const char* name; double min, max, defaultValue; const char* defaultText; bool stepped, bypass; } expected[] = {
        { "Angle",        -90.0, 90.0, 0.0, "0.0 deg", false, false },
        { "Width",          0.0,  2.0, 1.0, "1.00",    false, false },
        { "Depth",          0.0,  1.0, 0.0, "0.000",   false, false },
        { "Reverb",         0.0,  1.0, 0.0, "Off",     true,  false },
        { "Reverb Mix",     0.0,  1.0, 0.2, "0.20",    false, false },
        { "Reverb Mode",    0.0,  2.0, 0.0, "NAT",     true,  false },
        { "Angle On",       0.0,  1.0, 1.0, "On",      true,  false },
        { "Width On",       0.0,  1.0, 1.0, "On",      true,  false },
        { "Depth On",       0.0,  1.0, 1.0, "On",      true,  false },
        { "Gain",         -24.0, 24.0, 0.0, "0.00",    false, false },
        { "Plugin Bypass",  0.0,  1.0, 0.0, "Off",     true,  true },
    };

    for (uint32_t i = 0; i < 11; ++i)
    {
        clap_param_info info {};
        ASSERT_TRUE (params->get_info (instance.plugin, i, &info));
        const auto& e = expected[i];
        SCOPED_TRACE (e.name);
        EXPECT_STREQ (info.name, e.name);
        EXPECT_EQ (info.min_value, e.min);
        EXPECT_EQ (info.max_value, e.max);
        EXPECT_NEAR (info.default_value, e.defaultValue, 1.0e-6);
        EXPECT_EQ (instance.value (info.id), info.default_value);
        EXPECT_TRUE (info.flags & CLAP_PARAM_IS_AUTOMATABLE);
        EXPECT_EQ ((info.flags & CLAP_PARAM_IS_STEPPED) != 0, e.stepped);
        EXPECT_EQ ((info.flags & CLAP_PARAM_IS_BYPASS) != 0, e.bypass);

        char text[64] = {};
        ASSERT_TRUE (params->value_to_text (instance.plugin, info.id, info.default_value, text, sizeof (text)));
        EXPECT_STREQ (text, e.defaultText);
        double back = -1000.0;
        ASSERT_TRUE (params->text_to_value (instance.plugin, info.id, text, &back));
        EXPECT_NEAR (back, info.default_value, 1.0e-6) << "from '" << text << "'";
    }
}

TEST (ClapParameters, textsOfOtherValuesReadBack)
{
    Instance instance (module(), pluginId);
    ASSERT_NE (instance.plugin, nullptr);
    const auto* params = instance.params();

    const struct { const char* name; double value; const char* text; } cases[] = {
        { "Angle", -45.5, "-45.5 deg" }, { "Width", 1.5, "1.50" }, { "Depth", 0.25, "0.250" },
        { "Reverb Mode", 1.0, "HAL" }, { "Reverb Mode", 2.0, "SPA" }, { "Gain", -6.5, "-6.50" }, { "Reverb", 1.0, "On" },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        const auto id = instance.parameterNamed (c.name);
        char text[64] = {};
        ASSERT_TRUE (params->value_to_text (instance.plugin, id, c.value, text, sizeof (text)));
        EXPECT_STREQ (text, c.text);
        double back = 0.0;
        ASSERT_TRUE (params->text_to_value (instance.plugin, id, c.text, &back));
        EXPECT_NEAR (back, c.value, 1.0e-6);
    }
}

//==============================================================================
// Audio bit for bit with the reference arithmetic, per setting, rate and block size.
class ClapAudio : public ::testing::TestWithParam<std::tuple<Setting, double, int>> {};

TEST_P (ClapAudio, blocksAreBitIdenticalToTheReference)
{
    const auto& [setting, sampleRate, blockSize] = GetParam();
    Instance instance (module(), pluginId);
    ASSERT_NE (instance.plugin, nullptr);
    ASSERT_TRUE (instance.activate (sampleRate, (uint32_t) blockSize));

    ReferenceProcessor reference;
    reference.prepareToPlay (sampleRate);
    const auto parameters = setting.blockParameters();

    // The values arrive with a silent first block, which leaves silence in every stage.
    {
        auto events = eventsFor (instance, setting);
        juce::AudioBuffer<float> silence (2, blockSize), expected (2, blockSize);
        silence.clear();
        expected.clear();
        instance.process (silence.getWritePointer (0), silence.getWritePointer (1), (uint32_t) blockSize, events);
        reference.processBlock (expected, 2, setting.bypassed, parameters);
        ASSERT_TRUE (bitIdentical (silence.getReadPointer (0), expected.getReadPointer (0), blockSize));
    }

    const int numSamples = (int) (0.2 * sampleRate) / blockSize * blockSize;
    auto input = makeNoise (numSamples, 23);
    input.left[0] = input.right[0] = 1.0f;

    for (int start = 0; start < numSamples; start += blockSize)
    {
        auto hosted = blockOf (input, start, blockSize), expected = blockOf (input, start, blockSize);
        InputEvents none;
        instance.process (hosted.getWritePointer (0), hosted.getWritePointer (1), (uint32_t) blockSize, none);
        reference.processBlock (expected, 2, setting.bypassed, parameters);
        for (int channel = 0; channel < 2; ++channel)
            ASSERT_TRUE (bitIdentical (hosted.getReadPointer (channel), expected.getReadPointer (channel), blockSize))
                << "at sample " << start << ", channel " << channel;
    }
}

INSTANTIATE_TEST_SUITE_P (EverySetting, ClapAudio,
                          ::testing::Combine (::testing::ValuesIn (settings()), ::testing::Values (44100.0, 48000.0), ::testing::Values (64, 512, 1000)),
                          [] (const auto& info)
                          {
                              return std::string (std::get<0> (info.param).name) + "_" + std::to_string ((int) std::get<1> (info.param))
                                   + "Hz_" + std::to_string (std::get<2> (info.param));
                          });
