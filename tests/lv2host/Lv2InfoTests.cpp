// The LV2 bundle as read by lilv's lv2info, a host that shares no code with the plug-in or
// with JUCE. A machine without lv2info fails these tests: they must not pass unseen.

#include "support/HostedParameters.h"

#include <juce_core/juce_core.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <set>

namespace
{
    /** The bundle just built, or the one QUILLANE_LV2_BUNDLE names (such as a copy unpacked
        from the package). */
    const juce::File bundle { [] {
        const auto* chosen = std::getenv ("QUILLANE_LV2_BUNDLE");
        return juce::String (chosen != nullptr && *chosen != 0 ? chosen : QUILLANE_LV2_BUNDLE);
    }() };
    const juce::String pluginUri { QUILLANE_LV2_URI };

    /** A folder holding only LV2's core definitions (core.lv2, from lv2-dev), where lilv learns
        the plug-in classes; the system's LV2 folder itself might hold another copy of the plug-in. */
    juce::File lv2CoreOnly()
    {
        static const juce::TemporaryFile folder;
        if (! folder.getFile().isDirectory())
        {
            folder.getFile().createDirectory();
            juce::File ("/usr/lib/lv2/core.lv2").createSymbolicLink (folder.getFile().getChildFile ("core.lv2"), false);
        }
        return folder.getFile();
    }

    /** Runs lv2info on the plug-in with the bundle's directory and the LV2 core on the LV2 path. */
    juce::String runLv2Info (const juce::StringArray& options = {})
    {
        const auto path = bundle.getParentDirectory().getFullPathName() + ":" + lv2CoreOnly().getFullPathName();
        juce::StringArray command { "env", "LV2_PATH=" + path, QUILLANE_LV2INFO };
        command.addArray (options);
        command.add (pluginUri);

        juce::ChildProcess process;

        if (! process.start (command))
        {
            ADD_FAILURE() << "could not start: " << command.joinIntoString (" ");
            return {};
        }

        const auto output = process.readAllProcessOutput();
        EXPECT_TRUE (process.waitForProcessToFinish (30000));
        EXPECT_EQ (process.getExitCode(), 0u) << command.joinIntoString (" ") << "\n" << output;
        return output;
    }

    /** lv2info's report: "Key: value" lines whose values may run on over the following lines,
        the plug-in's own fields first, then one section for every "Port N:". */
    using Fields = std::map<juce::String, juce::StringArray>;

    std::vector<Fields> parseReport (const juce::String& report)
    {
        std::vector<Fields> sections (1);
        juce::String key;

        for (const auto& line : juce::StringArray::fromLines (report))
        {
            const auto text = line.trim();
            const auto colon = text.indexOfChar (':');
            const auto isKeyLine = colon > 0 && text.substring (colon, colon + 3) != "://";

            if (text.isEmpty())
                continue;

            if (isKeyLine && text.startsWith ("Port ") && text.endsWithChar (':'))
            {
                sections.emplace_back();
                key = {};
            }
            else if (isKeyLine)
            {
                key = text.substring (0, colon);
                const auto value = text.substring (colon + 1).trim();

                if (value.isNotEmpty())
                    sections.back()[key].add (value);
            }
            else if (key.isNotEmpty())
            {
                sections.back()[key].add (text);
            }
        }

        return sections;
    }

    int countPorts (const std::vector<Fields>& sections, const char* direction)
    {
        const juce::String audio ("http://lv2plug.in/ns/lv2core#AudioPort");
        const auto flow = juce::String ("http://lv2plug.in/ns/lv2core#") + direction;

        return (int) std::count_if (sections.begin() + 1, sections.end(), [&] (const Fields& port)
        {
            const auto it = port.find ("Type");
            return it != port.end() && it->second.contains (audio) && it->second.contains (flow);
        });
    }
}

TEST (Lv2Info, ReadsTheBundlesNameVendorAndStereoAudioPorts)
{
    const auto sections = parseReport (runLv2Info());
    ASSERT_GT (sections.size(), 1u) << "no ports reported";
    auto plugin = sections.front();

    EXPECT_EQ (plugin["Name"], juce::StringArray ("Quillane FREE"));
    EXPECT_EQ (plugin["Author"], juce::StringArray ("Tallowmere Audio"));
    ASSERT_FALSE (plugin["Bundle"].isEmpty()); // the plug-in's bundle, then its UI's
    EXPECT_EQ (juce::URL (plugin["Bundle"][0]).getLocalFile().getFullPathName(), bundle.getFullPathName());

    EXPECT_EQ (countPorts (sections, "InputPort"), 2);
    EXPECT_EQ (countPorts (sections, "OutputPort"), 2);
}

TEST (Lv2Info, FilesThePlugInAsAReverbAndLeavesNoFieldEmpty)
{
    auto plugin = parseReport (runLv2Info()).front();

    ASSERT_FALSE (plugin["Class"].isEmpty());   // the plug-in's class, then its UI's
    EXPECT_EQ (plugin["Class"][0], "Reverb Plugin") << "hosts list LV2 plug-ins by class";
    // An empty mail address reads as the address of the file that holds it.
    EXPECT_EQ (plugin.count ("Author Email"), 0u) << plugin["Author Email"].joinIntoString (" ");
}

TEST (Lv2Info, DescriptionDeclaresTheElevenParametersWritable)
{
    // lv2info prints no parameters, but writes the plug-in's description as Turtle with -p.
    const juce::TemporaryFile description (".ttl");
    runLv2Info ({ "-p", description.getFile().getFullPathName() });
    const auto turtle = description.getFile().loadFileAsString();

    const auto start = turtle.indexOf ("<http://lv2plug.in/ns/ext/patch#writable>");
    ASSERT_GE (start, 0) << turtle;
    auto objects = turtle.substring (start).fromFirstOccurrenceOf (">", false, false).upToFirstOccurrenceOf (";", false, false);

    std::set<juce::String> writable;

    for (auto open = objects.indexOfChar ('<'); open >= 0; open = objects.indexOfChar (open + 1, '<'))
        writable.insert (objects.substring (open + 1, objects.indexOfChar (open, '>')));

    std::set<juce::String> expected;

    for (const auto& facts : HostedParameters::all)
        expected.insert (pluginUri + ":" + facts.id);

    EXPECT_EQ (writable, expected);
}
