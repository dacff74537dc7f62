#!/usr/bin/env bash
# Builds the fuzz targets (fuzz/*Fuzz.cpp) with clang, libFuzzer,
# AddressSanitizer and UndefinedBehaviorSanitizer in build-fuzz, then runs
# each for a bounded time on a copy of its seed corpus (fuzz/corpus/<name>).
# Fails on the first crash, leak, sanitizer report or hang; the input that
# caused it is left in the build folder. Usage: scripts/fuzz.sh [SECONDS]
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/setup.sh

seconds=${1:-${TIDEWELL_FUZZ_SECONDS:-60}}
jobs=${TIDEWELL_JOBS:-$(nproc)}
build_dir=${TIDEWELL_FUZZ_BUILD_DIR:-build-fuzz}

CC=clang CXX=clang++ cmake -S . -B "$build_dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DTIDEWELL_FUZZ=ON -DTIDEWELL_SANITIZER=address

targets=()
for src in fuzz/*Fuzz.cpp; do
  targets+=("$(basename "$src" .cpp)")
done
cmake --build "$build_dir" -j "$jobs" --target "${targets[@]}"

export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"

for target in "${targets[@]}"; do
  work="$build_dir/fuzz-corpus/$target"
  mkdir -p "$work" "$build_dir/fuzz-artifacts/$target"
  echo "Fuzzing $target for ${seconds}s"
  "$build_dir/$target" "$work" "fuzz/corpus/$target" \
    -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=65536 \
    -artifact_prefix="$build_dir/fuzz-artifacts/$target/" -print_final_stats=1
done
