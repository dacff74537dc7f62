#!/usr/bin/env bash
# End-to-end check of a built plug-in binary through tidewell-host, as a DAW
# would use it: identity and buses, a render of the demo loop whose saved
# state, restored in a fresh process, gives the same audio (not the default's)
# and the same state again, the factory default's dip once per beat, a saved
# AUDIO-mode state whose loop restarts on side-chain kicks, a short soak
# (host.soak runs the long one), a validator's state test (restored values
# read at once), and clean failures for missing or broken plug-ins and bad
# arguments.
#
# usage: host_roundtrip.sh HOST PLUGIN vst3|vst MAKE_DEMO_LOOP
set -euo pipefail

if [ $# -ne 4 ]; then
    echo "usage: $0 HOST PLUGIN vst3|vst MAKE_DEMO_LOOP" >&2
    exit 2
fi

host=$1
plugin=$(realpath "$2")   # the VST3 bundle arrives as .../Contents/x86_64-linux/../..
format=$3
make_loop=$4
fixtures=$(realpath "$(dirname "$0")/../data")
tools=$(realpath "$(dirname "$0")")

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"

fail() { echo "FAIL: $*" >&2; exit 1; }

# The WAV reading and writing the checks below share (python3 - finds it in
# the working folder): channel 0 of a 32-bit float file, and a stereo file of
# the same samples on both channels.
cat > wav.py <<'EOF'
import struct

def left(path):
    data = open(path, "rb").read()
    pos, found = 12, {}
    while pos + 8 <= len(data):
        cid, size = data[pos:pos + 4], struct.unpack_from("<I", data, pos + 4)[0]
        found[cid] = data[pos + 8:pos + 8 + size]
        pos += 8 + size + (size & 1)
    channels, rate = struct.unpack_from("<HHI", found[b"fmt "])[1:3]
    return [v for (v,) in struct.iter_unpack("<f", found[b"data"])][::channels], rate

def write_stereo(path, values, rate):
    samples = b"".join(struct.pack("<ff", v, v) for v in values)
    fmt = struct.pack("<HHIIHH", 3, 2, rate, rate * 8, 8, 32)
    with open(path, "wb") as f:
        f.write(b"RIFF" + struct.pack("<I", 4 + 8 + len(fmt) + 8 + len(samples)) + b"WAVE")
        f.write(b"fmt " + struct.pack("<I", len(fmt)) + fmt)
        f.write(b"data" + struct.pack("<I", len(samples)) + samples)
EOF

# Runs the host and fails the test on a non-zero exit, showing its messages.
run_host() {
    if ! "$host" "$@" >"$work/last.out" 2>"$work/last.err"; then
        cat "$work/last.err" >&2
        fail "tidewell-host $* exited with $?"
    fi
}

# Expects the host to fail cleanly: non-zero exit below 128 (no signal) and a message.
expect_failure() {
    local what=$1; shift
    local status=0
    "$host" "$@" >"$work/last.out" 2>"$work/last.err" || status=$?
    [ "$status" -ne 0 ] || fail "$what: exit status 0"
    [ "$status" -lt 128 ] || fail "$what: killed by signal $((status - 128))"
    grep -q "^tidewell-host: " "$work/last.err" || fail "$what: no error message"
}

# Checks a render: 32-bit float WAV, the loop's rate, channels and length, no NaN or Inf.
check_render() {
    python3 - "$1" "$2" <<'EOF'
import struct, sys, math

def chunks(path):
    data = open(path, "rb").read()
    if data[:4] != b"RIFF" or data[8:12] != b"WAVE":
        sys.exit(f"{path}: not a WAV file")
    pos, found = 12, {}
    while pos + 8 <= len(data):
        cid, size = data[pos:pos + 4], struct.unpack_from("<I", data, pos + 4)[0]
        found[cid] = data[pos + 8:pos + 8 + size]
        pos += 8 + size + (size & 1)
    return found

def describe(path):
    found = chunks(path)
    tag, channels, rate, _, _, bits = struct.unpack_from("<HHIIHH", found[b"fmt "])
    if tag == 0xFFFE:   # extensible: the real format is the sub-format's first two bytes
        tag = struct.unpack_from("<H", found[b"fmt "], 24)[0]
    return tag, channels, rate, bits, found[b"data"]

out, reference = sys.argv[1], sys.argv[2]
tag, channels, rate, bits, data = describe(out)
_, ref_channels, ref_rate, ref_bits, ref_data = describe(reference)

if (tag, bits) != (3, 32):
    sys.exit(f"{out}: format tag {tag}, {bits} bits; expected 32-bit float")
if (channels, rate) != (ref_channels, ref_rate):
    sys.exit(f"{out}: {channels} channels at {rate} Hz; expected {ref_channels} at {ref_rate}")
frames = len(data) // (4 * channels)
if frames != len(ref_data) // (ref_bits // 8 * ref_channels):
    sys.exit(f"{out}: {frames} frames, the input has {len(ref_data) // (ref_bits // 8 * ref_channels)}")
bad = sum(1 for (v,) in struct.iter_unpack("<f", data) if not math.isfinite(v))
if bad:
    sys.exit(f"{out}: {bad} samples are NaN or Inf")
EOF
}

# --- identity, buses and layouts ---------------------------------------------
run_host "$plugin" --info
cp "$work/last.out" info.json
python3 - info.json "$format" <<'EOF'
import json, sys

info = json.load(open(sys.argv[1]))
fmt = sys.argv[2]
errors = []

def expect(what, actual, expected):
    if actual != expected:
        errors.append(f"{what}: {actual!r}, expected {expected!r}")

expect("name", info["name"], "Tidewell 2")
expect("manufacturer", info["manufacturer"], "Velloran")
expect("format", info["format"], {"vst3": "VST3", "vst": "VST"}[fmt])
# JUCE's VST host spells the VST version code with a build part.
expect("version", info["version"], {"vst3": "2.0.10", "vst": "2.0.10.0"}[fmt])

for key in ("afterPrepare", "afterTwoBlocks"):
    if not isinstance(info["latency"][key], int) or info["latency"][key] < 0:
        errors.append(f"latency {key}: {info['latency'][key]!r}")

for p in info["parameters"]:
    if set(p) != {"index", "name", "steps", "automatable", "default", "defaultText"} or not 0 <= p["default"] <= 1:
        errors.append(f"parameter entry {p!r}")

# The 12 host slots: five bound ones (automatable; VST3 also reports their
# steps and start-up defaults) among placeholders that keep the slot numbers.
# A VST3 wrapper adds its own "Bypass" after them.
reserved = ("X (Reserved)", None, None)
slots = [reserved, ("Loop Length", 4, 0.25), reserved, ("Used Wave", 16, 0.0), reserved, reserved, reserved,
         reserved, ("Band On", 2, 0.0), ("Band Frequency", 2147483647, 0.5), reserved, ("Mix", 2147483647, 1.0)]
params = info["parameters"]
own = params[:len(slots)]
expect("parameter names", [p["name"] for p in own], [name for name, _, _ in slots])
expect("parameter indexes", [p["index"] for p in own], list(range(len(slots))))
expect("automatable parameters", [p["name"] for p in own if p["automatable"]],
       [name for name, steps, _ in slots if steps is not None])
if fmt == "vst3":
    expect("parameter steps", [p["steps"] for p in own if p["automatable"]],
           [steps for _, steps, _ in slots if steps is not None])
    expect("parameter defaults", [p["default"] for p in own if p["automatable"]],
           [default for _, _, default in slots if default is not None])
    expect("parameters after the slots", [p["name"] for p in params[len(slots):]], ["Bypass"])
else:
    expect("parameter count", len(params), len(slots))

inputs, outputs = info["buses"]["inputs"], info["buses"]["outputs"]
accepted = {(l["input"], l["output"], l["sidechain"]): l["accepted"] for l in info["layouts"]}

if fmt == "vst3":
    expect("input buses", inputs, [{"name": "Input", "channels": 2, "enabled": True},
                                   {"name": "Sidechain", "channels": 2, "enabled": False}])
    expect("output buses", outputs, [{"name": "Output", "channels": 2, "enabled": True}])
    for layout, ok in [(("mono", "mono", "disabled"), True), (("stereo", "stereo", "disabled"), True),
                       (("mono", "mono", "stereo"), True), (("stereo", "stereo", "stereo"), True),
                       (("mono", "stereo", "disabled"), False), (("mono", "stereo", "stereo"), False),
                       (("stereo", "mono", "disabled"), False)]:
        expect(f"layout {layout} accepted", accepted.get(layout), ok)
else:
    # A VST has fixed pins and no way to switch a bus off: the side-chain
    # pins are always there, after the main ones, and JUCE's host lets a
    # plug-in with a side-chain keep only the layout it has.
    expect("input channels", sum(b["channels"] for b in inputs), 4)
    expect("output channels", sum(b["channels"] for b in outputs), 2)
    expect("input bus names", [b["name"].split()[0] for b in inputs][:1], ["Input"])
    if not any(b["name"].startswith("Sidechain") for b in inputs):
        errors.append(f"no side-chain bus in {inputs!r}")
    if not all(b["enabled"] for b in inputs + outputs):
        errors.append("a VST bus is disabled")
    for layout in [("mono", "stereo", "disabled"), ("mono", "stereo", "stereo"), ("stereo", "mono", "disabled")]:
        expect(f"layout {layout} accepted", accepted.get(layout), False)

if errors:
    sys.exit("--info:\n  " + "\n  ".join(errors))
EOF

# --- render, save, restore in a fresh process, render again -------------------
"$make_loop" loop.wav --seconds 4 || fail "make-demo-loop failed"
notes="0:60:100,2.5:64:90,7:67:127"

# A state away from the defaults: every automatable parameter but the host
# bypass moved by half its range. Both compared renders start from a restored
# state, so neither sees the parameters move.
mapfile -t moved < <(python3 -c '
import json, sys
for p in json.load(open(sys.argv[1]))["parameters"]:
    if p["automatable"] and p["name"] != "Bypass":
        print("%d=%.4f" % (p["index"], (p["default"] + 0.5) % 1.0))' info.json)
run_host "$plugin" --in loop.wav --out setup.wav --state-out setup.state ${moved[@]+--param "${moved[@]}"}

run_host "$plugin" --in loop.wav --out first.wav --state-in setup.state --state-out first.state --midi-notes "$notes"
run_host "$plugin" --in loop.wav --out second.wav --state-in first.state --state-out second.state --midi-notes "$notes"
run_host "$plugin" --in loop.wav --out default.wav --midi-notes "$notes"
check_render first.wav loop.wav
cmp -s first.wav second.wav || fail "the render after restoring the saved state differs"

# Saved states compared by what they hold: the host's framing (a VST3 host's
# XML with JUCE's base64 blocks, a VST bank's magic), our chunk's document
# tree and what the wrapper appends to it, byte for byte. Only the time of the
# save, which every save writes anew, is masked.
same_state() {
    PYTHONPATH="$tools" python3 - "$1" "$2" <<'EOF'
import re, struct, sys
from juce_state import from_juce_base64, split_chunk

def content(data):
    if data[:4] == b"VC2!":
        size = struct.unpack_from("<I", data, 4)[0]
        xml = data[8:8 + size].decode("utf-8")
        return [(name, content(from_juce_base64(text))) for name, text in re.findall(r"<(\w+)>([0-9]+\.[^<]*)</\1>", xml)]
    parts = split_chunk(data)
    if parts is None:
        return ("raw", data)
    before, tree, after = parts
    stamp = tree.find(b"timestamp\x00")
    if stamp >= 0:   # the var: its compressed size (2 bytes), the int64 marker, 8 bytes
        at = stamp + len(b"timestamp\x00")
        tree = tree[:at] + bytes(11) + tree[at + 11:]
    # The sizes in a VST bank's header follow the compressed length.
    return ("chunk", before[:4], tree, after)

def has_document(part):
    if isinstance(part, list):
        return any(has_document(p) for _, p in part)
    return part[0] == "chunk" and part[2].startswith(b"PluginState\x00")

first, second = (content(open(path, "rb").read()) for path in sys.argv[1:3])
if not has_document(first):
    sys.exit(f"{sys.argv[1]}: no saved document in it")
if first != second:
    sys.exit(f"{sys.argv[1]} and {sys.argv[2]} hold different states")
EOF
}
same_state first.state second.state || fail "the state saved after restoring differs from the restored one"
same_state setup.state first.state || fail "restoring a state and saving it again changes it (${#moved[@]} parameters moved)"

# The restored state is real: the moved parameters change the sound.
python3 - first.wav default.wav <<'EOF'
import sys, wav
(restored, _), (default, _) = (wav.left(p) for p in sys.argv[1:])
if max(abs(a - b) for a, b in zip(restored, default)) < 0.01:
    sys.exit("the render after restoring the saved state sounds like the default")
EOF

# Side-chain fed, odd block size, stopped transport.
run_host "$plugin" --in loop.wav --sidechain loop.wav --out sidechain.wav --block 333 --stop --bpm 97.5
check_render sidechain.wav loop.wav

# --- the factory default dips a steady input once per beat, on the beat ------
# Loop 1/4 in SYNC at 120 bpm is one beat, 0.5 s. A steady tone goes in; the
# RMS of every 1/16 of a beat comes out. Each beat's quietest slot must dip
# well below its loudest and sit at the same slot of every beat, the first:
# the loop follows the play head's ppq (0 at the first sample).
python3 - tone.wav <<'EOF'
import math, sys, wav
rate, seconds = 48000, 4
wav.write_stereo(sys.argv[1], (0.5 * math.sin(2 * math.pi * 1000.0 * i / rate) for i in range(rate * seconds)), rate)
EOF
run_host "$plugin" --in tone.wav --out dipped.wav --bpm 120 --play
check_render dipped.wav tone.wav
python3 - dipped.wav <<'EOF'
import math, sys, wav
left, rate = wav.left(sys.argv[1])

beat = rate // 2                # 120 bpm
slot = beat // 16
beats = len(left) // beat
errors, quietest = [], []
for b in range(beats):
    rms = [math.sqrt(sum(x * x for x in left[b * beat + s * slot:b * beat + (s + 1) * slot]) / slot) for s in range(16)]
    low = min(range(16), key=lambda s: rms[s])
    quietest.append(low)
    if not rms[low] < 0.25 * max(rms):
        errors.append(f"beat {b}: no dip (quietest {rms[low]:.4f}, loudest {max(rms):.4f})")
    if max(rms) < 0.3:
        errors.append(f"beat {b}: the tone does not come back (loudest {max(rms):.4f})")
if len(set(quietest)) != 1:
    errors.append(f"the quietest slot moves between beats: {quietest}")
elif quietest[0] != 0:
    errors.append(f"the dip sits in slot {quietest[0]} of each beat, not on the beat")
if beats < 4:
    errors.append(f"only {beats} beats rendered")
if errors:
    sys.exit("factory default at 120 bpm:\n  " + "\n  ".join(errors))
EOF

# --- AUDIO mode restored from a saved state: the side-chain restarts the loop
# tests/data/audio-trigger.state is what the VST3 saves with the loop mode set
# to AUDIO, looping (made by tests/tools/make_audio_trigger_state.py). A steady
# tone goes in, kicks at uneven times, all closer than a loop length, into the
# side-chain. Each kick must start a dip (the default wave begins at the
# bottom) within 40 ms (the trigger's look-ahead and latency), and no dip may
# come between the kicks; without the state the dips keep to the beat instead.
if [ "$format" = vst3 ]; then
    python3 - kicks.wav <<'EOF'
import math, sys, wav
rate, seconds = 48000, 4
kicks = [0.20, 0.55, 0.98, 1.31, 1.77, 2.12, 2.60, 2.93, 3.40]
frames = rate * seconds
side = [0.0] * frames
for k in kicks:
    s = int(k * rate)
    for i in range(min(int(0.3 * rate), frames - s)):
        side[s + i] += 0.8 * math.exp(-i / (0.04 * rate)) * math.sin(2 * math.pi * 120.0 * i / rate)
wav.write_stereo(sys.argv[1], side, rate)
EOF
    run_host "$plugin" --in tone.wav --sidechain kicks.wav --out triggered.wav --state-in "$fixtures/audio-trigger.state" --bpm 120 --play
    run_host "$plugin" --in tone.wav --sidechain kicks.wav --out synced.wav --bpm 120 --play
    check_render triggered.wav tone.wav
    python3 - triggered.wav synced.wav <<'EOF'
import math, sys, wav
kicks = [0.20, 0.55, 0.98, 1.31, 1.77, 2.12, 2.60, 2.93, 3.40]

def dip_starts(path):
    left, rate = wav.left(path)
    w = rate // 1000   # 1 ms windows of the tone's RMS (0.35 when untouched)
    rms = [math.sqrt(sum(v * v for v in left[i:i + w]) / w) for i in range(0, len(left) - w, w)]
    return [i / 1000 for i in range(1, len(rms)) if rms[i] < 0.05 <= rms[i - 1]]

def follows_kicks(dips):
    during = [d for d in dips if d < kicks[-1] + 0.1]
    return len(during) == len(kicks) and all(0 <= d - k <= 0.04 for d, k in zip(during, kicks))

triggered, synced = (dip_starts(p) for p in sys.argv[1:])
if not follows_kicks(triggered):
    sys.exit(f"AUDIO mode from the saved state: dips at {triggered}, side-chain kicks at {kicks}")
if follows_kicks(synced):
    sys.exit(f"the default follows the side-chain kicks too: dips at {synced}")
EOF
fi

# --- host automation reaches the sound ---------------------------------------
# Slot 11 is "Mix", slot 3 "Used Wave". Mix 0 leaves the tone untouched; another
# wave dips it differently from the default one.
run_host "$plugin" --in tone.wav --out dry.wav --bpm 120 --play --param 11=0
run_host "$plugin" --in tone.wav --out otherwave.wav --bpm 120 --play --param 3=0.5
python3 - tone.wav dry.wav dipped.wav otherwave.wav <<'EOF'
import sys, wav
tone, dry, dipped, other = (wav.left(p)[0] for p in sys.argv[1:])
errors = []
if max(abs(a - b) for a, b in zip(tone, dry)) > 1e-6:
    errors.append("Mix at 0 still changes the signal")
if max(abs(a - b) for a, b in zip(dipped, other)) < 0.05:
    errors.append("another Used Wave sounds like the default one")
if errors:
    sys.exit("host automation:\n  " + "\n  ".join(errors))
EOF

# --- a validator's state test: the restored values are read at once ----------
# Random values, save, other random values, restore from the host's own
# thread (every other time with the message thread locked, as JUCE's VST3
# host does), and every parameter read right away is the restored one.
for seed in 1 2 3; do
    run_host "$plugin" --restore-check 4 --seed "$seed"
    grep -q "^restore check passed: 4 rounds, 5 parameters" "$work/last.out" \
        || fail "restore check, seed $seed: $(cat "$work/last.out")"
done

# --- failures ---------------------------------------------------------------
expect_failure "missing plug-in" "$work/missing.$format" --info
if [ "$format" = vst3 ]; then
    mkdir -p garbage.vst3/Contents/x86_64-linux
    head -c 4096 /dev/urandom > "garbage.vst3/Contents/x86_64-linux/garbage.so"
    expect_failure "garbage plug-in" "$work/garbage.vst3" --info
else
    head -c 4096 /dev/urandom > garbage.so
    expect_failure "garbage plug-in" "$work/garbage.so" --info
fi
echo "not audio" > text.wav
expect_failure "unreadable input" "$plugin" --in text.wav --out unwritten.wav
[ ! -e unwritten.wav ] || fail "a failed render left an output file"
expect_failure "missing state file" "$plugin" --in loop.wav --out unwritten.wav --state-in "$work/missing.state"
[ ! -e unwritten.wav ] || fail "a failed render left an output file"
expect_failure "output folder missing" "$plugin" --in loop.wav --out "$work/no/such/dir/out.wav"
for args in "--block 0" "--param 0=1.5" "--param 100000=0.5" "--midi-notes 1:200:100" "--rate fast" "--bogus"; do
    # shellcheck disable=SC2086
    expect_failure "argument $args" "$plugin" --in loop.wav --out unwritten.wav $args
done
for args in "--soak 0" "--soak -5" "--soak 1 --in loop.wav" "--soak 1 --stop" "--soak 1 --info" "--soak 1 --seed x" "--seed 2 --info" \
            "--restore-check 0" "--restore-check 1 --info" "--restore-check 1 --soak 1" "--restore-check 1 --in loop.wav" \
            "--restore-check 1 --state-in loop.wav"; do
    # shellcheck disable=SC2086
    expect_failure "argument $args" "$plugin" $args
done
"$host" --help | grep -q -- "--soak" || fail "--help does not describe --soak"

# A short soak through this binary: the host checks every sample itself.
run_host "$plugin" --soak 35 --seed 5 --block 1024
grep -q "^soak passed: 35 s of audio" "$work/last.out" || fail "the soak printed no summary: $(cat "$work/last.out")"

# --- the VST host's speaker arrangements under valgrind ----------------------
# JUCE's VST host sizes its speaker arrangements for the 8-speaker record;
# with a too-small record the host writes past the heap block when it
# prepares the plug-in.
if [ "$format" = vst ]; then
    if command -v valgrind >/dev/null; then
        "$make_loop" short.wav --seconds 0.25 || fail "make-demo-loop failed"
        valgrind --error-exitcode=9 --errors-for-leak-kinds=none -q \
            "$host" "$plugin" --in short.wav --out short-out.wav --sidechain short.wav 2>valgrind.err \
            || { cat valgrind.err >&2; fail "valgrind found memory errors in a VST render"; }
        check_render short-out.wav short.wav
    else
        echo "valgrind not installed: memory check of the VST render skipped" >&2
    fi
fi

echo "host $format: all checks passed"
