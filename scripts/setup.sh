#!/usr/bin/env bash
# Installs the Debian 12 packages the build, the tests and the tools need.
# Safe to run again: packages already present are skipped.
set -euo pipefail

packages=(
  g++ make cmake pkg-config
  juce-modules-source fst-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  libflac-dev libvorbis-dev libogg-dev zlib1g-dev
  xvfb xauth fonts-dejavu-core
  libx11-dev libxtst-dev  # tidewell-host --editor: XTEST input and window snapshots
  libgl1-mesa-dev libgl1-mesa-dri  # the editor's OpenGL drawing (juce_opengl; Mesa's software renderer under Xvfb)
  xdotool  # tests/tools/host_pointer.sh: real X pointer events into the host's editor window
  locales  # locale sources: the display-text tests build a decimal-comma locale
  clang libclang-rt-14-dev  # scripts/fuzz.sh: libFuzzer and the sanitizers
  ccache  # shares compiled JUCE modules between build trees
  libcurl4-openssl-dev  # HTTP of the update check (src/platform)
  python3  # scripts/check-layers.py, the state tools under tests/tools, the web tests' fake service
  openssl  # web tests: a throwaway certificate authority
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "Installing: ${missing[*]}"
sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then
  sudo_cmd=(sudo)
fi
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -qq
"${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
