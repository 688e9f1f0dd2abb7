// The built VST3 and LV2 bundles, loaded and driven through JUCE's own plug-in hosting, as a
// DAW loads them: two instances live side by side in this one process.

#include "HostedBundles.h"
#include "engine/ReverbTail.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <vector>

using namespace QuillaneHost;

namespace
{
    // What a host shows of every parameter, in the order the plug-in reports them.
    struct ParameterFacts
    {
        // The key for every lookup: tests hand it to parameterNamed and compare it with getName
        // (128), so it has to match the plug-in's own spelling exactly.
        const char* name;
        float defaultValue; // normalised
        const char* defaultText;
    };

    // Row order counts: ParametersKeepTheirOrderAndTheLastIsTheBypassSwitch compares this table
    // with the plug-in index by index. A new parameter needs a row at its own position here, and
    // its id in the map that ComponentStateIsThePluginsParameterTreeInPlainUnits expects.
    const ParameterFacts parameterTable[] = {
        { "Angle",         0.5f, "0.0 deg" },
        { "Width",         0.5f, "1.00" },
        { "Depth",         0.0f, "0.000" },
        { "Reverb",        0.0f, "Off" },
        { "Reverb Mix",    0.2f, "0.20" },
        { "Reverb Mode",   0.0f, "NAT" },
        { "Angle On",      1.0f, "On" },
        { "Width On",      1.0f, "On" },
        { "Depth On",      1.0f, "On" },
        { "Gain",          0.5f, "0.00" },
        { "Plugin Bypass", 0.0f, "Off" },
    };

    // Maps -24 to +24 dB linearly onto 0 to 1: 0 dB gives 24 / 48 = 0.5, 6 dB gives 0.625 and -12
    // dB gives 0.25. Nothing is clamped, so a gain outside that range yields a value outside 0 to
    // 1.
    float normalisedGain (float decibels) { return (decibels + 24.0f) / 48.0f; }

    // The larger of the two channels' absolute peaks. Channels 0 and 1 are read without a check,
    // so the block needs at least two.
    float peakOf (const juce::AudioBuffer<float>& block)
    {
        return juce::jmax (block.getMagnitude (0, 0, block.getNumSamples()), block.getMagnitude (1, 0, block.getNumSamples()));
    }

    // The parameterised class runs its tests once per hosted format. The two aliases are one and
    // the same type and only give the TEST_F suites their names, so those tests have to pass the
    // format to CREATE_INSTANCE or description themselves.
    class HostedPlugin : public BundleFixture, public ::testing::WithParamInterface<Format> {};
    using HostedVst3 = BundleFixture;
    using HostedLv2 = BundleFixture;
}

//==============================================================================
TEST_P (HostedPlugin, ScanDescribesAStereoEffect)
{
    const auto* found = description (GetParam());
    // An assertion rather than an expectation, because the checks below read through the pointer.
    ASSERT_NE (found, nullptr);

    EXPECT_EQ (found->name, "Quillane FREE");
    EXPECT_EQ (found->manufacturerName, "Tallowmere Audio");
    EXPECT_FALSE (found->isInstrument);
    EXPECT_EQ (found->numInputChannels, 2);
    EXPECT_EQ (found->numOutputChannels, 2);
}

TEST_P (HostedPlugin, BusesAreOneStereoInputAndOneStereoOutputWithoutMidi)
{
    CREATE_INSTANCE (plugin, GetParam());

    // Both counts are asserted first, since the lines below dereference bus 0 in each direction.
    ASSERT_EQ (plugin->getBusCount (true), 1);
    ASSERT_EQ (plugin->getBusCount (false), 1);
    EXPECT_EQ (plugin->getBus (true, 0)->getName(), "Input");
    EXPECT_EQ (plugin->getBus (false, 0)->getName(), "Output");
    EXPECT_EQ (plugin->getBus (true, 0)->getCurrentLayout(), juce::AudioChannelSet::stereo());
    EXPECT_EQ (plugin->getBus (false, 0)->getCurrentLayout(), juce::AudioChannelSet::stereo());
    EXPECT_FALSE (plugin->acceptsMidi());
    EXPECT_FALSE (plugin->producesMidi());
    EXPECT_EQ (plugin->getLatencySamples(), 0);
}

TEST_P (HostedPlugin, ElevenParametersStartAtTheirDefaults)
{
    CREATE_INSTANCE (plugin, GetParam());

    const auto& parameters = plugin->getParameters();
    const auto isKnown = [] (const juce::String& name)
    {
        return std::any_of (std::begin (parameterTable), std::end (parameterTable),
                            [&] (const ParameterFacts& facts) { return name == facts.name; });
    };

    // LV2 hosts add the lv2:enabled port as a bypass switch of their own; nothing else may appear.
    for (auto* parameter : parameters)
        EXPECT_TRUE (isKnown (parameter->getName (128)) || parameter == plugin->getBypassParameter())
            << "unexpected parameter " << parameter->getName (128);

    for (const auto& facts : parameterTable)
    {
        // Counting before looking up catches a missing name as well as a duplicate, and guarantees
        // that parameterNamed below has exactly one match.
        const auto count = std::count_if (parameters.begin(), parameters.end(),
                                          [&] (auto* p) { return p->getName (128) == facts.name; });
        ASSERT_EQ (count, 1) << facts.name;

        auto* parameter = parameterNamed (*plugin, facts.name);
        // Two separate claims: where a fresh instance stands, and the value the host is told to
        // treat as the default.
        EXPECT_NEAR (parameter->getValue(), facts.defaultValue, 1.0e-6f) << facts.name;
        EXPECT_NEAR (parameter->getDefaultValue(), facts.defaultValue, 1.0e-6f) << facts.name;
    }
}

TEST_P (HostedPlugin, StateOfOneInstanceRestoresIntoAnother)
{
    CREATE_INSTANCE (source, GetParam());
    CREATE_INSTANCE (target, GetParam());

    // Normalised values, each different from its default in the table, so a restore that did
    // nothing would fail on every one of them.
    const std::pair<const char*, float> edits[] = {
        { "Angle", normalisedAngle (30.0f) },
        { "Width", 0.75f },
        { "Depth", 0.25f },
        { "Reverb", 1.0f },
        { "Reverb Mode", 1.0f }, // SPA, the last of three choices
        { "Width On", 0.0f },
        { "Gain", normalisedGain (6.0f) },
    };

    for (const auto& [name, value] : edits)
    {
        auto* parameter = parameterNamed (*source, name);
        ASSERT_NE (parameter, nullptr) << name;
        parameter->setValueNotifyingHost (value);
    }

    // The order is edit, deliver, save. The state is taken only after the changes have been handed
    // over, and the target gets the same delivery before it is read.
    deliverParameterChanges (*source);

    juce::MemoryBlock state;
    source->getStateInformation (state);
    ASSERT_GT (state.getSize(), 0u);

    target->setStateInformation (state.getData(), (int) state.getSize());
    deliverParameterChanges (*target);

    // Checked against the values sent, not just against the source: if the source had ignored the
    // edits, both instances would still agree in the loop below.
    for (const auto& [name, value] : edits)
        EXPECT_NEAR (parameterNamed (*target, name)->getValue(), value, 1.0e-4f) << name;

    // This loop covers the parameters that were not edited too, such as Reverb Mix, which must
    // come out as the source has them.
    for (const auto& facts : parameterTable)
        EXPECT_NEAR (parameterNamed (*target, facts.name)->getValue(),
                     parameterNamed (*source, facts.name)->getValue(), 1.0e-4f) << facts.name;
}

TEST_P (HostedPlugin, ReverbRingsAfterAnImpulseAndBypassPassesBlocksUntouched)
{
    CREATE_INSTANCE (reverb, GetParam());
    CREATE_INSTANCE (dry, GetParam());

    parameterNamed (*reverb, "Reverb")->setValueNotifyingHost (1.0f);

    // The same impulse goes through both instances, block by block in turn: only the one with
    // the reverb on may ring. Its first delay line returns the impulse after 31 ms (block 2).
    constexpr int firstRingingBlock = 2, lastRingingBlock = 24, lastBlock = 160; // 0.26 s, 1.7 s
    // One peak is pushed per block, so an index into either vector is a block number, and back()
    // is block 160.
    std::vector<float> reverbPeaks, dryPeaks;

    for (int b = 0; b <= lastBlock; ++b)
    {
        auto wet = silentBlock();

        if (b == 0)
        {
            wet.setSample (0, 0, 1.0f);
            wet.setSample (1, 0, 1.0f);
        }

        // processBlock writes its result into the buffer it is given, so the second instance needs
        // its own copy, taken before the first one runs.
        juce::AudioBuffer<float> plain;
        plain.makeCopyOf (wet);

        processBlock (*reverb, wet);
        processBlock (*dry, plain);
        // Finiteness is checked apart from the peaks, because a search for minimum and maximum can
        // pass over a NaN.
        ASSERT_TRUE (allFinite (wet)) << "block " << b;
        reverbPeaks.push_back (peakOf (wet));
        dryPeaks.push_back (peakOf (plain));
    }

    // Without this check, an instance that put out nothing at all would pass the silence test that
    // follows.
    EXPECT_GT (dryPeaks[0], 0.1f);

    // Starts at 1, since block 0 carries the impulse itself. With the reverb off, nothing may be
    // left over in the 160 blocks after it.
    for (int b = 1; b <= lastBlock; ++b)
        EXPECT_LT (dryPeaks[(size_t) b], 1.0e-6f) << "silent block " << b << " after the impulse, reverb off";

    for (int b = firstRingingBlock; b <= lastRingingBlock; ++b)
        EXPECT_GT (reverbPeaks[(size_t) b], 1.0e-5f) << "silent block " << b << " after the impulse, reverb on";

    // The limit is relative, a thousandth (60 dB down) of the first ringing block, so it holds
    // whatever level the reverb returns.
    EXPECT_LT (reverbPeaks.back(), 1.0e-3f * reverbPeaks[firstRingingBlock]) << "the tail must die away";

    // With the host's bypass switch on, blocks pass bit for bit from the first one on.
    auto* bypass = reverb->getBypassParameter();
    ASSERT_NE (bypass, nullptr);
    bypass->setValueNotifyingHost (1.0f);

    // A fixed seed, so a failing sample can be reproduced. Subtracting 0.5 moves nextFloat's range
    // of 0 to 1 to -0.5 to 0.5.
    juce::Random random (5);
    juce::AudioBuffer<float> noise (2, blockSize);

    for (int channel = 0; channel < 2; ++channel)
        for (int i = 0; i < blockSize; ++i)
            noise.setSample (channel, i, random.nextFloat() - 0.5f);

    // Three blocks, so both the first one after the switch and later ones are held to it. Each
    // starts from a new copy, because the previous one was processed in place.
    for (int b = 0; b < 3; ++b)
    {
        juce::AudioBuffer<float> block;
        block.makeCopyOf (noise);
        processBlock (*reverb, block);

        // Exact float comparison is intended here, as bypass must not alter a single bit. ASSERT
        // ends the test at the first difference instead of reporting every sample.
        for (int channel = 0; channel < 2; ++channel)
            for (int i = 0; i < blockSize; ++i)
                ASSERT_EQ (block.getSample (channel, i), noise.getSample (channel, i))
                    << "bypassed block " << b << ", channel " << channel << ", sample " << i;
    }
}

// The format name becomes the suffix of each test's name, so formatName has to give every format
// its own text of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P (Formats, HostedPlugin, ::testing::ValuesIn (hostedFormats()),
                          [] (const auto& info) { return formatName (info.param); });

//==============================================================================
// VST3 carries more of the plug-in's own answers to the host than LV2 does: version, categories,
// tail, value texts, layout negotiation and the plug-in's own state block.

TEST_F (HostedVst3, ScanPublishesVersionAndCategories)
{
    const auto* found = description (Format::vst3);
    ASSERT_NE (found, nullptr);

    EXPECT_EQ (found->version, "0.95");
    EXPECT_EQ (found->category, "Fx|Reverb|Spatial|Stereo");
    EXPECT_EQ (found->pluginFormatName, "VST3");
}

TEST_F (HostedVst3, TailLastsAsLongAsTheLongestReverbDecay)
{
    CREATE_INSTANCE (plugin, Format::vst3);
    // The expected value comes from the engine's own constant, so a changed decay time moves the
    // expectation with it; what is tested is that the figure reaches the host.
    EXPECT_NEAR (plugin->getTailLengthSeconds(), ReverbTail::longestDecaySeconds, 1.0e-6);
}

TEST_F (HostedVst3, ParametersKeepTheirOrderAndTheLastIsTheBypassSwitch)
{
    CREATE_INSTANCE (plugin, Format::vst3);

    const auto& parameters = plugin->getParameters();
    // The size is asserted first because the loop uses the plug-in's index on parameterTable; a
    // surplus parameter would read past its end.
    ASSERT_EQ (parameters.size(), (int) std::size (parameterTable));

    for (int i = 0; i < parameters.size(); ++i)
        EXPECT_EQ (parameters[i]->getName (128), parameterTable[i].name) << "parameter " << i;

    // Compares pointers: the bypass switch has to be the very last parameter object, not just one
    // with the same name.
    EXPECT_EQ (plugin->getBypassParameter(), parameters.getLast());
}

TEST_F (HostedVst3, ValueTextsComeFromThePlugin)
{
    CREATE_INSTANCE (plugin, Format::vst3);

    for (const auto& facts : parameterTable)
    {
        auto* parameter = parameterNamed (*plugin, facts.name);
        ASSERT_NE (parameter, nullptr) << facts.name;
        EXPECT_EQ (parameter->getCurrentValueAsText(), facts.defaultText) << facts.name;
    }

    auto* angle = parameterNamed (*plugin, "Angle");

    // Display rounds to one decimal: 30.04 shows as 30.0 and 12.34 as 12.3, while both ends of the
    // range appear in full.
    const std::pair<float, const char*> shown[] = {
        { 30.04f, "30.0 deg" }, { -45.5f, "-45.5 deg" }, { 90.0f, "90.0 deg" }, { -90.0f, "-90.0 deg" }, { 12.34f, "12.3 deg" },
    };

    for (const auto& [degrees, text] : shown)
        EXPECT_EQ (angle->getText (normalisedAngle (degrees), 128), text) << degrees;

    // Typed text may leave out the unit or start with spaces. Numbers beyond the range stop at its
    // ends, so 120 becomes 90 and -200 becomes -90. Text without a number means 0 degrees, the
    // centre, not the bottom of the range.
    const std::pair<const char*, float> typed[] = {
        { "30 deg", 30.0f }, { "30", 30.0f }, { "  30.04 deg", 30.04f }, { "-45.5", -45.5f },
        { "120", 90.0f }, { "-200", -90.0f }, { "abc", 0.0f }, { "", 0.0f },
    };

    // The tolerance is tight enough to show that typed values are not rounded like displayed ones:
    // reading 30.04 as 30.0 would be off by 0.04 / 180, about 0.0002.
    for (const auto& [text, degrees] : typed)
        EXPECT_NEAR (angle->getValueForText (text), normalisedAngle (degrees), 1.0e-6f) << '"' << text << '"';
}

TEST_F (HostedVst3, LayoutsNeedAStereoOutputAndAcceptAnyInput)
{
    using Set = juce::AudioChannelSet;

    // Only the output decides: the three rows with a stereo output are accepted whatever the
    // input, even none at all, and both with a mono output are refused.
    const struct { Set input, output; bool accepted; } layouts[] = {
        { Set::stereo(),   Set::stereo(), true },
        { Set::mono(),     Set::stereo(), true },
        { Set::disabled(), Set::stereo(), true },
        { Set::stereo(),   Set::mono(),   false },
        { Set::mono(),     Set::mono(),   false },
    };

    for (const auto& layout : layouts)
    {
        // A new instance for each row, so no request is judged by an instance that has already
        // answered another.
        CREATE_INSTANCE (plugin, Format::vst3);
        plugin->releaseResources(); // VST3 plug-ins are asked about layouts only while inactive

        juce::AudioProcessor::BusesLayout request;
        request.inputBuses.add (layout.input);
        request.outputBuses.add (layout.output);

        EXPECT_EQ (plugin->checkBusesLayoutSupported (request), layout.accepted)
            << layout.input.getDescription() << " in, " << layout.output.getDescription() << " out";
    }
}

TEST_F (HostedVst3, ComponentStateIsThePluginsParameterTreeInPlainUnits)
{
    CREATE_INSTANCE (plugin, Format::vst3);

    // Set in normalised form but expected below in plain units: Gain goes in as (-12 + 24) / 48 =
    // 0.25 and must be stored as -12, and Reverb Mode goes in as 0.5 and must be stored as 1, the
    // middle one of the choices 0 to 2.
    parameterNamed (*plugin, "Angle")->setValueNotifyingHost (normalisedAngle (-45.5f));
    parameterNamed (*plugin, "Reverb Mode")->setValueNotifyingHost (0.5f); // HAL
    parameterNamed (*plugin, "Gain")->setValueNotifyingHost (normalisedGain (-12.0f));
    deliverParameterChanges (*plugin);

    const auto tree = pluginStateTree (*plugin);
    ASSERT_NE (tree, nullptr);

    EXPECT_EQ (tree->getTagName(), "Parameters");
    EXPECT_EQ (tree->getStringAttribute ("instanceName"), "Instance");

    std::map<juce::String, double> values;

    // Keyed by id, so the order of the PARAM elements in the tree does not matter.
    for (const auto* param : tree->getChildWithTagNameIterator ("PARAM"))
        values[param->getStringAttribute ("id")] = param->getDoubleAttribute ("value");

    // These are the ids of the saved state, not the names a host shows: the parameter displayed as
    // Reverb is stored as reverbOn.
    const std::map<juce::String, double> expected {
        { "angle", -45.5 }, { "width", 1.0 }, { "depth", 0.0 }, { "reverbOn", 0.0 }, { "reverbMix", 0.2 },
        { "reverbMode", 1.0 }, { "angleOn", 1.0 }, { "widthOn", 1.0 }, { "depthOn", 1.0 }, { "gain", -12.0 },
        { "pluginBypass", 0.0 },
    };

    // Sizes are compared before the loop, because values[id] adds an entry of 0.0 for an id it
    // does not find.
    ASSERT_EQ (values.size(), expected.size());

    for (const auto& [id, value] : expected)
        EXPECT_NEAR (values[id], value, 1.0e-4) << id;
}

TEST_F (HostedVst3, ADamagedComponentStateIsRefusedAndChangesNothing)
{
    CREATE_INSTANCE (plugin, Format::vst3);

    // Both values differ from their defaults, so a refused state that reset the plug-in instead of
    // leaving it alone would be noticed.
    parameterNamed (*plugin, "Angle")->setValueNotifyingHost (normalisedAngle (60.0f));
    parameterNamed (*plugin, "Reverb")->setValueNotifyingHost (1.0f);
    deliverParameterChanges (*plugin);

    juce::MemoryBlock before;
    plugin->getStateInformation (before);
    // The state has two layers: the host's XML, and inside its IComponent element the plug-in's
    // own block as base64 text. Only the inner layer is damaged, so the host still reads its part
    // and hands the broken block on.
    const auto hostXml = juce::AudioProcessor::getXmlFromBinary (before.getData(), (int) before.getSize());
    ASSERT_NE (hostXml, nullptr);
    auto* component = hostXml->getChildByName ("IComponent");
    ASSERT_NE (component, nullptr);
    juce::MemoryBlock componentState;
    ASSERT_TRUE (componentState.fromBase64Encoding (component->getAllSubText()));

    // The plug-in's block cut off inside its XML, as a truncated project file would leave it.
    juce::MemoryBlock damaged (componentState.getData(), componentState.getSize() / 2);
    // The old text has to go first; addTextElement appends, and the element would otherwise hold
    // the intact block followed by the damaged one.
    component->deleteAllTextElements();
    component->addTextElement (damaged.toBase64Encoding());
    juce::MemoryBlock damagedHostState;
    juce::AudioProcessor::copyXmlToBinary (*hostXml, damagedHostState);

    plugin->setStateInformation (damagedHostState.getData(), (int) damagedHostState.getSize());
    deliverParameterChanges (*plugin);

    juce::MemoryBlock after;
    plugin->getStateInformation (after);
    // Comparing the whole saved block covers every parameter at once; the two lines after it read
    // the live values, which the bytes alone do not show.
    EXPECT_EQ (after, before) << "the instance saves what it saved before the damaged state";
    EXPECT_NEAR (degreesFromNormalised (parameterNamed (*plugin, "Angle")->getValue()), 60.0f, 1.0e-3f);
    EXPECT_EQ (parameterNamed (*plugin, "Reverb")->getValue(), 1.0f);
}

//==============================================================================
// LV2 hosts see the plug-in's one program as its one preset; JUCE's VST3 layer publishes no
// program list for a single program.

#if JUCE_PLUGINHOST_LV2
TEST_F (HostedLv2, TheOneProgramIsThePresetDefault)
{
    CREATE_INSTANCE (plugin, Format::lv2);

    // Asserted, so that program 0 exists when its name is asked for.
    ASSERT_EQ (plugin->getNumPrograms(), 1);
    EXPECT_EQ (plugin->getProgramName (0), "Default");
}
#endif
