// The built CLAP plug-in through the tests' own CLAP host (ClapHost.h): its entry, factory and
// descriptor, audio ports, every parameter's information and texts, audio bit for bit against
// the reference arithmetic at several rates and block sizes, automation inside a block, the
// bypass, saved states between instances, damaged states, and activation cycles.

#include "ClapHost.h"
#include "processor/MorventAudioProcessor.h"
#include "support/AudioTestSupport.h"
#include "support/HostedParameters.h"
#include "support/ReferenceEngine.h"

#include <atomic>
#include <cmath>
#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <iostream>
#include <map>
#include <memory>
#include <mutex>
#include <thread>

using namespace QuillaneClap;

namespace
{
    /** The one window API the plug-in offers on this platform. */
   #if defined (_WIN32)
    const char* const platformWindowApi = CLAP_WINDOW_API_WIN32;
   #else
    const char* const platformWindowApi = CLAP_WINDOW_API_X11;
   #endif

    using HostedParameters::Setting;

    /** Events setting every value of the setting, and the bypass. */
    InputEvents eventsFor (const Instance& instance, const Setting& setting)
    {
        InputEvents events;
        for (const auto& [name, value] : setting.plain)
        {
            const auto id = instance.parameterNamed (name);
            EXPECT_NE (id, CLAP_INVALID_ID) << name;
            events.add (id, value);
        }
        events.add (instance.parameterNamed ("Plugin Bypass"), setting.bypassed ? 1.0 : 0.0);
        return events;
    }

    /** The values the instance holds, as its next block reads them. */
    BlockParameters parametersOf (const Instance& instance)
    {
        return HostedParameters::blockParameters ([&] (const char* name) { return instance.value (instance.parameterNamed (name)); });
    }
}

//==============================================================================
TEST (ClapEntry, theFactoryDescribesOnePluginAsTheOtherFormatsNameIt)
{
    ASSERT_NE (builtModule().entry, nullptr) << "no clap_entry in " << QUILLANE_CLAP_MODULE;
    ASSERT_NE (builtModule().factory, nullptr);
    EXPECT_TRUE (clap_version_is_compatible (builtModule().entry->clap_version));

    const auto* factory = builtModule().factory;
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

    // What a host's scanner reads, in the run's log for anyone comparing hosts.
    std::cout << "clap " << d->clap_version.major << '.' << d->clap_version.minor << '.' << d->clap_version.revision
              << " | id " << d->id << " | name " << d->name << " | vendor " << d->vendor << " | version " << d->version
              << " | url " << (d->url != nullptr ? d->url : "") << " | features";
    for (const auto& feature : features)
        std::cout << ' ' << feature;
    std::cout << '\n';

    Host host;
    EXPECT_EQ (factory->create_plugin (factory, &host.host, "audio.tallowmere.other"), nullptr) << "an unknown id creates nothing";
}

TEST (ClapEntry, oneStereoInputAndOutputPairedInPlace)
{
    Instance instance (builtModule(), pluginId);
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

// What a host asks before it makes a window, answered alike on every platform: the window
// system of this platform only, embedded only, resizable at the window's own aspect ratio.
TEST (ClapEntry, theWindowIsOfferedOnlyForThePlatformsOwnWindowSystem)
{
    Instance instance (builtModule(), pluginId);
    ASSERT_NE (instance.plugin, nullptr);
    const auto* gui = instance.extension<clap_plugin_gui> (CLAP_EXT_GUI);
    ASSERT_NE (gui, nullptr);

    for (const char* api : { CLAP_WINDOW_API_X11, CLAP_WINDOW_API_WIN32, CLAP_WINDOW_API_COCOA, CLAP_WINDOW_API_WAYLAND })
        for (const bool floating : { false, true })
            EXPECT_EQ (gui->is_api_supported (instance.plugin, api, floating), std::strcmp (api, platformWindowApi) == 0 && ! floating)
                << api << (floating ? " floating" : " embedded");

    const char* preferred = nullptr;
    bool floating = true;
    ASSERT_TRUE (gui->get_preferred_api (instance.plugin, &preferred, &floating));
    EXPECT_STREQ (preferred, platformWindowApi);
    EXPECT_FALSE (floating);

    clap_gui_resize_hints hints {};
    ASSERT_TRUE (gui->get_resize_hints (instance.plugin, &hints));
    EXPECT_TRUE (hints.can_resize_horizontally && hints.can_resize_vertically && hints.preserve_aspect_ratio);
    EXPECT_EQ (hints.aspect_ratio_width * 360, hints.aspect_ratio_height * 800);
}

//==============================================================================
// Every parameter with its own range, default and texts; the bypass flagged as CLAP's.
TEST (ClapParameters, elevenWithTheirOwnRangesDefaultsAndTexts)
{
    Instance instance (builtModule(), pluginId);
    ASSERT_NE (instance.plugin, nullptr);
    const auto* params = instance.params();
    ASSERT_NE (params, nullptr);
    ASSERT_EQ (params->count (instance.plugin), HostedParameters::all.size());

    for (uint32_t i = 0; i < params->count (instance.plugin); ++i)
    {
        clap_param_info info {};
        ASSERT_TRUE (params->get_info (instance.plugin, i, &info));
        const auto& e = HostedParameters::all[i];
        SCOPED_TRACE (e.name);
        EXPECT_STREQ (info.name, e.name);
        EXPECT_EQ (info.min_value, e.minimum);
        EXPECT_EQ (info.max_value, e.maximum);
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
    Instance instance (builtModule(), pluginId);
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
    Instance instance (builtModule(), pluginId);
    ASSERT_NE (instance.plugin, nullptr);
    ASSERT_TRUE (instance.activate (sampleRate, (uint32_t) blockSize));

    ReferenceProcessor reference;
    reference.prepareToPlay (sampleRate);

    // The values arrive with a silent first block, which leaves silence in every stage.
    {
        auto events = eventsFor (instance, setting);
        juce::AudioBuffer<float> silence (2, blockSize);
        silence.clear();
        instance.process (silence.getWritePointer (0), silence.getWritePointer (1), (uint32_t) blockSize, events);
        auto expected = silence;
        reference.processBlock (expected, 2, setting.bypassed, setting.blockParameters());
    }
    const auto parameters = parametersOf (instance);
    for (const auto& [name, value] : setting.plain)
        EXPECT_EQ (instance.value (instance.parameterNamed (name)), value) << name;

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
                          ::testing::Combine (::testing::ValuesIn (HostedParameters::settings()), ::testing::Values (44100.0, 48000.0), ::testing::Values (64, 512, 1000)),
                          [] (const auto& test)
                          {
                              return std::string (std::get<0> (test.param).name) + "_" + std::to_string ((int) std::get<1> (test.param))
                                   + "Hz_" + std::to_string (std::get<2> (test.param));
                          });

//==============================================================================
// A change inside a block: the processor reads its parameters once a block, so a value that
// arrives at any time within a block holds for the whole of it, as in the other formats.
TEST (ClapAutomation, aChangeInsideABlockHoldsForThatWholeBlock)
{
    constexpr double sampleRate = 48000.0;
    constexpr int blockSize = 256;
    Instance instance (builtModule(), pluginId);
    ASSERT_NE (instance.plugin, nullptr);
    ASSERT_TRUE (instance.activate (sampleRate, blockSize));
    const auto gain = instance.parameterNamed ("Gain"), reverb = instance.parameterNamed ("Reverb");

    ReferenceProcessor reference;
    reference.prepareToPlay (sampleRate);
    auto parameters = parametersOf (instance);

    const auto input = makeNoise (8 * blockSize, 5);
    const struct { int block; uint32_t time; clap_id id; double value; } changes[] = {
        { 1, 0, gain, -6.0 }, { 3, 100, gain, 12.0 }, { 3, 200, reverb, 1.0 }, { 5, blockSize - 1, gain, -24.0 },
    };

    for (int b = 0; b < 8; ++b)
    {
        InputEvents events;
        for (const auto& c : changes)
            if (c.block == b)
            {
                events.add (c.id, c.value, c.time);
                if (c.id == gain)
                    parameters.gainDecibels = (float) c.value;
                else
                    parameters.reverbOn = c.value >= 0.5;
            }

        auto hosted = blockOf (input, b * blockSize, blockSize), expected = blockOf (input, b * blockSize, blockSize);
        instance.process (hosted.getWritePointer (0), hosted.getWritePointer (1), blockSize, events);
        reference.processBlock (expected, 2, false, parameters);
        for (int channel = 0; channel < 2; ++channel)
            ASSERT_TRUE (bitIdentical (hosted.getReadPointer (channel), expected.getReadPointer (channel), blockSize)) << "block " << b;
    }
    EXPECT_EQ (instance.value (gain), -24.0);
}

//==============================================================================
namespace
{
    Stream saved (const Instance& instance)
    {
        Stream stream;
        auto out = stream.output();
        EXPECT_TRUE (instance.state()->save (instance.plugin, &out));
        return stream;
    }

    std::vector<double> valuesOf (const Instance& instance)
    {
        std::vector<double> values;
        const auto* params = instance.params();
        for (uint32_t i = 0; i < params->count (instance.plugin); ++i)
        {
            clap_param_info info {};
            params->get_info (instance.plugin, i, &info);
            values.push_back (instance.value (info.id));
        }
        return values;
    }

    void setSomeValues (Instance& instance)
    {
        InputEvents events;
        events.add (instance.parameterNamed ("Angle"), 30.0);
        events.add (instance.parameterNamed ("Reverb Mode"), 2.0);
        events.add (instance.parameterNamed ("Reverb"), 1.0);
        events.add (instance.parameterNamed ("Gain"), -3.5);
        instance.flush (events);
    }
}

// A state saved by one instance restores every value in another, which then saves the same
// bytes; and the bytes are the processor's own, so a state moves between formats.
TEST (ClapState, aSavedStateRestoresAnotherInstanceInTheProcessorsOwnBytes)
{
    Instance a (builtModule(), pluginId), b (builtModule(), pluginId);
    ASSERT_NE (a.plugin, nullptr);
    ASSERT_NE (b.plugin, nullptr);
    setSomeValues (a);
    ASSERT_NE (valuesOf (a), valuesOf (b));

    auto state = saved (a);
    ASSERT_GT (state.bytes.size(), 8u);
    state.chunk = 7;   // hosts may hand the bytes over in small pieces
    auto in = state.input();
    ASSERT_TRUE (b.state()->load (b.plugin, &in));
    EXPECT_EQ (valuesOf (b), valuesOf (a));
    EXPECT_EQ (saved (b).bytes, state.bytes);

    MorventAudioProcessor processor;
    processor.setStateInformation (state.bytes.data(), (int) state.bytes.size());
    juce::MemoryBlock written;
    processor.getStateInformation (written);
    EXPECT_EQ (std::vector<uint8_t> (written.begin(), written.end()), state.bytes)
        << "the processor writes back exactly what the CLAP plug-in saved";
}

TEST (ClapState, aDamagedOrTruncatedStateIsRefusedAndChangesNothing)
{
    Instance source (builtModule(), pluginId), target (builtModule(), pluginId);
    setSomeValues (source);
    const auto good = saved (source).bytes;
    const auto before = valuesOf (target);
    const auto bytesBefore = saved (target).bytes;

    std::vector<std::vector<uint8_t>> damaged {
        {},
        std::vector<uint8_t> (good.begin(), good.begin() + (std::ptrdiff_t) good.size() / 2),
        std::vector<uint8_t> (good.begin(), good.end() - 10),   // into the closing tag
        std::vector<uint8_t> (64, 0xab),
    };
    auto flipped = good;
    flipped[flipped.size() / 2] ^= 0x5a;
    damaged.push_back (flipped);

    for (size_t i = 0; i < damaged.size(); ++i)
    {
        Stream stream;
        stream.bytes = damaged[i];
        auto in = stream.input();
        target.state()->load (target.plugin, &in);
        EXPECT_EQ (valuesOf (target), before) << "damaged state " << i;
        EXPECT_EQ (saved (target).bytes, bytesBefore) << "damaged state " << i;
    }
}

//==============================================================================
// Activation at another rate starts afresh there: the output is a fresh reference's. A reset
// in between is the processor's own, the framework's empty one, as a VST3 host's stop of
// processing is: the tail carries on.
TEST (ClapActivation, eachActivationAtAnyRateStartsAfreshAndAResetKeepsTheTail)
{
    Instance instance (builtModule(), pluginId);
    ASSERT_NE (instance.plugin, nullptr);
    InputEvents reverbOn;
    reverbOn.add (instance.parameterNamed ("Reverb"), 1.0);
    instance.flush (reverbOn);
    const auto parameters = parametersOf (instance);
    ASSERT_TRUE (parameters.reverbOn);

    for (const double sampleRate : { 44100.0, 96000.0, 22050.0, 48000.0 })
    {
        SCOPED_TRACE (sampleRate);
        ASSERT_TRUE (instance.activate (sampleRate, 480));
        ReferenceProcessor reference;
        reference.prepareToPlay (sampleRate);

        auto input = makeNoise (10 * 480, 9);
        for (int b = 0; b < 10; ++b)
        {
            auto hosted = blockOf (input, b * 480, 480), expected = blockOf (input, b * 480, 480);
            if (b == 5)
                instance.plugin->reset (instance.plugin);
            InputEvents none;
            instance.process (hosted.getWritePointer (0), hosted.getWritePointer (1), 480, none);
            reference.processBlock (expected, 2, false, parameters);
            ASSERT_TRUE (bitIdentical (hosted.getReadPointer (0), expected.getReadPointer (0), 480)) << "block " << b;
        }
        instance.deactivate();
    }
}

//==============================================================================
// A host may look up the plug-in's extensions while it answers the plug-in's own calls during
// init (the plug-in asks for the host's extensions there), and keep what it is given for good:
// the tables it gets then are the plug-in's own, the same as ever after.
TEST (ClapEntry, extensionsAskedForDuringInitAreThePluginsOwn)
{
    Instance instance (builtModule(), pluginId, [] (Host& host) { host.asksForExtensionsDuringInit = true; });
    ASSERT_NE (instance.plugin, nullptr);
    const auto* params = instance.host.paramsGivenDuringInit;
    const auto* gui = instance.host.guiGivenDuringInit;
    ASSERT_NE (params, nullptr) << "no parameters given during init (or the plug-in asked the host for nothing there)";
    ASSERT_NE (gui, nullptr) << "no window given during init";
    EXPECT_EQ (params, instance.params());
    EXPECT_EQ (gui, instance.extension<clap_plugin_gui> (CLAP_EXT_GUI));

    for (uint32_t i = 0; i < params->count (instance.plugin); ++i)
    {
        clap_param_info info {};
        ASSERT_TRUE (params->get_info (instance.plugin, i, &info));
        const auto* facts = HostedParameters::named (info.name);
        ASSERT_NE (facts, nullptr) << info.name;
        EXPECT_EQ ((info.flags & CLAP_PARAM_IS_BYPASS) != 0, facts->bypass) << info.name;
        EXPECT_EQ ((info.flags & CLAP_PARAM_IS_STEPPED) != 0, facts->stepped) << info.name;
    }

    for (const char* api : { CLAP_WINDOW_API_X11, CLAP_WINDOW_API_WIN32, CLAP_WINDOW_API_COCOA, CLAP_WINDOW_API_WAYLAND })
        EXPECT_EQ (gui->is_api_supported (instance.plugin, api, false), std::strcmp (api, platformWindowApi) == 0) << api;

    clap_gui_resize_hints hints {};
    ASSERT_TRUE (gui->get_resize_hints (instance.plugin, &hints));
    EXPECT_TRUE (hints.preserve_aspect_ratio);
    EXPECT_EQ (hints.aspect_ratio_width * 360, hints.aspect_ratio_height * 800);
}

//==============================================================================
// CLAP lets a host create plug-ins on any thread, while its main thread initialises, runs and
// destroys others and runs their timers. Two worker threads create instances, a few thousand in
// all; the main thread takes each one, initialises it, runs a block and its timers, and destroys
// it while the workers go on. Every instance works. (The thread sanitizer build runs this too.)
TEST (ClapThreads, instancesCreatedOnWorkerThreadsWhileTheMainThreadDestroysOthersAllWork)
{
    constexpr int total = 2000, workers = 2, mostAlive = 4, mostWaiting = 8;
    std::mutex lock;
    std::deque<std::unique_ptr<Instance>> created;
    std::atomic<int> started { 0 };

    // The workers stay at most a few instances ahead of the main thread: left to run ahead, they
    // filled the session with hundreds of instances, whose timers then took the main thread's time.
    std::vector<std::thread> threads;
    for (int t = 0; t < workers; ++t)
        threads.emplace_back ([&]
        {
            while (started++ < total)
            {
                auto instance = std::make_unique<Instance> (builtModule(), pluginId, Instance::Stage::createdOnly);
                for (;;)
                {
                    {
                        const std::lock_guard<std::mutex> hold (lock);
                        if (created.size() < (size_t) mostWaiting)
                        {
                            created.push_back (std::move (instance));
                            break;
                        }
                    }
                    std::this_thread::sleep_for (std::chrono::microseconds (200));
                }
            }
        });

    std::deque<std::unique_ptr<Instance>> alive;
    int worked = 0, failed = 0;
    std::vector<float> left (64), right (64);
    for (int taken = 0; taken < total;)
    {
        std::unique_ptr<Instance> next;
        {
            const std::lock_guard<std::mutex> hold (lock);
            if (! created.empty())
            {
                next = std::move (created.front());
                created.pop_front();
            }
        }
        if (next == nullptr)
        {
            std::this_thread::yield();
            continue;
        }
        ++taken;

        auto& instance = *next;
        InputEvents events;
        bool works = instance.plugin != nullptr && instance.initialise() && instance.activate (48000.0, 64);
        if (works)
        {
            events.add (instance.parameterNamed ("Gain"), -6.0);
            std::fill (left.begin(), left.end(), 0.5f);
            std::fill (right.begin(), right.end(), 0.5f);
            works = instance.process (left.data(), right.data(), 64, events) != CLAP_PROCESS_ERROR
                 && std::isfinite (left[10]) && left[10] > 0.01f && left[10] < 0.5f
                 && instance.value (instance.parameterNamed ("Gain")) == -6.0;
            instance.host.fireTimers (instance.plugin);
        }
        (works ? worked : failed)++;

        alive.push_back (std::move (next));
        if (alive.size() > mostAlive)
            alive.pop_front();   // destroyed here, while the workers create others
    }

    for (auto& thread : threads)
        thread.join();
    alive.clear();

    EXPECT_EQ (worked, total);
    EXPECT_EQ (failed, 0);
}

// A host may create a plug-in on a worker thread and destroy it on its main thread without ever
// initialising it: with no other instance alive, that worker is the one that started JUCE. The
// destruction must not wait for it. A watchdog ends the program if it does, rather than let the
// suite hang.
TEST (ClapThreads, theFirstInstanceCreatedOnAWorkerIsDestroyedUninitialisedOnTheMainThread)
{
    std::mutex lock;
    std::condition_variable finished;
    bool done = false;
    std::thread watchdog ([&]
    {
        std::unique_lock<std::mutex> hold (lock);
        if (! finished.wait_for (hold, std::chrono::seconds (120), [&] { return done; }))
        {
            std::cerr << "destroying an uninitialised instance on the main thread hung" << std::endl;
            std::_Exit (1);
        }
    });

    for (int round = 0; round < 3; ++round)
    {
        std::unique_ptr<Instance> instance;
        std::thread ([&] { instance = std::make_unique<Instance> (builtModule(), pluginId, Instance::Stage::createdOnly); }).join();
        ASSERT_NE (instance, nullptr);
        EXPECT_NE (instance->plugin, nullptr);
        instance.reset();   // destroyed here, on the main thread, never initialised
    }

    // And one made as a host's main thread makes it still works.
    Instance after (builtModule(), pluginId);
    EXPECT_NE (after.plugin, nullptr);
    EXPECT_TRUE (after.activate (48000.0, 64));

    {
        const std::lock_guard<std::mutex> hold (lock);
        done = true;
    }
    finished.notify_one();
    watchdog.join();
}
