#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>

struct sf_private_tag;

/** A failure the user is told about in one line; the program then exits with an error. */
struct RenderError : std::runtime_error
{
    using std::runtime_error::runtime_error;
};

/** Audio files through libsndfile: WAV, AIFF, FLAC and Ogg in, WAV and FLAC out. */
namespace SoundFiles
{
    enum class SampleFormat { pcm16, pcm24, float32 };
    enum class Container { wav, flac };

    const char* nameOf (SampleFormat);
    const char* extensionOf (Container);

    /** An open file, closed when this goes. */
    class File
    {
    public:
        File() = default;
        File (File&&) noexcept;
        File& operator= (File&&) noexcept;
        ~File();

        /** Opens an existing file to read; RenderError says why it cannot be read. */
        static File openToRead (const std::filesystem::path&);

        /** Creates a stereo file to write, replacing any file at that path. */
        static File create (const std::filesystem::path&, Container, SampleFormat, double sampleRate);

        double sampleRate() const noexcept { return rate; }
        int numChannels() const noexcept { return channels; }
        long long numFrames() const noexcept { return frames; }

        /** The sample format a render of this file is written in by default: the file's own
            (float for float), else 24-bit. */
        SampleFormat naturalFormat() const noexcept { return natural; }

        /** Reads up to numFrames interleaved frames as floats; returns how many it read. */
        long long read (float* interleaved, long long numFrames);

        /** Writes interleaved stereo frames; RenderError when the disk refuses them. */
        void write (const float* interleaved, long long numFrames);

        /** Flushes and closes; RenderError when that fails. */
        void close();

    private:
        sf_private_tag* handle = nullptr;
        std::filesystem::path path;
        double rate = 0.0;
        int channels = 0;
        long long frames = 0;
        SampleFormat natural = SampleFormat::pcm24;
    };
}
