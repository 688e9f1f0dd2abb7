#!/usr/bin/env bash
# Measures the audio path's cost per stereo sample, per setting and engine kernel, through the
# engine and through the processor, then the cost of reading the table of instances shared
# between modules and processes, each against baselines measured in the same run (see README).
set -euo pipefail

root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/tools/install-deps.sh" build test bench

build="$root/build/bench"
(cd "$root" && cmake --preset bench && cmake --build --preset bench)
# Ten short repetitions of every benchmark in random order, so that a slow moment of the machine
# falls on any of them rather than on all of one; the summary takes each one's fastest. Later
# arguments override these.
for benchmarks in QuillaneBenchmarks QuillaneTableBenchmarks; do
    "$build/benchmarks/$benchmarks" --benchmark_repetitions=10 --benchmark_enable_random_interleaving=true \
        --benchmark_min_time=0.1 --benchmark_report_aggregates_only=false "$@"
done
