#include "processor/UntrustedXml.h"

#include <pugixml.hpp>
#include <cstring>

namespace
{
    // Only entity and character references are expanded. Whitespace in attribute values and
    // line ends stay exactly as written, as JUCE's own reader keeps them. Parsing as a fragment
    // keeps text outside the root element, so that such a document can be refused.
    constexpr unsigned int parseOptions = pugi::parse_minimal | pugi::parse_escapes | pugi::parse_fragment;

    juce::String textOf (const pugi::char_t* utf8)
    {
        return juce::String::fromUTF8 (utf8);
    }

    std::unique_ptr<juce::XmlElement> convertElement (const pugi::xml_node& node, int depth)
    {
        if (depth > UntrustedXml::maxDepth)
            return nullptr;

        const auto tag = textOf (node.name());
        if (! juce::XmlElement::isValidXmlName (tag))
            return nullptr;

        auto element = std::make_unique<juce::XmlElement> (tag);

        for (const auto& attribute : node.attributes())
        {
            const auto name = textOf (attribute.name());
            if (! juce::XmlElement::isValidXmlName (name) || element->hasAttribute (name))
                return nullptr;

            element->setAttribute (juce::Identifier (name), textOf (attribute.value()));
        }

        for (const auto& child : node.children())
        {
            if (child.type() != pugi::node_element)
                continue;

            auto converted = convertElement (child, depth + 1);
            if (converted == nullptr)
                return nullptr;

            element->addChildElement (converted.release());
        }

        return element;
    }

    /** The one element at the top of the document, or an empty node when there is none, more
        than one, or text beside it. */
    pugi::xml_node onlyRootElement (const pugi::xml_document& document)
    {
        pugi::xml_node root;
        for (const auto& node : document.children())
        {
            if (node.type() != pugi::node_element || root)
                return {};
            root = node;
        }
        return root;
    }
}

bool UntrustedXml::isValidUtf8 (const char* text, size_t numBytes) noexcept
{
    const auto* bytes = reinterpret_cast<const unsigned char*> (text);
    size_t i = 0;

    while (i < numBytes)
    {
        const auto lead = bytes[i];
        if (lead < 0x80)
        {
            ++i;
            continue;
        }

        // The allowed range of the second byte narrows for the leads that could otherwise
        // encode an overlong form, a surrogate or a code point beyond U+10FFFF.
        int continuationBytes;
        unsigned char secondLow = 0x80, secondHigh = 0xbf;

        if (lead >= 0xc2 && lead <= 0xdf)      continuationBytes = 1;
        else if (lead == 0xe0)                 { continuationBytes = 2; secondLow = 0xa0; }
        else if (lead == 0xed)                 { continuationBytes = 2; secondHigh = 0x9f; }
        else if (lead >= 0xe1 && lead <= 0xef) continuationBytes = 2;
        else if (lead == 0xf0)                 { continuationBytes = 3; secondLow = 0x90; }
        else if (lead == 0xf4)                 { continuationBytes = 3; secondHigh = 0x8f; }
        else if (lead >= 0xf1 && lead <= 0xf3) continuationBytes = 3;
        else                                   return false;

        if (numBytes - i <= (size_t) continuationBytes)
            return false;

        if (bytes[i + 1] < secondLow || bytes[i + 1] > secondHigh)
            return false;

        for (int n = 2; n <= continuationBytes; ++n)
            if ((bytes[i + (size_t) n] & 0xc0) != 0x80)
                return false;

        i += (size_t) continuationBytes + 1;
    }

    return true;
}

std::unique_ptr<juce::XmlElement> parseUntrustedXml (const char* text, size_t numBytes)
{
    if (text == nullptr)
        return nullptr;

    // A zero byte is not a character XML allows; like a C string, the text ends there.
    numBytes = ::strnlen (text, numBytes);

    if (! UntrustedXml::isValidUtf8 (text, numBytes))
        return nullptr;

    pugi::xml_document document;
    if (! document.load_buffer (text, numBytes, parseOptions, pugi::encoding_utf8))
        return nullptr;

    const auto root = onlyRootElement (document);
    if (! root)
        return nullptr;

    return convertElement (root, 1);
}
