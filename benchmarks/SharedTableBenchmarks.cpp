// What the pad's tick costs in the table of instances shared between modules and processes:
// reading the whole table with 64 live instances of 8 registries (as 8 processes would publish
// them), beside baselines measured in the same run: a plain copy of the table's bytes (what
// reading everything at all costs) and the read of an empty table (the scan of the slots'
// control words alone). Also the owner's intake of edits with every sender cell in use.

#include "support/SharedTableSupport.h"
#include <benchmark/benchmark.h>
#include <iomanip>
#include <iostream>
#include <map>

namespace
{
    using namespace SharedTableSupport;

    // The publishing registries are numbered 0 to 7, so 1000 makes the reader a registry that owns
    // none of the published instances.
    constexpr std::uint64_t session = 0x5e55, readerRegistry = 1000;
    constexpr int processes = 8, instancesPerProcess = 8;

    // Does nothing with the edits it is handed, so that timing the intake measures the table's
    // work and not the effect of an edit.
    struct NoEdits : OwnSlot::EditHandler
    {
        void beginDrag() override {}
        void moveDrag (float, float) override {}
        void endDrag() override {}
        void setAngle (float) override {}
        void setWidth (float) override {}
        void setDepth (float) override {}
        void rename (const char*) override {}
        void setLocked (bool) override {}
        void setGroup (int) override {}
        void setStem (int) override {}
    };

    // Fills a fresh table with count live instances and keeps them alive while a benchmark reads
    // it. The owners refer to the table and the handler, so both are declared before them and are
    // destroyed after them.
    struct PublishedSession
    {
        explicit PublishedSession (int count)
        {
            for (int i = 0; i < count; ++i)
            {
                owners.push_back (std::make_unique<OwnSlot> (*table, handler));
                // Identities start at 1 and registries go round in turn: with 64 instances each of
                // the 8 registries gets 8, at angles from -90 to -27 degrees.
                owners.back()->publish (instance ((std::uint8_t) (i + 1), session, (std::uint64_t) (i % processes),
                                                  "Lead Vocal Double", -90.0f + (float) i), SharedInstanceTable::nowMs());
            }
        }

        std::unique_ptr<SharedInstanceTable> table = anonymousTable();
        NoEdits handler;
        std::vector<std::unique_ptr<OwnSlot>> owners;
    };

    // Times one read of the session into a vector that already has room for every slot, so that
    // growing it is not part of the figure. The time stamp is taken once before the loop, which
    // keeps the clock's cost out as well.
    void ReadSession (benchmark::State& state)
    {
        PublishedSession published ((int) state.range (0));
        std::vector<UntrustedSlot::RemoteInstance> seen;
        seen.reserve (SharedTableLayout::slotCount);
        const auto now = SharedInstanceTable::nowMs();
        for (auto _ : state)
        {
            published.table->readSession (session, readerRegistry, now, seen);
            benchmark::DoNotOptimize (seen.data());
        }
        // A read that finds fewer or more instances than were published would give a meaningless
        // time. Marking the run as failed also keeps it out of the summary, which skips runs with
        // errors.
        if (seen.size() != (size_t) state.range (0))
            state.SkipWithError ("the read missed instances");
    }

    // ClobberMemory makes the compiler treat the copied bytes as used. Without it the copy, whose
    // result nobody reads, could be dropped from the loop.
    void CopyTableBytes (benchmark::State& state)
    {
        PublishedSession published (processes * instancesPerProcess);
        std::vector<unsigned char> copy (sizeof (SharedTableLayout::Table));
        for (auto _ : state)
        {
            std::memcpy (copy.data(), &published.table->table(), copy.size());
            benchmark::ClobberMemory();
        }
    }

    void TakeEditsFromEverySender (benchmark::State& state)
    {
        PublishedSession published (1);
        auto& owner = *published.owners.front();
        // Rebuilds the instance that PublishedSession published for count 1 (identity 1, registry
        // 0, angle -90) and ties it to the owner's present slot and generation, which the senders
        // need to address it.
        const auto target = *UntrustedSlot::validated (instance (1, session, 0, "Lead Vocal Double", -90.0f), owner.slotIndex(), owner.slotGeneration());
        std::vector<std::unique_ptr<EditSender>> senders;
        // One sender is made per cell, and each posts a single width edit before the timing
        // starts; none posts during the loop. The vector keeps all of them alive until the loop
        // has ended.
        for (int i = 0; i < SharedTableLayout::senderCellsPerSlot; ++i)
        {
            senders.push_back (std::make_unique<EditSender> (*published.table));
            senders.back()->setWidth (target, 0.5f, SharedInstanceTable::nowMs());
        }
        const auto now = SharedInstanceTable::nowMs();
        for (auto _ : state)
            owner.takeEdits (now);
    }

    // Prints the runs as the console reporter does and collects the fastest time per benchmark
    // name, from which Finalize derives the ratios once everything has run.
    class Summary : public benchmark::ConsoleReporter
    {
    public:
        void ReportRuns (const std::vector<Run>& runs) override
        {
            ConsoleReporter::ReportRuns (runs);
            for (const auto& run : runs)
                if (run.run_type == Run::RT_Iteration && ! run.error_occurred)
                {
                    // The multiplier is the number of the run's time units in a second. A run of
                    // 5000 ns gives 5000 * 1e6 / 1e9 = 5 microseconds.
                    const auto us = run.GetAdjustedRealTime() * 1.0e6 / benchmark::GetTimeUnitMultiplier (run.time_unit);
                    const auto [it, isNew] = microseconds.emplace (run.benchmark_name(), us);
                    if (! isNew && us < it->second)
                        it->second = us;
                }
        }

        void Finalize() override
        {
            ConsoleReporter::Finalize();
            // These names must match the registrations below: the library appends the argument, so
            // 8 processes of 8 instances become ReadSession/64. A name without a recorded run
            // yields 0.
            const auto full = find ("ReadSession/64"), empty = find ("ReadSession/0"), copy = find ("CopyTableBytes");
            std::cout << std::fixed << std::setprecision (3)
                      << "\nThe shared table, each the fastest of its repetitions (microseconds):\n"
                      << "  read, 64 instances of 8 processes  " << full << "  (" << full / copy << " x a copy of the table's "
                      << sizeof (SharedTableLayout::Table) / 1024 << " KiB, " << full / empty << " x the read of an empty table)\n"
                      << "  read, empty table                  " << empty << "\n"
                      << "  copy of the table's bytes          " << copy << "\n"
                      << "  owner's intake, 4 senders          " << find ("TakeEditsFromEverySender") << "\n"
                      << "  the pad's tick allows 20 us for the read: " << (full <= 20.0 ? "within" : "OVER") << "\n";
        }

    private:
        double find (const std::string& name) const
        {
            const auto it = microseconds.find (name);
            return it != microseconds.end() ? it->second : 0.0;
        }

        std::map<std::string, double> microseconds;
    };
}

BENCHMARK (ReadSession)->Arg (0)->Arg (processes * instancesPerProcess);
BENCHMARK (CopyTableBytes);
BENCHMARK (TakeEditsFromEverySender);

int main (int argc, char** argv)
{
    benchmark::Initialize (&argc, argv);
    Summary summary;
    benchmark::RunSpecifiedBenchmarks (&summary);
    benchmark::Shutdown();
    return 0;
}
