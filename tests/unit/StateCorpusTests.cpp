// Every input of the saved-state fuzzer's corpus (tests/fuzz/corpus): real saved blocks, the
// inputs that once crashed, hung or corrupted an instance, and what the fuzzer kept since.

#include "support/StateRoundTrip.h"
#include <gtest/gtest.h>

TEST (StateCorpus, everyInputRestoresIntoAStateThatSavesAndRestoresTheSame)
{
    const auto inputs = juce::File (QUILLANE_FUZZ_CORPUS).findChildFiles (juce::File::findFiles, false);
    ASSERT_GE (inputs.size(), 10) << "the corpus is missing: " << QUILLANE_FUZZ_CORPUS;

    for (const auto& input : inputs)
    {
        juce::MemoryBlock bytes;
        ASSERT_TRUE (input.loadFileAsData (bytes)) << input.getFileName();
        EXPECT_EQ (checkStateRoundTrip (bytes.getData(), bytes.getSize()), "") << input.getFileName();
    }
}
