/*
 * Writes a set of impulse response WAV files and a JSON manifest that describes them. For each
 * combination of mode and depth it renders a pair that differs only in the reverb setting, then a
 * series of short responses across the pan angles. Each render gets its options as a saved state
 * from settingsWith, which renderImpulse loads into a fresh OfflineProcessor, so nothing rings
 * over from one file to the next. The manifest grows in memory alongside the renders and is
 * written last, so an exception on the way leaves the finished WAV files but no new manifest.
 */
#include "ImpulseResponses.h"
#include "OfflineProcessor.h"
#include "RenderOptions.h"
#include "SoundFiles.h"

#include <fstream>
#include <iomanip>
#include <sstream>
#include <vector>

namespace
{
    constexpr double sampleRate = 48000.0;
    constexpr double responseSeconds = 6.0;   // long enough for the longest room to fall far below 60 dB
    constexpr double panSeconds = 0.05;

    /** The plug-in's settings: its defaults with the given options applied. */
    juce::MemoryBlock settingsWith (const std::vector<std::pair<const char*, std::string>>& options)
    {
        // A new processor for every call means options from an earlier call cannot leak in;
        // whatever is not listed keeps its default.
        MorventAudioProcessor processor;
        for (const auto& [name, value] : options)
            for (const auto& option : RenderOptions::all())
                if (std::string (option.name) == name)
                    if (const auto problem = RenderOptions::apply (option, value, processor))
                        throw RenderError (*problem);

        juce::MemoryBlock settings;
        processor.getStateInformation (settings);
        return settings;
    }

    /** Renders a unit impulse on both channels followed by silence, and writes it. */
    void renderImpulse (const juce::MemoryBlock& settings, double seconds, const std::filesystem::path& file)
    {
        OfflineProcessor processor (settings, sampleRate);
        auto output = SoundFiles::File::create (file, SoundFiles::Container::wav, SoundFiles::SampleFormat::float32, sampleRate);

        // Gives 288000 frames for 6 seconds and 2400 for 0.05 seconds.
        const auto total = (long long) (seconds * sampleRate);
        std::vector<float> frames ((size_t) (2 * OfflineProcessor::blockSize));
        for (long long done = 0; done < total;)
        {
            const auto n = (int) std::min<long long> (OfflineProcessor::blockSize, total - done);
            std::fill (frames.begin(), frames.end(), 0.0f);
            // Only the very first frame carries the impulse; later blocks are pure silence, and
            // the fill above also clears the output left by in-place processing.
            if (done == 0)
                frames[0] = frames[1] = 1.0f;
            processor.process (frames.data(), n);
            output.write (frames.data(), n);
            done += n;
        }
        output.close();
    }

    // Fixed two decimals give file names of equal length: 0.5 becomes "0.50" and 1 becomes "1.00".
    std::string depthTag (double depth)
    {
        std::ostringstream text;
        text << std::fixed << std::setprecision (2) << depth;
        return text.str();
    }

    // A letter replaces the sign so that no minus sign ends up in the file name: -45 becomes
    // "m45", 45 becomes "p45" and 0 becomes "p0".
    std::string angleTag (int degrees)
    {
        return (degrees < 0 ? "m" : "p") + std::to_string (std::abs (degrees));
    }
}

void writeImpulseResponses (const std::filesystem::path& folder)
{
    std::filesystem::create_directories (folder);
    std::ostringstream manifest;
    manifest << "{\n  \"sampleRate\": " << (int) sampleRate << ",\n  \"impulseResponses\": [\n";

    bool first = true;
    for (const char* mode : { "NAT", "HAL", "SPA" })
    {
        for (const double depth : { 0.0, 0.5, 1.0 })
        {
            const auto stem = std::string ("ir-") + mode + "-d" + depthTag (depth);
            // The option is given in percent, so 0.5 is passed as "50", while the file name and
            // the manifest keep the fraction.
            const auto depthPercent = std::to_string ((int) (depth * 100.0));
            renderImpulse (settingsWith ({ { "mode", mode }, { "depth", depthPercent }, { "reverb", "on" } }),
                           responseSeconds, folder / (stem + "-reverb.wav"));
            renderImpulse (settingsWith ({ { "mode", mode }, { "depth", depthPercent }, { "reverb", "off" } }),
                           responseSeconds, folder / (stem + "-dry.wav"));

            // The separator goes before every entry but the first, since JSON allows no trailing
            // comma and the nested loops have no simple test for the last entry.
            manifest << (first ? "" : ",\n") << "    {\"mode\": \"" << mode << "\", \"depth\": " << depth
                     << ", \"reverb\": \"" << stem << "-reverb.wav\", \"dry\": \"" << stem << "-dry.wav\"}";
            first = false;
        }
    }

    manifest << "\n  ],\n  \"panLaw\": [\n";
    for (int degrees = -90; degrees <= 90; degrees += 5)
    {
        const auto file = "pan-" + angleTag (degrees) + ".wav";
        // Mode and depth stay at their defaults here, so these files differ from one another only
        // in angle.
        renderImpulse (settingsWith ({ { "angle", std::to_string (degrees) }, { "reverb", "off" } }), panSeconds, folder / file);
        manifest << "    {\"angle\": " << degrees << ", \"file\": \"" << file << "\"}" << (degrees < 90 ? ",\n" : "\n");
    }
    manifest << "  ]\n}\n";

    std::ofstream (folder / "manifest.json") << manifest.str();
}
