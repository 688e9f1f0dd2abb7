/*
 * Reads and writes audio files through libsndfile as interleaved float frames. Each File owns one
 * library handle, obtained by openToRead or create and passed on by moving. Failures become
 * RenderError with the path in the message. A writer should end with close, because the destructor
 * also closes the handle but cannot report that the last data failed to be stored.
 */
#include "SoundFiles.h"

#include <sndfile.h>
#include <utility>

namespace
{
    std::string quoted (const std::filesystem::path& path) { return "'" + path.string() + "'"; }

    int subtypeOf (SoundFiles::SampleFormat format)
    {
        switch (format)
        {
            case SoundFiles::SampleFormat::pcm16:   return SF_FORMAT_PCM_16;
            case SoundFiles::SampleFormat::pcm24:   return SF_FORMAT_PCM_24;
            case SoundFiles::SampleFormat::float32: return SF_FORMAT_FLOAT;
        }
        return SF_FORMAT_PCM_24;
    }
}

const char* SoundFiles::nameOf (SampleFormat format)
{
    switch (format)
    {
        case SampleFormat::pcm16:   return "16-bit";
        case SampleFormat::pcm24:   return "24-bit";
        case SampleFormat::float32: return "32-bit float";
    }
    return "";
}

const char* SoundFiles::extensionOf (Container container)
{
    return container == Container::flac ? ".flac" : ".wav";
}

// Reuses move assignment, which looks at the handle first, so the class must start it as null.
SoundFiles::File::File (File&& other) noexcept
{
    *this = std::move (other);
}

SoundFiles::File& SoundFiles::File::operator= (File&& other) noexcept
{
    if (handle != nullptr)
        sf_close (handle);
    // Leaves the source without a handle, so exactly one File closes it.
    handle = std::exchange (other.handle, nullptr);
    path = std::move (other.path);
    rate = other.rate;
    channels = other.channels;
    frames = other.frames;
    natural = other.natural;
    return *this;
}

SoundFiles::File::~File()
{
    if (handle != nullptr)
        sf_close (handle);
}

SoundFiles::File SoundFiles::File::openToRead (const std::filesystem::path& path)
{
    std::error_code error;
    if (! std::filesystem::exists (path, error))
        throw RenderError ("no such file: " + quoted (path));
    if (std::filesystem::is_directory (path, error))
        throw RenderError (quoted (path) + " is a folder, not an audio file");

    SF_INFO info {};
    File file;
    file.handle = sf_open (path.c_str(), SFM_READ, &info);
    // A failed open returns no handle, so the library is asked for its general error with a null
    // pointer.
    if (file.handle == nullptr)
        throw RenderError ("cannot read " + quoted (path) + ": " + sf_strerror (nullptr));

    file.path = path;
    file.rate = (double) info.samplerate;
    file.channels = info.channels;
    file.frames = (long long) info.frames;

    const auto subtype = info.format & SF_FORMAT_SUBMASK;
    // The nearest of the three formats that does not lose precision for small inputs: 8-bit
    // becomes 16-bit, while double and Vorbis become 32-bit float. Whatever is not listed, such as
    // 32-bit integer, becomes 24-bit.
    file.natural = subtype == SF_FORMAT_PCM_16 || subtype == SF_FORMAT_PCM_S8 || subtype == SF_FORMAT_PCM_U8 ? SampleFormat::pcm16
                 : subtype == SF_FORMAT_FLOAT || subtype == SF_FORMAT_DOUBLE || subtype == SF_FORMAT_VORBIS ? SampleFormat::float32
                                                                                                            : SampleFormat::pcm24;

    // Throwing from here on leaks nothing: the local File closes its handle as it goes.
    if (file.channels < 1 || file.channels > 2)
        throw RenderError (quoted (path) + " has " + std::to_string (file.channels) + " channels: only mono and stereo files can be rendered");
    if (file.rate <= 0.0)
        throw RenderError (quoted (path) + " has no sample rate");

    return file;
}

SoundFiles::File SoundFiles::File::create (const std::filesystem::path& path, Container container, SampleFormat format, double sampleRate)
{
    // Checked before the file is opened, so a refused combination leaves nothing on disk.
    if (container == Container::flac && format == SampleFormat::float32)
        throw RenderError ("FLAC holds 16- or 24-bit samples, not float: choose --bits 16 or 24, or a .wav output");

    SF_INFO info {};
    info.samplerate = (int) sampleRate;
    // Outputs are stereo even when the input was mono.
    info.channels = 2;
    info.format = (container == Container::flac ? SF_FORMAT_FLAC : SF_FORMAT_WAV) | subtypeOf (format);

    File file;
    // Opening for writing empties an existing file, so any check against overwriting has to come
    // before this call.
    file.handle = sf_open (path.c_str(), SFM_WRITE, &info);
    if (file.handle == nullptr)
        throw RenderError ("cannot write " + quoted (path) + ": " + sf_strerror (nullptr));

    // Samples beyond full scale are clipped when stored as integers, never wrapped round.
    sf_command (file.handle, SFC_SET_CLIPPING, nullptr, SF_TRUE);

    file.path = path;
    file.rate = sampleRate;
    file.channels = 2;
    file.natural = format;
    return file;
}

long long SoundFiles::File::read (float* interleaved, long long numFrames)
{
    const auto got = (long long) sf_readf_float (handle, interleaved, (sf_count_t) numFrames);
    // Fewer frames than asked is normal at the end of the file; it is a failure only if the
    // library also reports an error. The caller gets the count, 0 once nothing is left.
    if (got < numFrames && sf_error (handle) != SF_ERR_NO_ERROR)
        throw RenderError ("cannot read " + quoted (path) + ": " + sf_strerror (handle));
    return got;
}

void SoundFiles::File::write (const float* interleaved, long long numFrames)
{
    // Any shortfall is an error here, for example when the disk is full.
    if ((long long) sf_writef_float (handle, interleaved, (sf_count_t) numFrames) != numFrames)
        throw RenderError ("cannot write " + quoted (path) + ": " + sf_strerror (handle));
}

// Does nothing on a File already closed or moved from, so it can be called twice.
void SoundFiles::File::close()
{
    if (handle == nullptr)
        return;

    sf_write_sync (handle);
    // The handle is cleared before the result is tested, so the destructor cannot close it again
    // if this throws. With the handle gone, the message has to come from the error number.
    const auto result = sf_close (std::exchange (handle, nullptr));
    if (result != 0)
        throw RenderError ("cannot finish " + quoted (path) + ": " + sf_error_number (result));
}
