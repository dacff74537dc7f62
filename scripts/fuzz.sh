#!/usr/bin/env bash
# Builds the fuzz targets (fuzz/*Fuzz.cpp) with clang, libFuzzer,
# AddressSanitizer and UndefinedBehaviorSanitizer, then runs them all side by
# side for a bounded time, each on a copy of its seed corpus
# (fuzz/corpus/<name>) with several workers (libFuzzer's fork mode) sharing
# the machine's cores. Fails on the first crash, leak, sanitizer report or
# hang; the input that caused it is left in the build folder's
# fuzz-artifacts/<name>/.
#
# Usage: scripts/fuzz.sh [SECONDS]   (default 60, or TIDEWELL_FUZZ_SECONDS)
# TIDEWELL_FUZZ_BUILD_DIR picks the tree (default build-asan, the tree
# scripts/test.sh also runs the whole test suite in). TIDEWELL_JOBS is the
# number of cores to use (default all); TIDEWELL_FUZZ_WORKERS the workers of
# each target (default: the cores shared out among the targets, at least 1).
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

workers=${TIDEWELL_FUZZ_WORKERS:-$((jobs / ${#targets[@]}))}
if [ "$workers" -lt 1 ]; then
  workers=1
fi

# Every target runs at once, each logging to its own file, which is shown
# when the target fails. With more than one worker, libFuzzer's fork mode
# runs that many child fuzzers on one shared corpus; it is told to stop on
# the first crash, hang or out-of-memory, as a single fuzzer does.
fuzz_one() {
  local target=$1
  local work="$build_dir/fuzz-corpus/$target"
  local artifacts="$build_dir/fuzz-artifacts/$target"
  local seeds=()
  mkdir -p "$work" "$artifacts"
  if [ -d "fuzz/corpus/$target" ]; then
    seeds=("fuzz/corpus/$target")
  fi
  local parallel=()
  if [ "$workers" -gt 1 ]; then
    parallel=(-fork="$workers" -ignore_crashes=0 -ignore_timeouts=0 -ignore_ooms=0)
  fi
  # libFuzzer stops after max_total_time and fails a single input that takes
  # over 10 s; the outer timeout catches a hang libFuzzer cannot see (one in
  # its own start-up or shut-down).
  timeout --signal=KILL "$((seconds + 120))" \
    "$build_dir/$target" "$work" "${seeds[@]}" "${parallel[@]}" \
    -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=65536 \
    -artifact_prefix="$artifacts/" -print_final_stats=1
}

# The number of inputs a target ran: the single fuzzer's final count, or the
# last status line of fork mode.
runs_of() {
  local log=$1
  grep -oE '^Done [0-9]+ runs' "$log" | grep -oE '[0-9]+' && return
  grep -oE '^#[0-9]+' "$log" | tail -n 1 | tr -d '#'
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
    echo "$target: $(runs_of "$log") runs with $workers worker(s), no finding"
  fi
}

mkdir -p "$build_dir/fuzz-logs"
echo "Fuzzing ${targets[*]} for ${seconds}s, $workers worker(s) each"
for target in "${targets[@]}"; do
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
