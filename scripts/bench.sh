#!/usr/bin/env bash
# Builds tidewell_bench in release mode and runs it, printing one table row
# per scenario with its ns per sample and its share of the real-time budget at
# 48 kHz, then the ratios the engine is read by (against the scalar
# reference, the peer plug-in and the two-band detector).
# Usage: scripts/bench.sh [--json FILE] [Google Benchmark options...]
#   scripts/bench.sh --json bench.json              # also write every figure as JSON
#   scripts/bench.sh --benchmark_filter='Engine/synced'
# The build goes to build-release (TIDEWELL_BENCH_BUILD_DIR), apart from the
# RelWithDebInfo build the other scripts use.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/setup.sh

# The peer row: Debian's LSP side-chain compressor (VST 2.4), measured beside
# the engine. Only the benchmarks need it, so setup.sh leaves it out.
if ! dpkg-query -W -f='${Status}' lsp-plugins-vst 2>/dev/null | grep -q "install ok installed"; then
  echo "Installing: lsp-plugins-vst"
  sudo_cmd=()
  if [ "$(id -u)" -ne 0 ]; then
    sudo_cmd=(sudo)
  fi
  export DEBIAN_FRONTEND=noninteractive
  { "${sudo_cmd[@]}" apt-get update -qq \
      && "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends lsp-plugins-vst; } \
    || echo "lsp-plugins-vst could not be installed: the table has no peer row"
fi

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
# The editor rows paint into a real window: without a display, a virtual one.
display=()
if [ -z "${DISPLAY:-}" ] && command -v xvfb-run >/dev/null 2>&1; then
  display=(xvfb-run -a -s "-screen 0 1600x900x24")
fi
"${display[@]}" "$build_dir/tidewell_bench" --benchmark_counters_tabular=true "${args[@]}"
if [ -n "$json" ]; then
  echo "Wrote $json"
fi
