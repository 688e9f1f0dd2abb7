#pragma once

#include <juce_data_structures/juce_data_structures.h>
#include <optional>

/** The block an instance's state is saved as: its parameter tree as one line of XML in JUCE's
    binary wrapping (magic number, text length, text, a zero byte).

    Saved blocks come from project files and presets that users share, so reading one trusts
    nothing in it: see read(). */
namespace SavedState
{
    /** The type of the state tree, and the root tag of its XML. */
    inline constexpr const char* type = "Parameters";

    /** Writes the tree into destData, replacing what it held. */
    void write (const juce::ValueTree& state, juce::MemoryBlock& destData);

    /** The tree a saved block holds, or nothing when the block is not one to restore.

        The block must carry the magic number and a positive length (only the bytes present are
        read when it claims more), well-formed XML (see parseUntrustedXml) whose root tag is
        "Parameters" in any case, properties named once per element, and a plain finite number
        as the "value" of every parameter entry that has one. The tree must also come back the
        same after being saved again: what restores is what the next save can restore. */
    std::optional<juce::ValueTree> read (const void* data, int sizeInBytes);

    /** True for a decimal number as saved values are written ("-37.25", "1", "2.5e-05"), finite
        and within the range of a float. Anything else is a damaged value. */
    bool isPlainNumber (const juce::String& text);
}
