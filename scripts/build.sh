#!/usr/bin/env bash
# Builds the plug-ins (VST3 and VST) as an optimised release build, installs
# them for the current user in ~/.vst3 and ~/.vst without debug information,
# and renders a demo through the installed VST3 with the headless host.
# Usage: scripts/build.sh [INPUT.wav]
# Without an input, a generated drum-and-pad loop is used. The release tree
# (TIDEWELL_RELEASE_BUILD_DIR, default build-release) is its own: the test
# trees of scripts/test.sh keep their build types.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/setup.sh

build_dir=${TIDEWELL_RELEASE_BUILD_DIR:-build-release}
jobs=${TIDEWELL_JOBS:-$(nproc)}
cmake -S . -B "$build_dir" -DCMAKE_BUILD_TYPE=Release
cmake --build "$build_dir" -j "$jobs" --target tidewell_VST3 tidewell_VST tidewell-host make-demo-loop

artefacts="$build_dir/tidewell_artefacts/Release"
vst3="$artefacts/VST3/Tidewell Demo.vst3"
vst="$artefacts/VST/Tidewell Demo.so"
host="$build_dir/tidewell-host_artefacts/Release/tidewell-host"

installed_vst3="$HOME/.vst3/Tidewell Demo.vst3"
installed_vst="$HOME/.vst/Tidewell Demo.so"
mkdir -p "$HOME/.vst3" "$HOME/.vst"
rm -rf "$installed_vst3"
cp -r "$vst3" "$HOME/.vst3/"
cp "$vst" "$installed_vst"

# The installed libraries keep only the symbols a host needs to load them.
installed_libraries=("$installed_vst3"/Contents/*/*.so "$installed_vst")
for library in "${installed_libraries[@]}"; do
  strip --strip-unneeded "$library"
  if readelf -S "$library" | grep -q '\.debug_'; then
    echo "error: $library still holds debug information" >&2
    exit 1
  fi
done
echo "Installed: $installed_vst3 and $installed_vst"
du -h "${installed_libraries[@]}"

demo_dir="$build_dir/demo"
mkdir -p "$demo_dir"
input=${1:-}
if [ -z "$input" ]; then
  input="$demo_dir/demo-loop.wav"
  "$build_dir/make-demo-loop" "$input"
fi

"$host" "$installed_vst3" --info
"$host" "$installed_vst3" --in "$input" --out "$demo_dir/demo-out.wav" --bpm 120 --play
echo "Rendered: $demo_dir/demo-out.wav (input: $input)"
