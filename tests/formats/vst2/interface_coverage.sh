#!/usr/bin/env bash
# Fails when JUCE's VST client or host uses a VST constant that the interface
# shim's compile-time checks do not cover, so that a JUCE update cannot bring
# in a constant that still holds fst's placeholder unnoticed.
#
# usage: interface_coverage.sh JUCE_MODULES_DIR INTERFACE_CHECKS_H
set -euo pipefail

if [ $# -ne 2 ]; then
    echo "usage: $0 JUCE_MODULES_DIR INTERFACE_CHECKS_H" >&2
    exit 2
fi

modules=$1
checks=$2
files=(
    "$modules/juce_audio_plugin_client/VST/juce_VST_Wrapper.cpp"
    "$modules/juce_audio_processors/format_types/juce_VSTPluginFormat.cpp"
    "$modules/juce_audio_processors/format_types/juce_VSTCommon.h"
    "$modules/juce_audio_processors/format_types/juce_VSTMidiEventList.h"
)
for f in "${files[@]}"; do
    [ -f "$f" ] || { echo "FAIL: $f not found" >&2; exit 1; }
done

# Names of the pattern that are not interface constants: the callback's type
# and two bit masks of JUCE's own.
not_constants="audioMasterCallback audioMasterIOChangedBit audioMasterUpdateDisplayBit"

used=$(grep -ohE '\b(eff[A-Z][A-Za-z0-9]*|audioMaster[A-Za-z0-9]+|kVst[A-Za-z0-9]+|kSpeaker[A-Za-z0-9]+|kPlug[A-Za-z0-9]+|kEffectMagic)\b' \
           "${files[@]}" | sort -u)
checked=$(grep -oE '\bX\(([A-Za-z0-9]+)\)' "$checks" | sed -E 's/X\((.*)\)/\1/' | sort -u)
checked+=$'\n'"kEffectMagic"   # checked for its own value

missing=()
for name in $used; do
    case " $not_constants " in *" $name "*) continue ;; esac
    grep -qx "$name" <<<"$checked" || missing+=("$name")
done

if [ ${#missing[@]} -ne 0 ]; then
    echo "FAIL: JUCE uses VST constants that $checks does not check: ${missing[*]}" >&2
    exit 1
fi
echo "all $(wc -w <<<"$used") VST names JUCE uses are covered"
