/*
 * Exercises the shared instance list through real processors: each one joins the list when
 * constructed and leaves it when destroyed. Ids are read through snapshots and compared with whole
 * expected lists, so a test that does this needs every other processor gone before it starts.
 * Edits go through the record, and are checked both there and in the parameter tree that gets
 * saved. The lifetime tests add threads: destroying a processor must wait for a snapshot held on
 * another thread, but not for one held on its own.
 */
#include "controls/AnglePad.h"
#include "processor/MorventAudioProcessor.h"
#include "support/HostThread.h"
#include "support/StressDuration.h"
#include <gtest/gtest.h>

namespace
{
    // Copies the ids out while the snapshot is held; the temporary lives until the loop ends, so
    // no record pointer outlasts it.
    std::vector<juce::Uuid> idsInRegistry()
    {
        std::vector<juce::Uuid> ids;
        for (auto* record : InstanceRegistry::getInstance().snapshot())
            ids.push_back (record->id);
        return ids;
    }

    // The counter belongs to the shared registry and carries over from test to test, so tests
    // compare it with an earlier reading rather than with a fixed number.
    int changeCount() { return InstanceRegistry::getInstance().getChangeCount(); }
}

TEST (Registry, instancesRegisterInCreationOrderWithDistinctIdsAndTheDefaultName)
{
    const auto before = changeCount();
    auto a = std::make_unique<MorventAudioProcessor>();
    auto b = std::make_unique<MorventAudioProcessor>();
    auto c = std::make_unique<MorventAudioProcessor>();

    EXPECT_EQ (idsInRegistry(), (std::vector<juce::Uuid> { a->instanceRecord.id, b->instanceRecord.id, c->instanceRecord.id }));
    EXPECT_NE (a->instanceRecord.id, b->instanceRecord.id);
    EXPECT_NE (b->instanceRecord.id, c->instanceRecord.id);
    EXPECT_NE (a->instanceRecord.id, c->instanceRecord.id);
    EXPECT_FALSE (a->instanceRecord.id.isNull());

    for (auto* p : { a.get(), b.get(), c.get() })
    {
        const auto& record = p->instanceRecord;
        EXPECT_EQ (record.instanceName.get(), "Instance");
        EXPECT_EQ (p->parameters.state.getProperty ("instanceName").toString(), "Instance");
        // A new instance writes only its name into the tree. The other properties stay absent
        // until they are set, while the record already holds their defaults of false and 0.
        EXPECT_FALSE (p->parameters.state.hasProperty ("locked"));
        EXPECT_FALSE (p->parameters.state.hasProperty ("groupId"));
        EXPECT_FALSE (p->parameters.state.hasProperty ("stemId"));
        EXPECT_FALSE (record.locked);
        EXPECT_EQ (record.groupId, 0);
        EXPECT_EQ (record.stemId, 0);
        EXPECT_EQ (record.valueTreeState, &p->parameters);
        EXPECT_EQ (record.angleParam, p->parameters.getParameter ("angle"));
        EXPECT_EQ (record.widthParam, p->parameters.getParameter ("width"));
        EXPECT_EQ (record.depthParam, p->parameters.getParameter ("depth"));
    }

    // Copied, because the record goes away with its processor on the next line. Removing the
    // middle one of three also shows that the others keep their order.
    const auto middle = b->instanceRecord.id;
    b.reset();
    EXPECT_EQ (idsInRegistry(), (std::vector<juce::Uuid> { a->instanceRecord.id, c->instanceRecord.id }));
    for (auto* record : InstanceRegistry::getInstance().snapshot())
        EXPECT_NE (record->id, middle);

    a.reset();
    EXPECT_EQ (idsInRegistry(), (std::vector<juce::Uuid> { c->instanceRecord.id }));
    c.reset();
    EXPECT_TRUE (idsInRegistry().empty());

    EXPECT_EQ (changeCount(), before) << "adding and removing instances is not a change to show";
}

TEST (Registry, removingAnUnknownIdChangesNothing)
{
    MorventAudioProcessor a;
    // A default-constructed juce::Uuid is a new random id, not a null one, so it matches no
    // registered record.
    InstanceRegistry::getInstance().remove (juce::Uuid());
    EXPECT_EQ (idsInRegistry(), std::vector<juce::Uuid> { a.instanceRecord.id });
}

TEST (Registry, editsWriteTheRecordAndTheSavedProperty)
{
    MorventAudioProcessor p;
    auto& record = p.instanceRecord;
    const auto& root = p.parameters.state;

    // Surrounding whitespace is trimmed, and a name with nothing left becomes the default:
    // "\tPad\n" gives "Pad", three spaces give "Instance".
    const std::pair<const char*, const char*> names[] = {
        { "  Lead Vox  ", "Lead Vox" }, { "   ", "Instance" }, { "", "Instance" }, { "\tPad\n", "Pad" },
    };
    for (const auto& [typed, shown] : names)
    {
        record.rename (typed);
        EXPECT_EQ (record.instanceName.get(), shown);
        EXPECT_EQ (root.getProperty ("instanceName").toString(), shown);
    }

    record.setLocked (true);
    EXPECT_TRUE (record.locked);
    // The type is checked as well as the value, since the cast below would also accept the integer
    // 1.
    EXPECT_TRUE (root.getProperty ("locked").isBool());
    EXPECT_TRUE ((bool) root.getProperty ("locked"));

    // Groups and stems are kept within 0 to 8: 12 becomes 8 and -1 becomes 0. Here the tree
    // receives the clamped number too, unlike when a saved state is restored.
    const std::pair<int, int> groupsAndStems[] = { { 3, 3 }, { 0, 0 }, { 8, 8 }, { 12, 8 }, { -1, 0 } };
    for (const auto& [requested, kept] : groupsAndStems)
    {
        record.setGroup (requested);
        record.setStem (requested);
        EXPECT_EQ (record.groupId, kept);
        EXPECT_EQ (record.stemId, kept);
        EXPECT_TRUE (root.getProperty ("groupId").isInt());
        EXPECT_EQ ((int) root.getProperty ("groupId"), kept);
        EXPECT_EQ ((int) root.getProperty ("stemId"), kept);
    }
}

TEST (Registry, changeCounterRisesByOneAtATimeFromAnyThread)
{
    auto& registry = InstanceRegistry::getInstance();
    const auto before = registry.getChangeCount();

    // Being constexpr, this can be read inside the lambda without being captured.
    constexpr int perThread = 10000;
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back ([&registry] { for (int i = 0; i < perThread; ++i) registry.markChanged(); });
    for (auto& t : threads)
        t.join();

    // Four threads of 10000 calls must add exactly 40000; a single lost increment would leave the
    // total short.
    EXPECT_EQ (registry.getChangeCount(), before + 4 * perThread);
}

//==============================================================================
// A host may destroy an instance on any thread while a window of another instance paints or
// edits it on the message thread: a record in a snapshot must outlive the snapshot's use.

TEST (RegistryLifetime, destroyingAnInstanceWaitsForASnapshotHeldOnAnotherThread)
{
    auto victim = std::make_unique<MorventAudioProcessor>();
    const auto victimId = victim->instanceRecord.id;

    std::atomic<bool> holding { false }, letGo { false };
    // Needs no atomic: the reader thread writes it, and this thread looks at it only after join().
    float readWhileHeld = -1.0f;

    std::thread reader ([&]
    {
        // Lives until the lambda returns, which is after letGo is set, so a destructor that waits
        // for it cannot finish before letGo is true.
        const auto records = InstanceRegistry::getInstance().snapshot();
        auto* record = records.find (victimId);
        // Raised only once the snapshot is held. Any earlier, and the victim could be destroyed
        // before the snapshot was taken, leaving find() with nothing to return.
        holding = true;
        // Gives the main thread time to enter the destructor, so that the read below happens while
        // destruction is pending.
        std::this_thread::sleep_for (std::chrono::milliseconds (200));
        readWhileHeld = record->angleParam->getValue() + (float) record->instanceName.get().length();
        letGo = true;
    });

    while (! holding)
        std::this_thread::yield();

    victim.reset();
    EXPECT_TRUE (letGo) << "the processor finished being destroyed while another thread still read it";
    reader.join();

    // The angle's default lies in the middle of its range, 0.5 when normalised, and "Instance" has
    // 8 letters, so an intact record gives 8.5.
    EXPECT_EQ (readWhileHeld, 0.5f + 8.0f);
    EXPECT_EQ (InstanceRegistry::getInstance().snapshot().find (victimId), nullptr);
}

TEST (RegistryLifetime, aThreadHoldingASnapshotCanStillDestroyAnInstance)
{
    auto a = std::make_unique<MorventAudioProcessor>();
    MorventAudioProcessor b;

    // Declared after both processors, so it is released before b is destroyed. Once a is reset,
    // the entry for it must not be used.
    const auto records = InstanceRegistry::getInstance().snapshot();
    ASSERT_EQ (records.size(), 2u);
    a.reset(); // must not wait for the snapshot this very thread holds

    // Takes a second snapshot while the first is still held, so nesting them on one thread has to
    // work as well.
    EXPECT_EQ (idsInRegistry(), std::vector<juce::Uuid> { b.instanceRecord.id });
}

TEST (RegistryLifetime, instancesComingAndGoingOnOtherThreadsWhileAPadPaintsAndEdits)
{
    MorventAudioProcessor own;
    AnglePad pad { own.parameters };
    pad.ownInstanceId = own.instanceRecord.id;
    pad.setBounds (0, 0, 300, 160);
    juce::Image image (juce::Image::ARGB, 300, 160, true);

    std::atomic<bool> stop { false };
    std::atomic<int> created { 0 };
    std::vector<std::unique_ptr<HostThread>> hosts;
    for (int t = 0; t < 3; ++t)
    {
        hosts.push_back (std::make_unique<HostThread> ([&, t]
        {
            juce::Random random (t + 1);
            // Owned by the thread's own function, so whatever is left when the loop stops is
            // destroyed on this thread too.
            std::vector<std::unique_ptr<MorventAudioProcessor>> mine;
            while (! stop)
            {
                // With four instances the size test fails and one is always removed; with none, a
                // false draw just goes round again. Each thread therefore holds between 0 and 4.
                if (mine.size() < 4 && random.nextBool())
                {
                    mine.push_back (std::make_unique<MorventAudioProcessor>());
                    mine.back()->instanceRecord.setGroup (random.nextInt (9));
                    ++created;
                }
                else if (! mine.empty())
                {
                    mine.erase (mine.begin() + random.nextInt ((int) mine.size()));
                }
            }
        }));
    }

    // The least a run does before it may stop, however long a slow or busy machine takes for it.
    constexpr int minimumCreated = 50, minimumPaints = 50;
    int paints = 0;
    const StressRun run;
    while (run.keepGoing (created >= minimumCreated && paints >= minimumPaints))
    {
        juce::Graphics g (image);
        pad.paintEntireComponent (g, false);

        // edit whichever other instance is there right now, as a drag from this window would
        for (auto* r : InstanceRegistry::getInstance().snapshot())
        {
            if (r->id == own.instanceRecord.id)
                continue;
            // The snapshot ends with the loop, so this instance may be gone before the edits below
            // reach it. If no other instance was found, the id from an earlier pass stays in
            // place.
            pad.editingInstanceId = r->id;
            break;
        }
        pad.setEditingAngle (0.25f);
        pad.setEditingWidth (pad.getEditingWidth());
        ++paints;

        runMessages (1);
    }

    // Must come before the threads are cleared, since their loops run until they see it.
    stop = true;
    hosts.clear();

    EXPECT_GE (created.load(), minimumCreated) << "the run gave up after " << run.seconds() << " s";
    EXPECT_GE (paints, minimumPaints);
    EXPECT_EQ (idsInRegistry(), std::vector<juce::Uuid> { own.instanceRecord.id });
}
