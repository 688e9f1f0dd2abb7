#pragma once

#include "SoundFiles.h"
#include <juce_core/juce_core.h>
#include <atomic>
#include <optional>

/** How long a render goes on after its input has ended. */
struct TailLength
{
    bool automatic = true;   // until the output has fallen 60 dB below its peak, at most the plug-in's tail length
    double seconds = 0.0;    // otherwise exactly this long
};

/** One input file rendered into one output file with the plug-in's processor. */
struct RenderJob
{
    std::filesystem::path input, output;
    SoundFiles::Container container = SoundFiles::Container::wav;
    std::optional<SoundFiles::SampleFormat> format;   // none: the input's own (24-bit where FLAC cannot hold it)
    TailLength tail;
    juce::MemoryBlock settings;                       // a saved state: the parameters to render with
};

/** How far each render has come, read by the progress display while the renders run. */
struct RenderProgress
{
    std::atomic<long long> framesDone { 0 };
    std::atomic<long long> framesExpected { 0 };   // the input's length; the tail comes on top
    std::atomic<bool> finished { false };
};

/** Thrown by a render that was asked to stop. */
struct RenderCancelled {};

/** Renders the job: reads the input, runs it block by block through a processor of its own that
    holds the job's settings, then the tail, and writes the result. The output is written to a
    temporary file beside it and renamed into place only when complete, so a failed or stopped
    render leaves no file and never damages one that was there. Throws RenderError, or
    RenderCancelled once `stop` is set. */
void renderFile (const RenderJob&, RenderProgress&, const std::atomic<bool>& stop);
