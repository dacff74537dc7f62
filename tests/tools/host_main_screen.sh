#!/usr/bin/env bash
# The main screen's controls driven through the host's editor mode on a built
# plug-in binary, with real X input: wave buttons set "usedWave", SYNC, MIDI,
# AUDIO and the loop toggle set "speedType", a drag on the MIX knob changes
# "mix"; each checked in the state saved after the editor closed. Then
# snapshots of the whole editor at 100 % and 200 %, in SYNC with audio
# playing and in a one-shot MIDI mode, kept in OUTDIR and checked at known
# pixels. Skips (77) without a display.
#
# usage: host_main_screen.sh HOST PLUGIN vst3|vst MAKE_DEMO_LOOP OUTDIR
set -euo pipefail

if [ $# -ne 5 ]; then
    echo "usage: $0 HOST PLUGIN vst3|vst MAKE_DEMO_LOOP OUTDIR" >&2
    exit 2
fi
if [ -z "${DISPLAY:-}" ]; then
    echo "SKIP: no display"
    exit 77
fi

host=$1
plugin=$(realpath "$2")
format=$3
make_loop=$4
mkdir -p "$5"
outdir=$(realpath "$5")
tools=$(cd "$(dirname "$0")" && pwd)

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
# Preferences of its own: a stored zoom, OpenGL switch or update message of
# the user's (or of another run) would change what the sessions show.
export XDG_CONFIG_HOME="$work/config"

fail() { echo "FAIL ($format): $*" >&2; exit 1; }

run_host() {
    if ! "$@" >"$work/last.out" 2>"$work/last.err"; then
        cat "$work/last.err" >&2
        fail "$* exited with $?"
    fi
}

# member STATE NAME: the document member's value in a saved state.
member() {
    PYTHONPATH="$tools" python3 - "$1" "$2" <<'EOF'
import sys
from juce_state import document_tree, member
tree = document_tree(open(sys.argv[1], "rb").read())
if tree is None:
    sys.exit(f"{sys.argv[1]}: no document in it")
value = member(tree, sys.argv[2])
print("%.4f" % value if isinstance(value, float) else value)
EOF
}

expect_member() {
    local got
    got=$(member "$1" "$2") || fail "$1: cannot read $2"
    [ "$got" = "$3" ] || fail "$4: $2 is $got, expected $3"
}

# act NAME ACTIONS...: one editor session from the last state, with the
# actions played, its state saved as NAME.state.
last=""
act() {
    local name=$1; shift
    printf '%s\n' "$@" > "$name.txt"
    run_host "$host" "$plugin" --editor ${last:+--state-in "$last"} --actions "$name.txt" --state-out "$name.state"
    last="$name.state"
}

# Centres of the controls, in editor pixels at 100 %.
wave_button() { echo "$((216 + ($1 / 2) * 48 + 22)) $((246 + ($1 % 2) * 29 + 13))"; }
sync="413 17"; midi="462 17"; audio="515 17"; loop="555 17"

act start "wait 50"
expect_member start.state usedWave 0 "the default"
expect_member start.state speedType 0 "the default"

act wave5 "click $(wave_button 5)" "wait 100"
expect_member wave5.state usedWave 5 "a click on wave button 5"
act wave14 "click $(wave_button 14)" "wait 100"
expect_member wave14.state usedWave 14 "a click on wave button 14"
act wave1 "click $(wave_button 1)" "wait 100"
expect_member wave1.state usedWave 1 "a click on wave button 1"

act midi "click $midi" "wait 100"
expect_member midi.state speedType 2 "MIDI from SYNC (one-shot)"
act midiLoop "click $loop" "wait 100"
expect_member midiLoop.state speedType 1 "the loop toggle in MIDI"
act audioLoop "click $audio" "wait 100"
expect_member audioLoop.state speedType 3 "AUDIO keeps the loop"
act audioShot "click $loop" "wait 100"
expect_member audioShot.state speedType 4 "the loop toggle in AUDIO"
act sync "click $sync" "wait 100"
expect_member sync.state speedType 0 "SYNC"

before=$(member sync.state mix)
act mix "drag 108 110 108 170 10" "wait 100"
after=$(member mix.state mix)
python3 -c "import sys; sys.exit(0 if float(sys.argv[2]) < float(sys.argv[1]) - 0.05 else 1)" "$before" "$after" \
    || fail "dragging the MIX knob down moved mix from $before to $after"

# --- snapshots ----------------------------------------------------------------
"$make_loop" loop.wav --seconds 2 || fail "make-demo-loop failed"
printf 'click %s\nwait 100\n' "$midi" > oneshot.txt
run_host "$host" "$plugin" --editor --state-in start.state --actions oneshot.txt --state-out oneshot.state
expect_member oneshot.state speedType 2 "the one-shot MIDI state"

printf 'move %s\nwait 400\n' "$(wave_button 6)" > hover.txt
shots=(sync-100 midi-100)
run_host "$host" "$plugin" --editor --state-in start.state --in loop.wav --play --actions hover.txt --shot "$outdir/$format-sync-100.png"
run_host "$host" "$plugin" --editor --state-in oneshot.state --actions hover.txt --shot "$outdir/$format-midi-100.png"
if command -v xvfb-run >/dev/null 2>&1; then
    run_host xvfb-run -a -s "-screen 0 1600x900x24" "$host" "$plugin" --editor --scale 200 --state-in start.state \
        --in loop.wav --play --actions hover.txt --shot "$outdir/$format-sync-200.png"
    run_host xvfb-run -a -s "-screen 0 1600x900x24" "$host" "$plugin" --editor --scale 200 --state-in oneshot.state \
        --actions hover.txt --shot "$outdir/$format-midi-200.png"
    shots+=(sync-200 midi-200)
fi

# The pixels: the selected mode button and wave button filled with the
# accent, an unselected mode button not, the tip line showing a tip.
PYTHONPATH="$tools" python3 - "$outdir" "$format" "${shots[@]}" <<'EOF'
import sys
from snapshot_pixels import check
sys.exit(check(sys.argv[1], sys.argv[2], sys.argv[3:]))
EOF

echo "main screen checks passed ($format)"
