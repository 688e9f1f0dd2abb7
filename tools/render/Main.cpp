// quillane-render: the plug-in's own processor on audio files, offline. Exactly the samples the
// plug-in gives in a host with the same settings.

#include "FileRenderer.h"
#include "ImpulseResponses.h"
#include "ProgressDisplay.h"
#include "RenderOptions.h"
#include "processor/SavedState.h"

#include <CLI/CLI.hpp>
#include <csignal>
#include <fstream>
#include <iostream>
#include <map>
#include <set>
#include <thread>

namespace fs = std::filesystem;

namespace
{
    constexpr const char* programName = "quillane-render";

    // These two are the only state the signal handler touches. They are atomics because the
    // handler may interrupt the thread that reads them.
    std::atomic<bool> stopRequested { false };
    std::atomic<int> stopSignal { 0 };

    // Records the signal before raising the flag, so a reader that sees stopRequested true also
    // finds the number that main turns into the exit code.
    extern "C" void requestStop (int signal)
    {
        stopSignal = signal;
        stopRequested = true;
    }

    // The command line as CLI11 leaves it. Most values stay text here and are checked later, by
    // settingsFrom and jobsFrom, where the error messages can name the option.
    struct Arguments
    {
        std::vector<std::string> inputs;
        std::string output, format, bits, tail = "auto", stateFile, saveStateFile;
        bool force = false, quiet = false;
        // 0 means the option was not given, and main then chooses one thread per core.
        unsigned int jobs = 0;
        std::map<std::string, std::string> parameters;   // option name -> text as given
        std::string impulsesFolder;
    };

    std::string quoted (const fs::path& path) { return "'" + path.string() + "'"; }

    // Chooses the container from the extension alone, in either case: "Take.WAV" gives wav,
    // "take.aiff" gives nothing. The caller decides whether nothing is an error.
    std::optional<SoundFiles::Container> containerOfExtension (const fs::path& path)
    {
        const auto extension = juce::String (path.extension().string()).toLowerCase();
        if (extension == ".wav")  return SoundFiles::Container::wav;
        if (extension == ".flac") return SoundFiles::Container::flac;
        return {};
    }

    // An empty text means --bits was not given; the job's format then stays empty. Any other
    // unknown text throws.
    std::optional<SoundFiles::SampleFormat> sampleFormatOf (const std::string& bits)
    {
        if (bits.empty()) return {};
        if (bits == "16")  return SoundFiles::SampleFormat::pcm16;
        if (bits == "24")  return SoundFiles::SampleFormat::pcm24;
        if (bits == "32f") return SoundFiles::SampleFormat::float32;
        throw RenderError ("--bits " + bits + ": expected 16, 24 or 32f");
    }

    TailLength tailOf (const std::string& text)
    {
        if (text == "auto")
            return {};

        // The classic locale makes the decimal separator a point whatever the user's locale is.
        std::istringstream in (text);
        in.imbue (std::locale::classic());
        double seconds = -1.0;
        constexpr double longest = 3600.0;
        // The eof test refuses text left over after the number, such as "2.5s". The range is
        // tested as a negated "inside", so a value that compares false with everything (NaN) is
        // refused as well.
        if (! (in >> seconds) || ! in.eof() || ! (seconds >= 0.0 && seconds <= longest))
            throw RenderError ("--tail " + text + ": expected auto or a number of seconds from 0 to 3600");
        return { false, seconds };
    }

    // Checks that the block parses as a saved state before returning it, so a wrong or damaged
    // file stops the run with a message and never reaches setStateInformation.
    juce::MemoryBlock readStateFile (const fs::path& path)
    {
        juce::MemoryBlock block;
        const juce::File file (path.string());
        if (! file.existsAsFile())
            throw RenderError ("no such state file: " + quoted (path));
        if (! file.loadFileAsData (block))
            throw RenderError ("cannot read the state file " + quoted (path));
        if (! SavedState::read (block.getData(), (int) block.getSize()).has_value())
            throw RenderError (quoted (path) + " is not a saved state of Quillane FREE, or it is damaged");
        return block;
    }

    /** Writes a file whole or not at all: into a temporary file beside it, then renamed. */
    void writeFileAtomically (const fs::path& path, const juce::MemoryBlock& data)
    {
        // The temporary file sits in the same folder so that the rename stays within one file
        // system. For "out/a.state" it is "out/.a.state.partial".
        const auto temporary = path.parent_path() / ("." + path.filename().string() + ".partial");
        {
            std::ofstream out (temporary, std::ios::binary | std::ios::trunc);
            out.write (static_cast<const char*> (data.getData()), (std::streamsize) data.getSize());
            if (! out.good())
            {
                std::error_code ignored;
                fs::remove (temporary, ignored);
                throw RenderError ("cannot write " + quoted (path));
            }
        }
        // The inner block above has closed the stream by now, so the rename acts on a closed file.
        std::error_code error;
        fs::rename (temporary, path, error);
        if (error)
        {
            fs::remove (temporary, error);
            throw RenderError ("cannot write " + quoted (path));
        }
    }

    // When both paths exist, the file system decides, so two names linked to one file count as the
    // same. When either is missing, equivalent would report an error, so the paths are compared
    // after resolving whatever part of them exists.
    bool sameFile (const fs::path& a, const fs::path& b)
    {
        std::error_code error;
        if (fs::exists (a, error) && fs::exists (b, error))
            return fs::equivalent (a, b, error);
        return fs::weakly_canonical (a, error) == fs::weakly_canonical (b, error);
    }

    // The inputs are checked before the force flag is looked at, so --force can replace an earlier
    // output but never an input of this run.
    void refuseToOverwrite (const fs::path& output, const std::vector<fs::path>& inputs, bool force)
    {
        for (const auto& input : inputs)
            if (sameFile (input, output))
                throw RenderError ("the output " + quoted (output) + " is the input " + quoted (input) + ": choose another output");

        std::error_code error;
        if (fs::exists (output, error) && ! force)
            throw RenderError (quoted (output) + " exists: add --force to replace it");
    }

    /** The settings every render uses: the state file or the defaults, then the options given. */
    juce::MemoryBlock settingsFrom (const Arguments& arguments)
    {
        // This processor lives only to build the settings: it is never prepared or played. The
        // state it returns at the end is what each job receives a copy of.
        MorventAudioProcessor processor;
        if (! arguments.stateFile.empty())
        {
            const auto state = readStateFile (arguments.stateFile);
            processor.setStateInformation (state.getData(), (int) state.getSize());
        }

        // Options are applied after the state file, so they override it. They go in the order of
        // RenderOptions::all(), not in the order typed, and the first bad value ends the run.
        for (const auto& option : RenderOptions::all())
            if (const auto given = arguments.parameters.find (option.name); given != arguments.parameters.end())
                if (const auto problem = RenderOptions::apply (option, given->second, processor))
                    throw RenderError (*problem);

        juce::MemoryBlock settings;
        processor.getStateInformation (settings);
        return settings;
    }

    // Turns the arguments into one job per input, checking everything it can before any audio is
    // rendered. It may create the output folder, but it writes no audio itself. The first problem
    // throws, so either all the jobs are returned or none.
    std::vector<RenderJob> jobsFrom (const Arguments& arguments, const juce::MemoryBlock& settings)
    {
        std::vector<fs::path> inputs (arguments.inputs.begin(), arguments.inputs.end());
        if (inputs.size() > 1 && arguments.output.empty())
            throw RenderError ("several inputs need an output folder: -o FOLDER");

        // The returned File is dropped at once, which closes it again. The call is made for its
        // exceptions: a missing, unreadable or unsupported input stops the batch here and not
        // halfway through.
        for (const auto& input : inputs)
            SoundFiles::File::openToRead (input);   // every input readable before anything is written

        const auto format = sampleFormatOf (arguments.bits);
        const auto tail = tailOf (arguments.tail);
        std::optional<SoundFiles::Container> chosenContainer;
        if (! arguments.format.empty())
        {
            // Puts the format behind a made-up file name so that the same extension test serves
            // both: "flac" becomes "output.flac".
            chosenContainer = containerOfExtension ("output." + arguments.format);
            if (! chosenContainer.has_value())
                throw RenderError ("--format " + arguments.format + ": expected wav or flac");
        }

        const fs::path output (arguments.output);
        std::error_code error;
        // The output is a folder if there are several inputs, if it already is one, or if it ends
        // in a slash. So "-o out/" with one input makes the folder, while "-o out.wav" names a
        // file. The test for an empty text must come before back().
        const bool intoFolder = inputs.size() > 1 || fs::is_directory (output, error)
                             || (! arguments.output.empty() && (arguments.output.back() == '/' || arguments.output.back() == '\\'));

        if (intoFolder)
        {
            if (fs::exists (output, error) && ! fs::is_directory (output, error))
                throw RenderError (quoted (output) + " is a file: several inputs need an output folder");
            // A folder that already exists is not an error here; missing parent folders are
            // created too.
            fs::create_directories (output, error);
            if (error)
                throw RenderError ("cannot create the output folder " + quoted (output) + ": " + error.message());
        }

        std::vector<RenderJob> jobs;
        std::set<fs::path> outputs;
        for (const auto& input : inputs)
        {
            RenderJob job;
            job.input = input;
            job.format = format;
            job.tail = tail;
            job.settings = settings;

            if (intoFolder || arguments.output.empty())
            {
                // Without --format the result is WAV whatever the input was: "a.flac" rendered
                // into "out" becomes "out/a.wav". Without an output it becomes "a-quillane.wav"
                // beside the input, and the suffix keeps that name apart from an input "a.wav".
                job.container = chosenContainer.value_or (SoundFiles::Container::wav);
                const auto name = input.stem().string() + (intoFolder ? "" : "-quillane") + SoundFiles::extensionOf (job.container);
                job.output = (intoFolder ? output : input.parent_path()) / name;
            }
            else
            {
                // For a named output file the extension decides the container. A --format given as
                // well may only agree with it.
                const auto container = containerOfExtension (output);
                if (! container.has_value())
                    throw RenderError ("the output " + quoted (output) + " must end in .wav or .flac");
                if (chosenContainer.has_value() && chosenContainer != container)
                    throw RenderError ("--format " + arguments.format + " does not match the output " + quoted (output));
                // An empty parent path means the current folder, so there is nothing to check.
                // Unlike an output folder, the parent of a named file is not created.
                if (! output.parent_path().empty() && ! fs::is_directory (output.parent_path(), error))
                    throw RenderError ("no such folder for the output: " + quoted (output.parent_path()));
                job.container = *container;
                job.output = output;
            }

            // Compares with every input, not just this job's own, because one job's output could
            // otherwise replace a file that another job still has to read.
            refuseToOverwrite (job.output, inputs, arguments.force);
            // Catches collisions inside the batch, which the check for existing files cannot see
            // because nothing is written yet: "x/a.wav" and "y/a.flac" would both become
            // "out/a.wav".
            if (! outputs.insert (fs::weakly_canonical (job.output, error)).second)
                throw RenderError ("two inputs would be rendered to " + quoted (job.output) + ": give them different names");

            jobs.push_back (std::move (job));
        }
        return jobs;
    }

    /** Renders every job, as many at once as there are cores. Returns the first failure, if any. */
    std::optional<std::string> renderAll (const std::vector<RenderJob>& jobs, unsigned int threads, bool showProgress)
    {
        // Sized once and never resized: the display holds pointers into it and the workers write
        // through references to its elements. It is declared outside the block below so that it
        // outlives the display.
        std::vector<RenderProgress> progress (jobs.size());
        std::vector<ProgressDisplay::Entry> entries;
        for (size_t i = 0; i < jobs.size(); ++i)
            entries.push_back ({ jobs[i].input.filename().string(), &progress[i] });

        // The workers share this counter as their queue. Each fetch-and-add hands out a different
        // index, so no job is rendered twice.
        std::atomic<size_t> next { 0 };
        std::mutex failureLock;
        std::optional<std::string> failure;
        // Ends the whole batch, whether raised by a failed job or by the user's signal. Workers
        // test it before taking a job, and renderFile gets it too.
        std::atomic<bool> stop { false };

        {
            const ProgressDisplay display (entries, showProgress);
            // Never more threads than files: 8 threads for 3 files start 3 workers.
            const auto workerCount = (unsigned int) std::min<size_t> (threads, jobs.size());
            // Starts at the full count, before any thread exists, so the waiting loop below cannot
            // see 0 while workers are still being started.
            std::atomic<unsigned int> running { workerCount };
            std::vector<std::thread> workers;
            for (unsigned int t = 0; t < workerCount; ++t)
            {
                workers.emplace_back ([&]
                {
                    for (auto index = next++; index < jobs.size() && ! stop; index = next++)
                    {
                        try
                        {
                            renderFile (jobs[index], progress[index], stop);
                        }
                        catch (const RenderError& e)
                        {
                            // Several workers can fail at nearly the same time; the lock lets only
                            // the first message be kept.
                            const std::lock_guard<std::mutex> hold (failureLock);
                            if (! failure.has_value())
                                failure = e.what();
                            stop = true;
                        }
                        catch (const RenderCancelled&)
                        {
                        }
                    }
                    // Comes after the worker's last job, so the message loop below keeps running
                    // until no worker can still be waiting for it.
                    --running;
                });
            }

            // The signal handler only sets a flag; the workers stop at their next block. This
            // thread is the message thread, and a processor destroyed on a worker waits for it to
            // run its messages: so it runs them while it waits, as a host's message thread does.
            while (running > 0)
            {
                if (stopRequested)
                    stop = true;
                // Runs messages for about 20 ms at a time, which is also how soon a signal is
                // passed on to the workers.
                juce::MessageManager::getInstance()->runDispatchLoopUntil (20);
            }

            for (auto& worker : workers)
                worker.join();
        }

        // Needs no lock: the workers have been joined, so nothing can write it any more.
        return failure;
    }

    // CLI11 keeps references to the fields and fills them while parsing, so the arguments must
    // still exist when parse is called.
    void addOptions (CLI::App& app, Arguments& arguments)
    {
        app.add_option ("inputs", arguments.inputs, "audio files to render (WAV, AIFF, FLAC, Ogg; mono or stereo)");
        app.add_option ("-o,--output", arguments.output,
                        "output file (.wav or .flac), or folder for several inputs; default: beside the input, named <name>-quillane.wav");
        app.add_option ("--format", arguments.format, "wav or flac, for outputs into a folder (default wav)");
        app.add_option ("--bits", arguments.bits, "16, 24 or 32f (float; WAV only); default: the input's format, 24 for FLAC from float");
        app.add_option ("--tail", arguments.tail,
                        "auto: keep rendering after the input until the output is 60 dB below its peak (at most the plug-in's tail, 2.8 s); "
                        "or a number of seconds (default auto)");
        app.add_option ("--state", arguments.stateFile, "a saved state of the plug-in to take the settings from (the options below change it)");
        app.add_option ("--save-state", arguments.saveStateFile, "write the settings as a saved state the plug-in can load");
        app.add_flag ("--force", arguments.force, "replace outputs that exist");
        app.add_flag ("-q,--quiet", arguments.quiet, "no progress bar");
        app.add_option ("-j,--jobs", arguments.jobs, "files rendered at once (default: one per core)");

        // Used only to read ranges and defaults for the help texts, which are built as strings
        // before it is destroyed.
        MorventAudioProcessor defaults;
        for (const auto& option : RenderOptions::all())
        {
            // Stores the text unchecked; settingsFrom checks it once it has a processor to apply
            // it to. The lambda holds its own copy of the name, since it runs after this loop has
            // ended.
            auto* added = app.add_option_function<std::string> ("--" + std::string (option.name),
                                                                [&arguments, name = std::string (option.name)] (const std::string& value)
                                                                { arguments.parameters[name] = value; },
                                                                RenderOptions::helpText (option, defaults));
            added->group ("Plug-in settings");
        }

        auto* impulses = app.add_subcommand ("impulses", "render the impulse responses the acoustic report measures into a folder");
        impulses->add_option ("folder", arguments.impulsesFolder, "where to write them")->required();
    }

    // Exit code 1 stands for a run that failed; callers pass 2 for a command line that makes no
    // sense, and 128 plus the signal for a stopped run.
    int fail (const std::string& message, int code = 1)
    {
        std::cerr << programName << ": " << message << std::endl;
        return code;
    }
}

int main (int argc, char** argv)
{
    // Must come before the first processor, which addOptions creates, and outlive them all. It
    // also makes this thread the message thread that renderAll relies on.
    const juce::ScopedJuceInitialiser_GUI juce;

    CLI::App app ("Renders audio files through Quillane FREE, exactly as the plug-in would.", programName);
    Arguments arguments;
    addOptions (app, arguments);

    try
    {
        app.parse (argc, argv);
    }
    catch (const CLI::CallForHelp& e)
    {
        return app.exit (e);
    }
    catch (const CLI::ParseError& e)
    {
        return fail (std::string (e.what()) + " (see --help)", 2);
    }

    std::signal (SIGINT, requestStop);
    std::signal (SIGTERM, requestStop);

    try
    {
        // The subcommand works alone: it returns before any settings, state file or inputs are
        // looked at.
        if (app.got_subcommand ("impulses"))
        {
            writeImpulseResponses (arguments.impulsesFolder);
            return 0;
        }

        const auto settings = settingsFrom (arguments);

        // Done before the inputs are examined, so --save-state on its own is a complete run, and
        // the state is written even if the inputs are refused afterwards.
        if (! arguments.saveStateFile.empty())
        {
            refuseToOverwrite (arguments.saveStateFile, {}, arguments.force);
            writeFileAtomically (arguments.saveStateFile, settings);
        }

        if (arguments.inputs.empty())
        {
            if (arguments.saveStateFile.empty())
                return fail ("nothing to render: give one or more audio files (see --help)", 2);
            return 0;
        }

        const auto jobs = jobsFrom (arguments, settings);
        // hardware_concurrency may return 0 when the count is unknown, hence the lower limit of 1.
        const auto threads = arguments.jobs > 0 ? arguments.jobs : std::max (1u, std::thread::hardware_concurrency());
        const auto failure = renderAll (jobs, threads, ! arguments.quiet && ProgressDisplay::stderrIsTerminal());

        // Tested first because a cancelled job records no failure, and a stopped run would
        // otherwise return 0. SIGINT, number 2, gives exit code 130.
        if (stopRequested)
            return fail ("stopped: unfinished outputs were removed", 128 + stopSignal.load());
        if (failure.has_value())
            return fail (*failure);
        return 0;
    }
    catch (const RenderError& e)
    {
        return fail (e.what());
    }
    catch (const std::exception& e)
    {
        return fail (e.what());
    }
}
