// Hosts destroy instances on threads of their choosing (an LV2 host's cleanup, a VST3
// controller's terminate) while the message thread runs timers and windows. Nothing the
// message thread runs may touch an instance whose destruction has begun.

#include "editor/MorventAudioProcessorEditor.h"
#include "support/ComponentTestSupport.h"
#include "support/HostThread.h"
#include "support/SavedStateSupport.h"
#include "support/StressDuration.h"
#include <gtest/gtest.h>
#include <iostream>
#include <optional>

namespace
{
    /** Holds the message thread inside the parameter state's flush of one instance (its timer
        writes a moved parameter's value into the state tree, which calls this) until a host
        thread has begun destroying that instance, and a while longer. */
    struct StallInsideFlush : juce::ValueTree::Listener
    {
        void valueTreePropertyChanged (juce::ValueTree&, const juce::Identifier&) override
        {
            if (! juce::MessageManager::getInstance()->isThisTheMessageThread() || insideFlush)
                return;

            insideFlush = true;
            for (int waited = 0; ! destructionBegun && waited < 2000; ++waited)
                juce::Thread::sleep (1);

            // Long enough for an unguarded destruction to finish while the flush is still on
            // this thread's stack.
            juce::Thread::sleep (50);
            destroyedDuringFlush = destroyed.load();
        }

        std::atomic<bool> insideFlush { false }, destructionBegun { false }, destroyed { false }, destroyedDuringFlush { false };
    };

    int instancesInRegistry() { return (int) InstanceRegistry::getInstance().snapshot().size(); }
}

TEST (ProcessorTeardown, anInstanceDestroyedOnAHostThreadWaitsUntilTheMessageThreadLeavesItsTimer)
{
    const auto before = instancesInRegistry();

    for (int round = 0; round < 3; ++round)
    {
        StallInsideFlush stall;
        std::atomic<bool> timedOut { false };

        HostThread host ([&]
        {
            auto processor = std::make_unique<MorventAudioProcessor>();
            processor->parameters.state.addListener (&stall);
            // A moved parameter leaves the parameter state's timer a value to flush.
            processor->parameters.getParameter (ParamIDs::angle)->setValueNotifyingHost (0.2f + 0.25f * (float) round);

            for (int waited = 0; ! stall.insideFlush && waited < 5000; ++waited)
                juce::Thread::sleep (1);
            timedOut = ! stall.insideFlush;

            stall.destructionBegun = true;
            processor.reset();
            stall.destroyed = true;
        });
        host.join();

        ASSERT_FALSE (timedOut) << "the parameter state's timer never flushed the moved value";
        EXPECT_FALSE (stall.destroyedDuringFlush) << "round " << round << ": the instance was freed while its timer ran";
    }

    EXPECT_EQ (instancesInRegistry(), before);
}

//==============================================================================
// Host threads create instances, automate them, restore states into them and destroy them,
// while the message thread runs an open window whose pad edits whichever other instance is
// there. Destroyed as an LV2 host does (no lock), or under the message manager lock as JUCE's
// VST3 client does: either way nothing is touched after it is freed, and nothing deadlocks.

class ProcessorTeardownStress : public ::testing::TestWithParam<bool> {};

TEST_P (ProcessorTeardownStress, instancesComeAndGoOnHostThreadsWhileAWindowEditsThem)
{
    const auto destroyUnderMessageManagerLock = GetParam();

    MorventAudioProcessor own;
    std::unique_ptr<juce::AudioProcessorEditor> editor (own.createEditorIfNeeded());
    ASSERT_NE (editor, nullptr);
    auto* pad = dynamic_cast<AnglePad*> (editor->findChildWithID ("anglePad"));
    ASSERT_NE (pad, nullptr);

    juce::MemoryBlock savedElsewhere;
    {
        MorventAudioProcessor other;
        other.parameters.getParameter (ParamIDs::reverbOn)->setValueNotifyingHost (1.0f);
        other.parameters.getParameter (ParamIDs::depth)->setValueNotifyingHost (0.7f);
        other.instanceRecord.rename ("Restored");
        savedElsewhere = saveState (other);
    }

    std::atomic<bool> stop { false };
    std::atomic<int> created { 0 }, destroyed { 0 }, restored { 0 };
    std::vector<std::unique_ptr<HostThread>> hosts;

    for (int t = 0; t < 2; ++t)
    {
        hosts.push_back (std::make_unique<HostThread> ([&, t]
        {
            juce::Random random (100 + t);
            std::vector<std::unique_ptr<MorventAudioProcessor>> mine;

            const auto destroy = [&] (size_t index)
            {
                std::optional<juce::MessageManagerLock> lock;
                if (destroyUnderMessageManagerLock)
                    lock.emplace();
                mine.erase (mine.begin() + (int) index);
                ++destroyed;
            };

            while (! stop)
            {
                if (mine.size() < 16 && random.nextInt (3) == 0)
                {
                    mine.push_back (std::make_unique<MorventAudioProcessor>());
                    ++created;
                }

                // Automation: every instance's parameter state has values to flush.
                for (auto& p : mine)
                {
                    auto& parameters = p->getParameters();
                    parameters[random.nextInt (parameters.size())]->setValueNotifyingHost (random.nextFloat());
                }

                if (! mine.empty() && random.nextInt (50) == 0)
                {
                    restoreState (*mine[(size_t) random.nextInt ((int) mine.size())], savedElsewhere);
                    ++restored;
                }

                // Instances live for a few hundred milliseconds, past their parameter states'
                // first timer (a tenth of a second), as in a session.
                if (! mine.empty() && random.nextInt (40) == 0)
                    destroy ((size_t) random.nextInt ((int) mine.size()));

                std::this_thread::sleep_for (std::chrono::microseconds (200));
            }

            while (! mine.empty())
                destroy (mine.size() - 1);
        }));
    }

    // The least a run does before it may stop, however long a slow or busy machine takes for it.
    constexpr int minimumCreated = 300, minimumRestored = 3, minimumEdits = 300;
    int edits = 0;
    const StressRun run;
    while (run.keepGoing (created >= minimumCreated && restored >= minimumRestored && edits >= minimumEdits))
    {
        // The pad edits whichever other instance is there, as a drag in this window would.
        for (auto* r : InstanceRegistry::getInstance().snapshot())
        {
            if (r->id != own.instanceRecord.id)
            {
                pad->editingInstanceId = r->id;
                break;
            }
        }
        pad->setEditingAngle ((float) (edits % 10) / 10.0f);
        pad->setEditingDepth (0.5f);
        ++edits;

        if (edits % 8 == 0)
            renderComponent (*editor);

        runMessages (2);
    }

    stop = true;
    hosts.clear();

    std::cout << created.load() << " instances created and destroyed, " << restored.load() << " states restored, "
              << edits << " edits from the window, in " << run.seconds() << " s" << std::endl;
    EXPECT_GE (created.load(), minimumCreated) << "the run gave up after " << run.seconds() << " s";
    EXPECT_EQ (destroyed.load(), created.load());
    EXPECT_GE (restored.load(), minimumRestored);
    EXPECT_GE (edits, minimumEdits);
    EXPECT_EQ (instancesInRegistry(), 1);

    editor.reset();
}

INSTANTIATE_TEST_SUITE_P (Destroyed, ProcessorTeardownStress, ::testing::Values (false, true),
                          [] (const ::testing::TestParamInfo<bool>& underLock) { return underLock.param ? "underTheMessageManagerLock" : "withoutALock"; });
