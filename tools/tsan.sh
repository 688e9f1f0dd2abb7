#!/usr/bin/env bash
# Builds the unit and host tests with ThreadSanitizer in build/tsan and runs the tests where
# threads meet: a host thread restoring state while the message thread reads, renames and saves;
# instances destroyed on other threads while a pad paints them; the change counter raised from
# many threads; the table shared between processes written with random bytes while it is read,
# and its writers stopped and killed in the middle of a write; the built VST3 in a busy host (audio, states and windows on their own
# threads at once), and beside the CLAP in one process; the built CLAP's instances created on
# worker threads while the main thread initialises, runs and destroys others; and the CLAP's pad
# editing instances in helper processes of their own (built with ThreadSanitizer too), one of
# them killed in the middle of a drag. Any data race fails the run.
set -euo pipefail

root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/tools/install-deps.sh" build test

build="$root/build/tsan"
(cd "$root" && cmake --preset tsan && cmake --build --preset tsan)

# ThreadSanitizer keeps what it learns of every address for as long as the program runs; the
# CLAP test that makes two thousand instances grows it past the machine's memory. Past 6 GB it
# starts afresh (races within each stretch are still caught).
export TSAN_OPTIONS="halt_on_error=1 abort_on_error=1 second_deadlock_stack=1 memory_limit_mb=6000 suppressions=$root/tools/sanitizers/tsan.supp"
"$build/tests/QuillaneTests" --gtest_filter='SavedState.*:UntrustedState.*:Registry*.*:*ProcessorTeardown*.*:ProcessorHandover.*:Shared*.*:SessionSharing.*'
xvfb-run -a -s "-screen 0 1920x1080x24" "$build/tests/vst3/QuillaneVst3Tests" --gtest_filter='*Vst3Stress.*:Vst3Window.ShowsTheClapInstance*:*Vst3Sharing*:*Vst3TwoWindows.*'
xvfb-run -a -s "-screen 0 1920x1080x24" "$build/tests/clap/QuillaneClapTests" --gtest_filter='ClapThreads.*:ClapWindowWithOtherProcesses.*'
