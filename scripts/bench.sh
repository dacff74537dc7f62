#!/usr/bin/env bash
# Builds tidewell_bench in release mode and runs it, printing one table row
# per scenario with its ns per sample and its share of the real-time budget at
# 48 kHz. Usage: scripts/bench.sh [--json FILE] [Google Benchmark options...]
#   scripts/bench.sh --json bench.json              # also write every figure as JSON
#   scripts/bench.sh --benchmark_filter='Engine/synced'
# The build goes to build-release (TIDEWELL_BENCH_BUILD_DIR), apart from the
# RelWithDebInfo build the other scripts use.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/setup.sh

build_dir=${TIDEWELL_BENCH_BUILD_DIR:-build-release}
jobs=${TIDEWELL_JOBS:-$(nproc)}

json=""
args=()
while [ $# -gt 0 ]; do
  case "$1" in
    --json) json=${2:?--json needs a file name}; shift 2 ;;
    --json=*) json=${1#--json=}; shift ;;
    *) args+=("$1"); shift ;;
  esac
done
if [ -n "$json" ]; then
  args+=(--benchmark_out="$json" --benchmark_out_format=json)
fi

cmake -S . -B "$build_dir" -DCMAKE_BUILD_TYPE=Release
cmake --build "$build_dir" -j "$jobs" --target tidewell_bench

echo "Machine: $(nproc) CPUs,$(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2-), load average $(cut -d' ' -f1-3 /proc/loadavg)"
"$build_dir/tidewell_bench" --benchmark_counters_tabular=true "${args[@]}"
if [ -n "$json" ]; then
  echo "Wrote $json"
fi
