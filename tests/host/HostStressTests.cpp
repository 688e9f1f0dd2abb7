// The built VST3 in a busy host, everything at once for a few seconds: instances created and
// destroyed in random order while one instance's window opens, repaints and closes again; that
// instance's audio processed on a thread of its own with wild automation of every parameter, at
// changing sample rates and block sizes; and another thread saving and restoring the states of
// other instances, damaged states included.
//
// Blocks stay within the size the host prepared: JUCE's VST3 wrapper copies each block into a
// scratch buffer of the size the host promised in setupProcessing, as the VST3 contract allows,
// and a longer block would overrun it before the plug-in's code runs. Longer blocks than
// prepared are driven through the processor itself in the unit tests.

#include "HostedWindow.h"
#include "XServer.h"

#include <atomic>
#include <cmath>
#include <iostream>
#include <thread>
#include <vector>

using namespace QuillaneHost;

namespace
{
    constexpr int runMilliseconds = 6000;

    // Where the instances that come and go stand: once they are gone, nothing may be drawn here.
    constexpr Placement comingAndGoingPlacement { -40.0f, 0.6f };
    const juce::Point<int> windowTopLeft { 60, 60 };

    const double sampleRates[] = { 22050.0, 32000.0, 44100.0, 48000.0, 88200.0, 96000.0, 176400.0, 192000.0 };
    constexpr int largestBlock = 8192;

    /** A normalised value as a careless host or a damaged automation lane may send it. */
    float wildNormalisedValue (juce::Random& random)
    {
        switch (random.nextInt (10))
        {
            case 0:  return 0.0f;
            case 1:  return 1.0f;
            case 2:  return -0.5f;
            case 3:  return 1.5f;
            case 4:  return -1.0e30f;
            case 5:  return 1.0e30f;
            default: return random.nextFloat();
        }
    }

    /** Saved plug-in blocks that a damaged or hostile project file could hold. */
    std::vector<juce::MemoryBlock> damagedPluginBlocks()
    {
        std::vector<juce::MemoryBlock> blocks;
        for (auto* hex : { "56433221040000003c613eff",
                           "56433221060000003c783e262378",
                           "564332210d0000003c613e3c3f623f3e633c2f613e",
                           "56433221d3011e003c506172616d65746572733e3cc0b220643d3c2f",
                           "56433221380000003c506172616d65746572733e3c504152414d2069643d22616e676c65222076616c75653d226e616e222f3e3c2f506172616d65746572733e" })
        {
            blocks.emplace_back();
            blocks.back().loadFromHexString (hex);
        }
        return blocks;
    }

    /** What JUCE's VST3 host saves of an instance, with the plug-in's own block replaced. */
    juce::MemoryBlock withPluginBlock (const juce::MemoryBlock& hostState, const juce::MemoryBlock& pluginBlock)
    {
        auto xml = juce::AudioProcessor::getXmlFromBinary (hostState.getData(), (int) hostState.getSize());
        juce::MemoryBlock result;

        if (xml != nullptr)
            if (auto* component = xml->getChildByName ("IComponent"))
            {
                component->deleteAllTextElements();
                component->addTextElement (pluginBlock.toBase64Encoding());
                juce::AudioProcessor::copyXmlToBinary (*xml, result);
            }

        return result;
    }

    /** Waits for a thread to finish while the message loop keeps running: the host's state
        calls wait for the message thread, as they do in a real host. */
    void joinWhileRunningMessages (std::thread& thread, const std::atomic<bool>& finished)
    {
        while (! finished)
            runMessageLoop (10);
        thread.join();
    }

    class HostStress : public BundleFixture
    {
    protected:
        void openWindow (juce::AudioPluginInstance& plugin)
        {
            editor.reset (plugin.createEditorIfNeeded());
            if (editor == nullptr)
            {
                ADD_FAILURE() << "the plug-in gave no window";
                return;
            }
            window = std::make_unique<HostWindow> (*editor);
            window->setTopLeftPosition (windowTopLeft);
            window->addToDesktop (juce::ComponentPeer::windowAppearsOnTaskbar);
            window->setVisible (true);
        }

        void closeWindow()
        {
            window = nullptr;
            editor = nullptr;
        }

        std::unique_ptr<juce::AudioProcessorEditor> editor;
        std::unique_ptr<HostWindow> window;
    };
}

TEST_F (HostStress, InstancesComeAndGoWhileAudioRunsStatesMoveAndTheWindowOpensAndCloses)
{
    XServer::Screen screen;
    ASSERT_TRUE (screen.isOpen()) << "this test shows the plug-in's window and needs an X display (xvfb-run)";

    CREATE_INSTANCE (watched, Format::vst3);

    // Instances whose states another thread moves around, each set up differently first.
    std::vector<std::unique_ptr<juce::AudioPluginInstance>> stateHolders;
    for (int n = 0; n < 3; ++n)
    {
        stateHolders.push_back (createInstance (Format::vst3));
        ASSERT_NE (stateHolders.back(), nullptr);
        parameterNamed (*stateHolders.back(), "Width")->setValueNotifyingHost (0.2f + 0.3f * (float) n);
        parameterNamed (*stateHolders.back(), "Reverb Mode")->setValueNotifyingHost (0.5f * (float) n);
        parameterNamed (*stateHolders.back(), "Gain")->setValueNotifyingHost (0.1f * (float) n);
        deliverParameterChanges (*stateHolders.back());
    }

    const auto parameters = watched->getParameters();
    ASSERT_EQ (parameters.size(), 11);

    std::atomic<bool> stop { false }, audioFinished { false }, statesFinished { false };
    std::atomic<int> blocksProcessed { 0 }, nonFiniteBlocks { 0 }, restores { 0 }, restoresThatDiffered { 0 },
                     damagedRestores { 0 }, damagedRestoresThatChangedSomething { 0 };

    std::thread audio ([&]
    {
        juce::Random random (11);
        std::vector<juce::AudioProcessor*> processed { watched.get() };
        for (auto& p : stateHolders)
            processed.push_back (p.get());

        while (! stop)
        {
            const auto rate = sampleRates[random.nextInt ((int) std::size (sampleRates))];
            const auto prepared = 1 + random.nextInt (largestBlock);
            for (auto* p : processed)
                p->prepareToPlay (rate, prepared);

            for (int block = 0; block < 12 && ! stop; ++block)
            {
                for (auto* parameter : parameters)
                    if (random.nextInt (3) == 0)
                        parameter->setValue (wildNormalisedValue (random));

                const auto length = random.nextBool() ? prepared : 1 + random.nextInt (prepared);
                for (auto* p : processed)
                {
                    juce::AudioBuffer<float> buffer (2, length);
                    for (int channel = 0; channel < 2; ++channel)
                        for (int i = 0; i < length; ++i)
                            buffer.setSample (channel, i, random.nextFloat() * 2.0f - 1.0f);

                    processBlock (*p, buffer);
                    nonFiniteBlocks += allFinite (buffer) ? 0 : 1;
                }
                ++blocksProcessed;
            }

            if (random.nextBool())
                for (auto* p : processed)
                    p->releaseResources();
        }
        audioFinished = true;
    });

    std::thread states ([&]
    {
        juce::Random random (23);
        const auto damaged = damagedPluginBlocks();

        while (! stop)
        {
            const auto from = random.nextInt ((int) stateHolders.size());
            const auto to = (from + 1 + random.nextInt ((int) stateHolders.size() - 1)) % (int) stateHolders.size();

            juce::MemoryBlock saved;
            stateHolders[(size_t) from]->getStateInformation (saved);
            stateHolders[(size_t) to]->setStateInformation (saved.getData(), (int) saved.getSize());
            ++restores;

            const auto source = pluginStateTree (*stateHolders[(size_t) from]);
            const auto target = pluginStateTree (*stateHolders[(size_t) to]);
            if (source == nullptr || target == nullptr || ! source->isEquivalentTo (target.get(), false))
                ++restoresThatDiffered;

            const auto hostile = withPluginBlock (saved, damaged[(size_t) random.nextInt ((int) damaged.size())]);
            stateHolders[(size_t) to]->setStateInformation (hostile.getData(), (int) hostile.getSize());
            ++damagedRestores;

            const auto afterDamage = pluginStateTree (*stateHolders[(size_t) to]);
            if (afterDamage == nullptr || target == nullptr || ! afterDamage->isEquivalentTo (target.get(), false))
                ++damagedRestoresThatChangedSomething;
        }
        statesFinished = true;
    });

    // The message thread: instances come and go, and the window opens and closes.
    juce::Random random (37);
    std::vector<std::unique_ptr<juce::AudioPluginInstance>> comingAndGoing;
    int created = 0, windowsOpened = 0;
    const auto started = juce::Time::getMillisecondCounter();
    auto nextWindowToggle = started;

    while (juce::Time::getMillisecondCounter() - started < (juce::uint32) runMilliseconds)
    {
        if (comingAndGoing.size() < 5 && random.nextBool())
        {
            auto instance = createInstance (Format::vst3);
            if (instance == nullptr)
                break;
            comingAndGoing.push_back (std::move (instance));
            parameterNamed (*comingAndGoing.back(), "Angle")->setValueNotifyingHost (normalisedAngle (comingAndGoingPlacement.degrees));
            parameterNamed (*comingAndGoing.back(), "Depth")->setValueNotifyingHost (comingAndGoingPlacement.depth);
            deliverParameterChanges (*comingAndGoing.back());
            ++created;
        }
        else if (! comingAndGoing.empty())
        {
            comingAndGoing.erase (comingAndGoing.begin() + random.nextInt ((int) comingAndGoing.size()));
        }

        if (juce::Time::getMillisecondCounter() >= nextWindowToggle)
        {
            if (window == nullptr)
            {
                openWindow (*watched);
                ++windowsOpened;
            }
            else
            {
                closeWindow();
            }
            nextWindowToggle += 400;
        }

        runMessageLoop (20);
    }

    stop = true;
    joinWhileRunningMessages (audio, audioFinished);
    joinWhileRunningMessages (states, statesFinished);
    comingAndGoing.clear();

    std::cout << blocksProcessed.load() << " blocks processed, " << restores.load() << " states moved and "
              << damagedRestores.load() << " damaged ones refused, " << created << " instances created, "
              << windowsOpened << " windows opened" << std::endl;

    // Sanitizer builds run several times slower; enough still happens in them to matter.
    EXPECT_GT (created, 2);
    EXPECT_GT (windowsOpened, 2);
    EXPECT_GT (blocksProcessed.load(), 12);
    EXPECT_EQ (nonFiniteBlocks.load(), 0);
    EXPECT_GT (restores.load(), 3);
    EXPECT_EQ (restoresThatDiffered.load(), 0) << "a saved state did not restore into another instance";
    EXPECT_EQ (damagedRestoresThatChangedSomething.load(), 0) << "of " << damagedRestores.load() << " damaged states";

    // Every instance that came and went is gone from the pad of the one that stays.
    parameterNamed (*watched, "Angle")->setValueNotifyingHost (0.5f);
    parameterNamed (*watched, "Depth")->setValueNotifyingHost (0.0f);
    watched->prepareToPlay (sampleRate, blockSize);
    deliverParameterChanges (*watched);

    closeWindow();
    openWindow (*watched);
    juce::Image shown;
    for (int attempt = 0; attempt < 100 && ! (shown.isValid() && looksPainted (shown)); ++attempt)
    {
        runMessageLoop (50);
        if (editor->getWidth() == windowWidth && window->isShowing())
            shown = screen.grab (window->getScreenBounds());
    }
    runMessageLoop (300);
    shown = screen.grab (window->getScreenBounds());
    ASSERT_TRUE (shown.isValid());

    EXPECT_LE (colourDistance (pixelOnPad (shown, markerOnPad ({ 0.0f, 0.0f })), depthDotColour (0.0f)), 6)
        << "the own marker is drawn at the centre";
    EXPECT_GT (colourDistance (pixelOnPad (shown, markerOnPad (comingAndGoingPlacement)), depthDotColour (comingAndGoingPlacement.depth)), 30)
        << "a destroyed instance is still on the pad";

    closeWindow();
    runMessageLoop (50);
}
