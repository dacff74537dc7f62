#!/usr/bin/env bash
# Real X pointer input into the editor: tidewell-host --editor keeps the
# built VST3's editor open in its window while xdotool moves the display's
# pointer and presses its buttons and keys, as a user's mouse does (nothing
# of the host's own input path is used). Each check is one session: the
# gesture, then the state the host saved when it closed the editor, read
# for the member the gesture must have changed, and for the members it must
# have left alone. Skips (77) without a display or without xdotool.
#
# usage: host_pointer.sh HOST PLUGIN [CHECK...]   (default: every check)
set -euo pipefail

if [ $# -lt 2 ]; then
    echo "usage: $0 HOST PLUGIN [CHECK...]" >&2
    exit 2
fi
# The pointer gets a virtual screen of its own when xvfb-run is there, so
# that no other window can come between it and the editor.
if [ -z "${TIDEWELL_OWN_SCREEN:-}" ] && command -v xvfb-run >/dev/null 2>&1; then
    exec env TIDEWELL_OWN_SCREEN=1 xvfb-run -a -s "-screen 0 1024x768x24" bash "$0" "$@"
fi
if [ -z "${DISPLAY:-}" ]; then
    echo "SKIP: no display"
    exit 77
fi
if ! command -v xdotool >/dev/null 2>&1; then
    echo "SKIP: no xdotool (scripts/setup.sh installs it)"
    exit 77
fi

host=$(realpath "$1")
plugin=$(realpath "$2")
shift 2
tools=$(realpath "$(dirname "$0")")

work=$(mktemp -d)
host_pid=""
cleanup() {
    xdotool keyup shift mouseup 1 >/dev/null 2>&1 || true
    if [ -n "$host_pid" ]; then kill "$host_pid" 2>/dev/null || true; fi
    rm -rf "$work"
}
trap cleanup EXIT
cd "$work"
export XDG_CONFIG_HOME="$work/config"

fail() { echo "FAIL: $*" >&2; exit 1; }

# The window stays open this long; the gestures take well under it.
session_ms=2500

# open_editor STATE_IN STATE_OUT: starts the host in the background and
# waits until its editor window is mapped and the editor has started up;
# sets origin_x and origin_y to the window's top left on the screen.
open_editor() {
    printf 'wait %s\n' "$session_ms" > session.txt
    local state_in=()
    if [ -n "$1" ]; then state_in=(--state-in "$1"); fi
    "$host" "$plugin" --editor "${state_in[@]}" --actions session.txt --state-out "$2" \
        >"$work/host.out" 2>"$work/host.err" &
    host_pid=$!
    local window
    window=$(timeout 20 xdotool search --sync --onlyvisible --name '^tidewell-host editor$' | head -n 1) \
        || fail "the editor window did not appear"
    eval "$(xdotool getwindowgeometry --shell "$window")"
    origin_x=$X
    origin_y=$Y
    sleep 0.7   # the editor's asynchronous start-up and first ticks
}

close_editor() {
    wait "$host_pid" || { cat "$work/host.err" >&2; fail "the host exited with $?"; }
    host_pid=""
}

# Editor pixels (at zoom 100 %) to screen pixels.
at() { echo "$((origin_x + $1)) $((origin_y + $2))"; }

# drag X1 Y1 X2 Y2 [MODIFIER]: press, move in steps, release.
drag() {
    local modifier=${5:-}
    # shellcheck disable=SC2046
    xdotool mousemove $(at "$1" "$2")
    sleep 0.05
    if [ -n "$modifier" ]; then xdotool keydown "$modifier"; fi
    xdotool mousedown 1
    for step in 1 2 3 4 5 6 7 8 9 10; do
        # shellcheck disable=SC2046
        xdotool mousemove $(at "$(($1 + ($3 - $1) * step / 10))" "$(($2 + ($4 - $2) * step / 10))")
        sleep 0.02
    done
    xdotool mouseup 1
    if [ -n "$modifier" ]; then xdotool keyup "$modifier"; fi
}

click() {
    # shellcheck disable=SC2046
    xdotool mousemove $(at "$1" "$2")
    sleep 0.05
    xdotool click 1
}

# member STATE NAME: the member's value in the saved document.
member() {
    PYTHONPATH="$tools" python3 -c '
import sys
from juce_state import document_of, member_value
print(member_value(document_of(open(sys.argv[1], "rb").read()), sys.argv[2]))' "$1" "$2"
}

# The default document as the host saves it, and a one-shot one (speed type 2,
# which shows the end-phase slider).
run_plain() {
    "$host" "$plugin" --editor --state-out "$1" >"$work/host.out" 2>"$work/host.err" \
        || { cat "$work/host.err" >&2; fail "the host could not save a state"; }
}
run_plain default.state
PYTHONPATH="$tools" python3 "$tools/make_audio_trigger_state.py" default.state one-shot.state 2 \
    || fail "no one-shot state"

# The harness itself: the pointer crosses the window without a press, the
# editor takes the motion, and the saved state keeps its members.
check_pointer_moves() {
    open_editor default.state after.state
    for point in "10 10" "300 154" "590 300" "108 151" "334 288"; do
        # shellcheck disable=SC2046,SC2086
        xdotool mousemove $(at $point)
        sleep 0.05
    done
    close_editor
    for name in usedWave mix speedType loopLength; do
        [ "$(member after.state "$name")" = "$(member default.state "$name")" ] || fail "pointer moves: $name changed"
    done
}

# Wave button 5 ("Tighter", second row, third column: Bounds(312, 275, 45, 26)).
check_wave_button() {
    open_editor default.state after.state
    click 334 288
    close_editor
    [ "$(member after.state usedWave)" = 5 ] || fail "wave button: usedWave is $(member after.state usedWave), not 5"
    [ "$(member after.state mix)" = "$(member default.state mix)" ] || fail "wave button: the mix changed"
}

# The MIX knob (Bounds(0, 51, 210, 208), centre 108, 151; "mix" is 1 by
# default): 40 pixels down with Shift held move it less than the same drag
# without.
check_mix_shift_drag() {
    open_editor default.state fine.state
    drag 108 130 108 170 shift
    close_editor
    open_editor default.state coarse.state
    drag 108 130 108 170
    close_editor
    python3 - "$(member default.state mix)" "$(member fine.state mix)" "$(member coarse.state mix)" <<'EOF' \
        || fail "mix knob: Shift did not make the drag finer"
import sys
before, fine, coarse = (float(v) for v in sys.argv[1:])
print("mix: before %.4f, Shift drag %.4f, plain drag %.4f" % (before, fine, coarse))
sys.exit(0 if fine != before and abs(fine - before) < abs(coarse - before) else 1)
EOF
    [ "$(member fine.state usedWave)" = "$(member default.state usedWave)" ] || fail "mix knob: usedWave changed"
}

# The predefined selection over the wave area (216, 33, 381, 179): for the
# default wave its band spans about x 236 to 402, and a drag inside it
# slides a group of the shown wave's points.
check_predefined_selection() {
    open_editor default.state after.state
    drag 320 122 360 122
    close_editor
    PYTHONPATH="$tools" python3 - default.state after.state <<'EOF' || fail "predefined selection: the wave did not change"
import sys
from juce_state import document_of
before, after = (document_of(open(p, "rb").read()) for p in sys.argv[1:3])
at = before.find(b"waves\x00")
sys.exit(0 if at >= 0 and before[at:] != after[after.find(b"waves\x00"):] else 1)
EOF
}

# The end-phase slider of a one-shot loop, over the wave area: its marker's
# grip near the top right (at the default end 0.984), dragged 100 pixels to
# the left.
check_end_phase_slider() {
    open_editor one-shot.state after.state
    drag 578 53 478 53
    close_editor
    [ "$(member after.state oneShotEndPhase)" != "$(member one-shot.state oneShotEndPhase)" ] \
        || fail "end-phase slider: oneShotEndPhase stayed $(member after.state oneShotEndPhase)"
}

all_checks=(pointer_moves wave_button mix_shift_drag predefined_selection end_phase_slider)
checks=("$@")
if [ ${#checks[@]} -eq 0 ]; then checks=("${all_checks[@]}"); fi
for check in "${checks[@]}"; do
    declare -F "check_$check" >/dev/null || fail "no check \"$check\" (have: ${all_checks[*]})"
    "check_$check"
    echo "passed: $check"
done
