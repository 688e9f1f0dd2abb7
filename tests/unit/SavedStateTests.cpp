/*
 * Checks how a processor's state is saved to a block and restored from one. A block is a magic
 * number and a text length, four little-endian bytes each, then one line of UTF-8 XML and a
 * closing zero byte. The helpers below build such blocks by hand, also with wrong headers, and
 * take saved ones apart again. After a restore, the tests compare the parameters, the instance
 * record and the change counter, which rises by one for an accepted block and stays put for a
 * rejected one. The last test restores on one thread while another reads, edits and saves.
 */
#include "processor/MorventAudioProcessor.h"
#include "support/PlainParameters.h"
#include "support/SavedStateSupport.h"
#include <gtest/gtest.h>

namespace
{
    /** A block in the saved layout around any text, with the length field as given. */
    juce::MemoryBlock blockAround (const juce::String& text, juce::uint32 magic = 0x21324356, std::optional<juce::uint32> length = {})
    {
        juce::MemoryOutputStream out;
        out.writeInt ((int) magic);
        // An explicit length replaces only this field; the text is still written whole, so the two
        // can be made to disagree.
        out.writeInt ((int) length.value_or ((juce::uint32) text.getNumBytesAsUTF8()));
        out.write (text.toRawUTF8(), text.getNumBytesAsUTF8());
        // The closing zero is not part of the length, so a block is always 9 bytes longer than its
        // text: 4 + 4 + 1.
        out.writeByte (0);
        return out.getMemoryBlock();
    }

    juce::uint32 lengthField (const juce::MemoryBlock& block)
    {
        // Skips the four bytes of the magic number. The size is not checked, so the block must
        // hold at least 8 bytes.
        return juce::ByteOrder::littleEndianInt (static_cast<const char*> (block.getData()) + 4);
    }

    juce::String xmlText (const juce::MemoryBlock& block)
    {
        // Relies on the length field, so it is meant for blocks whose header matches their
        // contents.
        return juce::String::fromUTF8 (static_cast<const char*> (block.getData()) + 8, (int) lengthField (block));
    }



    int changeCount() { return InstanceRegistry::getInstance().getChangeCount(); }

    // The layout test also expects exactly this many PARAM children, so a new parameter means
    // changing both this list and the 11 there.
    const char* const allIds[] = { "angle", "width", "depth", "reverbOn", "reverbMix", "reverbMode",
                                   "angleOn", "widthOn", "depthOn", "gain", "pluginBypass" };
}

TEST (SavedState, binaryLayoutWrapsOneLineOfXml)
{
    MorventAudioProcessor p;
    auto block = saveState (p);
    const auto* bytes = static_cast<const unsigned char*> (block.getData());

    // Nine bytes are header and closing zero alone. Stopping here keeps the indexed reads below
    // inside the block.
    ASSERT_GT (block.getSize(), 9u);
    EXPECT_EQ (bytes[0], 0x56);
    EXPECT_EQ (bytes[1], 0x43);
    EXPECT_EQ (bytes[2], 0x32);
    EXPECT_EQ (bytes[3], 0x21);
    EXPECT_EQ (lengthField (block), block.getSize() - 9);
    EXPECT_EQ (bytes[block.getSize() - 1], 0);

    const auto text = xmlText (block);
    EXPECT_TRUE (text.startsWith ("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"));
    EXPECT_FALSE (text.containsAnyOf ("\r\n"));

    const auto xml = juce::parseXML (text);
    ASSERT_NE (xml, nullptr);
    EXPECT_EQ (xml->getTagName(), "Parameters");
    EXPECT_EQ (xml->getStringAttribute ("instanceName"), "Instance");
    // Only the name is present: lock, group and stem become attributes once they have been set.
    EXPECT_EQ (xml->getNumAttributes(), 1);
    EXPECT_EQ (xml->getNumChildElements(), 11);

    for (auto* id : allIds)
    {
        auto* child = xml->getChildByAttribute ("id", id);
        ASSERT_NE (child, nullptr) << id;
        EXPECT_EQ (child->getTagName(), "PARAM");
        EXPECT_EQ (child->getNumAttributes(), 2);
        // The file holds the value in the parameter's own units, not the normalised 0 to 1 that a
        // host works with.
        EXPECT_FLOAT_EQ ((float) child->getDoubleAttribute ("value"), plain (p, id)) << id;
    }

    // Were the new state appended instead, bytes 4 to 7 would still be 0xff and the length would
    // read as 4294967295.
    block.fillWith (0xff);
    p.getStateInformation (block);
    EXPECT_EQ (lengthField (block), block.getSize() - 9) << "saving replaces what the block held";
}

TEST (SavedState, savesPlainValuesAndRestoresThemIntoAnotherInstance)
{
    MorventAudioProcessor source, target;
    setPlain (source, "angle", -37.25f);
    setPlain (source, "width", 1.5f);
    setPlain (source, "depth", 0.625f);
    setPlain (source, "reverbOn", 1.0f);
    setPlain (source, "reverbMix", 0.8f);
    setPlain (source, "reverbMode", 2.0f);
    setPlain (source, "widthOn", 0.0f);
    setPlain (source, "gain", -6.5f);
    source.instanceRecord.rename ("Strings");
    source.instanceRecord.setGroup (3);
    source.instanceRecord.setStem (2);
    source.instanceRecord.setLocked (true);

    const auto block = saveState (source);
    const auto xml = juce::parseXML (xmlText (block));
    // -37.25 and -6.5 have exact binary forms, so they can be compared without a tolerance. 0.8
    // has none, and is only compared between the two instances further down.
    EXPECT_EQ (xml->getChildByAttribute ("id", "angle")->getDoubleAttribute ("value"), -37.25);
    EXPECT_EQ (xml->getChildByAttribute ("id", "gain")->getDoubleAttribute ("value"), -6.5);
    EXPECT_EQ (xml->getChildByAttribute ("id", "reverbMode")->getIntAttribute ("value"), 2);

    const auto targetId = target.instanceRecord.id;
    // Read after the edits to the source, so that only the restore is counted. It must count once,
    // however many fields it changes.
    const auto before = changeCount();
    restoreState (target, block);
    EXPECT_EQ (changeCount(), before + 1);

    for (auto* id : allIds)
        EXPECT_EQ (plain (target, id), plain (source, id)) << id;

    EXPECT_EQ (target.instanceRecord.instanceName.get(), "Strings");
    EXPECT_EQ (target.instanceRecord.groupId, 3);
    EXPECT_EQ (target.instanceRecord.stemId, 2);
    EXPECT_TRUE (target.instanceRecord.locked);
    EXPECT_EQ (target.instanceRecord.id, targetId) << "the identity is never part of the state";
    // Restoring replaces the contents of the tree, but the record's parameter pointers must still
    // lead to the target's own parameters.
    EXPECT_EQ (target.instanceRecord.angleParam, target.parameters.getParameter ("angle"));
}

TEST (SavedState, freshStateRoundTripsToDefaults)
{
    MorventAudioProcessor source, target;
    // The target is moved off its defaults first; otherwise a restore that did nothing would pass
    // as well.
    setPlain (target, "angle", 45.0f);
    target.instanceRecord.rename ("Old");

    restoreState (target, saveState (source));
    EXPECT_EQ (plain (target, "angle"), 0.0f);
    EXPECT_EQ (plain (target, "width"), 1.0f);
    EXPECT_EQ (target.instanceRecord.instanceName.get(), "Instance");
}

TEST (SavedState, rootTagIsComparedWithoutCase)
{
    MorventAudioProcessor p;
    const auto accepted = blockAround (R"(<?xml version="1.0"?><parameters instanceName="Lower"><PARAM id="width" value="0.5"/></parameters>)");
    restoreState (p, accepted);
    EXPECT_EQ (p.instanceRecord.instanceName.get(), "Lower");
    EXPECT_FLOAT_EQ (plain (p, "width"), 0.5f);

    // A different root name is refused as a whole: neither the name nor the width is taken, and no
    // change is counted.
    const auto before = changeCount();
    restoreState (p, blockAround (R"(<?xml version="1.0"?><Params instanceName="Other"><PARAM id="width" value="2"/></Params>)"));
    EXPECT_EQ (p.instanceRecord.instanceName.get(), "Lower");
    EXPECT_FLOAT_EQ (plain (p, "width"), 0.5f);
    EXPECT_EQ (changeCount(), before);
}

TEST (SavedState, outOfRangeGroupAndStemAreClampedInTheRecordButKeptInTheTree)
{
    MorventAudioProcessor p;
    restoreState (p, blockAround (R"(<?xml version="1.0"?><Parameters instanceName="X" groupId="12" stemId="-1"/>)"));
    EXPECT_EQ (p.instanceRecord.groupId, 8);
    EXPECT_EQ (p.instanceRecord.stemId, 0);

    // Saving writes the tree, not the record, so the original 12 and -1 come back out although the
    // record works with 8 and 0. setGroup and setStem, by contrast, store the clamped number in
    // both.
    const auto xml = juce::parseXML (xmlText (saveState (p)));
    EXPECT_EQ (xml->getIntAttribute ("groupId"), 12);
    EXPECT_EQ (xml->getIntAttribute ("stemId"), -1);
}

TEST (SavedState, missingPropertiesFallBackWithoutBeingAdded)
{
    MorventAudioProcessor p;
    // Every field gets a value other than its default, so that each fallback below is visible.
    p.instanceRecord.rename ("Named");
    p.instanceRecord.setGroup (4);
    p.instanceRecord.setStem (5);
    p.instanceRecord.setLocked (true);

    restoreState (p, blockAround (R"(<?xml version="1.0"?><Parameters/>)"));
    EXPECT_EQ (p.instanceRecord.instanceName.get(), "Instance");
    EXPECT_FALSE (p.instanceRecord.locked);
    EXPECT_EQ (p.instanceRecord.groupId, 0);
    EXPECT_EQ (p.instanceRecord.stemId, 0);

    // A fresh instance would save one attribute, its name. Here the record shows "Instance" only
    // as a fallback, and the tree stays without it.
    const auto xml = juce::parseXML (xmlText (saveState (p)));
    EXPECT_EQ (xml->getNumAttributes(), 0) << "nothing that was missing is written back";
}

TEST (SavedState, corruptBlocksChangeNothing)
{
    MorventAudioProcessor p;
    setPlain (p, "angle", 12.0f);
    p.instanceRecord.rename ("Kept");
    const auto good = blockAround (R"(<?xml version="1.0"?><Parameters instanceName="New"><PARAM id="angle" value="-80"/></Parameters>)");
    const auto goodText = xmlText (good);

    // The first 8 bytes of a good block: the magic number and length are right, but no text
    // follows.
    juce::MemoryBlock truncatedHeader (good.getData(), 8);
    // The header cases carry good XML, so only the header can cause their rejection. 0x21324357 is
    // one more than the real magic number, and 0x80000010 turns negative when read as a signed
    // int.
    const std::pair<const char*, juce::MemoryBlock> cases[] = {
        { "empty", juce::MemoryBlock() },
        { "header only", truncatedHeader },
        { "wrong magic", blockAround (goodText, 0x21324357) },
        { "zero length", blockAround (goodText, 0x21324356, 0u) },
        { "length with the top bit set", blockAround (goodText, 0x21324356, 0x80000010u) },
        { "not xml", blockAround ("this is not xml at all") },
        { "unclosed xml", blockAround (R"(<?xml version="1.0"?><Parameters instanceName="New">)") },
        { "other root", blockAround (R"(<?xml version="1.0"?><State instanceName="New"/>)") },
        { "random bytes", [] { juce::MemoryBlock b (300); juce::Random r (7); for (size_t i = 0; i < b.getSize(); ++i) b[i] = (char) r.nextInt (256); return b; }() },
    };

    // One processor goes through all the cases, so it must still hold the angle and name set at
    // the top after each of them.
    for (const auto& [name, block] : cases)
    {
        const auto before = changeCount();
        restoreState (p, block);
        EXPECT_EQ (plain (p, "angle"), 12.0f) << name;
        EXPECT_EQ (p.instanceRecord.instanceName.get(), "Kept") << name;
        // The name is kept both in the record and in the tree, and a half-applied restore could
        // change just one of them.
        EXPECT_EQ (p.parameters.state.getProperty ("instanceName").toString(), "Kept") << name;
        EXPECT_EQ (changeCount(), before) << name;
    }

    // No data at all must be ignored like any other bad block.
    p.setStateInformation (nullptr, 0);
    EXPECT_EQ (p.instanceRecord.instanceName.get(), "Kept");
}

TEST (SavedState, lengthBeyondTheDataParsesOnlyTheBytesPresent)
{
    MorventAudioProcessor p;
    const auto text = juce::String (R"(<?xml version="1.0"?><Parameters instanceName="Long"/>)");
    // The field claims 5000 bytes more than there are. The reader has to stop at the end of the
    // data and still accept the complete XML it finds.
    restoreState (p, blockAround (text, 0x21324356, (juce::uint32) text.getNumBytesAsUTF8() + 5000));
    EXPECT_EQ (p.instanceRecord.instanceName.get(), "Long");
}

TEST (SavedState, everyFieldStaysWholeWhileAHostThreadRestoresAndTheMessageThreadReads)
{
    MorventAudioProcessor p;
    const juce::String names[] = { "First name of some length", "Second" };

    juce::MemoryBlock blocks[2];
    // The two states differ in every field: group 2, stem 1 and locked against group 7, stem 6 and
    // unlocked. Any other group or stem seen later belongs to neither.
    for (int i = 0; i < 2; ++i)
    {
        p.instanceRecord.rename (names[i]);
        p.instanceRecord.setGroup (i == 0 ? 2 : 7);
        p.instanceRecord.setStem (i == 0 ? 1 : 6);
        p.instanceRecord.setLocked (i == 0);
        blocks[i] = saveState (p);
    }

    std::atomic<bool> done { false };
    std::thread host ([&]
    {
        for (int i = 0; i < 4000; ++i)
            restoreState (p, blocks[i % 2]);
        done = true;
    });

    int reads = 0, torn = 0;
    while (! done)
    {
        const auto name = p.instanceRecord.instanceName.get();
        const int group = p.instanceRecord.groupId, stem = p.instanceRecord.stemId;
        torn += (name != names[0] && name != names[1]) ? 1 : 0;
        // Each number is checked by itself. Group 2 with stem 6 is not counted as torn, because
        // the two reads are separate and a restore may fall between them. The || binds before the
        // ?:, so either bad number adds 1.
        torn += (group != 2 && group != 7) || (stem != 1 && stem != 6) ? 1 : 0;

        // editors write the same tree properties while the host restores
        p.instanceRecord.rename (names[reads % 2]);
        juce::MemoryBlock saved;
        p.getStateInformation (saved);
        // A save made during a restore must still be one complete XML document.
        torn += juce::parseXML (xmlText (saved)) == nullptr ? 1 : 0;
        ++reads;
    }
    host.join();

    // Without at least one pass of the loop, nothing would have been read during the restores and
    // a zero torn count would prove nothing.
    EXPECT_GT (reads, 0);
    EXPECT_EQ (torn, 0);
}
