#pragma once

#include <juce_core/juce_core.h>
#include <memory>

/** Reads XML text that comes from outside the plug-in (a project file, a preset someone shared)
    into JUCE's XmlElement.

    JUCE's own XmlDocument trusts its input too far for that: cut-off characters make it read
    past the end of the text, and a processing instruction followed by text inside an element
    makes it loop forever. This reader parses with pugixml and accepts only well-formed XML
    1.0: valid UTF-8, one root element, element and attribute names as XML defines them, no
    attribute given twice, and no deeper nesting than maxDepth. Text, comments and processing
    instructions inside elements are dropped, as a ValueTree has nowhere to keep them.

    Returns null for anything else. */
std::unique_ptr<juce::XmlElement> parseUntrustedXml (const char* text, size_t numBytes);

namespace UntrustedXml
{
    /** Nesting deeper than this is refused: converting it would recurse without bound. */
    inline constexpr int maxDepth = 64;

    /** True when the bytes are UTF-8 as RFC 3629 defines it: no overlong forms, no surrogates,
        nothing beyond U+10FFFF, and no sequence cut off at the end. */
    bool isValidUtf8 (const char* text, size_t numBytes) noexcept;
}
