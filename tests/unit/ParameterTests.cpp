#include "processor/MorventAudioProcessor.h"
#include <gtest/gtest.h>

TEST (Parameters, placeholder)
{
    MorventAudioProcessor p;
    EXPECT_EQ (p.getParameters().size(), 11);
}
