// The built VST3 in a busy host, everything at once: instances created and destroyed in random
// order while one instance's window opens, repaints and closes again; that instance's audio
// processed on a thread of its own with wild automation of every parameter (points anywhere in
// a block), at changing sample rates and block sizes; and the states of other instances saved and
// restored, damaged states included, on the UI thread as VST3 asks. It runs until it has done its
// minimum work, however long a slow or busy machine takes for it.
//
// Blocks stay within the size the host prepared, as the VST3 contract asks (setupProcessing's
// maximum): longer blocks than prepared are driven through the processor itself in the unit tests.

#include "Vst3Host.h"
#include "WindowPictures.h"
#include "XServer.h"
#include "support/HostedParameters.h"

#include <juce_audio_processors/juce_audio_processors.h>
#include "support/StressDuration.h"

#include <atomic>
#include <cmath>
#include <iostream>
#include <random>
#include <thread>
#include <vector>

using namespace QuillaneVst3;
using namespace PadPicture;

namespace
{
    // Where the instances that come and go stand: once they are gone, nothing may be drawn here.
    constexpr Placement comingAndGoingPlacement { -40.0f, 0.6f };
    constexpr int windowLeft = 60, windowTop = 60;

    const double sampleRates[] = { 22050.0, 32000.0, 44100.0, 48000.0, 88200.0, 96000.0, 176400.0, 192000.0 };
    constexpr int largestBlock = 8192;

    // The least a run does before it may stop.
    constexpr int minimumCreated = 12, minimumWindows = 5, minimumBlocks = 200, minimumRestores = 30;

    /** A normalised value as a careless host or a damaged automation lane may send it. */
    double wildNormalisedValue (std::mt19937& random)
    {
        switch (random() % 10)
        {
            case 0:  return 0.0;
            case 1:  return 1.0;
            case 2:  return -0.5;
            case 3:  return 1.5;
            case 4:  return -1.0e30;
            case 5:  return 1.0e30;
            default: return std::uniform_real_distribution<double> (0.0, 1.0) (random);
        }
    }

    /** Saved plug-in blocks that a damaged or hostile project file could hold. */
    std::vector<std::vector<char>> damagedPluginBlocks()
    {
        std::vector<std::vector<char>> blocks;
        for (const auto* hex : { "56433221040000003c613eff",
                                 "56433221060000003c783e262378",
                                 "564332210d0000003c613e3c3f623f3e633c2f613e",
                                 "56433221d3011e003c506172616d65746572733e3cc0b220643d3c2f",
                                 "56433221380000003c506172616d65746572733e3c504152414d2069643d22616e676c65222076616c75653d226e616e222f3e3c2f506172616d65746572733e" })
        {
            juce::MemoryBlock block;
            block.loadFromHexString (hex);
            blocks.emplace_back (static_cast<const char*> (block.getData()), static_cast<const char*> (block.getData()) + block.getSize());
        }
        return blocks;
    }

    std::unique_ptr<juce::XmlElement> pluginTree (const Instance& instance)
    {
        const auto stream = componentState (*instance.component);
        return juce::AudioProcessor::getXmlFromBinary (stream.data(), (int) stream.size());
    }

    bool allFinite (const std::vector<float>& samples)
    {
        return std::all_of (samples.begin(), samples.end(), [] (float s) { return std::isfinite (s); });
    }
}

// Run with the host's run loop lent to the window only, and offered in the host's contexts as
// well: then every instance that comes and goes registers with the run loop and lets it go,
// while the window's own registration comes and goes too.
namespace
{
    class Vst3Stress : public ::testing::TestWithParam<RunLoopOffer>
    {
    protected:
        const RunLoopOffered offered { GetParam() };
    };
}

TEST_P (Vst3Stress, InstancesComeAndGoWhileAudioRunsStatesMoveAndTheWindowOpensAndCloses)
{
    XServer::Screen screen;
    ASSERT_TRUE (screen.isOpen()) << "this test shows the plug-in's window and needs an X display (xvfb-run)";

    const auto& angle = *HostedParameters::named ("Angle");
    const auto& depth = *HostedParameters::named ("Depth");

    Instance watched;
    ASSERT_TRUE (watched.isValid());
    ASSERT_EQ (watched.parameters().size(), HostedParameters::all.size());

    // Instances whose states move around, each set up differently first.
    std::vector<std::unique_ptr<Instance>> stateHolders;
    for (int n = 0; n < 3; ++n)
    {
        auto& holder = *stateHolders.emplace_back (std::make_unique<Instance>());
        ASSERT_TRUE (holder.isValid());
        ASSERT_TRUE (holder.activate (48000.0, 512));
        holder.set ("Width", 0.2 + 0.3 * n);
        holder.set ("Reverb Mode", 0.5 * n);
        holder.set ("Gain", 0.1 * n);
        std::vector<float> left (512), right (512);
        holder.processInPlace (left.data(), right.data(), 512);
    }

    std::atomic<bool> stop { false };
    std::atomic<int> blocksProcessed { 0 }, nonFiniteBlocks { 0 };

    std::thread audio ([&]
    {
        std::mt19937 random (11);
        std::vector<Instance*> processed { &watched };
        for (auto& holder : stateHolders)
            processed.push_back (holder.get());
        std::vector<float> left (largestBlock), right (largestBlock);

        while (! stop)
        {
            const auto rate = sampleRates[random() % std::size (sampleRates)];
            const auto prepared = 1 + (int32) (random() % largestBlock);
            for (auto* p : processed)
                p->activate (rate, prepared);

            for (int block = 0; block < 12 && ! stop; ++block)
            {
                const auto length = random() % 2 == 0 ? prepared : 1 + (int32) (random() % (uint32_t) prepared);
                std::vector<Change> automation;
                for (const auto& parameter : watched.parameters())
                    if (random() % 3 == 0)
                        automation.push_back ({ parameter.id, wildNormalisedValue (random), (int32) (random() % (uint32_t) length) });
                std::sort (automation.begin(), automation.end(), [] (const Change& x, const Change& y) { return x.sampleOffset < y.sampleOffset; });

                for (auto* p : processed)
                {
                    std::uniform_real_distribution<float> sample (-1.0f, 1.0f);
                    for (int i = 0; i < length; ++i)
                        left[(size_t) i] = sample (random), right[(size_t) i] = sample (random);
                    p->processInPlace (left.data(), right.data(), length, p == &watched ? automation : std::vector<Change> {});
                    const std::vector<float> outLeft (left.begin(), left.begin() + length), outRight (right.begin(), right.begin() + length);
                    nonFiniteBlocks += allFinite (outLeft) && allFinite (outRight) ? 0 : 1;
                }
                ++blocksProcessed;
            }

            if (random() % 2 == 0)
                for (auto* p : processed)
                    p->deactivate();
        }
    });

    // However the test ends, the audio thread stops before the instances it runs go.
    struct StopAudio
    {
        std::atomic<bool>& stop;
        std::thread& thread;
        ~StopAudio() { stop = true; if (thread.joinable()) thread.join(); }
    } stopAudio { stop, audio };

    // The UI thread: instances come and go, states move, and the window opens and closes.
    std::mt19937 random (37);
    const auto damaged = damagedPluginBlocks();
    std::vector<std::unique_ptr<Instance>> comingAndGoing;
    std::unique_ptr<EditorWindow> window;
    int created = 0, windowsOpened = 0, restores = 0, restoresThatDiffered = 0, damagedRestores = 0, damagedRestoresThatChangedSomething = 0;
    int round = 0;

    const StressRun run;
    const auto enoughDone = [&] { return created >= minimumCreated && windowsOpened >= minimumWindows
                                         && blocksProcessed >= minimumBlocks && restores >= minimumRestores; };
    while (run.keepGoing (enoughDone()))
    {
        ++round;
        if (comingAndGoing.size() < 5 && random() % 2 == 0)
        {
            auto& instance = *comingAndGoing.emplace_back (std::make_unique<Instance>());
            ASSERT_TRUE (instance.isValid());
            ASSERT_TRUE (instance.activate (48000.0, 512));
            instance.set ("Angle", angle.normalised (comingAndGoingPlacement.degrees));
            instance.set ("Depth", depth.normalised (comingAndGoingPlacement.depth));
            std::vector<float> left (512), right (512);
            instance.processInPlace (left.data(), right.data(), 512);
            ++created;
        }
        else if (! comingAndGoing.empty())
        {
            comingAndGoing.erase (comingAndGoing.begin() + (long) (random() % comingAndGoing.size()));
        }

        // A state moves from one instance to another, then a damaged one is refused.
        {
            const auto from = random() % stateHolders.size();
            const auto to = (from + 1 + random() % (stateHolders.size() - 1)) % stateHolders.size();
            const auto saved = stateHolders[from]->save();
            stateHolders[to]->restore (saved);
            ++restores;

            const auto source = pluginTree (*stateHolders[from]);
            const auto target = pluginTree (*stateHolders[to]);
            if (source == nullptr || target == nullptr || ! source->isEquivalentTo (target.get(), false))
                ++restoresThatDiffered;

            auto hostile = saved;
            hostile.component = damaged[random() % damaged.size()];
            stateHolders[to]->restore (hostile);
            ++damagedRestores;

            const auto afterDamage = pluginTree (*stateHolders[to]);
            if (afterDamage == nullptr || target == nullptr || ! afterDamage->isEquivalentTo (target.get(), false))
                ++damagedRestoresThatChangedSomething;
        }

        // The window is open for about a third of a second at a time.
        if (round % 15 == 0)
        {
            if (window == nullptr)
            {
                window = std::make_unique<EditorWindow> (watched, windowLeft, windowTop);
                ASSERT_TRUE (window->isOpen());
                ++windowsOpened;
            }
            else
            {
                window = nullptr;
            }
        }

        pump (std::chrono::milliseconds (20));
    }

    stop = true;
    audio.join();
    comingAndGoing.clear();

    std::cout << blocksProcessed.load() << " blocks processed, " << restores << " states moved and " << damagedRestores
              << " damaged ones refused, " << created << " instances created, " << windowsOpened << " windows opened, in "
              << run.seconds() << " s" << std::endl;

    EXPECT_TRUE (enoughDone()) << "the run gave up after " << run.seconds() << " s";
    EXPECT_EQ (nonFiniteBlocks.load(), 0);
    EXPECT_EQ (restoresThatDiffered, 0) << "a saved state did not restore into another instance";
    EXPECT_EQ (damagedRestoresThatChangedSomething, 0) << "of " << damagedRestores << " damaged states";

    // Every instance that came and went is gone from the pad of the one that stays.
    window = nullptr;
    ASSERT_TRUE (watched.activate (48000.0, 512));
    watched.set ("Angle", angle.normalised (0.0));
    watched.set ("Depth", depth.normalised (0.0));
    {
        std::vector<float> left (512), right (512);
        watched.processInPlace (left.data(), right.data(), 512);
    }

    window = std::make_unique<EditorWindow> (watched, windowLeft, windowTop);
    ASSERT_TRUE (window->isOpen());
    const auto grab = [&] { return screen.grab ({ windowLeft, windowTop, windowWidth, windowHeight }); };
    pumpUntil ([&] { const auto shown = grab(); return shown.isValid() && WindowPictures::looksPainted (shown); });
    pump (std::chrono::milliseconds (300));
    const auto shown = grab();
    ASSERT_TRUE (shown.isValid());

    EXPECT_LE (colourDistance (pixelOnPad (shown, markerOnPad ({ 0.0f, 0.0f })), depthDotColour (0.0f)), 6)
        << "the own marker is drawn at the centre";
    EXPECT_GT (colourDistance (pixelOnPad (shown, markerOnPad (comingAndGoingPlacement)), depthDotColour (comingAndGoingPlacement.depth)), 30)
        << "a destroyed instance is still on the pad";

    window = nullptr;
    pump (std::chrono::milliseconds (50));
}

INSTANTIATE_TEST_SUITE_P (HostRunLoop, Vst3Stress, ::testing::Values (RunLoopOffer::windowsOnly, RunLoopOffer::windowsAndEveryContext),
                          [] (const auto& test) { return nameOf (test.param); });
