// The built VST3 through the tests' own host (Vst3Host.h), as a DAW loads it: the factory and
// its class, buses and layouts, every parameter's information and texts, the tail, the bypass,
// states moved between instances and into the processor, a damaged state refused, and audio
// bit for bit against the reference arithmetic in every setting, with automation inside blocks.

#include "Vst3Host.h"
#include "engine/ReverbTail.h"
#include "processor/MorventAudioProcessor.h"
#include "support/AudioTestSupport.h"
#include "support/HostedParameters.h"
#include "support/ReferenceEngine.h"
#include "registry/EditSender.h"
#include "registry/SessionKey.h"
#include "registry/SharedInstanceTable.h"

#include <algorithm>
#include <atomic>
#include <iostream>
#include <map>
#include <thread>

using namespace QuillaneVst3;

namespace
{
    constexpr double sampleRate = 48000.0;
    constexpr int32 blockSize = 512;

    const HostedParameters::Facts& facts (const char* name)
    {
        const auto* found = HostedParameters::named (name);
        if (found == nullptr)
            throw std::invalid_argument (name);
        return *found;
    }

    /** Sets parameters by plain value, as a host's automation does. */
    void setPlain (Instance& instance, const char* name, double plain)
    {
        instance.set (name, facts (name).normalised (plain));
    }

    /** The instances of this process's session in the table that modules and processes share,
        as another module's pad reads them. */
    std::vector<UntrustedSlot::RemoteInstance> listedInThisSession (SharedInstanceTable& table)
    {
        std::vector<UntrustedSlot::RemoteInstance> all;
        table.readSession (SessionKey::forThisProcess(), 0, SharedInstanceTable::nowMs(), all);
        return all;
    }

    /** Hands the host's pending values to the processor with a silent block. */
    void deliver (Instance& instance)
    {
        juce::AudioBuffer<float> silence (2, blockSize);
        silence.clear();
        instance.processInPlace (silence.getWritePointer (0), silence.getWritePointer (1), blockSize);
    }

    float peakOf (const juce::AudioBuffer<float>& block)
    {
        return std::max (block.getMagnitude (0, 0, block.getNumSamples()), block.getMagnitude (1, 0, block.getNumSamples()));
    }

    /** The plain value of every parameter, as the controller holds it. */
    std::map<std::string, double> plainValues (const Instance& instance)
    {
        std::map<std::string, double> values;
        for (const auto& f : HostedParameters::all)
            values[f.name] = f.plain (instance.normalised (f.name));
        return values;
    }

    /** The plug-in's own block at the front of the component's stream, as XML. */
    std::unique_ptr<juce::XmlElement> pluginTree (const std::vector<char>& componentStream)
    {
        return juce::AudioProcessor::getXmlFromBinary (componentStream.data(), (int) componentStream.size());
    }

    /** The plain value of every parameter as the plug-in holds it, by id, from its saved state. */
    std::map<std::string, double> heldValues (const Instance& instance)
    {
        std::map<std::string, double> values;
        if (const auto tree = pluginTree (componentState (*instance.component)))
            for (const auto* param : tree->getChildWithTagNameIterator ("PARAM"))
                values[param->getStringAttribute ("id").toStdString()] = param->getDoubleAttribute ("value");
        return values;
    }

    /** The values the plug-in's next block runs with. A value a host sets is held to its
        parameter's steps (the mix's 0.2 becomes the float below 0.2f), so the reference runs with
        the values the plug-in holds; they are checked against the host's within 1e-6. */
    BlockParameters heldBlockParameters (const Instance& instance, const HostedParameters::Setting& setting)
    {
        const auto held = heldValues (instance);
        return HostedParameters::blockParameters ([&] (const char* name)
        {
            const auto& f = facts (name);
            const auto found = held.find (f.id);
            if (found == held.end())
            {
                ADD_FAILURE() << "the saved state has no " << f.id;
                return 0.0;
            }
            EXPECT_NEAR (found->second, setting.plainValueNamed (name), 1.0e-6) << name;
            return found->second;
        });
    }

    class Vst3 : public ::testing::Test
    {
    protected:
        void SetUp() override
        {
            ASSERT_NE (Module::built().module, nullptr) << Module::built().path << ": " << Module::built().error;
            ASSERT_TRUE (Module::built().effect.has_value()) << Module::built().error;
        }
    };

    #define MAKE_INSTANCE(name) \
        Instance name; \
        ASSERT_TRUE (name.isValid()); \
        ASSERT_TRUE (name.activate (sampleRate, blockSize))
}

//==============================================================================
TEST_F (Vst3, FactoryDescribesOneStereoReverbEffectWithItsVersionAndCategories)
{
    const auto& module = Module::built();
    EXPECT_EQ (module.module->getFactory().info().vendor(), "Tallowmere Audio");

    const auto effects = std::count_if (module.classes.begin(), module.classes.end(),
                                        [] (const auto& c) { return c.category() == kVstAudioEffectClass; });
    EXPECT_EQ (effects, 1);

    const auto& effect = *module.effect;
    EXPECT_EQ (effect.name(), "Quillane FREE");
    EXPECT_EQ (effect.vendor(), "Tallowmere Audio");
    EXPECT_EQ (effect.version(), "0.95");
    EXPECT_EQ (effect.subCategoriesString(), "Fx|Reverb|Spatial|Stereo");
    EXPECT_EQ (std::count (effect.subCategories().begin(), effect.subCategories().end(), "Instrument"), 0);

    // What a host's scanner reads, in the run's log for anyone comparing hosts.
    std::cout << "vst3 | " << effect.name() << " | " << effect.vendor() << " | " << effect.version() << " | "
              << effect.subCategoriesString() << " | sdk " << effect.sdkVersion() << '\n';
}

TEST_F (Vst3, ComponentAndControllerAreSeparateObjectsJoinedByTheHost)
{
    Instance instance;
    ASSERT_TRUE (instance.isValid());
    EXPECT_FALSE (instance.isSingleComponent()) << "the component names a controller class of its own";
}

TEST_F (Vst3, BusesAreOneStereoInputAndOneStereoOutputWithoutEventsOrLatency)
{
    MAKE_INSTANCE (plugin);

    for (const auto direction : { kInput, kOutput })
    {
        ASSERT_EQ (plugin.component->getBusCount (kAudio, direction), 1);
        EXPECT_EQ (plugin.component->getBusCount (kEvent, direction), 0) << "no MIDI";
        BusInfo info {};
        ASSERT_EQ (plugin.component->getBusInfo (kAudio, direction, 0, info), kResultOk);
        EXPECT_EQ (info.channelCount, 2);
        EXPECT_EQ (Steinberg::Vst::StringConvert::convert (info.name), direction == kInput ? "Input" : "Output");
        EXPECT_EQ (info.busType, kMain);

        SpeakerArrangement arrangement = 0;
        ASSERT_EQ (plugin.processor->getBusArrangement (direction, 0, arrangement), kResultOk);
        EXPECT_EQ (arrangement, SpeakerArr::kStereo);
    }
    EXPECT_EQ (plugin.processor->getLatencySamples(), 0u);
}

TEST_F (Vst3, LayoutsNeedAStereoOutputAndAcceptAnyInput)
{
    const struct { SpeakerArrangement input, output; bool accepted; const char* name; } layouts[] = {
        { SpeakerArr::kStereo, SpeakerArr::kStereo, true,  "stereo in, stereo out" },
        { SpeakerArr::kMono,   SpeakerArr::kStereo, true,  "mono in, stereo out" },
        { SpeakerArr::kEmpty,  SpeakerArr::kStereo, true,  "no input, stereo out" },
        { SpeakerArr::kStereo, SpeakerArr::kMono,   false, "stereo in, mono out" },
        { SpeakerArr::kMono,   SpeakerArr::kMono,   false, "mono in, mono out" },
    };

    for (const auto& layout : layouts)
    {
        Instance plugin;   // VST3 plug-ins are asked about layouts only while inactive
        ASSERT_TRUE (plugin.isValid());
        EXPECT_EQ (plugin.arrange (layout.input, layout.output), layout.accepted) << layout.name;
        if (layout.accepted)
        {
            EXPECT_TRUE (plugin.activate (sampleRate, blockSize)) << layout.name;
        }
    }
}

TEST_F (Vst3, TailLastsAsLongAsTheLongestReverbDecay)
{
    for (const double rate : { 44100.0, 48000.0, 96000.0 })
    {
        Instance plugin;
        ASSERT_TRUE (plugin.isValid());
        ASSERT_TRUE (plugin.activate (rate, blockSize));
        EXPECT_EQ (plugin.processor->getTailSamples(), (uint32) std::lround (ReverbTail::longestDecaySeconds * rate)) << rate;
    }
}

//==============================================================================
TEST_F (Vst3, ElevenParametersInTheirOrderStartAtTheirDefaultsAndTheLastIsTheBypass)
{
    MAKE_INSTANCE (plugin);

    const auto& parameters = plugin.parameters();
    ASSERT_EQ (parameters.size(), HostedParameters::all.size());

    for (size_t i = 0; i < parameters.size(); ++i)
    {
        const auto& expected = HostedParameters::all[i];
        const auto& seen = parameters[i];
        SCOPED_TRACE (expected.name);
        EXPECT_EQ (seen.title, expected.name) << "parameter " << i;
        EXPECT_NEAR (seen.defaultNormalizedValue, expected.normalised (expected.defaultValue), 1.0e-6);
        EXPECT_NEAR (plugin.controller->getParamNormalized (seen.id), expected.normalised (expected.defaultValue), 1.0e-6);
        EXPECT_TRUE (seen.flags & ParameterInfo::kCanAutomate);
        EXPECT_EQ ((seen.flags & ParameterInfo::kIsBypass) != 0, expected.bypass);
        EXPECT_EQ (seen.stepCount > 0, expected.stepped) << "step count " << seen.stepCount;
    }

    EXPECT_EQ (std::count_if (parameters.begin(), parameters.end(), [] (const Parameter& p) { return (p.flags & ParameterInfo::kIsBypass) != 0; }), 1);
}

TEST_F (Vst3, ValueTextsComeFromThePlugin)
{
    MAKE_INSTANCE (plugin);

    for (const auto& f : HostedParameters::all)
    {
        const auto id = plugin.idOf (f.name);
        EXPECT_EQ (plugin.text (id, f.normalised (f.defaultValue)), f.defaultText) << f.name;
    }

    const auto angle = plugin.idOf ("Angle");
    const auto& angleFacts = facts ("Angle");

    const std::pair<double, const char*> shown[] = {
        { 30.04, "30.0 deg" }, { -45.5, "-45.5 deg" }, { 90.0, "90.0 deg" }, { -90.0, "-90.0 deg" }, { 12.34, "12.3 deg" },
    };
    for (const auto& [degrees, text] : shown)
        EXPECT_EQ (plugin.text (angle, angleFacts.normalised (degrees)), text) << degrees;

    const std::pair<const char*, double> typed[] = {
        { "30 deg", 30.0 }, { "30", 30.0 }, { "  30.04 deg", 30.04 }, { "-45.5", -45.5 },
        { "120", 90.0 }, { "-200", -90.0 }, { "abc", 0.0 }, { "", 0.0 },
    };
    for (const auto& [text, degrees] : typed)
    {
        const auto value = plugin.valueForText (angle, text);
        ASSERT_TRUE (value.has_value()) << '"' << text << '"';
        EXPECT_NEAR (*value, angleFacts.normalised (degrees), 1.0e-6) << '"' << text << '"';
    }

    const struct { const char* name; double plain; const char* text; } others[] = {
        { "Width", 1.5, "1.50" }, { "Depth", 0.25, "0.250" }, { "Reverb Mode", 1.0, "HAL" }, { "Reverb Mode", 2.0, "SPA" },
        { "Gain", -6.5, "-6.50" }, { "Reverb", 1.0, "On" },
    };
    for (const auto& o : others)
        EXPECT_EQ (plugin.text (plugin.idOf (o.name), facts (o.name).normalised (o.plain)), o.text) << o.name;
}

//==============================================================================
TEST_F (Vst3, StateOfOneInstanceRestoresIntoAnotherAndTheHostIsToldToReadEveryValue)
{
    MAKE_INSTANCE (source);
    MAKE_INSTANCE (target);

    const std::pair<const char*, double> edits[] = {
        { "Angle", 30.0 }, { "Width", 1.5 }, { "Depth", 0.25 }, { "Reverb", 1.0 }, { "Reverb Mode", 2.0 }, { "Width On", 0.0 }, { "Gain", 6.0 },
    };
    for (const auto& [name, plain] : edits)
        setPlain (source, name, plain);
    deliver (source);

    const auto state = source.save();
    ASSERT_GT (state.component.size(), 0u);
    target.handler->clear();
    ASSERT_EQ (target.restore (state), kResultTrue);

    const auto values = plainValues (target);
    for (const auto& [name, plain] : edits)
        EXPECT_NEAR (values.at (name), plain, 1.0e-4) << name;
    for (const auto& f : HostedParameters::all)
        EXPECT_NEAR (target.normalised (f.name), source.normalised (f.name), 1.0e-6) << f.name;
    EXPECT_EQ (heldValues (target), heldValues (source));
    EXPECT_EQ (target.save().component, state.component) << "the restored instance saves the same bytes";

    const auto calls = target.handler->calls();
    EXPECT_TRUE (std::any_of (calls.begin(), calls.end(), [] (const HandlerCall& c)
                              { return c.kind == HandlerCall::Kind::restartComponent && (c.flags & kParamValuesChanged) != 0; }))
        << "the host is not asked to read the restored values again";
}

// A state is the processor's own bytes, so it moves between formats and into the renderer.
TEST_F (Vst3, ComponentStateStartsWithThePluginsParameterTreeInPlainUnitsInTheProcessorsOwnBytes)
{
    MAKE_INSTANCE (plugin);
    setPlain (plugin, "Angle", -45.5);
    setPlain (plugin, "Reverb Mode", 1.0);
    setPlain (plugin, "Gain", -12.0);
    deliver (plugin);

    const auto state = plugin.save();
    const auto tree = pluginTree (state.component);
    ASSERT_NE (tree, nullptr) << "the component stream does not start with the plug-in's XML block";
    EXPECT_EQ (tree->getTagName(), "Parameters");
    EXPECT_EQ (tree->getStringAttribute ("instanceName"), "Instance");

    std::map<std::string, double> values;
    for (const auto* param : tree->getChildWithTagNameIterator ("PARAM"))
        values[param->getStringAttribute ("id").toStdString()] = param->getDoubleAttribute ("value");

    std::map<std::string, double> expected;
    for (const auto& f : HostedParameters::all)
        expected[f.id] = f.defaultValue;
    expected["angle"] = -45.5;
    expected["reverbMode"] = 1.0;
    expected["gain"] = -12.0;

    ASSERT_EQ (values.size(), expected.size());
    for (const auto& [id, value] : expected)
        EXPECT_NEAR (values[id], value, 1.0e-4) << id;

    // The framework's VST3 layer keeps a few bytes of its own after the plug-in's block.
    MorventAudioProcessor processor;
    processor.setStateInformation (state.component.data(), (int) state.component.size());
    juce::MemoryBlock written;
    processor.getStateInformation (written);
    ASSERT_LE (written.getSize(), state.component.size());
    EXPECT_TRUE (std::equal (state.component.begin(), state.component.begin() + (std::ptrdiff_t) written.getSize(),
                             static_cast<const char*> (written.getData())))
        << "the processor writes back exactly the block at the front of what the VST3 saved";
}

TEST_F (Vst3, ADamagedComponentStateIsRefusedAndChangesNothing)
{
    MAKE_INSTANCE (plugin);
    setPlain (plugin, "Angle", 60.0);
    setPlain (plugin, "Reverb", 1.0);
    deliver (plugin);
    const auto before = plugin.save();

    auto damaged = before;
    // The plug-in's block cut off inside its XML, as a truncated project file would leave it.
    damaged.component.resize (before.component.size() / 2);
    plugin.restore (damaged);
    deliver (plugin);

    EXPECT_EQ (plugin.save().component, before.component) << "the instance saves what it saved before the damaged state";
    EXPECT_NEAR (facts ("Angle").plain (plugin.normalised ("Angle")), 60.0, 1.0e-3);
    EXPECT_EQ (plugin.normalised ("Reverb"), 1.0);
}

//==============================================================================
TEST_F (Vst3, ReverbRingsAfterAnImpulseAndTheHostsBypassPassesBlocksUntouched)
{
    MAKE_INSTANCE (reverb);
    MAKE_INSTANCE (dry);
    setPlain (reverb, "Reverb", 1.0);

    // The same impulse goes through both instances, block by block in turn: only the one with
    // the reverb on may ring. Its first delay line returns the impulse after 31 ms (block 2).
    constexpr int firstRingingBlock = 2, lastRingingBlock = 24, lastBlock = 160; // 0.26 s, 1.7 s
    std::vector<float> reverbPeaks, dryPeaks;

    for (int b = 0; b <= lastBlock; ++b)
    {
        juce::AudioBuffer<float> wet (2, blockSize);
        wet.clear();
        if (b == 0)
            wet.setSample (0, 0, 1.0f), wet.setSample (1, 0, 1.0f);
        juce::AudioBuffer<float> plain;
        plain.makeCopyOf (wet);

        reverb.processInPlace (wet.getWritePointer (0), wet.getWritePointer (1), blockSize);
        dry.processInPlace (plain.getWritePointer (0), plain.getWritePointer (1), blockSize);
        reverbPeaks.push_back (peakOf (wet));
        dryPeaks.push_back (peakOf (plain));
    }

    EXPECT_GT (dryPeaks[0], 0.1f);
    for (int b = 1; b <= lastBlock; ++b)
        EXPECT_LT (dryPeaks[(size_t) b], 1.0e-6f) << "silent block " << b << " after the impulse, reverb off";
    for (int b = firstRingingBlock; b <= lastRingingBlock; ++b)
        EXPECT_GT (reverbPeaks[(size_t) b], 1.0e-5f) << "silent block " << b << " after the impulse, reverb on";
    EXPECT_LT (reverbPeaks.back(), 1.0e-3f * reverbPeaks[firstRingingBlock]) << "the tail must die away";

    // With the host's bypass switch on, blocks pass bit for bit from the first one on.
    const auto bypass = std::find_if (reverb.parameters().begin(), reverb.parameters().end(),
                                      [] (const Parameter& p) { return (p.flags & ParameterInfo::kIsBypass) != 0; });
    ASSERT_NE (bypass, reverb.parameters().end());
    const auto noise = makeNoise (3 * blockSize, 5);
    for (int b = 0; b < 3; ++b)
    {
        auto block = blockOf (noise, b * blockSize, blockSize);
        const auto input = blockOf (noise, b * blockSize, blockSize);
        std::vector<Change> changes;
        if (b == 0)
            changes.push_back ({ bypass->id, 1.0, 0 });
        reverb.processInPlace (block.getWritePointer (0), block.getWritePointer (1), blockSize, changes);
        for (int channel = 0; channel < 2; ++channel)
            ASSERT_TRUE (bitIdentical (block.getReadPointer (channel), input.getReadPointer (channel), blockSize))
                << "bypassed block " << b << ", channel " << channel;
    }
}

//==============================================================================
// Audio bit for bit with the reference arithmetic, per setting, rate and block size; the input
// and output buffers are the host's own, apart (as most hosts give them).
class Vst3Audio : public Vst3, public ::testing::WithParamInterface<std::tuple<HostedParameters::Setting, double, int>> {};

TEST_P (Vst3Audio, BlocksAreBitIdenticalToTheReference)
{
    const auto& [setting, rate, block] = GetParam();
    Instance plugin;
    ASSERT_TRUE (plugin.isValid());
    ASSERT_TRUE (plugin.activate (rate, block));

    for (const auto& [name, plain] : setting.plain)
        setPlain (plugin, name, plain);
    setPlain (plugin, "Plugin Bypass", setting.bypassed ? 1.0 : 0.0);

    // The values arrive with a silent first block, which leaves silence in every stage.
    ReferenceProcessor reference;
    reference.prepareToPlay (rate);
    juce::AudioBuffer<float> silence (2, block);
    silence.clear();
    plugin.processInPlace (silence.getWritePointer (0), silence.getWritePointer (1), block);
    const auto parameters = heldBlockParameters (plugin, setting);
    silence.clear();
    reference.processBlock (silence, 2, setting.bypassed, parameters);
    // An impulse, then noise: about a fifth of a second, past the first returns of every line.
    const int numSamples = (int) (0.2 * rate) / block * block;
    auto input = makeNoise (numSamples, 17);
    input.left[0] = input.right[0] = 1.0f;

    for (int start = 0; start < numSamples; start += block)
    {
        const auto in = blockOf (input, start, block);
        juce::AudioBuffer<float> hosted (2, block);
        hosted.clear();
        plugin.process (in.getArrayOfReadPointers(), hosted.getArrayOfWritePointers(), block);

        auto expected = blockOf (input, start, block);
        reference.processBlock (expected, 2, setting.bypassed, parameters);
        for (int channel = 0; channel < 2; ++channel)
            ASSERT_TRUE (bitIdentical (hosted.getReadPointer (channel), expected.getReadPointer (channel), block))
                << "at sample " << start << ", channel " << channel;
    }
}

INSTANTIATE_TEST_SUITE_P (EverySetting, Vst3Audio,
                          ::testing::Combine (::testing::ValuesIn (HostedParameters::settings()), ::testing::Values (44100.0, 48000.0),
                                              ::testing::Values (64, 512)),
                          [] (const auto& test)
                          {
                              return std::string (std::get<0> (test.param).name) + "_" + std::to_string ((int) std::get<1> (test.param))
                                   + "Hz_" + std::to_string (std::get<2> (test.param));
                          });

// A change inside a block: the processor reads its parameters once a block, so the last value
// a block carries for a parameter, wherever it falls, holds for the whole of it.
TEST_F (Vst3, AChangeInsideABlockHoldsForThatWholeBlock)
{
    constexpr int32 block = 256;
    Instance plugin;
    ASSERT_TRUE (plugin.isValid());
    ASSERT_TRUE (plugin.activate (sampleRate, block));
    const auto gain = plugin.idOf ("Gain"), reverbOn = plugin.idOf ("Reverb");
    const auto& gainFacts = facts ("Gain");

    ReferenceProcessor reference;
    reference.prepareToPlay (sampleRate);
    auto parameters = heldBlockParameters (plugin, HostedParameters::settings().front());

    const auto input = makeNoise (8 * block, 5);
    const struct { int block; int32 time; ParamID id; double plain; } changes[] = {
        { 1, 0, gain, -6.0 }, { 3, 100, gain, 12.0 }, { 3, 200, reverbOn, 1.0 }, { 5, 10, gain, 3.0 }, { 5, block - 1, gain, -24.0 },
    };

    for (int b = 0; b < 8; ++b)
    {
        std::vector<Change> blockChanges;
        for (const auto& c : changes)
            if (c.block == b)
            {
                if (c.id == gain)
                {
                    blockChanges.push_back ({ c.id, gainFacts.normalised (c.plain), c.time });
                    parameters.gainDecibels = (float) c.plain;
                }
                else
                {
                    blockChanges.push_back ({ c.id, c.plain, c.time });
                    parameters.reverbOn = c.plain >= 0.5;
                }
            }

        auto hosted = blockOf (input, b * block, block), expected = blockOf (input, b * block, block);
        plugin.processInPlace (hosted.getWritePointer (0), hosted.getWritePointer (1), block, blockChanges);
        reference.processBlock (expected, 2, false, parameters);
        for (int channel = 0; channel < 2; ++channel)
            ASSERT_TRUE (bitIdentical (hosted.getReadPointer (channel), expected.getReadPointer (channel), block)) << "block " << b;
    }
}

//==============================================================================
// Edits posted to an instance through the table that the modules and processes of a session
// share, as the pad of another module posts them. The instance applies one to a parameter only
// where its host may be told of it: on Windows its JUCE messages run on the host's thread; on
// Linux, with no window of the module open, on a thread of JUCE's own, where a VST3 host must
// not be called. Its record's edits (here a name) are taken either way.
TEST (Vst3Sharing, AnEditPostedWithNoWindowOpenReachesTheHostOnlyWhereItsMessagesRunOnTheHostsThread)
{
    Instance instance;
    ASSERT_TRUE (instance.isValid() && instance.activate (sampleRate, blockSize));
    const auto table = SharedInstanceTable::openForThisUser();
    ASSERT_NE (table, nullptr);
    const auto listed = [&] { return listedInThisSession (*table); };
    ASSERT_TRUE (pumpUntil ([&] { return listed().size() == 1; })) << "the instance is published";
    const auto target = listed().front();
    const auto widthBefore = instance.normalised ("Width");
    instance.handler->clear();   // the controller's answer to the host's setComponentState at the start

    EditSender pad (*table);
    ASSERT_TRUE (pad.setWidth (target, 0.9f, SharedInstanceTable::nowMs()));
    ASSERT_TRUE (pad.rename (target, "Choir", SharedInstanceTable::nowMs()));
    ASSERT_TRUE (pumpUntil ([&]
    {
        pad.beat (SharedInstanceTable::nowMs());
        const auto now = listed();
        return now.size() == 1 && std::string (now.front().name.data()) == "Choir";
    })) << "the instance took the edits of its record";

   #if defined (_WIN32)
    ASSERT_TRUE (pumpUntil ([&] { return std::abs (instance.normalised ("Width") - 0.9) < 0.01; }));
    EXPECT_TRUE (GestureSteps::oneGestureHoldingEveryValue (instance.handler->gestureSteps (instance.idOf ("Width")), "Width"));
   #else
    pump (std::chrono::milliseconds (200));   // ticks enough for the width, were it taken
    for (const auto& call : instance.handler->calls())
        ADD_FAILURE() << "the host was called from a thread of JUCE's own: " << call;
    EXPECT_EQ (instance.normalised ("Width"), widthBefore);
   #endif
}

// A host that offers its run loop in its context (the factory's, or each instance's as well)
// lends it to the module from its first instance: the module's messages run on the host's
// thread with no window open, so a drag and a width posted from another module's pad reach the
// host as gestures, from the host's thread, while the audio thread runs. (On Windows the
// messages run on the host's thread anyway.)
namespace
{
    class Vst3SharingWithTheRunLoopInAContext : public ::testing::TestWithParam<RunLoopOffer>
    {
    protected:
        const RunLoopOffered offered { GetParam() };
    };
}

TEST_P (Vst3SharingWithTheRunLoopInAContext, EditsPostedWithNoWindowOpenReachTheHostInsideGesturesFromItsThread)
{
    Instance instance;
    ASSERT_TRUE (instance.isValid() && instance.activate (sampleRate, blockSize));

    std::atomic<bool> stop { false };
    std::atomic<int> blocks { 0 };
    std::thread audio ([&]
    {
        std::vector<float> left ((size_t) blockSize), right ((size_t) blockSize);
        while (! stop)
        {
            instance.processInPlace (left.data(), right.data(), blockSize);
            ++blocks;
            std::this_thread::sleep_for (std::chrono::milliseconds (2));
        }
    });
    struct StopAudio
    {
        std::atomic<bool>& stop;
        std::thread& thread;
        ~StopAudio() { stop = true; thread.join(); }
    } stopAudio { stop, audio };

    const auto table = SharedInstanceTable::openForThisUser();
    ASSERT_NE (table, nullptr);
    const auto listed = [&] { return listedInThisSession (*table); };
    ASSERT_TRUE (pumpUntil ([&] { return listed().size() == 1; })) << "the instance is published";
    pump (std::chrono::milliseconds (200));   // the module's messages move to the host's thread on its loop's first call
    const auto target = listed().front();
    instance.handler->clear();

    EditSender pad (*table);
    const auto postAndPump = [&] (auto post)
    {
        ASSERT_TRUE (post (SharedInstanceTable::nowMs()));
        pump (std::chrono::milliseconds (80));
        pad.beat (SharedInstanceTable::nowMs());
    };
    postAndPump ([&] (auto now) { return pad.startDrag (target, -10.0f, 0.2f, now); });
    postAndPump ([&] (auto now) { return pad.moveDrag (target, -20.0f, 0.3f, now); });
    postAndPump ([&] (auto now) { return pad.moveDrag (target, -30.0f, 0.4f, now); });
    postAndPump ([&] (auto now) { return pad.endDrag (target, now); });
    postAndPump ([&] (auto now) { return pad.setWidth (target, 0.9f, now); });

    const auto closed = [&] (const char* title)
    {
        return GestureSteps::inClosedGestures (instance.handler->gestureSteps (instance.idOf (title)), title, 1);
    };
    EXPECT_TRUE (pumpUntil ([&] { return closed ("Angle") && closed ("Depth") && closed ("Width"); }))
        << closed ("Angle") << "; " << closed ("Depth") << "; " << closed ("Width");
    EXPECT_NEAR (facts ("Angle").plain (instance.normalised ("Angle")), -30.0, 0.01);
    EXPECT_NEAR (facts ("Depth").plain (instance.normalised ("Depth")), 0.4, 0.001);
    EXPECT_NEAR (instance.normalised ("Width"), 0.9, 0.01);
    EXPECT_GT (blocks.load(), 10) << "the audio thread ran throughout";
}

INSTANTIATE_TEST_SUITE_P (HostRunLoop, Vst3SharingWithTheRunLoopInAContext,
                          ::testing::Values (RunLoopOffer::windowsAndEveryContext, RunLoopOffer::windowsAndFactoryContext,
                                             RunLoopOffer::windowsAndInstanceContext),
                          [] (const auto& test) { return nameOf (test.param); });

#if ! defined (_WIN32)
// A host that offers its run loop in its context and never runs it (a headless session): the
// module's messages stay on its own thread, so it still publishes itself and takes the edits of
// its record, and leaves its parameters and its host alone, as with no run loop at all.
TEST (Vst3Sharing, WithTheRunLoopOfferedButNeverRunTheModulesMessagesStayOnItsOwnThread)
{
    const RunLoopOffered offered (RunLoopOffer::windowsAndEveryContext);

    Instance instance;
    ASSERT_TRUE (instance.isValid() && instance.activate (sampleRate, blockSize));
    const auto table = SharedInstanceTable::openForThisUser();
    ASSERT_NE (table, nullptr);
    const auto listed = [&] { return listedInThisSession (*table); };
    // Waits without running the host's loop.
    const auto waitFor = [] (auto condition)
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds (10);
        while (! condition() && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for (std::chrono::milliseconds (10));
        return condition();
    };
    ASSERT_TRUE (waitFor ([&] { return listed().size() == 1; })) << "the instance is published";
    const auto target = listed().front();
    const auto widthBefore = instance.normalised ("Width");
    instance.handler->clear();

    EditSender pad (*table);
    ASSERT_TRUE (pad.setWidth (target, 0.9f, SharedInstanceTable::nowMs()));
    ASSERT_TRUE (pad.rename (target, "Choir", SharedInstanceTable::nowMs()));
    EXPECT_TRUE (waitFor ([&]
    {
        pad.beat (SharedInstanceTable::nowMs());
        const auto now = listed();
        return now.size() == 1 && std::string (now.front().name.data()) == "Choir";
    })) << "the instance took the edits of its record";
    std::this_thread::sleep_for (std::chrono::milliseconds (200));   // ticks enough for the width, were it taken

    for (const auto& call : instance.handler->calls())
        ADD_FAILURE() << "the host was called from the module's own thread: " << call;
    EXPECT_EQ (instance.normalised ("Width"), widthBefore);
}
#endif
