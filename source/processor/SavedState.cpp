#include "processor/SavedState.h"
#include "processor/ParameterLayout.h"
#include "processor/UntrustedXml.h"

#include <juce_audio_processors/juce_audio_processors.h>
#include <cmath>
#include <limits>

namespace
{
    constexpr juce::uint32 magicNumber = 0x21324356;
    constexpr int headerSize = 8;
    const juce::Identifier idProperty { "id" };
    const juce::Identifier valueProperty { "value" };

    std::optional<juce::ValueTree> parseBlock (const void* data, int sizeInBytes)
    {
        if (data == nullptr || sizeInBytes <= headerSize || juce::ByteOrder::littleEndianInt (data) != magicNumber)
            return {};

        // A length with its top bit set reads as negative, as it always has.
        const auto textLength = (int) juce::ByteOrder::littleEndianInt (juce::addBytesToPointer (data, 4));
        if (textLength <= 0)
            return {};

        const auto xml = parseUntrustedXml (static_cast<const char*> (data) + headerSize,
                                            (size_t) juce::jmin (sizeInBytes - headerSize, textLength));

        if (xml == nullptr || ! xml->getTagName().equalsIgnoreCase (SavedState::type))
            return {};

        return juce::ValueTree::fromXml (*xml);
    }

    bool hasDistinctPropertyNames (const juce::ValueTree& tree)
    {
        // Two attributes can name one property: "x" and "base64:x", which JUCE reads as binary.
        for (int i = 0; i < tree.getNumProperties(); ++i)
            for (int j = i + 1; j < tree.getNumProperties(); ++j)
                if (tree.getPropertyName (i) == tree.getPropertyName (j))
                    return false;

        for (const auto& child : tree)
            if (! hasDistinctPropertyNames (child))
                return false;

        return true;
    }

    bool isParameterId (const juce::var& id)
    {
        const auto text = id.toString();
        return std::any_of (std::begin (ParamIDs::all), std::end (ParamIDs::all), [&text] (const char* known) { return text == known; });
    }

    /** Every entry that the parameter state reads a value from (it matches entries by id alone)
        holds a value it can read, or none, which stands for the default. */
    bool parameterValuesArePlainNumbers (const juce::ValueTree& root)
    {
        for (const auto& child : root)
        {
            if (! isParameterId (child.getProperty (idProperty)) || ! child.hasProperty (valueProperty))
                continue;

            const auto& value = child.getProperty (valueProperty);
            if (! value.isString() || ! SavedState::isPlainNumber (value.toString()))
                return false;
        }

        return true;
    }
}

void SavedState::write (const juce::ValueTree& state, juce::MemoryBlock& destData)
{
    if (auto xml = state.createXml())
        juce::AudioProcessor::copyXmlToBinary (*xml, destData);
}

std::optional<juce::ValueTree> SavedState::read (const void* data, int sizeInBytes)
{
    auto tree = parseBlock (data, sizeInBytes);

    if (! tree.has_value() || ! hasDistinctPropertyNames (*tree) || ! parameterValuesArePlainNumbers (*tree))
        return {};

    juce::MemoryBlock savedAgain;
    write (*tree, savedAgain);
    const auto reread = parseBlock (savedAgain.getData(), (int) savedAgain.getSize());

    if (! reread.has_value() || ! reread->isEquivalentTo (*tree))
        return {};

    return tree;
}

bool SavedState::isPlainNumber (const juce::String& text)
{
    // Long enough for any value a float or double is written as; a bound on the exponent's
    // digits keeps every accepted text inside what JUCE's number reader handles safely.
    constexpr int maxLength = 48;
    constexpr int maxExponentDigits = 4;

    if (text.isEmpty() || text.length() > maxLength)
        return false;

    auto p = text.getCharPointer();
    const auto digitsAt = [&p]
    {
        int count = 0;
        while (juce::CharacterFunctions::isDigit (*p)) { ++p; ++count; }
        return count;
    };

    if (*p == '-' || *p == '+')
        ++p;

    auto mantissaDigits = digitsAt();
    if (*p == '.')
    {
        ++p;
        mantissaDigits += digitsAt();
    }

    if (mantissaDigits == 0)
        return false;

    if (*p == 'e' || *p == 'E')
    {
        ++p;
        if (*p == '-' || *p == '+')
            ++p;

        const auto exponentDigits = digitsAt();
        if (exponentDigits == 0 || exponentDigits > maxExponentDigits)
            return false;
    }

    if (! p.isEmpty())
        return false;

    const auto value = text.getDoubleValue();
    return std::isfinite (value) && std::abs (value) <= (double) std::numeric_limits<float>::max();
}
