#!/usr/bin/env bash
# The host's editor mode on a built plug-in binary, on a real X display:
# the editor opens at 604 x 308 with its background, at a stored zoom (also
# drawn through OpenGL), at twice the size with
# the host's scale factor 200 % (on a screen of its own large enough for it),
# a scripted click and drag while the demo loop plays change nothing harmful
# and the state saved afterwards loads again, and wrong scripts or no display
# fail with a message. Skips (77) when there is no display at all.
#
# usage: host_editor.sh HOST PLUGIN vst3|vst MAKE_DEMO_LOOP
set -euo pipefail

if [ $# -ne 4 ]; then
    echo "usage: $0 HOST PLUGIN vst3|vst MAKE_DEMO_LOOP" >&2
    exit 2
fi
if [ -z "${DISPLAY:-}" ]; then
    echo "SKIP: no display"
    exit 77
fi

host=$1
plugin=$(realpath "$2")
png_pixels=$(realpath "$(dirname "$0")/png_pixels.py")
make_loop=$4

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
# The editor reads the stored zoom and OpenGL choice: the user's own stay out of it.
export XDG_CONFIG_HOME="$work/config"

fail() { echo "FAIL: $*" >&2; exit 1; }

run_host() {
    if ! "$@" >"$work/last.out" 2>"$work/last.err"; then
        cat "$work/last.err" >&2
        fail "$* exited with $?"
    fi
}

# expect_png FILE WIDTH HEIGHT X Y: the size, and a pixel of the plain
# background left of the wave buttons at X Y.
background="24 24 27"
expect_png() {
    local got
    got=$(python3 "$png_pixels" "$1" "$4" "$5") || fail "$1 is no readable PNG"
    [ "$got" = "$2 $3 $background" ] || fail "$1: expected $2 x $3 with background $background at $4,$5, got \"$got\""
}

"$make_loop" loop.wav --seconds 2 || fail "make-demo-loop failed"

# 100 %, with the loop playing.
run_host "$host" "$plugin" --editor --in loop.wav --play --shot at100.png --state-out open.state
expect_png at100.png 604 308 213 262
[ -s open.state ] || fail "no state saved after the editor closed"

# A scripted click, drag and wheel on the editor with the loop playing, a
# snapshot in between; the state saved after it restores and is saved again.
cat > actions.txt <<'ACTEOF'
# click the middle, drag across, scroll
click 302 154
drag 100 100 500 200 8
wheel 302 154 2
key Escape
shot mid.png
wait 100
ACTEOF
run_host "$host" "$plugin" --editor --state-in open.state --in loop.wav --play --actions actions.txt --state-out after.state
expect_png mid.png 604 308 213 262
run_host "$host" "$plugin" --editor --state-in after.state --shot again.png
expect_png again.png 604 308 213 262

# A stored zoom: "125" opens the editor at 755 x 385 on the 1024 x 768 screen,
# "200" at the largest level that fits it (150 %, 906 x 462); with "UseOpenGl"
# "yes" it draws through OpenGL (Mesa's software renderer) to the same picture.
if command -v xvfb-run >/dev/null 2>&1; then
    prefs="$XDG_CONFIG_HOME/Drovemark/Tidewell2"
    mkdir -p "$prefs"
    printf 'S125' > "$prefs/Scaling"
    run_host xvfb-run -a -s "-screen 0 1024x768x24" "$host" "$plugin" --editor --shot at125.png
    expect_png at125.png 755 385 266 327
    printf 'S200' > "$prefs/Scaling"
    run_host xvfb-run -a -s "-screen 0 1024x768x24" "$host" "$plugin" --editor --shot fit.png
    expect_png fit.png 906 462 319 393
    printf 'Syes' > "$prefs/UseOpenGl"
    run_host xvfb-run -a -s "-screen 0 1024x768x24" "$host" "$plugin" --editor --shot gl.png
    expect_png gl.png 906 462 319 393
    rm -f "$prefs/Scaling" "$prefs/UseOpenGl"
fi

# 200 %: the window is wider than a 1024 x 768 screen, so it gets its own.
if command -v xvfb-run >/dev/null 2>&1; then
    run_host xvfb-run -a -s "-screen 0 1600x900x24" "$host" "$plugin" --editor --scale 200 --shot at200.png
    expect_png at200.png 1208 616 426 524
    # On a 1024 x 768 screen only 75 % fits at that scale: the window is 75 % large, filled.
    run_host xvfb-run -a -s "-screen 0 1024x768x24" "$host" "$plugin" --editor --scale 200 --shot at200small.png
    expect_png at200small.png 906 462 319 393
fi

# Failures: a message on stderr and a non-zero exit, nothing written.
expect_failure() {
    local what=$1; shift
    if "$@" >"$work/last.out" 2>"$work/last.err"; then fail "$what: succeeded"; fi
    grep -q "^tidewell-host: " "$work/last.err" || fail "$what: no error message"
}
printf 'click 10\n' > bad.txt
expect_failure "bad script" "$host" "$plugin" --editor --actions bad.txt --state-out bad.state
grep -q "line 1" "$work/last.err" || fail "bad script: the message names no line"
[ ! -e bad.state ] || fail "bad script: a state was saved"
expect_failure "no display" env -u DISPLAY "$host" "$plugin" --editor --shot none.png
[ ! -e none.png ] || fail "no display: a snapshot was written"
expect_failure "missing script" "$host" "$plugin" --editor --actions missing.txt
expect_failure "shot not png" "$host" "$plugin" --editor --shot out.jpg
expect_failure "scale outside" "$host" "$plugin" --editor --scale 1000
expect_failure "editor option alone" "$host" "$plugin" --info --shot x.png

echo "editor mode checks passed"
