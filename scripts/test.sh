#!/usr/bin/env bash
# Builds everything (plug-ins, host, tests, benchmarks, fuzz replays) and runs
# every test; then builds the threaded tests under ThreadSanitizer and runs
# them. Fails when any test fails. This is what CI runs.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/setup.sh

jobs=${TIDEWELL_JOBS:-$(nproc)}
run_headless() {
  if [ -z "${DISPLAY:-}" ] && command -v xvfb-run >/dev/null 2>&1; then
    xvfb-run -a "$@"
  else
    "$@"
  fi
}

build_dir=${TIDEWELL_BUILD_DIR:-build}
cmake -S . -B "$build_dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build "$build_dir" -j "$jobs"
(cd "$build_dir" && run_headless ctest --output-on-failure -j "$jobs")

tsan_dir=${TIDEWELL_TSAN_BUILD_DIR:-build-tsan}
cmake -S . -B "$tsan_dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTIDEWELL_SANITIZER=thread
cmake --build "$tsan_dir" -j "$jobs" --target tidewell_tests
TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1" \
  run_headless "$tsan_dir/tidewell_tests" --gtest_filter='*Threaded*'
