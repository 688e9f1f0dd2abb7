// Cost of the audio path per setting, per engine kernel, through the engine alone and through the
// processor's block callback, at 48 kHz in 512-sample blocks, beside baselines measured in the
// same run:
//   Floor     - the bare recursion of the eight damping filters in JUCE's order of operations,
//               eight lanes at once: what no kernel can beat, since every sample waits for it
//               (WideFloor: the same sixteen lanes wide, in one 512-bit register, the width
//               that holds the damping filters and the depth pair together). The depth pair
//               alone, without the reverb, is the same chain of dependent operations per sample.
//   PlainFdn  - a plain scalar feedback delay network of the same size (PlainFdn.h);
//   Reference - the plain reference arithmetic (JUCE's own filters, one stage after the other).
// Also: every combination of switches, many instances processed in turn as a host does, the
// bypassed block against a plain copy, and the delay memory of an instance at each common rate.
// The summary gives the ratios.

#include "processor/MorventAudioProcessor.h"
#include "PlainFdn.h"
#include "support/PlainParameters.h"
#include "support/ReferenceEngine.h"
#include <benchmark/benchmark.h>
#if defined (__x86_64__) || defined (_M_X64)
 #include <immintrin.h>
#endif
#include <iomanip>
#include <iostream>
#include <map>

namespace
{
    constexpr double sampleRate = 48000.0;
    constexpr int blockSize = 512;
    const char* const modeNames[] = { "NAT", "HAL", "SPA" };
    const EngineKernel kernels[] = { EngineKernel::generic, EngineKernel::avx2, EngineKernel::avx512 };
    const std::vector<int64_t> everyKernel { (int64_t) EngineKernel::generic, (int64_t) EngineKernel::avx2, (int64_t) EngineKernel::avx512 };

    /** What the benchmarks time: the defaults (placement without the reverb), the placement
        without the depth stage, and the full chain in each room mode. */
    enum Setting { defaults, depthOff, fullNat, fullHal, fullSpa, numSettings };
    const char* const settingNames[numSettings] = { "defaults (no reverb)", "no reverb, depth off", "full NAT", "full HAL", "full SPA" };

    BlockParameters everythingOn (int mode)
    {
        BlockParameters p;
        p.angle = -30.0f;
        p.width = 1.4f;
        p.depth = 0.5f;
        p.reverbMix = 0.6f;
        p.gainDecibels = -3.0f;
        p.reverbMode = mode;
        p.reverbOn = true;
        return p;
    }

    BlockParameters parametersFor (int setting)
    {
        if (setting >= fullNat)
            return everythingOn (setting - fullNat);

        BlockParameters p;   // the plug-in's defaults
        p.depthOn = setting != depthOff;
        return p;
    }

    /** Switch combination n: angle, width, depth and reverb on where bits 3, 2, 1 and 0 are set. */
    BlockParameters switchesFor (int combination)
    {
        auto p = everythingOn (2);
        p.angleOn = (combination & 8) != 0;
        p.widthOn = (combination & 4) != 0;
        p.depthOn = (combination & 2) != 0;
        p.reverbOn = (combination & 1) != 0;
        return p;
    }

    juce::AudioBuffer<float> noise()
    {
        juce::AudioBuffer<float> buffer (2, blockSize);
        juce::Random random (42);
        for (int ch = 0; ch < 2; ++ch)
            for (int i = 0; i < blockSize; ++i)
                buffer.setSample (ch, i, (random.nextFloat() * 2.0f - 1.0f) * 0.5f);
        return buffer;
    }

    void reportRates (benchmark::State& state, double samplesPerIteration = blockSize)
    {
        const auto samples = (double) state.iterations() * samplesPerIteration;
        state.counters["time_per_stereo_sample"] = benchmark::Counter (samples, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
        state.counters["realtime_factor"] = benchmark::Counter (samples / sampleRate, benchmark::Counter::kIsRate);
    }

    template <typename Engine>
    void runEngine (benchmark::State& state, Engine& engine, const BlockParameters& params)
    {
        const auto input = noise();
        juce::AudioBuffer<float> buffer (2, blockSize);
        const juce::ScopedNoDenormals noDenormals;

        for (auto _ : state)
        {
            buffer.makeCopyOf (input, true);
            engine.process (buffer.getWritePointer (0), buffer.getWritePointer (1), blockSize, params);
            benchmark::DoNotOptimize (buffer.getReadPointer (0)[blockSize - 1]);
        }
        reportRates (state);
    }

    void Reference (benchmark::State& state)
    {
        ReferenceEngine engine;
        engine.prepare (sampleRate);
        runEngine (state, engine, everythingOn ((int) state.range (0)));
        state.SetLabel (modeNames[state.range (0)]);
    }

    /** The plain scalar network, with the input and the block size of the others. */
    void PlainFdnBaseline (benchmark::State& state)
    {
        PlainFdn fdn;
        fdn.prepare (sampleRate);
        const auto input = noise();
        juce::AudioBuffer<float> buffer (2, blockSize);
        const juce::ScopedNoDenormals noDenormals;
        for (auto _ : state)
        {
            buffer.makeCopyOf (input, true);
            fdn.process (buffer.getWritePointer (0), buffer.getWritePointer (1), blockSize);
            benchmark::DoNotOptimize (buffer.getReadPointer (0)[blockSize - 1]);
        }
        reportRates (state);
    }

    bool skipUnsupported (benchmark::State& state, EngineKernel kernel)
    {
        if (EngineKernels::isSupported (kernel))
            return false;
        state.SkipWithError ("this processor cannot run the kernel");
        return true;
    }

    void runEngineWith (benchmark::State& state, EngineKernel kernel, const BlockParameters& params)
    {
        if (skipUnsupported (state, kernel))
            return;

        SpatialReverbEngine engine;
        engine.useKernel (kernel);
        engine.prepare (sampleRate);
        runEngine (state, engine, params);
    }

    /** Engine/<kernel>/<setting> */
    void Engine (benchmark::State& state)
    {
        runEngineWith (state, (EngineKernel) state.range (0), parametersFor ((int) state.range (1)));
        state.SetLabel (std::string (EngineKernels::name ((EngineKernel) state.range (0))) + " " + settingNames[state.range (1)]);
    }

    /** Switches/<kernel>/<combination> (see switchesFor), the full chain's values in SPA. */
    void Switches (benchmark::State& state)
    {
        runEngineWith (state, (EngineKernel) state.range (0), switchesFor ((int) state.range (1)));
        state.SetLabel (std::string (EngineKernels::name ((EngineKernel) state.range (0))) + " switches " + std::to_string (state.range (1)));
    }

   #if defined (__x86_64__) || defined (_M_X64)
    // The recursion every sample waits for, eight lanes wide, in JUCE's order of operations and
    // without fused multiply-adds: y = c0 x + v1; v1 = c1 x - c3 y + v2; v2 = c2 x - c4 y.
    __attribute__ ((target ("avx2"))) void floorBlock (const float* in, float* out, const float* c, float* state1, float* state2)
    {
        auto v1 = _mm256_loadu_ps (state1), v2 = _mm256_loadu_ps (state2);
        const auto c0 = _mm256_set1_ps (c[0]), c1 = _mm256_set1_ps (c[1]), c2 = _mm256_set1_ps (c[2]);
        const auto c3 = _mm256_set1_ps (c[3]), c4 = _mm256_set1_ps (c[4]);
        for (int i = 0; i < blockSize; ++i)
        {
            const auto x = _mm256_loadu_ps (in + 8 * i);
            const auto y = _mm256_add_ps (_mm256_mul_ps (c0, x), v1);
            v1 = _mm256_add_ps (_mm256_sub_ps (_mm256_mul_ps (c1, x), _mm256_mul_ps (c3, y)), v2);
            v2 = _mm256_sub_ps (_mm256_mul_ps (c2, x), _mm256_mul_ps (c4, y));
            _mm256_storeu_ps (out + 8 * i, y);
        }
        _mm256_storeu_ps (state1, v1);
        _mm256_storeu_ps (state2, v2);
    }

    using FloorBlock = void (*) (const float*, float*, const float*, float*, float*);

    /** Times a floor's block function over noise, lanes wide, where the processor has the kernel it needs. */
    void runFloor (benchmark::State& state, FloorBlock block, int lanes, EngineKernel needs)
    {
        if (! EngineKernels::isSupported (needs))
        {
            state.SkipWithError ("this processor lacks the instructions");
            return;
        }

        const auto coefficients = juce::IIRCoefficients::makeLowPass (sampleRate, 12000.0);
        std::vector<float> in ((size_t) (lanes * blockSize)), out (in.size()), v1 ((size_t) lanes), v2 ((size_t) lanes);
        juce::Random random (3);
        for (auto& x : in)
            x = random.nextFloat() - 0.5f;

        const juce::ScopedNoDenormals noDenormals;
        for (auto _ : state)
        {
            block (in.data(), out.data(), coefficients.coefficients, v1.data(), v2.data());
            benchmark::DoNotOptimize (out.back());
        }
        reportRates (state);
    }

    void Floor (benchmark::State& state) { runFloor (state, floorBlock, 8, EngineKernel::avx2); }

    // The same recursion sixteen lanes wide, one 512-bit register: the width that would hold the
    // eight damping filters and the depth pair together (all lanes here share one filter's
    // coefficients, which costs the same). Whether that pays depends on the processor's 512-bit
    // adders: where they are slower than its 256-bit ones, this floor lies above the eight-lane one.
    __attribute__ ((target ("avx512f"))) void wideFloorBlock (const float* in, float* out, const float* c, float* state1, float* state2)
    {
        auto v1 = _mm512_loadu_ps (state1), v2 = _mm512_loadu_ps (state2);
        const auto c0 = _mm512_set1_ps (c[0]), c1 = _mm512_set1_ps (c[1]), c2 = _mm512_set1_ps (c[2]);
        const auto c3 = _mm512_set1_ps (c[3]), c4 = _mm512_set1_ps (c[4]);
        for (int i = 0; i < blockSize; ++i)
        {
            const auto x = _mm512_loadu_ps (in + 16 * i);
            const auto y = _mm512_add_ps (_mm512_mul_ps (c0, x), v1);
            v1 = _mm512_add_ps (_mm512_sub_ps (_mm512_mul_ps (c1, x), _mm512_mul_ps (c3, y)), v2);
            v2 = _mm512_sub_ps (_mm512_mul_ps (c2, x), _mm512_mul_ps (c4, y));
            _mm512_storeu_ps (out + 16 * i, y);
        }
        _mm512_storeu_ps (state1, v1);
        _mm512_storeu_ps (state2, v2);
    }

    void WideFloor (benchmark::State& state) { runFloor (state, wideFloorBlock, 16, EngineKernel::avx512); }
   #endif

    /** Instances/<kernel>/<count>: a host's round of blocks, every instance in turn; the time is per instance's block. */
    void Instances (benchmark::State& state)
    {
        const auto kernel = (EngineKernel) state.range (0);
        if (skipUnsupported (state, kernel))
            return;

        const auto count = (int) state.range (1);
        std::vector<std::unique_ptr<SpatialReverbEngine>> engines;
        std::vector<juce::AudioBuffer<float>> buffers;
        const auto input = noise();
        for (int n = 0; n < count; ++n)
        {
            engines.push_back (std::make_unique<SpatialReverbEngine>());
            engines.back()->useKernel (kernel);
            engines.back()->prepare (sampleRate);
            buffers.emplace_back (2, blockSize);
        }

        const auto params = everythingOn (2);
        const juce::ScopedNoDenormals noDenormals;
        for (auto _ : state)
        {
            for (int n = 0; n < count; ++n)
            {
                auto& buffer = buffers[(size_t) n];
                buffer.makeCopyOf (input, true);
                engines[(size_t) n]->process (buffer.getWritePointer (0), buffer.getWritePointer (1), blockSize, params);
            }
            benchmark::DoNotOptimize (buffers.back().getReadPointer (0)[blockSize - 1]);
        }
        reportRates (state, (double) blockSize * count);
        state.SetLabel (std::string (EngineKernels::name (kernel)) + " x" + std::to_string (count));
    }

    /** A host's own bypass: the block copied from input to output. */
    void BypassCopy (benchmark::State& state)
    {
        const auto input = noise();
        juce::AudioBuffer<float> buffer (2, blockSize);
        for (auto _ : state)
        {
            buffer.makeCopyOf (input, true);
            benchmark::DoNotOptimize (buffer.getReadPointer (0)[blockSize - 1]);
        }
        reportRates (state);
    }

    /** The host's copy of a block, then the processor's block callback on it. */
    void runProcessor (benchmark::State& state, MorventAudioProcessor& processor)
    {
        processor.setRateAndBufferSizeDetails (sampleRate, blockSize);
        processor.prepareToPlay (sampleRate, blockSize);

        const auto input = noise();
        juce::AudioBuffer<float> buffer (2, blockSize);
        juce::MidiBuffer midi;
        for (auto _ : state)
        {
            buffer.makeCopyOf (input, true);
            processor.processBlock (buffer, midi);
            benchmark::DoNotOptimize (buffer.getReadPointer (0)[blockSize - 1]);
        }
        reportRates (state);
    }

    void BypassedProcessor (benchmark::State& state)
    {
        MorventAudioProcessor processor;
        setPlain (processor, "pluginBypass", 1.0f);
        runProcessor (state, processor);
    }

    /** Processor/<kernel>/<setting>: the parameters set as a host sets them. */
    void Processor (benchmark::State& state)
    {
        const auto kernel = (EngineKernel) state.range (0);
        if (skipUnsupported (state, kernel))
            return;

        MorventAudioProcessor processor;
        processor.engine.useKernel (kernel);
        const auto params = parametersFor ((int) state.range (1));
        setPlain (processor, "angle", params.angle);
        setPlain (processor, "width", params.width);
        setPlain (processor, "depth", params.depth);
        setPlain (processor, "reverbMix", params.reverbMix);
        setPlain (processor, "gain", params.gainDecibels);
        setPlain (processor, "reverbMode", (float) params.reverbMode);
        setPlain (processor, "angleOn", params.angleOn ? 1.0f : 0.0f);
        setPlain (processor, "widthOn", params.widthOn ? 1.0f : 0.0f);
        setPlain (processor, "depthOn", params.depthOn ? 1.0f : 0.0f);
        setPlain (processor, "reverbOn", params.reverbOn ? 1.0f : 0.0f);
        runProcessor (state, processor);
        state.SetLabel (std::string (EngineKernels::name (kernel)) + " " + settingNames[state.range (1)]);
    }

    /** Prints every run as usual, then the ratios and the memory figures. With repetitions, each
        figure is the fastest repetition's: on a shared or virtual machine a slow moment, which
        may fall on either side of a ratio, only ever adds time. */
    class RatioReporter : public benchmark::ConsoleReporter
    {
    public:
        void ReportRuns (const std::vector<Run>& runs) override
        {
            ConsoleReporter::ReportRuns (runs);
            for (const auto& run : runs)
                if (run.run_type == Run::RT_Iteration && ! run.error_occurred)
                {
                    const auto ns = 1.0e9 * run.counters.at ("time_per_stereo_sample").value;
                    const auto [it, isNew] = nanosecondsPerSample.emplace (run.benchmark_name(), ns);
                    if (! isNew && ns < it->second)
                        it->second = ns;
                }
        }

        void Finalize() override
        {
            ConsoleReporter::Finalize();
            auto& out = std::cout;
            out << std::fixed << std::setprecision (2);

            const auto floor = find ("Floor");
            const auto fdn = find ("PlainFdnBaseline");
            out << "\nns per stereo sample at 48 kHz in 512-sample blocks on " << juce::SystemStats::getCpuModel()
                << ", each the fastest of its repetitions; ratios to baselines measured in this run:\n"
                << "  floor (the eight-lane damping recursion) " << floor << " ns";
            if (const auto wide = find ("WideFloor"); wide > 0.0)
                out << ", sixteen lanes wide " << wide << " ns (" << wide / floor << " x floor)";
            out << "\n  plain scalar FDN " << fdn << " ns; reference arithmetic";
            for (int mode = 0; mode < 3; ++mode)
                out << " " << modeNames[mode] << " " << find ("Reference/" + std::to_string (mode)) << " ns";
            out << "\n\n  " << std::left << std::setw (22) << "setting" << std::setw (9) << "kernel" << std::right
                << std::setw (9) << "engine" << std::setw (9) << "x floor" << std::setw (12) << "processor"
                << std::setw (9) << "x floor" << std::setw (8) << "x FDN" << "\n";
            for (int setting = 0; setting < numSettings; ++setting)
                for (auto kernel : kernels)
                {
                    const auto id = std::to_string ((int) kernel) + "/" + std::to_string (setting);
                    const auto engine = find ("Engine/" + id), processor = find ("Processor/" + id);
                    if (engine <= 0.0 && processor <= 0.0)
                        continue;
                    out << "  " << std::left << std::setw (22) << (kernel == kernels[0] ? settingNames[setting] : "")
                        << std::setw (9) << EngineKernels::name (kernel) << std::right
                        << std::setw (9) << engine << std::setw (9) << engine / floor
                        << std::setw (12) << processor << std::setw (9) << processor / floor
                        << std::setw (8) << processor / fdn << "\n";
                }

            out << "\nEvery combination of switches (engine; bits angle, width, depth, reverb), against the full chain:\n";
            for (auto kernel : kernels)
            {
                const auto full = find ("Switches/" + std::to_string ((int) kernel) + "/15");
                if (full <= 0.0)
                    continue;
                int slowest = 15;
                for (int combination = 0; combination < 16; ++combination)
                    if (find ("Switches/" + std::to_string ((int) kernel) + "/" + std::to_string (combination))
                        > find ("Switches/" + std::to_string ((int) kernel) + "/" + std::to_string (slowest)))
                        slowest = combination;
                out << "  " << std::left << std::setw (8) << EngineKernels::name (kernel) << std::right << " full chain "
                    << full << " ns; the slowest combination is " << slowest << " at "
                    << find ("Switches/" + std::to_string ((int) kernel) + "/" + std::to_string (slowest)) / full << " x the full chain:";
                for (int combination = 0; combination < 16; ++combination)
                    out << " " << find ("Switches/" + std::to_string ((int) kernel) + "/" + std::to_string (combination));
                out << "\n";
            }

            out << "\nMany instances in turn, per instance and sample (growth from 1 to 64 instances):\n";
            for (auto kernel : kernels)
            {
                const auto one = find ("Instances/" + std::to_string ((int) kernel) + "/1");
                if (one <= 0.0)
                    continue;
                out << "  " << std::setw (8) << std::left << EngineKernels::name (kernel) << std::right;
                for (int count : { 1, 16, 64 })
                    out << "  x" << count << " " << find ("Instances/" + std::to_string ((int) kernel) + "/" + std::to_string (count)) << " ns";
                out << "   (" << std::showpos << 100.0 * (find ("Instances/" + std::to_string ((int) kernel) + "/64") / one - 1.0)
                    << std::noshowpos << " %)\n";
            }

            const auto copy = find ("BypassCopy");
            out << "\nBypassed block: " << find ("BypassedProcessor") << " ns per sample with the copy, the copy alone "
                << copy << " ns (" << find ("BypassedProcessor") / copy << " x)\n";

            out << "\nDelay memory per instance:\n";
            for (double rate : { 44100.0, 48000.0, 96000.0, 192000.0 })
            {
                ReverbState state;
                state.prepare (rate);
                out << "  " << std::setprecision (1) << rate / 1000.0 << " kHz: " << std::setprecision (3)
                    << (double) state.memoryBytes() / 1.0e6 << " MB (" << state.memoryBytes() / 1024 << " KiB)\n";
            }
        }

    private:
        double find (const std::string& name) const
        {
            const auto it = nanosecondsPerSample.find (name);
            return it != nanosecondsPerSample.end() ? it->second : 0.0;
        }

        std::map<std::string, double> nanosecondsPerSample;
    };
}

#if defined (__x86_64__) || defined (_M_X64)
BENCHMARK (Floor);
BENCHMARK (WideFloor);
#endif
BENCHMARK (Reference)->DenseRange (0, 2);
BENCHMARK (PlainFdnBaseline);
BENCHMARK (Engine)->ArgsProduct ({ everyKernel, benchmark::CreateDenseRange (0, numSettings - 1, 1) });
BENCHMARK (Processor)->ArgsProduct ({ everyKernel, benchmark::CreateDenseRange (0, numSettings - 1, 1) });
BENCHMARK (Switches)->ArgsProduct ({ everyKernel, benchmark::CreateDenseRange (0, 15, 1) });
BENCHMARK (Instances)->ArgsProduct ({ everyKernel, { 1, 16, 64 } });
BENCHMARK (BypassCopy);
BENCHMARK (BypassedProcessor);

int main (int argc, char** argv)
{
    const juce::ScopedJuceInitialiser_GUI juce;
    benchmark::Initialize (&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks (&reporter);
    benchmark::Shutdown();
    return 0;
}
