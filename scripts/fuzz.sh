#!/usr/bin/env bash
# Builds the fuzz targets (fuzz/*Fuzz.cpp) with clang, libFuzzer,
# AddressSanitizer and UndefinedBehaviorSanitizer, then runs each for a
# bounded time on a copy of its seed corpus (fuzz/corpus/<name>). Fails on the
# first crash, leak, sanitizer report or hang; the input that caused it is
# left in the build folder's fuzz-artifacts/<name>/.
#
# Usage: scripts/fuzz.sh [SECONDS]   (default 60, or TIDEWELL_FUZZ_SECONDS)
# TIDEWELL_FUZZ_BUILD_DIR picks the tree (default build-asan, the tree
# scripts/test.sh also runs the whole test suite in).
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/setup.sh
source scripts/lib/asan-tree.sh

seconds=${1:-${TIDEWELL_FUZZ_SECONDS:-60}}
jobs=${TIDEWELL_JOBS:-$(nproc)}
build_dir=${TIDEWELL_FUZZ_BUILD_DIR:-build-asan}

mapfile -t targets < <(asan_fuzz_targets)
configure_asan_tree "$build_dir"
cmake --build "$build_dir" -j "$jobs" --target "${targets[@]}"

# Each target runs single-threaded; up to $jobs of them run side by side,
# each logging to its own file, which is shown when the target fails.
fuzz_one() {
  local target=$1
  local work="$build_dir/fuzz-corpus/$target"
  local artifacts="$build_dir/fuzz-artifacts/$target"
  local seeds=()
  mkdir -p "$work" "$artifacts"
  if [ -d "fuzz/corpus/$target" ]; then
    seeds=("fuzz/corpus/$target")
  fi
  # libFuzzer stops after max_total_time and fails a single input that takes
  # over 10 s; the outer timeout catches a hang libFuzzer cannot see (one in
  # its own start-up or shut-down).
  timeout --signal=KILL "$((seconds + 120))" \
    "$build_dir/$target" "$work" "${seeds[@]}" \
    -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=65536 \
    -artifact_prefix="$artifacts/" -print_final_stats=1
}

declare -A running=()
failed=()
finish_one() {
  local pid
  wait -n -p pid "${!running[@]}" && status=0 || status=$?
  local target=${running[$pid]}
  unset "running[$pid]"
  local log="$build_dir/fuzz-logs/$target.log"
  if [ "$status" -ne 0 ]; then
    tail -n 80 "$log" >&2
    echo "FAIL: fuzz target $target (exit $status); log $log, reproducer in $build_dir/fuzz-artifacts/$target/" >&2
    failed+=("$target")
  else
    echo "$target: $(grep -E '^Done [0-9]+ runs' "$log" || echo done), no finding"
  fi
}

mkdir -p "$build_dir/fuzz-logs"
echo "Fuzzing ${targets[*]} for ${seconds}s each"
for target in "${targets[@]}"; do
  while [ "${#running[@]}" -ge "$jobs" ]; do
    finish_one
  done
  fuzz_one "$target" >"$build_dir/fuzz-logs/$target.log" 2>&1 &
  running[$!]=$target
done
while [ "${#running[@]}" -gt 0 ]; do
  finish_one
done

if [ "${#failed[@]}" -gt 0 ]; then
  echo "Fuzzing failed: ${failed[*]}" >&2
  exit 1
fi
