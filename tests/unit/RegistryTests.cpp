#include "processor/MorventAudioProcessor.h"
#include <gtest/gtest.h>

namespace
{
    std::vector<juce::Uuid> idsInRegistry()
    {
        std::vector<juce::Uuid> ids;
        for (auto* record : InstanceRegistry::getInstance().snapshot())
            ids.push_back (record->id);
        return ids;
    }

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
    InstanceRegistry::getInstance().remove (juce::Uuid());
    EXPECT_EQ (idsInRegistry(), std::vector<juce::Uuid> { a.instanceRecord.id });
}

TEST (Registry, editsWriteTheRecordAndTheSavedProperty)
{
    MorventAudioProcessor p;
    auto& record = p.instanceRecord;
    const auto& root = p.parameters.state;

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
    EXPECT_TRUE (root.getProperty ("locked").isBool());
    EXPECT_TRUE ((bool) root.getProperty ("locked"));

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

    constexpr int perThread = 10000;
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back ([&registry] { for (int i = 0; i < perThread; ++i) registry.markChanged(); });
    for (auto& t : threads)
        t.join();

    EXPECT_EQ (registry.getChangeCount(), before + 4 * perThread);
}
