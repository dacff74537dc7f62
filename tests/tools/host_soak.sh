#!/usr/bin/env bash
# Soak of a built plug-in binary through tidewell-host: SECONDS of generated
# audio with random automation, notes, state saves and restores (see the
# host's --help); the host checks every output sample and fails with the
# reason, or prints a one-line summary.
#
# usage: host_soak.sh HOST PLUGIN SECONDS SEED
set -euo pipefail

if [ $# -ne 4 ]; then
    echo "usage: $0 HOST PLUGIN SECONDS SEED" >&2
    exit 2
fi

host=$1
plugin=$(realpath "$2")   # the VST3 bundle arrives as .../Contents/x86_64-linux/../..

exec "$host" "$plugin" --soak "$3" --seed "$4"
