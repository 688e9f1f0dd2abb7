/*
 * Turns one input file into one output file by streaming blocks through an OfflineProcessor and
 * then feeding it silence to collect the tail. Input blocks are written as they are processed,
 * while the tail is held in memory until its kept length is known. Both phases share one processor
 * and one stereo buffer, so the tail continues from the state the input left behind.
 * TemporaryOutput wraps the whole run: an exception at any step before the rename succeeds unwinds
 * through it and removes the partial file.
 */
#include "FileRenderer.h"
#include "OfflineProcessor.h"

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

namespace
{
    /** A file beside the output that becomes the output once complete, and is removed otherwise. */
    class TemporaryOutput
    {
    public:
        explicit TemporaryOutput (const std::filesystem::path& finalPath)
            : target (finalPath), temporary (uniqueNameBeside (finalPath)) {}

        // Often runs while an exception unwinds, so removal uses the error_code overload: a second
        // exception here would end the program.
        ~TemporaryOutput()
        {
            if (! committed)
            {
                std::error_code ignored;
                std::filesystem::remove (temporary, ignored);
            }
        }

        const std::filesystem::path& path() const noexcept { return temporary; }

        /** Puts the finished file in place, replacing whatever was at the output's path. */
        void commit()
        {
            std::error_code error;
            std::filesystem::rename (temporary, target, error);
            if (error)
                throw RenderError ("cannot move the finished render to '" + target.string() + "': " + error.message());
            // Set only after the rename has succeeded, so a failed commit still has its temporary
            // file removed by the destructor.
            committed = true;
        }

    private:
        // Staying in the output's own folder keeps the later rename within one file system. The
        // random tag keeps renders that share an output path from writing to the same temporary
        // file.
        static std::filesystem::path uniqueNameBeside (const std::filesystem::path& finalPath)
        {
            std::random_device entropy;
            const auto tag = std::to_string (entropy()) + std::to_string (entropy());
            return finalPath.parent_path() / ("." + finalPath.filename().string() + ".partial-" + tag);
        }

        std::filesystem::path target, temporary;
        bool committed = false;
    };

    SoundFiles::SampleFormat outputFormat (const RenderJob& job, const SoundFiles::File& input)
    {
        // An explicit choice is passed on as it is, even for FLAC; only the input's natural format
        // is adapted.
        if (job.format.has_value())
            return *job.format;

        const auto natural = input.naturalFormat();
        return job.container == SoundFiles::Container::flac && natural == SoundFiles::SampleFormat::float32
                   ? SoundFiles::SampleFormat::pcm24
                   : natural;
    }

    float peakOf (const float* interleaved, long long numSamples)
    {
        float peak = 0.0f;
        for (long long i = 0; i < numSamples; ++i)
            peak = std::max (peak, std::abs (interleaved[i]));
        return peak;
    }
}

void renderFile (const RenderJob& job, RenderProgress& progress, const std::atomic<bool>& stop)
{
    auto input = SoundFiles::File::openToRead (job.input);
    progress.framesExpected = input.numFrames();

    const auto rate = input.sampleRate();
    OfflineProcessor processor (job.settings, rate);

    // Declared before the output file so that it is destroyed after it: the file object goes
    // first, then the path is removed.
    TemporaryOutput temporary (job.output);
    auto output = SoundFiles::File::create (temporary.path(), job.container, outputFormat (job, input), rate);

    const auto inputChannels = input.numChannels();
    std::vector<float> inputFrames ((size_t) (OfflineProcessor::blockSize * inputChannels));
    std::vector<float> frames ((size_t) (2 * OfflineProcessor::blockSize));
    float outputPeak = 0.0f;

    for (;;)
    {
        if (stop)
            throw RenderCancelled();

        const auto got = (int) input.read (inputFrames.data(), OfflineProcessor::blockSize);
        if (got == 0)
            break;

        // A mono file feeds both channels.
        for (int i = 0; i < got; ++i)
        {
            frames[(size_t) (2 * i)] = inputFrames[(size_t) (i * inputChannels)];
            frames[(size_t) (2 * i + 1)] = inputFrames[(size_t) (i * inputChannels + inputChannels - 1)];
        }

        processor.process (frames.data(), got);
        // peakOf counts single samples, not frames, hence twice the frame count.
        outputPeak = std::max (outputPeak, peakOf (frames.data(), 2 * got));
        output.write (frames.data(), got);
        progress.framesDone += got;
    }

    // The tail: silence in, for as long as asked, or for as long as the plug-in says it rings,
    // kept up to the last sample within 60 dB of the whole output's peak.
    const auto tailSeconds = job.tail.automatic ? processor.tailLengthSeconds() : job.tail.seconds;
    const auto tailFrames = (long long) std::ceil (tailSeconds * rate);
    // The whole tail is buffered because the cut-off depends on the peak of the complete output,
    // which may lie in the tail itself.
    std::vector<float> tail;
    tail.reserve ((size_t) (2 * tailFrames));
    for (long long done = 0; done < tailFrames;)
    {
        if (stop)
            throw RenderCancelled();

        const auto n = (int) std::min<long long> (OfflineProcessor::blockSize, tailFrames - done);
        // process() works in place, so the buffer still holds the previous output and must be
        // silenced before each block.
        std::fill (frames.begin(), frames.end(), 0.0f);
        processor.process (frames.data(), n);
        tail.insert (tail.end(), frames.begin(), frames.begin() + 2 * n);
        done += n;
    }

    auto keptTailFrames = tailFrames;
    if (job.tail.automatic)
    {
        // A factor of 0.001 is -60 dB: a peak of 0.5 gives a threshold of 0.0005. Silent output
        // gives 0, which no sample exceeds, so no tail is kept.
        const auto threshold = std::max (outputPeak, peakOf (tail.data(), (long long) tail.size())) * 0.001f;
        const auto lastLoud = std::find_if (tail.rbegin(), tail.rend(), [threshold] (float x) { return std::abs (x) > threshold; });
        // Rounds up to whole stereo frames. If the last loud sample has index 4, the left of frame
        // 2, the distance is 5 and (5 + 1) / 2 keeps 3 frames; index 5 gives the same.
        keptTailFrames = (long long) (tail.rend() - lastLoud + 1) / 2;
    }

    if (keptTailFrames > 0)
        output.write (tail.data(), keptTailFrames);

    // Last chance to cancel; a stop set after this check no longer prevents the file from being
    // put in place.
    if (stop)
        throw RenderCancelled();

    // Closing must come before the rename, so that only a finished file takes the output's name.
    output.close();
    temporary.commit();
    progress.finished = true;
}
