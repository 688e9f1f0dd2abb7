// Hosts make instances and restore states on threads of their choosing, and the message thread
// reaches an instance through the registry (as the pad does) while the instance's parameter
// state writes moved values into the same state tree: in its timer, or when the state is
// copied for saving. Everything a host thread writes into that tree must be ordered before
// those writes, not merely earlier in time: the host thread here waits on a flag that orders
// nothing, so under ThreadSanitizer (tools/tsan.sh) any write the plug-in does not order
// itself is reported.

#include "processor/SavedState.h"
#include "support/HostThread.h"
#include "support/SavedStateSupport.h"
#include <gtest/gtest.h>

namespace
{
    /** A flag between threads that gives no ordering of its own, as a host's own wait would
        not for what the plug-in does. */
    struct UnorderedFlag
    {
        void raise() { value.store (true, std::memory_order_relaxed); }
        bool isRaised() const { return value.load (std::memory_order_relaxed); }

        void waitOnHostThread() const
        {
            while (! isRaised())
                std::this_thread::yield();
        }

        bool waitOnMessageThread() const
        {
            for (int waited = 0; ! isRaised() && waited < 5000; waited += 2)
                runMessages (2);
            return isRaised();
        }

        std::atomic<bool> value { false };
    };

    InstanceRecord* inRegistry (const InstanceRecord* wanted)
    {
        for (auto* r : InstanceRegistry::getInstance().snapshot())
            if (r == wanted)
                return r;
        return nullptr;
    }

    float savedValue (const juce::ValueTree& state, const char* id)
    {
        return (float) state.getChildWithProperty ("id", id).getProperty ("value", -1000.0f);
    }

    /** Moves the angle on the message thread, as a drag on the pad does, and copies the state
        there, which writes the moved value into the tree as the parameter state's timer would. */
    juce::ValueTree stateAfterAngleMoved (InstanceRecord& record, float angle)
    {
        record.angleParam->setValueNotifyingHost (record.angleParam->convertTo0to1 (angle));
        return record.valueTreeState->copyState();
    }

    float defaultOf (InstanceRecord& record, const char* id)
    {
        auto* param = record.valueTreeState->getParameter (id);
        return param->convertFrom0to1 (param->getDefaultValue());
    }
}

TEST (ProcessorHandover, anInstanceMadeOnAHostThreadIsWholeWhenTheMessageThreadFindsIt)
{
    std::atomic<const InstanceRecord*> made { nullptr };
    UnorderedFlag madeFlag, done;

    HostThread host ([&]
    {
        MorventAudioProcessor processor;
        made.store (&processor.instanceRecord, std::memory_order_relaxed);
        madeFlag.raise();
        done.waitOnHostThread();
    });

    ASSERT_TRUE (madeFlag.waitOnMessageThread());
    auto* record = inRegistry (made.load (std::memory_order_relaxed));
    ASSERT_NE (record, nullptr);

    const auto state = stateAfterAngleMoved (*record, 30.0f);
    EXPECT_EQ (savedValue (state, ParamIDs::angle), 30.0f);
    EXPECT_EQ (state.getProperty (InstanceProperties::instanceName).toString(), InstanceRecord::defaultName);
    done.raise();
}

TEST (ProcessorHandover, aStateRestoredOnAHostThreadIsCompletedBeforeTheTimerWritesTheTree)
{
    // An entry without a value: the restore writes the value the parameter takes into it.
    juce::ValueTree lacking (SavedState::type);
    lacking.setProperty (InstanceProperties::instanceName, "Restored", nullptr);
    lacking.appendChild (juce::ValueTree ("PARAM").setProperty ("id", ParamIDs::width, nullptr), nullptr);
    juce::MemoryBlock block;
    SavedState::write (lacking, block);

    std::atomic<const InstanceRecord*> made { nullptr };
    UnorderedFlag madeFlag, found, restoredFlag, done;

    HostThread host ([&]
    {
        MorventAudioProcessor processor;
        made.store (&processor.instanceRecord, std::memory_order_relaxed);
        madeFlag.raise();
        found.waitOnHostThread();

        restoreState (processor, block);
        restoredFlag.raise();
        done.waitOnHostThread();
    });

    ASSERT_TRUE (madeFlag.waitOnMessageThread());
    auto* record = inRegistry (made.load (std::memory_order_relaxed));
    ASSERT_NE (record, nullptr);
    found.raise();

    ASSERT_TRUE (restoredFlag.waitOnMessageThread());
    const auto state = stateAfterAngleMoved (*record, -45.0f);
    EXPECT_EQ (savedValue (state, ParamIDs::angle), -45.0f);
    EXPECT_EQ (savedValue (state, ParamIDs::width), defaultOf (*record, ParamIDs::width));
    EXPECT_EQ (state.getProperty (InstanceProperties::instanceName).toString(), "Restored");
    done.raise();
}
