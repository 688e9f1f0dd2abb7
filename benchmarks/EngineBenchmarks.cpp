// Cost of the audio path with every stage and the reverb on, per room mode, at 48 kHz in
// 512-sample blocks. The plain reference arithmetic (JUCE's own filters, one stage after the
// other) is measured in the same run as the baseline, and the summary gives the ratios.

#include "processor/MorventAudioProcessor.h"
#include "support/ReferenceEngine.h"
#include <benchmark/benchmark.h>
#include <iostream>
#include <map>

namespace
{
    constexpr double sampleRate = 48000.0;
    constexpr int blockSize = 512;
    const char* const modeNames[] = { "NAT", "HAL", "SPA" };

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

    juce::AudioBuffer<float> noise()
    {
        juce::AudioBuffer<float> buffer (2, blockSize);
        juce::Random random (42);
        for (int ch = 0; ch < 2; ++ch)
            for (int i = 0; i < blockSize; ++i)
                buffer.setSample (ch, i, (random.nextFloat() * 2.0f - 1.0f) * 0.5f);
        return buffer;
    }

    void reportRates (benchmark::State& state)
    {
        const auto samples = (double) state.iterations() * blockSize;
        state.counters["time_per_stereo_sample"] = benchmark::Counter (samples, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
        state.counters["realtime_factor"] = benchmark::Counter (samples / sampleRate, benchmark::Counter::kIsRate);
    }

    template <typename Engine>
    void runEngine (benchmark::State& state, Engine& engine)
    {
        const auto params = everythingOn ((int) state.range (0));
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
        state.SetLabel (modeNames[state.range (0)]);
    }

    void Reference (benchmark::State& state)
    {
        ReferenceEngine engine;
        engine.prepare (sampleRate);
        runEngine (state, engine);
    }

    void Engine (benchmark::State& state)
    {
        SpatialReverbEngine engine;
        engine.prepare (sampleRate);
        runEngine (state, engine);
    }

    void Processor (benchmark::State& state)
    {
        MorventAudioProcessor processor;
        processor.setRateAndBufferSizeDetails (sampleRate, blockSize);
        processor.prepareToPlay (sampleRate, blockSize);

        const auto params = everythingOn ((int) state.range (0));
        auto set = [&] (const char* id, float plain)
        {
            auto* param = processor.parameters.getParameter (id);
            param->setValueNotifyingHost (param->convertTo0to1 (plain));
        };
        set ("angle", params.angle);
        set ("width", params.width);
        set ("depth", params.depth);
        set ("reverbMix", params.reverbMix);
        set ("gain", params.gainDecibels);
        set ("reverbMode", (float) params.reverbMode);
        set ("reverbOn", 1.0f);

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
        state.SetLabel (modeNames[state.range (0)]);
    }

    /** Prints every run as usual, then each measurement's cost as a ratio to the reference. */
    class RatioReporter : public benchmark::ConsoleReporter
    {
    public:
        void ReportRuns (const std::vector<Run>& runs) override
        {
            ConsoleReporter::ReportRuns (runs);
            for (const auto& run : runs)
                if (run.run_type == Run::RT_Iteration && ! run.error_occurred)
                    cpuTimes[run.benchmark_name()] = run.GetAdjustedCPUTime();
        }

        void Finalize() override
        {
            ConsoleReporter::Finalize();
            std::cout << "\nCost relative to the reference arithmetic measured in this run (lower is faster):\n";
            for (int mode = 0; mode < 3; ++mode)
            {
                const auto suffix = "/" + std::to_string (mode);
                const auto reference = cpuTimes["Reference" + suffix];
                for (const char* name : { "Engine", "Processor" })
                    if (reference > 0.0 && cpuTimes.count (name + suffix) > 0)
                        std::cout << "  " << modeNames[mode] << "  " << name << " / Reference = "
                                  << cpuTimes[name + suffix] / reference << "\n";
            }
        }

    private:
        std::map<std::string, double> cpuTimes;
    };
}

BENCHMARK (Reference)->DenseRange (0, 2);
BENCHMARK (Engine)->DenseRange (0, 2);
BENCHMARK (Processor)->DenseRange (0, 2);

int main (int argc, char** argv)
{
    const juce::ScopedJuceInitialiser_GUI juce;
    benchmark::Initialize (&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks (&reporter);
    benchmark::Shutdown();
    return 0;
}
