// quillane-render as a user runs it: the built program started on real files, its output read
// back and compared with the plug-in's processor run here, in this process.

#include "processor/MorventAudioProcessor.h"
#include "support/AudioTestSupport.h"

#include <sndfile.h>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <spawn.h>
#include <sys/wait.h>

// POSIX leaves this declaration to the program. startRender passes it on, so the child gets the
// environment of the test.
extern char** environ;

namespace fs = std::filesystem;

namespace
{
    constexpr double sampleRate = 48000.0;

    // A decoded file. The zeros it starts with are also what readAudio returns when a file can't
    // be opened.
    struct Audio
    {
        double rate = 0.0;
        int channels = 0;
        int subtype = 0;
        std::vector<float> interleaved;

        // One frame holds a sample for each channel: 600 values in 2 channels are 300 frames. The
        // check avoids dividing by zero for a file that wasn't read.
        int frames() const { return channels > 0 ? (int) interleaved.size() / channels : 0; }
    };

    Audio readAudio (const fs::path& path)
    {
        // libsndfile wants the format field to be zero when it opens a file for reading, hence the
        // braces.
        SF_INFO info {};
        auto* file = sf_open (path.c_str(), SFM_READ, &info);
        Audio audio;
        if (file == nullptr)
        {
            // Marks the test as failed but lets it go on with an empty result, since a function
            // that returns a value can't use ASSERT.
            ADD_FAILURE() << "cannot read " << path;
            return audio;
        }
        audio.rate = info.samplerate;
        audio.channels = info.channels;
        // Keeps just the sample encoding and drops the container, so 16-bit WAV and 16-bit FLAC
        // compare equal here.
        audio.subtype = info.format & SF_FORMAT_SUBMASK;
        audio.interleaved.resize ((size_t) (info.frames * info.channels));
        sf_readf_float (file, audio.interleaved.data(), info.frames);
        sf_close (file);
        return audio;
    }

    // The vector must hold whole frames, as its size is divided by channels to get the frame
    // count. A failed open ends this function but not the test that called it.
    void writeAudio (const fs::path& path, int channels, const std::vector<float>& interleaved, int format = SF_FORMAT_WAV | SF_FORMAT_FLOAT)
    {
        SF_INFO info {};
        info.samplerate = (int) sampleRate;
        info.channels = channels;
        info.format = format;
        auto* file = sf_open (path.c_str(), SFM_WRITE, &info);
        ASSERT_NE (file, nullptr) << sf_strerror (nullptr);
        sf_writef_float (file, interleaved.data(), (sf_count_t) interleaved.size() / channels);
        sf_close (file);
    }

    /** Noise, an impulse and silence: something for the reverb to ring on. */
    std::vector<float> testSignal (int frames, int channels, juce::int64 seed)
    {
        // For 30000 frames, noise fills frames 0 to 14999 and a single 0.9 stands at frame 22500
        // in each channel. The silence around it lets a reverb tail be heard. The same seed gives
        // the same signal.
        juce::Random random (seed);
        std::vector<float> x ((size_t) (frames * channels));
        for (int i = 0; i < frames / 2; ++i)
            for (int c = 0; c < channels; ++c)
                x[(size_t) (i * channels + c)] = 0.4f * (2.0f * random.nextFloat() - 1.0f);
        for (int c = 0; c < channels; ++c)
            x[(size_t) ((frames * 3 / 4) * channels + c)] = 0.9f;
        return x;
    }

    // An exit code of -1 stands for a program that could not be started.
    struct Run
    {
        int exitCode;
        std::string errors;
    };

    /** Starts the built program and waits for it. */
    Run render (const juce::StringArray& arguments)
    {
        juce::StringArray command { QUILLANE_RENDER };
        command.addArray (arguments);
        juce::ChildProcess process;
        // Only the error stream is captured, so Run::errors holds nothing of the standard output.
        if (! process.start (command, juce::ChildProcess::wantStdErr))
        {
            ADD_FAILURE() << "cannot start " << QUILLANE_RENDER;
            return { -1, {} };
        }
        // Reads to the end of the stream before waiting, because a child that fills the pipe would
        // block until somebody reads it. The wait is limited to two minutes.
        const auto output = process.readAllProcessOutput();
        process.waitForProcessToFinish (120000);
        return { (int) process.getExitCode(), output.toStdString() };
    }

    /** The processor, set up the way the renderer's options describe, run here over the input
        in blocks of another size than the renderer's, followed by a tail of silence. */
    std::vector<float> processHere (MorventAudioProcessor& processor, const Audio& input, int tailFrames, int blockSize = 1000)
    {
        // Callers set the parameters before this call, so they are in place when the processor is
        // prepared.
        processor.setRateAndBufferSizeDetails (input.rate, blockSize);
        processor.prepareToPlay (input.rate, blockSize);

        const auto total = input.frames() + tailFrames;
        std::vector<float> out ((size_t) (2 * total));
        juce::MidiBuffer midi;
        for (int start = 0; start < total; start += blockSize)
        {
            // The last block may be short: 2500 frames are processed as 1000, 1000 and 500.
            const auto n = std::min (blockSize, total - start);
            juce::AudioBuffer<float> buffer (2, n);
            // Whatever the input doesn't cover stays silent, which is how the tail after its last
            // frame is fed.
            buffer.clear();
            // With one input channel, std::min (1, 0) picks channel 0 for the right side too, so
            // mono goes to both. Further channels beyond the second are ignored.
            for (int i = 0; i < n && start + i < input.frames(); ++i)
                for (int c = 0; c < 2; ++c)
                    buffer.setSample (c, i, input.interleaved[(size_t) ((start + i) * input.channels + std::min (c, input.channels - 1))]);
            processor.processBlock (buffer, midi);
            for (int i = 0; i < n; ++i)
                for (int c = 0; c < 2; ++c)
                    out[(size_t) (2 * (start + i) + c)] = buffer.getSample (c, i);
        }
        return out;
    }

    void setPlain (MorventAudioProcessor& p, const char* id, float value)
    {
        // Takes the value in the parameter's own units, because the host call expects 0 to 1. The
        // id must exist: the pointer is used unchecked.
        auto* parameter = p.parameters.getParameter (id);
        parameter->setValueNotifyingHost (parameter->convertTo0to1 (value));
    }

    /** Starts the built program without waiting for it; its process id, or -1. */
    pid_t startRender (const std::vector<std::string>& arguments)
    {
        std::vector<std::string> command { QUILLANE_RENDER };
        command.insert (command.end(), arguments.begin(), arguments.end());
        // argv points into the strings of command, so that vector must be complete before this
        // loop and outlive the spawn. The list has to end with a null pointer.
        std::vector<char*> argv;
        for (auto& a : command)
            argv.push_back (a.data());
        argv.push_back (nullptr);

        pid_t pid = -1;
        // posix_spawn returns 0 on success and an error number otherwise. It takes argv[0] as a
        // path and doesn't search PATH.
        return posix_spawn (&pid, argv[0], nullptr, nullptr, argv.data(), environ) == 0 ? pid : -1;
    }

    /** Waits for a started program; its exit code, or -1 if it did not exit by itself. */
    int exitCodeOf (pid_t pid)
    {
        int status = 0;
        // A program killed by a signal has not exited in the sense of WIFEXITED and gives -1. That
        // separates it from one that catches the signal and exits with a code of its own.
        if (waitpid (pid, &status, 0) != pid || ! WIFEXITED (status))
            return -1;
        return WEXITSTATUS (status);
    }

    /** Files left in a folder whose names say they are unfinished renders. */
    std::vector<std::string> unfinishedFiles (const fs::path& folder)
    {
        std::vector<std::string> names;
        // Looks at the folder itself, not at its subfolders.
        for (const auto& entry : fs::directory_iterator (folder))
            if (entry.path().filename().string().find (".partial") != std::string::npos)
                names.push_back (entry.path().filename().string());
        return names;
    }

    // Gives each test a folder of its own with a random name, so tests running at the same time
    // don't meet each other's files.
    class Render : public ::testing::Test
    {
    protected:
        Render() : folder (fs::temp_directory_path() / ("quillane-render-test-" + juce::Uuid().toString().toStdString()))
        {
            fs::create_directories (folder);
        }

        ~Render() override
        {
            // The error code overload reports failure without throwing, which matters in a
            // destructor.
            std::error_code ignored;
            fs::remove_all (folder, ignored);
        }

        fs::path file (const std::string& name) const { return folder / name; }

        std::string path (const std::string& name) const { return file (name).string(); }

        fs::path folder;
    };
}

//==============================================================================
TEST_F (Render, givesExactlyWhatTheProcessorGivesWithTheSameSettings)
{
    // The input is float noise at 48 kHz; the renderer is expected to keep both its rate and its
    // sample format.
    writeAudio (file ("in.wav"), 2, testSignal (30000, 2, 1));
    const auto run = render ({ path ("in.wav"), "-o", path ("out.wav"), "--angle", "-30", "--width", "150", "--depth", "40",
                               "--mode", "HAL", "--reverb", "on", "--mix", "35", "--gain", "-3", "--tail", "1.5", "-q" });
    ASSERT_EQ (run.exitCode, 0) << run.errors;
    // With -q a successful render must print nothing to the error stream.
    EXPECT_EQ (run.errors, "");

    const auto input = readAudio (file ("in.wav"));
    const auto output = readAudio (file ("out.wav"));
    EXPECT_EQ (output.rate, sampleRate);
    EXPECT_EQ (output.channels, 2);
    EXPECT_EQ (output.subtype, SF_FORMAT_FLOAT) << "a float input is rendered as float";

    // The same settings in the processor's units: 150 % is a width of 1.5, 40 % a depth of 0.4, 35
    // % a mix of 0.35, and HAL is mode 1.
    MorventAudioProcessor processor;
    setPlain (processor, "angle", -30.0f);
    setPlain (processor, "width", 1.5f);
    setPlain (processor, "depth", 0.4f);
    setPlain (processor, "reverbMode", 1.0f);
    setPlain (processor, "reverbOn", 1.0f);
    setPlain (processor, "reverbMix", 0.35f);
    setPlain (processor, "gain", -3.0f);
    // The tail is 1.5 * 48000 = 72000 frames, so 102000 stereo frames are expected, or 204000
    // samples.
    const auto expected = processHere (processor, input, (int) (1.5 * sampleRate));

    EXPECT_TRUE (bitIdentical (output.interleaved, expected));
    // The start is an index into interleaved samples, hence twice the frame count: 60000 is the
    // first sample after the input.
    EXPECT_GT (peakOf (output.interleaved, 2 * input.frames()), 0.0f) << "the tail rings after the input";
}

TEST_F (Render, feedsAMonoFileToBothChannelsAndKeepsItsSampleFormat)
{
    writeAudio (file ("mono.wav"), 1, testSignal (12000, 1, 2), SF_FORMAT_WAV | SF_FORMAT_PCM_16);
    // No -o is given, so the output lands beside the input under its name with -quillane added.
    const auto run = render ({ path ("mono.wav"), "--reverb", "on", "--tail", "0", "-q" });
    ASSERT_EQ (run.exitCode, 0) << run.errors;

    const auto input = readAudio (file ("mono.wav"));
    const auto output = readAudio (file ("mono-quillane.wav"));
    EXPECT_EQ (output.subtype, SF_FORMAT_PCM_16);
    ASSERT_EQ (output.channels, 2);

    MorventAudioProcessor processor;
    setPlain (processor, "reverbOn", 1.0f);
    // The input is read back from the file, so it already has its 16-bit rounding. The float
    // result is then brought to the same grid: 0.5 becomes 16384 / 32768, and 1.0 is held to 32767
    // / 32768, the largest 16-bit value.
    auto expected = processHere (processor, input, 0);
    // What 16 bits keep of it.
    for (auto& x : expected)
        x = (float) juce::roundToInt (juce::jlimit (-1.0f, 32767.0f / 32768.0f, x) * 32768.0f) / 32768.0f;
    ASSERT_EQ (output.interleaved.size(), expected.size());
    // Allows one 16-bit step, so the renderer may round differently from the line above.
    for (size_t i = 0; i < expected.size(); ++i)
        ASSERT_NEAR (output.interleaved[i], expected[i], 1.0f / 32768.0f) << i;
}

TEST_F (Render, aSavedStateRendersWhatItsProcessorRenders)
{
    MorventAudioProcessor source;
    setPlain (source, "angle", 55.5f);
    setPlain (source, "depth", 0.8f);
    setPlain (source, "reverbOn", 1.0f);
    setPlain (source, "reverbMode", 2.0f);
    setPlain (source, "widthOn", 0.0f);
    juce::MemoryBlock state;
    // The state is taken from the processor that later renders the expected result, so both sides
    // start from the same parameters.
    source.getStateInformation (state);
    juce::File (path ("project.state")).replaceWithData (state.getData(), state.getSize());

    writeAudio (file ("in.wav"), 2, testSignal (20000, 2, 3));
    const auto run = render ({ path ("in.wav"), "-o", path ("out.wav"), "--state", path ("project.state"), "--tail", "0.5", "-q" });
    ASSERT_EQ (run.exitCode, 0) << run.errors;

    const auto input = readAudio (file ("in.wav"));
    // source still has the settings it saved. The tail of 0.5 s is 24000 frames.
    EXPECT_TRUE (bitIdentical (readAudio (file ("out.wav")).interleaved, processHere (source, input, (int) (0.5 * sampleRate))));
}

TEST_F (Render, savesTheSettingsAsAStateThePlugInLoads)
{
    // No input file is named: saving a state has to work without rendering anything.
    const auto run = render ({ "--mode", "SPA", "--depth", "70", "--angle", "-12.5", "--bypass", "on", "--save-state", path ("hall.state") });
    ASSERT_EQ (run.exitCode, 0) << run.errors;

    juce::MemoryBlock state;
    ASSERT_TRUE (juce::File (path ("hall.state")).loadFileAsData (state));
    MorventAudioProcessor loaded;
    loaded.setStateInformation (state.getData(), (int) state.getSize());
    // Raw values are in the parameter's own units, not 0 to 1. SPA is the third mode, index 2, and
    // 70 % is stored as 0.7.
    EXPECT_EQ (loaded.parameters.getRawParameterValue ("reverbMode")->load(), 2.0f);
    EXPECT_FLOAT_EQ (loaded.parameters.getRawParameterValue ("depth")->load(), 0.7f);
    EXPECT_FLOAT_EQ (loaded.parameters.getRawParameterValue ("angle")->load(), -12.5f);
    EXPECT_EQ (loaded.parameters.getRawParameterValue ("pluginBypass")->load(), 1.0f);
}

TEST_F (Render, anAutomaticTailEndsWhereTheReverbHasFallen60DecibelsBelowThePeak)
{
    // 4800 stereo frames, a tenth of a second, silent except for the first frame.
    std::vector<float> impulse (2 * 4800);
    impulse[0] = impulse[1] = 0.8f;
    writeAudio (file ("click.wav"), 2, impulse);
    // No --tail is given, so the renderer chooses the length itself.
    const auto run = render ({ path ("click.wav"), "-o", path ("out.wav"), "--reverb", "on", "--mode", "SPA", "--depth", "100", "-q" });
    ASSERT_EQ (run.exitCode, 0) << run.errors;

    const auto input = readAudio (file ("click.wav"));
    const auto output = readAudio (file ("out.wav"));

    MorventAudioProcessor processor;
    setPlain (processor, "reverbOn", 1.0f);
    setPlain (processor, "reverbMode", 2.0f);
    setPlain (processor, "depth", 1.0f);
    // The reference runs for the full tail the processor reports. The render must be a beginning
    // of it, cut at the right place.
    const auto longest = processHere (processor, input, (int) (processor.getTailLengthSeconds() * sampleRate));

    // 60 dB down is a factor of 0.001: a peak of 0.8 gives a threshold of 0.0008.
    const auto threshold = peakOf (longest) * 0.001f;
    ASSERT_GT (output.frames(), input.frames());
    // Must hold before the comparison below, which reads as many samples from longest as the
    // output has.
    ASSERT_LE (output.frames() * 2, (int) longest.size());
    EXPECT_TRUE (bitIdentical (output.interleaved.data(), longest.data(), (int) output.interleaved.size()));
    // The last two samples are the left and right of the final frame; one of them above the
    // threshold is enough.
    EXPECT_GT (std::max (std::abs (output.interleaved.end()[-1]), std::abs (output.interleaved.end()[-2])), threshold)
        << "the render ends on its last sample above the threshold";
    // Checks the part of the reference that the render left out, from the first sample after its
    // end.
    EXPECT_LE (peakOf (longest, (int) output.interleaved.size()), threshold) << "nothing louder is cut off";
}

//==============================================================================
TEST_F (Render, badInputGetsOneLineAndAnErrorAndLeavesNothingBehind)
{
    writeAudio (file ("in.wav"), 2, testSignal (4000, 2, 4));
    writeAudio (file ("three.wav"), 3, testSignal (4000, 3, 5));
    std::ofstream (file ("text.wav")) << "not audio";
    std::ofstream (file ("junk.state")) << "not a state";
    // An output that already exists, used without --force. Its samples and those of in.wav are
    // read now and compared after all cases have run.
    writeAudio (file ("taken.wav"), 2, testSignal (100, 2, 6));
    const auto takenBefore = readAudio (file ("taken.wav")).interleaved;
    const auto inputBefore = readAudio (file ("in.wav")).interleaved;

    // Each message is a fragment that must appear in the error output, not the whole line.
    const struct { juce::StringArray arguments; const char* message; } cases[] = {
        { { path ("missing.wav"), "-o", path ("a.wav") },                   "no such file" },
        { { path ("text.wav"), "-o", path ("a.wav") },                      "cannot read" },
        { { path ("three.wav"), "-o", path ("a.wav") },                     "3 channels" },
        { { path ("in.wav"), "-o", path ("a.wav"), "--colour", "red" },     "--colour" },
        { { path ("in.wav"), "-o", path ("a.wav"), "--angle", "120" },      "expected a number from -90 to 90 degrees" },
        { { path ("in.wav"), "-o", path ("a.wav"), "--width", "-1" },       "expected a number from 0 to 200 %" },
        { { path ("in.wav"), "-o", path ("a.wav"), "--gain", "loud" },      "expected a number from -24 to 24 dB" },
        { { path ("in.wav"), "-o", path ("a.wav"), "--mode", "CAVE" },      "expected one of NAT, HAL, SPA" },
        { { path ("in.wav"), "-o", path ("a.wav"), "--reverb", "maybe" },   "expected on or off" },
        { { path ("in.wav"), "-o", path ("a.wav"), "--state", path ("junk.state") }, "is not a saved state" },
        { { path ("in.wav"), "-o", path ("a.wav"), "--tail", "soon" },      "--tail soon" },
        { { path ("in.wav"), "-o", path ("a.mp3") },                        "must end in .wav or .flac" },
        { { path ("in.wav"), "-o", path ("a.flac"), "--bits", "32f" },      "FLAC holds 16- or 24-bit" },
        { { path ("in.wav"), "-o", path ("taken.wav") },                    "exists: add --force" },
        { { path ("in.wav"), "-o", path ("in.wav"), "--force" },            "is the input" },
        { { path ("in.wav"), path ("three.wav") },                          "several inputs need an output folder" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.arguments.joinIntoString (" "));
        const auto run = render (c.arguments);
        EXPECT_NE (run.exitCode, 0);
        EXPECT_NE (run.errors.find (c.message), std::string::npos) << run.errors;
        // trim() removes the final line break, so that it can't count as another line.
        EXPECT_EQ (juce::StringArray::fromLines (juce::String (run.errors).trim()).size(), 1) << run.errors;
        // The cases write to a.wav, a.flac or a.mp3, apart from those that aim at existing files
        // or name no output.
        EXPECT_FALSE (fs::exists (file ("a.wav")) || fs::exists (file ("a.flac")) || fs::exists (file ("a.mp3")));
        EXPECT_TRUE (unfinishedFiles (folder).empty());
    }

    EXPECT_EQ (readAudio (file ("taken.wav")).interleaved, takenBefore) << "an existing output is never damaged";
    EXPECT_EQ (readAudio (file ("in.wav")).interleaved, inputBefore);
}

TEST_F (Render, severalInputsGoIntoTheOutputFolderAtOnce)
{
    // Seeds 10 to 14 give every file a different signal.
    for (int n = 0; n < 5; ++n)
        writeAudio (file ("take" + std::to_string (n) + ".wav"), 2, testSignal (9000, 2, 10 + n));

    juce::StringArray arguments;
    for (int n = 0; n < 5; ++n)
        arguments.add (path ("take" + std::to_string (n) + ".wav"));
    // The test doesn't create the folder "rendered", so the program has to. Each output keeps its
    // input's name with the new extension: take0.wav becomes rendered/take0.flac.
    arguments.addArray ({ "-o", path ("rendered"), "--format", "flac", "--bits", "24", "--reverb", "on", "-q" });
    const auto run = render (arguments);
    ASSERT_EQ (run.exitCode, 0) << run.errors;

    for (int n = 0; n < 5; ++n)
    {
        const auto output = readAudio (file ("rendered") / ("take" + std::to_string (n) + ".flac"));
        EXPECT_EQ (output.subtype, SF_FORMAT_PCM_24);
        // Longer than the 9000 input frames, because without --tail the reverb is allowed to ring
        // out.
        EXPECT_GT (output.frames(), 9000);
    }
}

TEST_F (Render, anInterruptedRenderLeavesNoFile)
{
    // A long input, so the signal surely arrives while the output is being written.
    const int frames = (int) (240.0 * sampleRate);
    // 240 s are 11520000 frames; 16 bits keep the file at about 46 MB, half of what float would
    // take.
    writeAudio (file ("long.wav"), 2, testSignal (frames, 2, 7), SF_FORMAT_WAV | SF_FORMAT_PCM_16);

    for (const auto signal : { SIGINT, SIGTERM })
    {
        SCOPED_TRACE (signal);
        const auto pid = startRender ({ path ("long.wav"), "-o", path ("out.flac"), "--reverb", "on", "-q", "--force" });
        ASSERT_GT (pid, 0);

        const auto deadline = juce::Time::getMillisecondCounter() + 30000;
        // An unfinished file in the folder is the sign that writing has begun. The loop gives up
        // after 30 seconds.
        while (unfinishedFiles (folder).empty() && juce::Time::getMillisecondCounter() < deadline)
            juce::Thread::sleep (5);
        // Noted before the signal is sent, because the program should then remove the file. It is
        // asserted only after the child has been waited for, so a failure here leaves no process
        // running.
        const bool writing = ! unfinishedFiles (folder).empty();

        ::kill (pid, signal);
        const auto exitCode = exitCodeOf (pid);
        ASSERT_TRUE (writing) << "the render never started writing";
        // A finished file together with exit code 0 means the signal came too late and the run
        // proves nothing.
        ASSERT_FALSE (fs::exists (file ("out.flac")) && exitCode == 0) << "the render finished before it could be stopped: the input must be longer";

        // The shell's convention for a program ended by a signal: 130 for SIGINT (2) and 143 for
        // SIGTERM (15). A program that didn't catch the signal would give -1 here.
        EXPECT_EQ (exitCode, 128 + signal);
        EXPECT_FALSE (fs::exists (file ("out.flac")));
        EXPECT_TRUE (unfinishedFiles (folder).empty());
    }
}
