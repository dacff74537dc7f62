#!/usr/bin/env bash
# What CI runs. Fails when any stage fails:
#   0. the layer check (scripts/check-layers.py): no include runs up the
#      layers outside the list in docs/architecture.md;
#   1. plain tree (build/): builds everything (plug-ins, host, tests,
#      benchmarks, fuzz replays) and runs every CTest case;
#   2. AddressSanitizer + UndefinedBehaviorSanitizer tree (build-asan/, clang):
#      the whole test program with leak detection, stopping on any report;
#   3. the same tree's libFuzzer targets, each for TIDEWELL_FUZZ_SECONDS
#      (default 60) from its seed corpus (scripts/fuzz.sh);
#   4. ThreadSanitizer tree (build-tsan/): the threaded tests.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/setup.sh

python3 scripts/check-layers.py

jobs=${TIDEWELL_JOBS:-$(nproc)}
fuzz_seconds=${TIDEWELL_FUZZ_SECONDS:-60}
run_headless() {
  if [ -z "${DISPLAY:-}" ] && command -v xvfb-run >/dev/null 2>&1; then
    xvfb-run -a -s "-screen 0 1024x768x24" "$@"
  else
    "$@"
  fi
}
stage_start=$SECONDS
stage_done() {
  echo "== stage '$1' took $((SECONDS - stage_start)) s"
  stage_start=$SECONDS
}

build_dir=${TIDEWELL_BUILD_DIR:-build}
cmake -S . -B "$build_dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build "$build_dir" -j "$jobs"
stage_done "plain build"
(cd "$build_dir" && run_headless ctest --output-on-failure -j "$jobs")
stage_done "plain ctest"

asan_dir=${TIDEWELL_ASAN_BUILD_DIR:-build-asan}
(
  source scripts/lib/asan-tree.sh
  mapfile -t fuzz_targets < <(asan_fuzz_targets)
  configure_asan_tree "$asan_dir"
  cmake --build "$asan_dir" -j "$jobs" --target tidewell_tests "${fuzz_targets[@]}"
  stage_done "asan+ubsan build"
  run_headless "$asan_dir/tidewell_tests"
  stage_done "asan+ubsan tests"
  TIDEWELL_FUZZ_BUILD_DIR="$asan_dir" TIDEWELL_JOBS="$jobs" bash scripts/fuzz.sh "$fuzz_seconds"
  stage_done "fuzzing"
)
stage_start=$SECONDS

tsan_dir=${TIDEWELL_TSAN_BUILD_DIR:-build-tsan}
cmake -S . -B "$tsan_dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTIDEWELL_SANITIZER=thread
cmake --build "$tsan_dir" -j "$jobs" --target tidewell_tests
stage_done "tsan build"
TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1" \
  run_headless "$tsan_dir/tidewell_tests" --gtest_filter='*Threaded*'
stage_done "tsan tests"
