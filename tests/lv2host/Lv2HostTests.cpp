// The built LV2 bundle in a host of our own on Debian's lilv, which shares no code with the
// plug-in or with JUCE. Everything happens on one host thread, as LV2 asks: instances are
// instantiated, run with patch:Set messages on their control input, and freed, while the
// plug-in's own message thread runs their timers.

#include <lilv/lilv.h>
#include <lv2/atom/forge.h>
#include <lv2/atom/util.h>
#include <lv2/buf-size/buf-size.h>
#include <lv2/options/options.h>
#include <lv2/patch/patch.h>
#include <lv2/urid/urid.h>

#include "support/StressDuration.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <deque>
#include <iostream>
#include <map>
#include <memory>
#include <mutex>
#include <random>
#include <string>
#include <vector>

namespace
{
    constexpr double sampleRate = 48000.0;
    constexpr int32_t blockSize = 256;
    constexpr uint32_t atomBufferBytes = 16384;

    /** The host's URID map, shared by every instance, as lv2:urid asks. */
    class UridMap
    {
    public:
        UridMap()
        {
            mapData = { this, [] (LV2_URID_Map_Handle h, const char* uri) { return static_cast<UridMap*> (h)->map (uri); } };
            unmapData = { this, [] (LV2_URID_Unmap_Handle h, LV2_URID urid) { return static_cast<UridMap*> (h)->unmap (urid); } };
        }

        LV2_URID map (const char* uri)
        {
            const std::lock_guard<std::mutex> hold (lock);
            const auto [found, added] = ids.emplace (uri, (LV2_URID) (uris.size() + 1));
            if (added)
                uris.push_back (uri);
            return found->second;
        }

        const char* unmap (LV2_URID urid)
        {
            const std::lock_guard<std::mutex> hold (lock);
            return urid >= 1 && urid <= uris.size() ? uris[urid - 1].c_str() : nullptr;
        }

        LV2_URID_Map mapData;
        LV2_URID_Unmap unmapData;

    private:
        std::mutex lock;
        std::map<std::string, LV2_URID> ids;
        std::deque<std::string> uris;   // a deque, so the texts handed out stay where they are
    };

    struct Parameter
    {
        std::string label;
        LV2_URID urid;
        float minimum, maximum;
    };

    struct PatchSet
    {
        LV2_URID parameter;
        float value;
    };

    /** The bundle as lilv reads it: the plug-in, its ports and its parameters, and the
        features an instance is given. */
    class Bundle
    {
    public:
        Bundle()
        {
            world = lilv_world_new();
            const auto bundlePath = std::string (QUILLANE_LV2_BUNDLE) + "/";
            auto* bundleUri = lilv_new_file_uri (world, nullptr, bundlePath.c_str());
            lilv_world_load_bundle (world, bundleUri);
            lilv_node_free (bundleUri);

            auto* pluginUri = lilv_new_uri (world, QUILLANE_LV2_URI);
            plugin = lilv_plugins_get_by_uri (lilv_world_get_all_plugins (world), pluginUri);
            lilv_node_free (pluginUri);
            if (plugin == nullptr)
                return;

            // lilv reads a plug-in's data files on the first question about the plug-in itself;
            // the world's queries below need them read.
            lilv_plugin_get_num_ports (plugin);
            readParameters();

            maxBlockLength = blockSize;
            minBlockLength = 1;
            sequenceSize = (int32_t) atomBufferBytes;
            const auto intType = urids.map (LV2_ATOM__Int);
            options = { { LV2_OPTIONS_INSTANCE, 0, urids.map (LV2_BUF_SIZE__maxBlockLength), sizeof (int32_t), intType, &maxBlockLength },
                        { LV2_OPTIONS_INSTANCE, 0, urids.map (LV2_BUF_SIZE__minBlockLength), sizeof (int32_t), intType, &minBlockLength },
                        { LV2_OPTIONS_INSTANCE, 0, urids.map (LV2_BUF_SIZE__sequenceSize), sizeof (int32_t), intType, &sequenceSize },
                        { LV2_OPTIONS_INSTANCE, 0, 0, 0, 0, nullptr } };

            featureList = { { LV2_URID__map, &urids.mapData },
                            { LV2_URID__unmap, &urids.unmapData },
                            { LV2_OPTIONS__options, options.data() },
                            { LV2_BUF_SIZE__boundedBlockLength, nullptr } };
            for (auto& f : featureList)
                features.push_back (&f);
            features.push_back (nullptr);
        }

        ~Bundle() { lilv_world_free (world); }

        const Parameter* parameterLabelled (const std::string& label) const
        {
            for (auto& p : parameters)
                if (p.label == label)
                    return &p;
            return nullptr;
        }

        LilvWorld* world = nullptr;
        const LilvPlugin* plugin = nullptr;
        UridMap urids;
        std::vector<Parameter> parameters;
        std::vector<const LV2_Feature*> features;

    private:
        void readParameters()
        {
            auto* writable = lilv_new_uri (world, LV2_PATCH__writable);
            auto* label = lilv_new_uri (world, LILV_NS_RDFS "label");
            auto* minimum = lilv_new_uri (world, LV2_CORE__minimum);
            auto* maximum = lilv_new_uri (world, LV2_CORE__maximum);

            auto* found = lilv_world_find_nodes (world, lilv_plugin_get_uri (plugin), writable, nullptr);
            LILV_FOREACH (nodes, i, found)
            {
                const auto* node = lilv_nodes_get (found, i);
                const auto text = [&] (const LilvNode* predicate)
                {
                    auto* value = lilv_world_get (world, node, predicate, nullptr);
                    std::string s = value != nullptr && lilv_node_is_string (value) ? lilv_node_as_string (value) : "";
                    const auto number = value != nullptr && (lilv_node_is_float (value) || lilv_node_is_int (value)) ? lilv_node_as_float (value) : NAN;
                    lilv_node_free (value);
                    return std::make_pair (s, number);
                };
                parameters.push_back ({ text (label).first, urids.map (lilv_node_as_uri (node)),
                                        text (minimum).second, text (maximum).second });
            }
            lilv_nodes_free (found);

            for (auto* n : { writable, label, minimum, maximum })
                lilv_node_free (n);
        }

        int32_t maxBlockLength = 0, minBlockLength = 0, sequenceSize = 0;
        std::vector<LV2_Options_Option> options;
        std::vector<LV2_Feature> featureList;
    };

    /** One instance with its ports connected: two audio inputs and outputs, the control input
        that takes patch:Set messages, and whatever other ports the plug-in has. */
    class Instance
    {
    public:
        explicit Instance (Bundle& bundleToUse) : bundle (bundleToUse)
        {
            instance = lilv_plugin_instantiate (bundle.plugin, sampleRate, bundle.features.data());
            if (instance == nullptr)
                return;

            lv2_atom_forge_init (&forge, &bundle.urids.mapData);
            patchSet = bundle.urids.map (LV2_PATCH__Set);
            patchProperty = bundle.urids.map (LV2_PATCH__property);
            patchValue = bundle.urids.map (LV2_PATCH__value);
            chunkType = bundle.urids.map (LV2_ATOM__Chunk);

            auto* world = bundle.world;
            auto* audioClass = lilv_new_uri (world, LV2_CORE__AudioPort);
            auto* controlClass = lilv_new_uri (world, LV2_CORE__ControlPort);
            auto* atomClass = lilv_new_uri (world, LV2_ATOM__AtomPort);
            auto* inputClass = lilv_new_uri (world, LV2_CORE__InputPort);

            const auto numPorts = lilv_plugin_get_num_ports (bundle.plugin);
            controls.resize (numPorts, 0.0f);
            for (uint32_t index = 0; index < numPorts; ++index)
            {
                const auto* port = lilv_plugin_get_port_by_index (bundle.plugin, index);
                const auto isInput = lilv_port_is_a (bundle.plugin, port, inputClass);

                if (lilv_port_is_a (bundle.plugin, port, audioClass))
                {
                    auto& buffers = isInput ? audioIn : audioOut;
                    buffers.emplace_back ((size_t) blockSize, 0.0f);
                    lilv_instance_connect_port (instance, index, buffers.back().data());
                }
                else if (lilv_port_is_a (bundle.plugin, port, atomClass))
                {
                    auto& buffer = isInput ? controlIn : notifyOut;
                    buffer.assign (atomBufferBytes / sizeof (uint64_t), 0);
                    lilv_instance_connect_port (instance, index, buffer.data());
                }
                else if (lilv_port_is_a (bundle.plugin, port, controlClass))
                {
                    LilvNode* defaultValue = nullptr;
                    lilv_port_get_range (bundle.plugin, port, &defaultValue, nullptr, nullptr);
                    controls[index] = defaultValue != nullptr ? lilv_node_as_float (defaultValue) : 0.0f;
                    lilv_node_free (defaultValue);
                    lilv_instance_connect_port (instance, index, &controls[index]);
                }
            }

            for (auto* n : { audioClass, controlClass, atomClass, inputClass })
                lilv_node_free (n);

            lilv_instance_activate (instance);
        }

        ~Instance()
        {
            if (instance != nullptr)
            {
                lilv_instance_deactivate (instance);
                lilv_instance_free (instance);
            }
        }

        bool isValid() const { return instance != nullptr && audioIn.size() == 2 && audioOut.size() == 2 && ! controlIn.empty(); }

        /** Runs one block of the given input with the messages at its first frame. */
        void run (const std::vector<PatchSet>& messages, const std::vector<float>& left, const std::vector<float>& right)
        {
            lv2_atom_forge_set_buffer (&forge, reinterpret_cast<uint8_t*> (controlIn.data()), atomBufferBytes);
            LV2_Atom_Forge_Frame sequence;
            lv2_atom_forge_sequence_head (&forge, &sequence, 0);
            for (const auto& m : messages)
            {
                LV2_Atom_Forge_Frame object;
                lv2_atom_forge_frame_time (&forge, 0);
                lv2_atom_forge_object (&forge, &object, 0, patchSet);
                lv2_atom_forge_key (&forge, patchProperty);
                lv2_atom_forge_urid (&forge, m.parameter);
                lv2_atom_forge_key (&forge, patchValue);
                lv2_atom_forge_float (&forge, m.value);
                lv2_atom_forge_pop (&forge, &object);
            }
            lv2_atom_forge_pop (&forge, &sequence);

            if (! notifyOut.empty())
            {
                auto* out = reinterpret_cast<LV2_Atom*> (notifyOut.data());
                out->size = atomBufferBytes - sizeof (LV2_Atom);
                out->type = chunkType;
            }

            audioIn[0] = left;
            audioIn[1] = right;
            lilv_instance_run (instance, (uint32_t) blockSize);
        }

        const std::vector<float>& output (int channel) const { return audioOut[(size_t) channel]; }

    private:
        Bundle& bundle;
        LilvInstance* instance = nullptr;
        LV2_Atom_Forge forge {};
        LV2_URID patchSet = 0, patchProperty = 0, patchValue = 0, chunkType = 0;
        std::vector<std::vector<float>> audioIn, audioOut;
        std::vector<uint64_t> controlIn, notifyOut;   // 64-bit words: atoms are 8-byte aligned
        std::vector<float> controls;
    };

    std::vector<float> noise (std::mt19937& random)
    {
        std::uniform_real_distribution<float> sample (-0.5f, 0.5f);
        std::vector<float> v ((size_t) blockSize);
        for (auto& s : v)
            s = sample (random);
        return v;
    }

    float peak (const std::vector<float>& v)
    {
        float p = 0.0f;
        for (auto s : v)
            p = std::max (p, std::abs (s));
        return p;
    }

    bool allFinite (const std::vector<float>& v)
    {
        for (auto s : v)
            if (! std::isfinite (s))
                return false;
        return true;
    }

    class Lv2Host : public ::testing::Test
    {
    protected:
        void SetUp() override
        {
            ASSERT_NE (bundle.plugin, nullptr) << "no " << QUILLANE_LV2_URI << " in " << QUILLANE_LV2_BUNDLE;
            ASSERT_EQ (bundle.parameters.size(), 11u);
        }

        Bundle bundle;
    };
}

TEST_F (Lv2Host, patchSetMessagesReachTheParameters)
{
    const auto* angle = bundle.parameterLabelled ("Angle");
    ASSERT_NE (angle, nullptr);
    EXPECT_EQ (angle->minimum, -90.0f);
    EXPECT_EQ (angle->maximum, 90.0f);

    std::mt19937 random (1);
    const auto left = noise (random), right = noise (random);

    Instance centred (bundle), hardLeft (bundle);
    ASSERT_TRUE (centred.isValid());
    ASSERT_TRUE (hardLeft.isValid());

    centred.run ({}, left, right);
    EXPECT_GT (peak (centred.output (1)), 0.1f);

    // Hard left from the first sample: nothing of the source reaches the right channel.
    hardLeft.run ({ { angle->urid, -90.0f } }, left, right);
    EXPECT_GT (peak (hardLeft.output (0)), 0.1f);
    EXPECT_EQ (peak (hardLeft.output (1)), 0.0f);
}

// JUCE's plug-in message thread flushes each instance's moved parameters into its state on a
// timer; an instance freed on the host thread in the middle of that flush must wait for it.
TEST_F (Lv2Host, instancesFreedOnTheHostThreadWhileTheirParametersMove)
{
    constexpr size_t mostAlive = 16;
    std::mt19937 random (7);
    std::uniform_real_distribution<float> unit (0.0f, 1.0f);

    std::vector<std::unique_ptr<Instance>> alive;
    int instantiated = 0, freed = 0, blocks = 0, nonFinite = 0;

    const auto start = std::chrono::steady_clock::now();
    const auto duration = std::chrono::duration<double> (stressSeconds (60.0));
    while (std::chrono::steady_clock::now() - start < duration)
    {
        while (alive.size() < mostAlive)
        {
            alive.push_back (std::make_unique<Instance> (bundle));
            ASSERT_TRUE (alive.back()->isValid());
            ++instantiated;
        }

        const auto left = noise (random), right = noise (random);
        for (auto& instance : alive)
        {
            // Every parameter moves in every block, so every timer has values to flush.
            std::vector<PatchSet> messages;
            for (const auto& p : bundle.parameters)
                messages.push_back ({ p.urid, p.minimum + unit (random) * (p.maximum - p.minimum) });

            instance->run (messages, left, right);
            nonFinite += allFinite (instance->output (0)) && allFinite (instance->output (1)) ? 0 : 1;
            ++blocks;
        }

        // Now and then one goes, at random, while the others' timers go on. Instances live for
        // some hundred blocks, past their first timer (a tenth of a second), as in a session.
        if (random() % 10 == 0)
        {
            alive.erase (alive.begin() + (long) (random() % alive.size()));
            ++freed;
        }
    }
    freed += (int) alive.size();
    alive.clear();

    std::cout << instantiated << " instances, " << blocks << " blocks, " << freed << " freed" << std::endl;
    EXPECT_EQ (freed, instantiated);
    EXPECT_GT (freed, 100);
    EXPECT_EQ (nonFinite, 0);
}
