// The built LV2 bundle in a host of our own on Debian's lilv, which shares no code with the
// plug-in. Everything happens on one host thread, as LV2 asks: instances are instantiated, run
// with patch:Set messages on their control input, saved and restored through the state
// interface, and freed, while the plug-in's own message thread runs their timers. What the
// bundle declares (name, class, ports, parameters, its preset) is read through lilv; the audio
// is compared bit for bit with the reference arithmetic.

#include <lilv/lilv.h>
#include <lv2/atom/forge.h>
#include <lv2/atom/util.h>
#include <lv2/buf-size/buf-size.h>
#include <lv2/options/options.h>
#include <lv2/patch/patch.h>
#include <lv2/port-groups/port-groups.h>
#include <lv2/presets/presets.h>
#include <lv2/state/state.h>
#include <lv2/urid/urid.h>

#include "support/AudioTestSupport.h"
#include "support/HostedParameters.h"
#include "support/ReferenceEngine.h"
#include "support/StressDuration.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>
#include <deque>
#include <iostream>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <vector>

namespace
{
    constexpr double defaultSampleRate = 48000.0;
    // The length of every audio buffer and of every run, also announced to the plug-in as its
    // maximum block length. The buffers have no room for a longer run.
    constexpr int32_t blockSize = 256;
    // The size of each atom port's buffer, announced to the plug-in as the sequence size: 16384
    // bytes are 2048 words of 64 bits.
    constexpr uint32_t atomBufferBytes = 16384;

    /** The host's URID map, shared by every instance, as lv2:urid asks. */
    class UridMap
    {
    public:
        // Both C structs carry this object's address as their handle, so the map has to stay where
        // it was built. The mutex member already keeps it from being copied or moved.
        UridMap()
        {
            mapData = { this, [] (LV2_URID_Map_Handle h, const char* uri) { return static_cast<UridMap*> (h)->map (uri); } };
            unmapData = { this, [] (LV2_URID_Unmap_Handle h, LV2_URID urid) { return static_cast<UridMap*> (h)->unmap (urid); } };
        }

        LV2_URID map (const char* uri)
        {
            // Locked because the plug-in has a message thread of its own, which may map a URI
            // while the host thread does.
            const std::lock_guard<std::mutex> hold (lock);
            // Ids count from 1, as LV2 reserves 0 for no URID: the first URI gets id 1 and sits at
            // uris[0]. For a known URI emplace changes nothing and hands back the existing entry,
            // so the number proposed here is dropped.
            const auto [found, added] = ids.emplace (uri, (LV2_URID) (uris.size() + 1));
            if (added)
                uris.push_back (uri);
            return found->second;
        }

        const char* unmap (LV2_URID urid)
        {
            const std::lock_guard<std::mutex> hold (lock);
            // Id 0 and ids not handed out yet give null; without the lower bound, 0 - 1 would wrap
            // to a huge index.
            return urid >= 1 && urid <= uris.size() ? uris[urid - 1].c_str() : nullptr;
        }

        LV2_URID_Map mapData;
        LV2_URID_Unmap unmapData;

    private:
        std::mutex lock;
        std::map<std::string, LV2_URID> ids;
        std::deque<std::string> uris;   // a deque, so the texts handed out stay where they are
    };

    // A parameter as the bundle declares it, in plain units. A missing label is left empty and a
    // missing number is NAN, as readParameters fills them in.
    struct Parameter
    {
        std::string label;
        LV2_URID urid;
        float minimum, maximum, defaultValue;
    };

    // One patch:Set message to come: which parameter, and its new value in plain units, not
    // normalised.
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
        // Loads the one bundle, finds the plug-in in it, then reads its parameters and builds the
        // feature list. If the plug-in is not found, it returns early with plugin null and no
        // features, which the fixture's SetUp turns into a failure before an instance is made.
        Bundle()
        {
            world = lilv_world_new();
            // lilv wants the trailing slash on a bundle's URI, because relative names in the
            // bundle's data are resolved against it.
            const auto bundlePath = Bundle::path() + "/";
            auto* bundleUri = lilv_new_file_uri (world, nullptr, bundlePath.c_str());
            // Only this bundle is loaded, not everything installed on the machine, so an installed
            // copy of the plug-in cannot be tested by mistake.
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

            // Members rather than locals, because the options hold pointers to them, which the
            // plug-in may follow whenever an instance is given the features.
            maxBlockLength = blockSize;
            minBlockLength = 1;
            sequenceSize = (int32_t) atomBufferBytes;
            const auto intType = urids.map (LV2_ATOM__Int);
            // Each entry gives context, subject, key, size, type and a pointer to the value; the
            // entry of zeros ends the list.
            options = { { LV2_OPTIONS_INSTANCE, 0, urids.map (LV2_BUF_SIZE__maxBlockLength), sizeof (int32_t), intType, &maxBlockLength },
                        { LV2_OPTIONS_INSTANCE, 0, urids.map (LV2_BUF_SIZE__minBlockLength), sizeof (int32_t), intType, &minBlockLength },
                        { LV2_OPTIONS_INSTANCE, 0, urids.map (LV2_BUF_SIZE__sequenceSize), sizeof (int32_t), intType, &sequenceSize },
                        { LV2_OPTIONS_INSTANCE, 0, 0, 0, 0, nullptr } };

            featureList = { { LV2_URID__map, &urids.mapData },
                            { LV2_URID__unmap, &urids.unmapData },
                            { LV2_OPTIONS__options, options.data() },
                            { LV2_BUF_SIZE__boundedBlockLength, nullptr } };
            // The pointers go into featureList, so it must be complete by now; adding to it later
            // could move its elements and leave these dangling. The null pointer after them ends
            // the array, as LV2 expects.
            for (auto& f : featureList)
                features.push_back (&f);
            features.push_back (nullptr);
        }

        ~Bundle()
        {
            // Nodes belong to their world, so they are freed before it.
            for (auto& [text, node] : nodes)
                lilv_node_free (node);
            lilv_world_free (world);
        }

        /** The bundle just built, or the one QUILLANE_LV2_BUNDLE names (such as a copy unpacked
            from the package). */
        static std::string path()
        {
            // An environment variable that is set but empty counts as not set, and the path fixed
            // at build time is used.
            const auto* chosen = std::getenv ("QUILLANE_LV2_BUNDLE");
            return chosen != nullptr && *chosen != 0 ? chosen : QUILLANE_LV2_BUNDLE;
        }

        /** The node of a URI, freed with the world. */
        const LilvNode* uri (const char* text)
        {
            // The first request for a text inserts a null entry and fills it; later ones return
            // the same node. Callers must not free it, unlike nodes they get from lilv_new_uri or
            // lilv_world_get.
            auto& node = nodes[text];
            if (node == nullptr)
                node = lilv_new_uri (world, text);
            return node;
        }

        // Returns the first match, or null if no label fits. The pointer leads into the parameters
        // vector, which is filled once in the constructor and then left as it is.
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
        std::map<std::string, LilvNode*> nodes;

        void readParameters()
        {
            // The parameters are not ports: the plug-in lists them as objects of patch:writable.
            // Each such object is a URI with a label and a range of its own, and the mapped URI is
            // what a patch:Set message names.
            auto* writable = lilv_new_uri (world, LV2_PATCH__writable);
            auto* label = lilv_new_uri (world, LILV_NS_RDFS "label");
            auto* minimum = lilv_new_uri (world, LV2_CORE__minimum);
            auto* maximum = lilv_new_uri (world, LV2_CORE__maximum);
            auto* defaultValue = lilv_new_uri (world, LV2_CORE__default);

            auto* found = lilv_world_find_nodes (world, lilv_plugin_get_uri (plugin), writable, nullptr);
            // The word nodes in this macro selects lilv's lilv_nodes_ functions; it has nothing to
            // do with the member map of the same name.
            LILV_FOREACH (nodes, i, found)
            {
                const auto* node = lilv_nodes_get (found, i);
                // Reads one property both ways, as text and as a number. The caller takes the half
                // it needs, and the other is an empty string or NAN.
                const auto text = [&] (const LilvNode* predicate)
                {
                    auto* value = lilv_world_get (world, node, predicate, nullptr);
                    std::string s = value != nullptr && lilv_node_is_string (value) ? lilv_node_as_string (value) : "";
                    // Integers are accepted as well, because a bound written as 90 instead of 90.0
                    // in Turtle is read as an integer node.
                    const auto number = value != nullptr && (lilv_node_is_float (value) || lilv_node_is_int (value)) ? lilv_node_as_float (value) : NAN;
                    lilv_node_free (value);
                    return std::make_pair (s, number);
                };
                parameters.push_back ({ text (label).first, urids.map (lilv_node_as_uri (node)),
                                        text (minimum).second, text (maximum).second, text (defaultValue).second });
            }
            // The collection owns the nodes the loop looked at, so it is freed only after their
            // URIs have been mapped.
            lilv_nodes_free (found);

            for (auto* n : { writable, label, minimum, maximum, defaultValue })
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
        // Instantiates the plug-in, connects each audio, atom and control port to a buffer of this
        // object, and only then activates it. If instantiation fails, it returns with instance
        // null, which isValid reports; callers check that before they run anything.
        explicit Instance (Bundle& bundleToUse, double sampleRate = defaultSampleRate) : bundle (bundleToUse)
        {
            instance = lilv_plugin_instantiate (bundle.plugin, sampleRate, bundle.features.data());
            if (instance == nullptr)
                return;

            lv2_atom_forge_init (&forge, &bundle.urids.mapData);
            // Mapped once here, so that run can write its messages without looking up URIs.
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
            // Sized before the loop because the plug-in gets the address of single elements, which
            // later growth would move. There is one slot for each port index; the slots of audio
            // and atom ports stay unused.
            controls.resize (numPorts, 0.0f);
            for (uint32_t index = 0; index < numPorts; ++index)
            {
                const auto* port = lilv_plugin_get_port_by_index (bundle.plugin, index);
                const auto isInput = lilv_port_is_a (bundle.plugin, port, inputClass);

                if (lilv_port_is_a (bundle.plugin, port, audioClass))
                {
                    auto& buffers = isInput ? audioIn : audioOut;
                    // Adding a second channel may move the inner vectors, but a moved vector keeps
                    // its storage, so the address connected for the first channel stays good.
                    buffers.emplace_back ((size_t) blockSize, 0.0f);
                    lilv_instance_connect_port (instance, index, buffers.back().data());
                }
                else if (lilv_port_is_a (bundle.plugin, port, atomClass))
                {
                    auto& buffer = isInput ? controlIn : notifyOut;
                    // Counted in 64-bit words, hence the division. Each direction has a single
                    // buffer.
                    buffer.assign (atomBufferBytes / sizeof (uint64_t), 0);
                    lilv_instance_connect_port (instance, index, buffer.data());
                }
                else if (lilv_port_is_a (bundle.plugin, port, controlClass))
                {
                    LilvNode* defaultValue = nullptr;
                    // Only the default is asked for. A control port without one starts at 0.
                    lilv_port_get_range (bundle.plugin, port, &defaultValue, nullptr, nullptr);
                    controls[index] = defaultValue != nullptr ? lilv_node_as_float (defaultValue) : 0.0f;
                    lilv_node_free (defaultValue);
                    lilv_instance_connect_port (instance, index, &controls[index]);
                }

                // Two ports are recognised by what they are designated as, not by name or
                // position. The designation node is the caller's to free, while the nodes from
                // bundle.uri are not.
                if (auto* designation = lilv_port_get (bundle.plugin, port, bundle.uri (LV2_CORE__designation)))
                {
                    if (lilv_node_equals (designation, bundle.uri (LV2_CORE__enabled)))
                        enabledPort = index;
                    else if (lilv_node_equals (designation, bundle.uri (LV2_CORE__latency)))
                        latencyPort = index;
                    lilv_node_free (designation);
                }
            }

            for (auto* n : { audioClass, controlClass, atomClass, inputClass })
                lilv_node_free (n);

            // Comes last, when all ports have their buffers; the destructor undoes it in reverse,
            // deactivating before it frees.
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

        // Besides two channels each way it insists on a control input, because run writes a
        // sequence there without checking. The notify output may be missing.
        bool isValid() const { return instance != nullptr && audioIn.size() == 2 && audioOut.size() == 2 && ! controlIn.empty(); }

        /** Runs one block of the given input with the messages at its first frame. */
        void run (const std::vector<PatchSet>& messages, const std::vector<float>& left, const std::vector<float>& right)
        {
            // Points the forge back at the start of the buffer, so each block's messages replace
            // those of the block before.
            lv2_atom_forge_set_buffer (&forge, reinterpret_cast<uint8_t*> (controlIn.data()), atomBufferBytes);
            LV2_Atom_Forge_Frame sequence;
            // The 0 sets the time unit to audio frames. With no messages this still writes a
            // valid, empty sequence, which the plug-in needs to find there.
            lv2_atom_forge_sequence_head (&forge, &sequence, 0);
            for (const auto& m : messages)
            {
                LV2_Atom_Forge_Frame object;
                // Each event begins with its time stamp. All are at frame 0, so the values hold
                // from the block's first sample.
                lv2_atom_forge_frame_time (&forge, 0);
                // One patch:Set object with two entries: the property, which is the parameter's
                // URID, and the value as a float.
                lv2_atom_forge_object (&forge, &object, 0, patchSet);
                lv2_atom_forge_key (&forge, patchProperty);
                lv2_atom_forge_urid (&forge, m.parameter);
                lv2_atom_forge_key (&forge, patchValue);
                lv2_atom_forge_float (&forge, m.value);
                // Closes this object; without it the next event would be counted as part of this
                // one instead of as its neighbour in the sequence.
                lv2_atom_forge_pop (&forge, &object);
            }
            lv2_atom_forge_pop (&forge, &sequence);

            if (! notifyOut.empty())
            {
                auto* out = reinterpret_cast<LV2_Atom*> (notifyOut.data());
                // Before a run, an atom output port has to state its capacity: 16384 bytes less
                // the 8-byte header leaves 16376. The plug-in overwrites this with what it writes,
                // so it is set anew for every block.
                out->size = atomBufferBytes - sizeof (LV2_Atom);
                out->type = chunkType;
            }

            // The copy keeps the connected storage only while the input is no longer than
            // blockSize; a longer one could reallocate the vector and leave the port pointing at
            // freed memory.
            audioIn[0] = left;
            audioIn[1] = right;
            lilv_instance_run (instance, (uint32_t) blockSize);
        }

        // A reference to the connected buffer itself, so the next run overwrites what it shows.
        const std::vector<float>& output (int channel) const { return audioOut[(size_t) channel]; }

        /** The host's bypass: the port designated lv2:enabled. */
        bool setEnabled (bool enabled)
        {
            // The port index starts at UINT32_MAX and keeps that value when no port has the
            // designation, so this one comparison also covers a plug-in without such a port.
            if (enabledPort >= controls.size())
                return false;
            // Only stores the value; the plug-in sees it when the next block runs.
            controls[enabledPort] = enabled ? 1.0f : 0.0f;
            return true;
        }

        /** The latency the plug-in reports on its latency port, if it has one. */
        std::optional<float> latency() const
        {
            // Until a block has run, the value is still the port's declared default, so callers
            // run one first.
            if (latencyPort >= controls.size())
                return std::nullopt;
            return controls[latencyPort];
        }

        /** The state as a host saves it through the plug-in's state interface: each property's
            key, type and bytes. */
        using State = std::map<LV2_URID, std::pair<LV2_URID, std::string>>;

        State save() const
        {
            State state;
            if (const auto* iface = stateInterface())
            {
                // The plug-in calls back once per property. The bytes are copied because they need
                // not outlive the call, and with their explicit size, so a string's closing zero
                // is kept too.
                const auto status = iface->save (lilv_instance_get_handle (instance),
                    [] (LV2_State_Handle handle, uint32_t key, const void* value, size_t size, uint32_t type, uint32_t) -> LV2_State_Status
                    {
                        (*static_cast<State*> (handle))[key] = { type, std::string (static_cast<const char*> (value), size) };
                        return LV2_STATE_SUCCESS;
                    },
                    &state, LV2_STATE_IS_POD | LV2_STATE_IS_PORTABLE, bundle.features.data());
                EXPECT_EQ (status, LV2_STATE_SUCCESS);
            }
            return state;
        }

        LV2_State_Status restore (const State& state)
        {
            const auto* iface = stateInterface();
            if (iface == nullptr)
                return LV2_STATE_ERR_UNKNOWN;
            // Here the plug-in asks for properties by key. It gets pointers straight into the
            // given state, which stays alive for the whole call, and null for a key that was not
            // saved. The state is cast to non-const only to fit the handle; the callback just
            // reads it.
            return iface->restore (lilv_instance_get_handle (instance),
                [] (LV2_State_Handle handle, uint32_t key, size_t* size, uint32_t* type, uint32_t* flags) -> const void*
                {
                    const auto& saved = *static_cast<const State*> (handle);
                    const auto found = saved.find (key);
                    if (found == saved.end())
                        return nullptr;
                    *size = found->second.second.size();
                    *type = found->second.first;
                    *flags = LV2_STATE_IS_POD | LV2_STATE_IS_PORTABLE;
                    return found->second.second.data();
                },
                const_cast<State*> (&state), 0, bundle.features.data());
        }

    private:
        const LV2_State_Interface* stateInterface() const
        {
            const auto* iface = static_cast<const LV2_State_Interface*> (lilv_instance_get_extension_data (instance, LV2_STATE__interface));
            // A missing interface fails the test here but still returns null, so save then gives
            // an empty state and restore an error.
            EXPECT_NE (iface, nullptr) << "no state interface";
            return iface;
        }

        // Only a reference: the bundle holds the world, the URID map and the features, and must
        // outlive the instance.
        Bundle& bundle;
        LilvInstance* instance = nullptr;
        uint32_t enabledPort = UINT32_MAX, latencyPort = UINT32_MAX;
        LV2_Atom_Forge forge {};
        LV2_URID patchSet = 0, patchProperty = 0, patchValue = 0, chunkType = 0;
        std::vector<std::vector<float>> audioIn, audioOut;
        std::vector<uint64_t> controlIn, notifyOut;   // 64-bit words: atoms are 8-byte aligned
        std::vector<float> controls;
    };

    // Takes the generator by reference, so each call continues its sequence: left and right
    // differ, yet a test's seed always gives the same blocks.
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
        // std::max (p, NaN) keeps p, so a NaN leaves no trace in the peak. Where that matters,
        // allFinite is what finds it.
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
            // A failed assertion in SetUp keeps the test body from running, so the tests can use
            // bundle.plugin without checking it again.
            ASSERT_NE (bundle.plugin, nullptr) << "no " << QUILLANE_LV2_URI << " in " << QUILLANE_LV2_BUNDLE;
            ASSERT_EQ (bundle.parameters.size(), HostedParameters::all.size());
        }

        // Each test gets a new bundle and world. As a member of the fixture it is destroyed after
        // the test body's local instances, which refer to it.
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

    // The centred instance is the control: it shows that this input does reach the right channel
    // unless the angle says otherwise.
    Instance centred (bundle), hardLeft (bundle);
    ASSERT_TRUE (centred.isValid());
    ASSERT_TRUE (hardLeft.isValid());

    centred.run ({}, left, right);
    EXPECT_GT (peak (centred.output (1)), 0.1f);

    // Hard left from the first sample: nothing of the source reaches the right channel.
    hardLeft.run ({ { angle->urid, -90.0f } }, left, right);
    EXPECT_GT (peak (hardLeft.output (0)), 0.1f);
    // Exactly zero, not just quiet: a glide from the centre to -90 degrees at the start of the
    // block would leave something on the right.
    EXPECT_EQ (peak (hardLeft.output (1)), 0.0f);
}

// JUCE's plug-in message thread flushes each instance's moved parameters into its state on a
// timer; an instance freed on the host thread in the middle of that flush must wait for it. The
// run lasts until a hundred instances have been freed after living past their first timer.
TEST_F (Lv2Host, instancesFreedOnTheHostThreadWhileTheirParametersMove)
{
    constexpr size_t mostAlive = 16;
    constexpr int minimumFreedAfterTheirTimer = 100;
    const auto firstTimer = std::chrono::milliseconds (150);
    using clock = std::chrono::steady_clock;
    std::mt19937 random (7);
    std::uniform_real_distribution<float> unit (0.0f, 1.0f);

    struct Alive
    {
        std::unique_ptr<Instance> instance;
        clock::time_point born;
    };
    std::vector<Alive> alive;
    int instantiated = 0, freed = 0, freedAfterTheirTimer = 0, blocks = 0, nonFinite = 0;

    const StressRun run;
    // The loop can also end with the goal unmet; the EXPECT_GE at the end then reports that the
    // run gave up.
    while (run.keepGoing (freedAfterTheirTimer >= minimumFreedAfterTheirTimer))
    {
        // Topped up at the start of each turn, so sixteen instances run in every round, new ones
        // beside old ones.
        while (alive.size() < mostAlive)
        {
            alive.push_back ({ std::make_unique<Instance> (bundle), clock::now() });
            ASSERT_TRUE (alive.back().instance->isValid());
            ++instantiated;
        }

        const auto left = noise (random), right = noise (random);
        for (auto& [instance, born] : alive)
        {
            // Every parameter moves in every block, so every timer has values to flush.
            std::vector<PatchSet> messages;
            // A random value within the parameter's range: a draw of 0.25 for Angle gives -90 +
            // 0.25 * 180 = -45.
            for (const auto& p : bundle.parameters)
                messages.push_back ({ p.urid, p.minimum + unit (random) * (p.maximum - p.minimum) });

            instance->run (messages, left, right);
            // Counts the blocks with a NaN or infinity in either channel instead of stopping, so
            // the run goes on and the total is checked at the end.
            nonFinite += allFinite (instance->output (0)) && allFinite (instance->output (1)) ? 0 : 1;
            ++blocks;
        }

        // Now and then one goes, at random, while the others' timers go on. Blocks come at
        // intervals, as a host's audio callbacks do, so that instances live past their timers.
        std::this_thread::sleep_for (std::chrono::milliseconds (1));
        // One turn in ten frees one of sixteen, so an instance lasts about 160 turns on average.
        // With at least 1 ms per turn, many outlive the 150 ms that count as past the first timer.
        if (random() % 10 == 0)
        {
            const auto gone = alive.begin() + (long) (random() % alive.size());
            // The age is taken before the erase, after which gone no longer points at anything.
            freedAfterTheirTimer += clock::now() - gone->born > firstTimer ? 1 : 0;
            // Destroys the instance on this thread while the plug-in's message thread may be busy
            // with it, which is the moment the test is after.
            alive.erase (gone);
            ++freed;
        }
    }
    // The instances left at the end are freed as well and counted here, so that freed can equal
    // instantiated. They do not count towards freedAfterTheirTimer.
    freed += (int) alive.size();
    alive.clear();

    std::cout << instantiated << " instances, " << blocks << " blocks, " << freed << " freed (" << freedAfterTheirTimer
              << " after their first timer) in " << run.seconds() << " s" << std::endl;
    EXPECT_EQ (freed, instantiated);
    EXPECT_GE (freedAfterTheirTimer, minimumFreedAfterTheirTimer) << "the run gave up after " << run.seconds() << " s";
    EXPECT_EQ (nonFinite, 0);
}

//==============================================================================
namespace
{
    /** The plug-in's own parameter values (plain), from the block it keeps in a saved state. */
    std::map<std::string, double> pluginValues (const Instance::State& state, Bundle& bundle)
    {
        // Looks through all saved properties, since the key of the plug-in's block is not assumed.
        // Whatever is not such a block is skipped, so a state without one gives an empty map,
        // which callers notice by its size or by at() throwing.
        std::map<std::string, double> values;
        for (const auto& [key, saved] : state)
        {
            if (saved.first != bundle.urids.map (LV2_ATOM__String))
                continue;
            // The block: "VC2!", the length of the XML that follows (32 bits, little-endian), the XML.
            juce::MemoryBlock block;
            // JUCE's own base64 form, which starts with the size and is not the standard encoding.
            // The size check comes before memcmp because the eight header bytes must exist to be
            // read.
            if (! block.fromBase64Encoding (juce::String::fromUTF8 (saved.second.c_str())) || block.getSize() < 8
                || std::memcmp (block.getData(), "VC2!", 4) != 0)
                continue;
            const auto length = (size_t) juce::ByteOrder::littleEndianInt (static_cast<const char*> (block.getData()) + 4);
            // The subtraction cannot wrap, since at least eight bytes were found above. A block of
            // 108 bytes, for example, may announce up to 100 bytes of XML.
            if (length > block.getSize() - 8)
                continue;
            if (const auto tree = juce::parseXML (juce::String::fromUTF8 (static_cast<const char*> (block.getData()) + 8, (int) length)))
                for (const auto* param : tree->getChildWithTagNameIterator ("PARAM"))
                    values[param->getStringAttribute ("id").toStdString()] = param->getDoubleAttribute ("value");
        }
        return values;
    }

    std::vector<PatchSet> patchSetsFor (const Bundle& bundle, const std::vector<std::pair<const char*, double>>& plainValues)
    {
        std::vector<PatchSet> messages;
        for (const auto& [name, value] : plainValues)
        {
            const auto* parameter = bundle.parameterLabelled (name);
            // An unknown name fails the test but adds no message, so the pointer is not followed
            // when it is null.
            EXPECT_NE (parameter, nullptr) << name;
            if (parameter != nullptr)
                messages.push_back ({ parameter->urid, (float) value });
        }
        return messages;
    }

    // Null becomes an empty text, so a missing node shows up as a failed comparison instead of a
    // crash.
    std::string nodeText (const LilvNode* node) { return node != nullptr ? lilv_node_as_string (node) : ""; }

    using Lv2Plugin = Lv2Host;
}

TEST_F (Lv2Plugin, describesAStereoReverbByItsNameAndVendorWithoutMidi)
{
    // The name and author nodes are new ones for the caller to free; the plug-in's URI further
    // down belongs to the plug-in and is left alone.
    auto* name = lilv_plugin_get_name (bundle.plugin);
    auto* author = lilv_plugin_get_author_name (bundle.plugin);
    EXPECT_EQ (nodeText (name), "Quillane FREE");
    EXPECT_EQ (nodeText (author), "Tallowmere Audio");
    lilv_node_free (name);
    lilv_node_free (author);

    const auto* pluginUri = lilv_plugin_get_uri (bundle.plugin);
    const auto* type = bundle.uri (LILV_NS_RDF "type");
    EXPECT_TRUE (lilv_world_ask (bundle.world, pluginUri, type, bundle.uri (LV2_CORE__ReverbPlugin))) << "hosts list LV2 plug-ins by class";
    EXPECT_FALSE (lilv_world_ask (bundle.world, pluginUri, type, bundle.uri (LV2_CORE__InstrumentPlugin)));

    // Two audio inputs and two outputs, grouped as the main input and output; no port takes MIDI.
    const auto* audio = bundle.uri (LV2_CORE__AudioPort);
    for (const auto& [direction, groupName] : { std::pair { LV2_CORE__InputPort, "Input" }, std::pair { LV2_CORE__OutputPort, "Output" } })
    {
        // Counts the ports that belong to both classes at once, audio and this direction; the null
        // pointer ends the list of classes.
        EXPECT_EQ (lilv_plugin_get_num_ports_of_class (bundle.plugin, audio, bundle.uri (direction), nullptr), 2u) << direction;
        for (uint32_t index = 0; index < lilv_plugin_get_num_ports (bundle.plugin); ++index)
        {
            const auto* port = lilv_plugin_get_port_by_index (bundle.plugin, index);
            if (! lilv_port_is_a (bundle.plugin, port, audio) || ! lilv_port_is_a (bundle.plugin, port, bundle.uri (direction)))
                continue;
            // Goes from the port to its group and from there to the group's name. If either link
            // is missing the text is empty, and the comparison names the port.
            auto* group = lilv_port_get (bundle.plugin, port, bundle.uri (LV2_PORT_GROUPS__group));
            auto* label = group != nullptr ? lilv_world_get (bundle.world, group, bundle.uri (LV2_CORE__name), nullptr) : nullptr;
            EXPECT_EQ (nodeText (label), groupName) << "port " << index;
            lilv_node_free (label);
            lilv_node_free (group);
        }
    }
    for (uint32_t index = 0; index < lilv_plugin_get_num_ports (bundle.plugin); ++index)
        EXPECT_FALSE (lilv_port_supports_event (bundle.plugin, lilv_plugin_get_port_by_index (bundle.plugin, index),
                                                bundle.uri ("http://lv2plug.in/ns/ext/midi#MidiEvent")))
            << "port " << index;

    Instance instance (bundle);
    ASSERT_TRUE (instance.isValid());
    std::vector<float> silence ((size_t) blockSize);
    instance.run ({}, silence, silence);
    // Asserted, because the next line dereferences the optional. The block of silence before it
    // gives the plug-in the chance to write the port.
    ASSERT_TRUE (instance.latency().has_value()) << "no latency port";
    EXPECT_EQ (*instance.latency(), 0.0f);
}

TEST_F (Lv2Plugin, elevenParametersWithTheirRangesStartAtTheirDefaults)
{
    for (const auto& facts : HostedParameters::all)
    {
        SCOPED_TRACE (facts.name);
        const auto* parameter = bundle.parameterLabelled (facts.name);
        ASSERT_NE (parameter, nullptr);
        // lilv hands over floats, so the expected bounds are cast before they are compared
        // exactly.
        EXPECT_EQ (parameter->minimum, (float) facts.minimum);
        EXPECT_EQ (parameter->maximum, (float) facts.maximum);
        // A default the bundle does not declare is NAN here, which is near nothing and so fails.
        EXPECT_NEAR (parameter->defaultValue, facts.defaultValue, 1.0e-6);
    }

    Instance instance (bundle);
    ASSERT_TRUE (instance.isValid());
    // The first half checks what the bundle declares, this half what a fresh instance really
    // holds, read from its state before any block has run.
    const auto values = pluginValues (instance.save(), bundle);
    // The count comes first, as values.at below would throw for an id that is missing.
    ASSERT_EQ (values.size(), HostedParameters::all.size());
    for (const auto& facts : HostedParameters::all)
        EXPECT_NEAR (values.at (facts.id), facts.defaultValue, 1.0e-6) << facts.name;
}

TEST_F (Lv2Plugin, stateOfOneInstanceRestoresIntoAnother)
{
    Instance source (bundle), target (bundle);
    ASSERT_TRUE (source.isValid() && target.isValid());

    // Plain units, unlike the normalised edits of the VST3 and LV2 tests through JUCE: Reverb Mode
    // 2.0 is the last of the choices 0 to 2, and Gain is in decibels. Each value differs from its
    // default.
    const std::vector<std::pair<const char*, double>> edits {
        { "Angle", 30.0 }, { "Width", 1.5 }, { "Depth", 0.25 }, { "Reverb", 1.0 }, { "Reverb Mode", 2.0 }, { "Width On", 0.0 }, { "Gain", 6.0 },
    };
    std::vector<float> silence ((size_t) blockSize);
    // Messages only take effect while a block runs, so this run has to come before the save.
    source.run (patchSetsFor (bundle, edits), silence, silence);

    const auto saved = source.save();
    ASSERT_FALSE (saved.empty());
    ASSERT_EQ (target.restore (saved), LV2_STATE_SUCCESS);
    target.run ({}, silence, silence);

    const auto values = pluginValues (target.save(), bundle);
    for (const auto& [name, value] : edits)
        EXPECT_NEAR (values.at (HostedParameters::named (name)->id), value, 1.0e-4) << name;
    // Compares all eleven values exactly, so parameters that were not edited are covered as well.
    EXPECT_EQ (values, pluginValues (saved, bundle));
}

TEST_F (Lv2Plugin, reverbRingsAfterAnImpulseAndTheHostsEnabledPortPassesBlocksUntouched)
{
    Instance reverb (bundle), dry (bundle);
    ASSERT_TRUE (reverb.isValid() && dry.isValid());

    // The same impulse through both, block by block: only the one with the reverb on rings. Its
    // first delay line returns the impulse after 31 ms (in the third stretch of 512 samples, which
    // the peaks are taken over: two blocks).
    constexpr int firstRingingBlock = 2, lastRingingBlock = 24, lastBlock = 160;   // 0.02 s, 0.26 s, 1.7 s
    std::vector<float> reverbPeaks, dryPeaks;
    for (int b = 0; b <= lastBlock; ++b)
    {
        // Two runs of 256 samples make one stretch of 512, and the larger peak of the two stands
        // for both. All block numbers in this test count such stretches.
        float reverbPeak = 0.0f, dryPeak = 0.0f;
        for (int half = 0; half < 2; ++half)
        {
            std::vector<float> input ((size_t) blockSize);
            const auto first = b == 0 && half == 0;
            if (first)
                input[0] = 1.0f;
            // The reverb is switched on by a message in the same block as the impulse, and only
            // there; the later blocks rely on the plug-in keeping the value.
            reverb.run (first ? patchSetsFor (bundle, { { "Reverb", 1.0 } }) : std::vector<PatchSet> {}, input, input);
            dry.run ({}, input, input);
            reverbPeak = std::max ({ reverbPeak, peak (reverb.output (0)), peak (reverb.output (1)) });
            dryPeak = std::max ({ dryPeak, peak (dry.output (0)), peak (dry.output (1)) });
        }
        reverbPeaks.push_back (reverbPeak);
        dryPeaks.push_back (dryPeak);
    }

    // Shows that the dry instance passes the impulse at all; without it, the silence demanded next
    // would prove nothing.
    EXPECT_GT (dryPeaks[0], 0.1f);
    for (int b = 1; b <= lastBlock; ++b)
        EXPECT_LT (dryPeaks[(size_t) b], 1.0e-6f) << "silent block " << b << " after the impulse, reverb off";
    for (int b = firstRingingBlock; b <= lastRingingBlock; ++b)
        EXPECT_GT (reverbPeaks[(size_t) b], 1.0e-5f) << "silent block " << b << " after the impulse, reverb on";
    EXPECT_LT (reverbPeaks.back(), 1.0e-3f * reverbPeaks[firstRingingBlock]) << "the tail must die away";

    // With the host's enabled port off, blocks pass bit for bit from the first one on.
    ASSERT_TRUE (reverb.setEnabled (false)) << "no port designated lv2:enabled";
    std::mt19937 random (5);
    for (int b = 0; b < 3; ++b)
    {
        const auto left = noise (random), right = noise (random);
        reverb.run ({}, left, right);
        // Compared with the input itself: a bypass that scaled or delayed the signal even slightly
        // would fail.
        ASSERT_TRUE (bitIdentical (reverb.output (0), left)) << "bypassed block " << b;
        ASSERT_TRUE (bitIdentical (reverb.output (1), right)) << "bypassed block " << b;
    }
}

// The one program of the plug-in is the bundle's one preset.
TEST_F (Lv2Plugin, theOneProgramIsThePresetDefault)
{
    auto* presets = lilv_plugin_get_related (bundle.plugin, bundle.uri (LV2_PRESETS__Preset));
    ASSERT_NE (presets, nullptr);
    EXPECT_EQ (lilv_nodes_size (presets), 1u);
    LILV_FOREACH (nodes, i, presets)
    {
        const auto* preset = lilv_nodes_get (presets, i);
        // A preset's details can sit in a data file of their own, which is read only on request;
        // the label is looked up once that is done.
        lilv_world_load_resource (bundle.world, preset);
        auto* label = lilv_world_get (bundle.world, preset, bundle.uri (LILV_NS_RDFS "label"), nullptr);
        EXPECT_EQ (nodeText (label), "Default");
        lilv_node_free (label);
    }
    lilv_nodes_free (presets);
}

//==============================================================================
// Audio bit for bit with the reference arithmetic in every setting, the values sent as patch:Set
// messages in plain units with the first block, the bypass as the host's enabled port.
class Lv2Audio : public Lv2Host, public ::testing::WithParamInterface<std::tuple<HostedParameters::Setting, double>> {};

TEST_P (Lv2Audio, blocksAreBitIdenticalToTheReference)
{
    const auto& setting = std::get<0> (GetParam());
    const auto rate = std::get<1> (GetParam());
    Instance instance (bundle, rate);
    ASSERT_TRUE (instance.isValid());
    // The port says enabled where the setting says bypassed, hence the negation. It is set before
    // the first run, so the silent block is already processed in the right mode.
    ASSERT_TRUE (instance.setEnabled (! setting.bypassed));

    // The values arrive with a silent first block, which leaves silence in every stage. A value a
    // host sets is held to its parameter's steps (the mix's 0.2 becomes the float below 0.2f), so
    // the reference runs with the values the plug-in holds, checked against the setting's.
    const std::vector<float> silence ((size_t) blockSize);
    instance.run (patchSetsFor (bundle, setting.plain), silence, silence);
    const auto held = pluginValues (instance.save(), bundle);
    // Asks for each parameter by name and answers with the value the plug-in saved. The reference
    // thus computes with the plug-in's exact numbers, while the check inside keeps them within a
    // millionth of the setting's.
    const auto parameters = HostedParameters::blockParameters ([&] (const char* name)
    {
        const auto* facts = HostedParameters::named (name);
        const auto found = held.find (facts->id);
        if (found == held.end())
        {
            // The lambda has to return something, so after recording the failure it goes on with
            // 0.0.
            ADD_FAILURE() << "the saved state has no " << facts->id;
            return 0.0;
        }
        EXPECT_NEAR (found->second, setting.plainValueNamed (name), 1.0e-6) << name;
        return found->second;
    });

    ReferenceProcessor reference;
    reference.prepareToPlay (rate);
    {
        // The reference gets the same silent block as the plug-in, so that both have the same
        // history when the signal starts.
        juce::AudioBuffer<float> quiet (2, blockSize);
        quiet.clear();
        reference.processBlock (quiet, 2, setting.bypassed, parameters);
    }

    // An impulse, then noise: about a fifth of a second, past the first returns of every line.
    const int numSamples = (int) (0.2 * rate) / blockSize * blockSize;
    // numSamples is cut down to whole blocks: at 48 kHz, 9600 / 256 gives 37 blocks or 9472
    // samples, and at 44.1 kHz, 8820 / 256 gives 34 blocks or 8704.
    auto input = makeNoise (numSamples, 17);
    input.left[0] = input.right[0] = 1.0f;

    for (int start = 0; start < numSamples; start += blockSize)
    {
        const std::vector<float> left (input.left.begin() + start, input.left.begin() + start + blockSize),
                                 right (input.right.begin() + start, input.right.begin() + start + blockSize);
        instance.run ({}, left, right);

        // A new copy of the same stretch of input, because the reference writes its result over
        // it.
        auto expected = blockOf (input, start, blockSize);
        reference.processBlock (expected, 2, setting.bypassed, parameters);
        // Stops at the first block that differs. Both sides carry state from block to block, so
        // one difference could spread into all that follow.
        ASSERT_TRUE (bitIdentical (instance.output (0).data(), expected.getReadPointer (0), blockSize)) << "at sample " << start << ", left";
        ASSERT_TRUE (bitIdentical (instance.output (1).data(), expected.getReadPointer (1), blockSize)) << "at sample " << start << ", right";
    }
}

// Every setting is combined with both sample rates, so each setting added to HostedParameters
// brings two tests.
INSTANTIATE_TEST_SUITE_P (EverySetting, Lv2Audio, ::testing::Combine (::testing::ValuesIn (HostedParameters::settings()), ::testing::Values (44100.0, 48000.0)),
                          [] (const auto& test)
                          {
                              // The rate is cast to int because to_string of a double would add a
                              // decimal point, which test names may not contain; the names end in
                              // _44100Hz or _48000Hz.
                              return std::string (std::get<0> (test.param).name) + "_" + std::to_string ((int) std::get<1> (test.param)) + "Hz";
                          });
