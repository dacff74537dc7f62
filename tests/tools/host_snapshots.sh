#!/usr/bin/env bash
# Snapshots of the editor at every zoom level (the "Scaling" preference the
# editor applies when it starts) in each of the five speed types (the
# document's "speedType"), taken by tidewell-host --editor from the built
# plug-in on a real X display and kept in OUT_DIR as
# editor-<speed type>-<zoom>.png. Each is checked at known pixels: its size
# follows the zoom, and points of the editor show the same colour at every
# zoom as at 100 %. Skips (77) without a display.
#
# usage: host_snapshots.sh HOST PLUGIN OUT_DIR
set -euo pipefail

if [ $# -ne 3 ]; then
    echo "usage: $0 HOST PLUGIN OUT_DIR" >&2
    exit 2
fi
# 200 % (1208 x 616) must fit the screen, or the editor takes a smaller zoom:
# the snapshots get a virtual screen of their own when xvfb-run is there.
if [ -z "${TIDEWELL_OWN_SCREEN:-}" ] && command -v xvfb-run >/dev/null 2>&1; then
    exec env TIDEWELL_OWN_SCREEN=1 xvfb-run -a -s "-screen 0 1600x900x24" bash "$0" "$@"
fi
if [ -z "${DISPLAY:-}" ]; then
    echo "SKIP: no display"
    exit 77
fi

host=$(realpath "$1")
plugin=$(realpath "$2")
out=$3
tools=$(realpath "$(dirname "$0")")
mkdir -p "$out"
out=$(realpath "$out")

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"

fail() { echo "FAIL: $*" >&2; exit 1; }

# The editor reads its zoom from the preference store of this folder.
export XDG_CONFIG_HOME="$work/config"
preferences="$XDG_CONFIG_HOME/Drovemark/Tidewell2"
mkdir -p "$preferences"

run_host() {
    local rc=0
    "$@" >"$work/last.out" 2>"$work/last.err" || rc=$?
    if [ "$rc" -ne 0 ]; then
        cat "$work/last.err" >&2
        fail "$* exited with $rc"
    fi
}

speed_types=(synced midi-looping midi-one-shot audio-looping audio-one-shot)
zooms=(75 100 125 150 175 200)

# The default document as the VST3 saves it, then one state per speed type.
run_host "$host" "$plugin" --editor --state-out default.state
for type in "${!speed_types[@]}"; do
    PYTHONPATH="$tools" python3 "$tools/make_audio_trigger_state.py" default.state "type$type.state" "$type" \
        || fail "no state with speed type $type"
done

# The editor opens at the largest zoom its display fits: the screen of its
# own above is large enough for 200 %.
for zoom in "${zooms[@]}"; do
    printf 'S%s' "$zoom" > "$preferences/Scaling"
    for type in "${!speed_types[@]}"; do
        run_host "$host" "$plugin" --editor --state-in "type$type.state" \
            --shot "$out/editor-${speed_types[$type]}-$zoom.png"
    done
done

# Points of the unzoomed editor (x y) whose colour every zoom keeps: inside
# flat areas, away from edges that the zoom moves by a fraction of a pixel.
points=("300 154" "20 20" "580 290")

PYTHONPATH="$tools" python3 - "$out" "${#points[@]}" "${points[@]}" <<'EOF' || fail "the snapshots differ from what they should show"
import sys
from png_pixels import read

out, count = sys.argv[1], int(sys.argv[2])
points = [tuple(int(v) for v in p.split()) for p in sys.argv[3:3 + count]]
types = ["synced", "midi-looping", "midi-one-shot", "audio-looping", "audio-one-shot"]
zooms = [75, 100, 125, 150, 175, 200]
failures = []

# Each has its zoom's size: (int) (604 x zoom / 100) by (int) (308 x zoom / 100).
sizes = {}
for t in types:
    for z in zooms:
        w, h, pixel = read("%s/editor-%s-%d.png" % (out, t, z))
        sizes[(t, z)] = (w, h, pixel)
for (t, z), (w, h, pixel) in sizes.items():
    factor = z / 100
    expected = (604 * z // 100, 308 * z // 100)
    if (w, h) != expected:
        failures.append("%s at %d %%: %d x %d, expected %d x %d" % (t, z, w, h, *expected))
        continue
    base = sizes[(t, 100)][2]
    for x, y in points:
        got, want = pixel(int(x * factor), int(y * factor)), base(x, y)
        if any(abs(a - b) > 8 for a, b in zip(got, want)):
            failures.append("%s at %d %%: pixel of %d,%d is %s, at 100 %% %s" % (t, z, x, y, got, want))

for f in failures:
    print("FAIL:", f, file=sys.stderr)
sys.exit(1 if failures else 0)
EOF

echo "snapshots at every zoom in every speed type in $out"
