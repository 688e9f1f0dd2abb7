#!/usr/bin/env bash
# Builds the unit tests with ThreadSanitizer and runs the ones where threads meet: a host
# thread restoring state while the message thread reads, renames and saves, and the change
# counter raised from many threads. Any data race fails the run.
set -euo pipefail

root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/tools/install-deps.sh" build test

build="$root/build/tsan"
flags="-fsanitize=thread"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
      -DCMAKE_C_FLAGS="$flags" -DCMAKE_CXX_FLAGS="$flags" \
      -DCMAKE_EXE_LINKER_FLAGS="$flags" -DCMAKE_SHARED_LINKER_FLAGS="$flags" -DCMAKE_MODULE_LINKER_FLAGS="$flags"
cmake --build "$build" --target QuillaneTests

TSAN_OPTIONS="halt_on_error=1 abort_on_error=1" "$build/tests/QuillaneTests" --gtest_filter='SavedState.*:Registry.*'
