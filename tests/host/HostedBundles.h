#pragma once

// What every hosted test needs: the built bundles found through the formats a host registers,
// instances created from them, and the host's view of their parameters and saved state.

#include <juce_audio_processors/juce_audio_processors.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <map>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace QuillaneHost
{
    enum class Format { vst3, lv2 };

    inline std::string formatName (Format format) { return format == Format::vst3 ? "VST3" : "LV2"; }

    /** The formats this platform builds: LV2 only where the build runs (Linux). */
    inline std::vector<Format> hostedFormats()
    {
       #if JUCE_PLUGINHOST_LV2
        return { Format::vst3, Format::lv2 };
       #else
        return { Format::vst3 };
       #endif
    }
    inline void PrintTo (Format format, std::ostream* out) { *out << formatName (format); }

    /** The bundle a test loads: the one just built, or the one an environment variable names
        (QUILLANE_VST3_BUNDLE, QUILLANE_LV2_BUNDLE), such as a copy unpacked from the package. */
    inline juce::String bundlePath (Format format)
    {
        const auto* variable = format == Format::vst3 ? "QUILLANE_VST3_BUNDLE" : "QUILLANE_LV2_BUNDLE";
        const auto chosen = juce::SystemStats::getEnvironmentVariable (variable, {});
       #if JUCE_PLUGINHOST_LV2
        const juce::String built (format == Format::vst3 ? QUILLANE_VST3_BUNDLE : QUILLANE_LV2_BUNDLE);
       #else
        const juce::String built (QUILLANE_VST3_BUNDLE);
       #endif
        // In the platform's own form (Windows separators under Wine).
        return juce::File (chosen.isNotEmpty() ? chosen : built).getFullPathName();
    }

    constexpr double sampleRate = 48000.0;
    constexpr int blockSize = 512;

    inline float normalisedAngle (float degrees) { return (degrees + 90.0f) / 180.0f; }
    inline float degreesFromNormalised (float normalised) { return normalised * 180.0f - 90.0f; }

    inline juce::AudioProcessorParameter* parameterNamed (juce::AudioProcessor& processor, const juce::String& name)
    {
        for (auto* parameter : processor.getParameters())
            if (parameter->getName (128) == name)
                return parameter;

        return nullptr;
    }

    inline void runMessageLoop (int milliseconds) { juce::MessageManager::getInstance()->runDispatchLoopUntil (milliseconds); }

    /** Processes one block in place, as the host's audio callback would. */
    inline void processBlock (juce::AudioProcessor& processor, juce::AudioBuffer<float>& block)
    {
        juce::MidiBuffer midi;
        processor.processBlock (block, midi);
    }

    inline bool allFinite (const juce::AudioBuffer<float>& block)
    {
        for (int channel = 0; channel < block.getNumChannels(); ++channel)
            for (int i = 0; i < block.getNumSamples(); ++i)
                if (! std::isfinite (block.getSample (channel, i)))
                    return false;

        return true;
    }

    inline juce::AudioBuffer<float> silentBlock()
    {
        juce::AudioBuffer<float> block (2, blockSize);
        block.clear();
        return block;
    }

    /** Hands queued host-side parameter changes to the plug-in: VST3 and LV2 deliver them with the
        next processing call, and the replies come back through the message loop. */
    inline void deliverParameterChanges (juce::AudioProcessor& processor)
    {
        auto silence = silentBlock();
        processBlock (processor, silence);
        runMessageLoop (50);
    }

    /** The plug-in's own state tree inside what JUCE's VST3 host saves of an instance, or null
        (with the reason reported as a test failure).

        JUCE's VST3 host keeps the component's stream as base64 under "IComponent"; the plug-in
        writes its own block at the front of that stream. */
    inline std::unique_ptr<juce::XmlElement> pluginStateTree (juce::AudioPluginInstance& plugin)
    {
        juce::MemoryBlock hostState;
        plugin.getStateInformation (hostState);

        const auto hostXml = juce::AudioProcessor::getXmlFromBinary (hostState.getData(), (int) hostState.getSize());

        if (hostXml == nullptr)
        {
            ADD_FAILURE() << "the host's state of the instance is not an XML block";
            return nullptr;
        }

        const auto* component = hostXml->getChildByName ("IComponent");

        if (component == nullptr)
        {
            ADD_FAILURE() << "the host's state has no IComponent stream";
            return nullptr;
        }

        juce::MemoryBlock componentState;

        if (! componentState.fromBase64Encoding (component->getAllSubText()))
        {
            ADD_FAILURE() << "the IComponent stream is not base64";
            return nullptr;
        }

        auto tree = juce::AudioProcessor::getXmlFromBinary (componentState.getData(), (int) componentState.getSize());

        if (tree == nullptr)
            ADD_FAILURE() << "the component stream does not start with the plug-in's XML block";

        return tree;
    }

   #if JUCE_PLUGINHOST_LV2
    /** JUCE's LV2 host, started while HOME names an empty folder. */
    inline juce::LV2PluginFormat* createLv2FormatWithEmptyHome()
    {
        const auto home = juce::SystemStats::getEnvironmentVariable ("HOME", {});
        const juce::TemporaryFile emptyHome;
        emptyHome.getFile().createDirectory();

        setenv ("HOME", emptyHome.getFile().getFullPathName().toRawUTF8(), 1);
        auto* format = new juce::LV2PluginFormat();
        setenv ("HOME", home.toRawUTF8(), 1);

        emptyHome.getFile().deleteRecursively();
        return format;
    }
   #endif

    //==============================================================================
    /** Finds both built bundles through the formats a host registers, once per test suite. */
    class BundleFixture : public ::testing::Test
    {
    public:
        static void SetUpTestSuite()
        {
            setUpProblems.clear();
            formats = std::make_unique<juce::AudioPluginFormatManager>();
            auto* vst3 = new juce::VST3PluginFormat();
            formats->addFormat (vst3);

            juce::OwnedArray<juce::PluginDescription> found;
            vst3->findAllTypesForFile (found, bundlePath (Format::vst3));
            keepOnlyDescription (Format::vst3, found);

           #if JUCE_PLUGINHOST_LV2
            // JUCE's LV2 host loads every bundle in ~/.lv2 when it starts, and the first bundle
            // with a URI wins: a copy installed there would shadow the one just built. Start it
            // with an empty home so that only the built bundle carries the plug-in's URI.
            auto* lv2 = createLv2FormatWithEmptyHome();
            formats->addFormat (lv2);

            juce::FileSearchPath lv2Path;
            const juce::File lv2Bundle (bundlePath (Format::lv2));
            lv2Path.add (lv2Bundle.getParentDirectory());
            lv2->searchPathsForPlugins (lv2Path, false, false);
            lv2->findAllTypesForFile (found, QUILLANE_LV2_URI);

            for (const auto* lv2Description : found)
                if (lv2Description->lastFileModTime != lv2Bundle.getLastModificationTime())
                    setUpProblems.add ("the LV2 scan found another bundle with the plug-in's URI: " + lv2Description->fileOrIdentifier);

            keepOnlyDescription (Format::lv2, found);
           #endif
        }

        /** What went wrong while finding the bundles fails every test of the suite. A failure
            inside SetUpTestSuite itself would only mark the tests as skipped, which ctest counts
            as passed. */
        void SetUp() override
        {
            for (const auto& problem : setUpProblems)
                ADD_FAILURE() << problem;
        }

        static void TearDownTestSuite()
        {
            descriptions.clear();
            formats.reset();
        }

    protected:
        static const juce::PluginDescription* description (Format format)
        {
            const auto it = descriptions.find (format);
            return it != descriptions.end() ? &it->second : nullptr;
        }

        /** A new instance, prepared for 48 kHz blocks of 512 samples. */
        static std::unique_ptr<juce::AudioPluginInstance> createInstance (Format format)
        {
            const auto* found = description (format);

            if (found == nullptr)
            {
                ADD_FAILURE() << formatName (format) << " bundle not found";
                return nullptr;
            }

            juce::String error;
            auto instance = formats->createPluginInstance (*found, sampleRate, blockSize, error);

            if (instance == nullptr)
            {
                ADD_FAILURE() << formatName (format) << " instance not created: " << error;
                return nullptr;
            }

            instance->prepareToPlay (sampleRate, blockSize);
            return instance;
        }

    private:
        static void keepOnlyDescription (Format format, juce::OwnedArray<juce::PluginDescription>& found)
        {
            if (found.size() != 1)
                setUpProblems.add (juce::String (formatName (format)) + " scan found " + juce::String (found.size()) + " plug-ins, not 1");

            if (! found.isEmpty())
                descriptions[format] = *found.getFirst();

            found.clear();
        }

        static inline std::unique_ptr<juce::AudioPluginFormatManager> formats;
        static inline std::map<Format, juce::PluginDescription> descriptions;
        static inline juce::StringArray setUpProblems;
    };
}

#define CREATE_INSTANCE(name, format) \
    const auto name = createInstance (format); \
    ASSERT_NE (name, nullptr)
