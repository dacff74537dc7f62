#!/usr/bin/env bash
# Builds the plug-ins (VST3 and VST), installs them for the current user in
# ~/.vst3 and ~/.vst, and renders a demo through the built VST3 with the
# headless host. Usage: scripts/build.sh [INPUT.wav]
# Without an input, a generated drum-and-pad loop is used.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/setup.sh

build_dir=${TIDEWELL_BUILD_DIR:-build}
jobs=${TIDEWELL_JOBS:-$(nproc)}
cmake -S . -B "$build_dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build "$build_dir" -j "$jobs" --target tidewell_VST3 tidewell_VST tidewell-host make-demo-loop

artefacts="$build_dir/tidewell_artefacts/RelWithDebInfo"
vst3="$artefacts/VST3/Tidewell Demo.vst3"
vst="$artefacts/VST/Tidewell Demo.so"
host="$build_dir/tidewell-host_artefacts/RelWithDebInfo/tidewell-host"

mkdir -p "$HOME/.vst3" "$HOME/.vst"
rm -rf "$HOME/.vst3/Tidewell Demo.vst3"
cp -r "$vst3" "$HOME/.vst3/"
cp "$vst" "$HOME/.vst/"
echo "Installed: $HOME/.vst3/Tidewell Demo.vst3 and $HOME/.vst/Tidewell Demo.so"

demo_dir="$build_dir/demo"
mkdir -p "$demo_dir"
input=${1:-}
if [ -z "$input" ]; then
  input="$demo_dir/demo-loop.wav"
  "$build_dir/make-demo-loop" "$input"
fi

"$host" "$vst3" --info
"$host" "$vst3" --in "$input" --out "$demo_dir/demo-out.wav" --bpm 120 --play
echo "Rendered: $demo_dir/demo-out.wav (input: $input)"
