// Saved states come from project files and presets that users pass around: damaged or hostile
// bytes must never crash, hang or corrupt an instance, and whatever restores must save again
// in a form that restores the same.

#include "processor/SavedState.h"
#include "processor/UntrustedXml.h"
#include "support/PlainParameters.h"
#include "support/SavedStateSupport.h"
#include "support/StateRoundTrip.h"
#include <gtest/gtest.h>

namespace
{
    // The text holds two hex digits per byte, so a case can carry bytes that a string literal
    // would make hard to read, header included.
    juce::MemoryBlock fromHex (const char* hex)
    {
        juce::MemoryBlock block;
        block.loadFromHexString (hex);
        return block;
    }

    /** A block in the saved layout around any bytes. */
    juce::MemoryBlock blockAround (const std::string& text)
    {
        // The header is two 32-bit integers that writeInt stores little-endian, so the marker
        // comes out as the bytes 56 43 32 21 that open the hex cases below. The length counts the
        // text without the closing zero byte, and the text itself begins at offset 8.
        juce::MemoryOutputStream out;
        out.writeInt (0x21324356);
        out.writeInt ((int) text.size());
        out.write (text.data(), text.size());
        out.writeByte (0);
        return out.getMemoryBlock();
    }

    // The id and value are pasted in unescaped, so a value with a quote, an ampersand or an angle
    // bracket would change the XML around it.
    juce::MemoryBlock withParam (const std::string& id, const std::string& value)
    {
        return blockAround ("<Parameters><PARAM id=\"" + id + "\" value=\"" + value + "\"/></Parameters>");
    }

    // The registry is one shared instance, so its count carries over from earlier tests. Compare
    // two readings rather than expecting a fixed number.
    int changeCount() { return InstanceRegistry::getInstance().getChangeCount(); }
}

TEST (UntrustedState, damagedBlocksChangeNothingAndSaveAgainAsBefore)
{
    // Builds 200 opened and 200 closed elements. The XML is well formed, so depth is the one thing
    // that can get this case refused.
    std::string deeplyNested;
    for (int i = 0; i < 200; ++i) deeplyNested += "<a>";
    for (int i = 0; i < 200; ++i) deeplyNested += "</a>";

    // The hex cases spell out whole blocks without the closing zero byte. In the first, 56433221
    // is the marker, 04000000 the length 4, and 3c613eff the four text bytes. The fourth claims a
    // length of 0x1e01d3, or 1966547, but carries just 20 bytes of text.
    const std::pair<const char*, juce::MemoryBlock> cases[] = {
        // Each of these once read past the end of the text, looped forever, or left NaN or an overflow behind.
        { "text ending in a cut-off UTF-8 sequence", fromHex ("56433221040000003c613eff") },
        { "text ending in a cut-off character reference", fromHex ("56433221060000003c783e262378") },
        { "a processing instruction followed by text", fromHex ("564332210d0000003c613e3c3f623f3e633c2f613e") },
        { "a name that is not UTF-8 in a cut-off element", fromHex ("56433221d3011e003c506172616d65746572733e3cc0b220643d3c2f") },
        { "value nan", fromHex ("56433221380000003c506172616d65746572733e3c504152414d2069643d22616e676c65222076616c75653d226e616e222f3e3c2f506172616d65746572733e") },
        { "an exponent beyond any number", withParam ("angle", "1e399999986158142") },
        { "a tiny number with a huge exponent", withParam ("gain", "1e-399999986158142") },
        { "value inf", withParam ("width", "inf") },
        { "a value beyond a float", withParam ("depth", "1e39") },
        { "a value that is not a number", withParam ("reverbMix", "half") },
        { "an empty value", withParam ("gain", "") },
        { "a number with a tail", withParam ("angle", "12deg") },
        { "a value stored as binary", blockAround ("<Parameters><PARAM id=\"angle\" base64:value=\"4.AAAAAA\"/></Parameters>") },
        { "a value under another tag, still read by id", blockAround ("<Parameters><X id=\"width\" value=\"NaN\"/></Parameters>") },
        { "an attribute given twice", blockAround ("<Parameters instanceName=\"A\" instanceName=\"B\"/>") },
        { "one property by two names", blockAround ("<Parameters x=\"1\" base64:x=\"4.AAAAAA\"/>") },
        { "an element name XML does not allow", blockAround ("<Parameters><1PARAM id=\"angle\" value=\"3\"/></Parameters>") },
        { "text beside the root", blockAround ("junk<Parameters instanceName=\"A\"/>") },
        { "two roots", blockAround ("<Parameters instanceName=\"A\"/><Parameters instanceName=\"B\"/>") },
        { "an overlong UTF-8 form", blockAround ("<Parameters instanceName=\"\xc0\xaf\"/>") },
        { "a UTF-16 surrogate in UTF-8", blockAround ("<Parameters instanceName=\"\xed\xa0\x80\"/>") },
        { "nesting without bound", blockAround ("<Parameters>" + deeplyNested + "</Parameters>") },
    };

    for (const auto& [name, block] : cases)
    {
        // A fresh processor per case keeps one block's effects out of the next. The angle and the
        // name are set first so that a restore which resets or half applies the block shows up as
        // a difference.
        MorventAudioProcessor p;
        setPlain (p, "angle", 12.0f);
        p.instanceRecord.rename ("Kept");
        const auto before = saveState (p);
        // The count is read after the setup, because renaming the instance may itself count as a
        // change.
        const auto count = changeCount();

        restoreState (p, block);

        EXPECT_EQ (saveState (p), before) << name;
        EXPECT_EQ (p.instanceRecord.instanceName.get(), "Kept") << name;
        EXPECT_EQ (changeCount(), count) << name << ": a refused block is not a change";
        EXPECT_EQ (checkStateRoundTrip (block.getData(), block.getSize()), "") << name;
    }
}

// The parameters, name, group, stem and lock are all set before saving, so the comparison covers
// both parameter values and instance properties.
TEST (UntrustedState, everySavedStateRestoresAndSavesAgainToTheSameBytes)
{
    MorventAudioProcessor source;
    setPlain (source, "angle", -37.25f);
    setPlain (source, "width", 1.5f);
    setPlain (source, "reverbMode", 2.0f);
    setPlain (source, "gain", -6.5f);
    // The name mixes two-byte and four-byte UTF-8 with characters that XML must escape. The tab
    // matters too: a parser turns a literal tab in an attribute into a space, so it survives only
    // if it is written as a character reference.
    source.instanceRecord.rename (juce::String::fromUTF8 ("Cello \xc3\x84 & <\"solo\">\tG-string \xf0\x9f\x8e\xbb"));
    source.instanceRecord.setGroup (3);
    source.instanceRecord.setStem (2);
    source.instanceRecord.setLocked (true);
    const auto saved = saveState (source);

    MorventAudioProcessor target;
    restoreState (target, saved);
    // The name is compared with the source and not just through the saved bytes. Had saving
    // dropped it, both blocks would lack it and still be equal.
    EXPECT_EQ (target.instanceRecord.instanceName.get(), source.instanceRecord.instanceName.get());
    EXPECT_EQ (saveState (target), saved);
    EXPECT_EQ (checkStateRoundTrip (saved.getData(), saved.getSize()), "");
}

TEST (UntrustedState, keepsWhatItCannotUseButCanSaveAndReadBack)
{
    // The root is spelled in lower case here, and the input adds an unknown attribute, an unknown
    // nested element, loose text and an XML comment. The block must still be accepted, unlike the
    // damaged ones above.
    MorventAudioProcessor p;
    restoreState (p, blockAround (R"(<?xml version="1.0"?><parameters future="3" groupId="12"><PARAM id="angle" value="30.000"/><Extra note="kept"><Deeper/></Extra>ignored text<!-- dropped --></parameters>)"));

    EXPECT_EQ (plain (p, "angle"), 30.0f);
    // The instance uses 12 limited to 8, while the saved attribute checked below is still 12. The
    // limit applies to the value in use and must not be written back over the stored text.
    EXPECT_EQ (p.instanceRecord.groupId, 8);

    // Adding 8 skips the marker and the length to reach the text, which the closing zero byte
    // ends. The temporary block lives until the end of this statement, long enough for the string
    // to be built from it.
    const auto xml = juce::parseXML (juce::String::fromUTF8 (static_cast<const char*> (saveState (p).getData()) + 8));
    ASSERT_NE (xml, nullptr);
    EXPECT_EQ (xml->getTagName(), "parameters");
    EXPECT_EQ (xml->getStringAttribute ("future"), "3");
    EXPECT_EQ (xml->getStringAttribute ("groupId"), "12");
    EXPECT_EQ (xml->getChildByAttribute ("id", "angle")->getStringAttribute ("value"), "30.000") << "an unchanged value is saved as it was read";
    ASSERT_NE (xml->getChildByName ("Extra"), nullptr);
    EXPECT_NE (xml->getChildByName ("Extra")->getChildByName ("Deeper"), nullptr);
}

TEST (UntrustedState, everyParameterIsSavedWithItsValueAfterARestoreThatLackedSome)
{
    // The parameter state only writes a value that moved since its last save, so entries
    // restored without a value, or added for parameters the state lacked, were saved without
    // one whenever the parameter already stood at its default.
    MorventAudioProcessor p;
    // An angle of 40 is away from the default of 0, so the restore has to move it back. The save
    // that follows makes 40 the last saved value, which sets up the condition described above.
    setPlain (p, "angle", 40.0f);
    saveState (p);

    restoreState (p, blockAround (R"(<Parameters instanceName="A"><PARAM id="angle"/><PARAM id="width" value="1.5"/></Parameters>)"));
    EXPECT_EQ (plain (p, "angle"), 0.0f) << "an entry without a value stands for the default";
    EXPECT_EQ (plain (p, "width"), 1.5f);
    EXPECT_EQ (plain (p, "gain"), 0.0f) << "a parameter the state lacks takes its default";

    const auto saved = saveState (p);
    const auto xml = juce::parseXML (juce::String::fromUTF8 (static_cast<const char*> (saved.getData()) + 8));
    ASSERT_NE (xml, nullptr);
    // Checks the whole parameter list, so that an entry restored without a value and an entry
    // missing from the input both end up saved with one.
    for (auto* id : ParamIDs::all)
    {
        const auto* entry = xml->getChildByAttribute ("id", id);
        ASSERT_NE (entry, nullptr) << id;
        EXPECT_TRUE (entry->hasAttribute ("value")) << id;
    }

    EXPECT_EQ (checkStateRoundTrip (saved.getData(), saved.getSize()), "");
}

TEST (UntrustedState, instancePropertiesReadAsNumbersWithoutOverflow)
{
    // Group and stem end up within 0 to 8. 2147483648 is one more than a 32-bit int holds and must
    // give 8, not wrap to a negative number and give 0. Leading digits count, so " 3 apples" gives
    // 3, while "x" gives 0. An absent attribute reads as 0 or unlocked.
    const struct { const char* attributes; int group, stem; bool locked; } cases[] = {
        { R"(groupId="99999999999999999999" stemId="-99999999999999999999")", 8, 0, false },
        { R"(groupId="-2147483648" stemId="2147483648" locked="2")",          0, 8, true },
        { R"(groupId=" 3 apples" stemId="x" locked="yes")",                   3, 0, true },
        { R"(groupId="" locked="0")",                                         0, 0, false },
        { R"(locked="TRUE")",                                                 0, 0, true },
    };

    for (const auto& c : cases)
    {
        MorventAudioProcessor p;
        restoreState (p, blockAround (std::string ("<Parameters ") + c.attributes + "/>"));
        EXPECT_EQ (p.instanceRecord.groupId, c.group) << c.attributes;
        EXPECT_EQ (p.instanceRecord.stemId, c.stem) << c.attributes;
        EXPECT_EQ (p.instanceRecord.locked, c.locked) << c.attributes;
    }
}

TEST (UntrustedState, plainNumbersAreTheOnlyValuesAccepted)
{
    // 3.4e38 lies just under the largest float, about 3.4028e38. 1e-9999 is accepted although it
    // is too small for a float, since it comes down to zero and not to infinity.
    for (auto* text : { "0", "-37.25", "+1", "2.5e-05", "1E+2", ".5", "5.", "-0.0", "1e-9999", "3.4e38" })
        EXPECT_TRUE (SavedState::isPlainNumber (text)) << text;

    // The range is checked as well as the spelling: 1e39 and the long run of ones are well-formed
    // numbers but exceed a float. Unlike the instance properties above, spaces and trailing text
    // are refused here.
    for (auto* text : { "", "-", ".", "e5", "1e", "1e+", "nan", "NaN", "inf", "-Infinity", "1e39", "1e99999", "0x10",
                        " 1", "1 ", "1,5", "1.2.3", "--1", "1e5.5", "12deg", "1111111111111111111111111111111111111111111111111" })
        EXPECT_FALSE (SavedState::isPlainNumber (text)) << text;
}

TEST (UntrustedState, utf8IsCheckedAsDefined)
{
    // Overlong forms spend more bytes than the character needs: e0 9f bf would decode to U+07FF,
    // which fits in two bytes, and f0 8f bf bf to U+FFFF, which fits in three. ed a0 80 would be
    // U+D800, the first surrogate, and f4 90 80 80 would be U+110000, one past the last code
    // point.
    const std::pair<std::string, bool> cases[] = {
        { "plain ASCII", true },
        { "\xc3\x84\xe2\x82\xac\xf0\x9f\x8e\xbb", true },        // two, three and four bytes
        { "\xf4\x8f\xbf\xbf", true },                             // U+10FFFF
        { "\xc3", false },                                        // cut off
        { "\xe2\x82", false },
        { "\xc0\xaf", false },                                    // overlong
        { "\xe0\x9f\xbf", false },
        { "\xf0\x8f\xbf\xbf", false },
        { "\xed\xa0\x80", false },                                // surrogate
        { "\xf4\x90\x80\x80", false },                            // beyond U+10FFFF
        { "\x80", false },                                        // stray continuation
        { "\xc3\x28", false },
        { "\xff", false },
    };

    for (const auto& [bytes, valid] : cases)
        EXPECT_EQ (UntrustedXml::isValidUtf8 (bytes.data(), bytes.size()), valid) << juce::String::toHexString (bytes.data(), (int) bytes.size());
}
