#!/usr/bin/env python3
"""Makes tests/data/audio-trigger.state from a state that tidewell-host saved
through the VST3 (the default document): the same state with the loop mode
set to AUDIO, looping (speed type 3), which restarts the loop on transients
of the side-chain. Run the result through tidewell-host once more
(--state-in it, --state-out the fixture) so that the fixture is exactly what
the plug-in saves.

usage: make_audio_trigger_state.py SAVED.state OUT.state [SPEED_TYPE]
"""
import sys

from juce_state import with_int_member

AUDIO_LOOPING = 3

speed_type = int(sys.argv[3]) if len(sys.argv) > 3 else AUDIO_LOOPING
try:
    result = with_int_member(open(sys.argv[1], "rb").read(), "speedType", speed_type)
except ValueError as error:
    sys.exit(str(error))
open(sys.argv[2], "wb").write(result)
