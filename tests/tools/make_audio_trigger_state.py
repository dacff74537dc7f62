#!/usr/bin/env python3
"""Makes tests/data/audio-trigger.state from a state that tidewell-host saved
through the VST3 (the default document): the same state with the loop mode
set to AUDIO, looping (speed type 3), which restarts the loop on transients
of the side-chain. Run the result through tidewell-host once more
(--state-in it, --state-out the fixture) so that the fixture is exactly what
the plug-in saves.

usage: make_audio_trigger_state.py SAVED.state OUT.state
"""
import re, struct, sys, zlib

from juce_state import from_juce_base64, split_chunk, to_juce_base64

AUDIO_LOOPING = 3


def with_speed_type(component, value):
    before, tree, after = split_chunk(component)
    # The "int" node with id "speedType": its "value" var is an int (size 5,
    # marker 1) followed by four little-endian bytes.
    member = tree.find(b"speedType\x00")
    marker = tree.find(b"value\x00\x01\x05\x01", member)
    if member < 0 or marker < 0:
        sys.exit("no speedType member in the saved document")
    at = marker + len(b"value\x00\x01\x05\x01")
    tree = tree[:at] + struct.pack("<i", value) + tree[at + 4:]
    return before + b"#zip#\x00" + zlib.compress(tree) + after


data = open(sys.argv[1], "rb").read()
if data[:4] != b"VC2!":
    sys.exit("not a state saved through the VST3")
size = struct.unpack_from("<I", data, 4)[0]
xml = data[8:8 + size].decode("utf-8")
found = re.search(r"<IComponent>([^<]*)</IComponent>", xml)
component = with_speed_type(from_juce_base64(found.group(1)), AUDIO_LOOPING)
xml = xml[:found.start(1)] + to_juce_base64(component) + xml[found.end(1):]
text = xml.encode("utf-8")
# JUCE's binary XML: magic, the text's length, the text and a NUL.
open(sys.argv[2], "wb").write(b"VC2!" + struct.pack("<I", len(text)) + text + b"\x00")
