#!/usr/bin/env bash
# The layer check on small trees: a downward include and a listed upward one
# pass; an unlisted upward include, an include between the two bottom folders
# and a folder without a layer fail, naming the file and line. Then the real
# tree, which must pass.
#
# usage: check_layers_test.sh REPO_ROOT
set -euo pipefail

repo=$(realpath "$1")
check="$repo/scripts/check-layers.py"
doc="$repo/docs/architecture.md"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

fail() { echo "FAIL: $*" >&2; exit 1; }

# tree NAME FILE INCLUDE...: a tree whose src/FILE includes each INCLUDE.
tree() {
    local root="$work/$1" file=$2
    shift 2
    mkdir -p "$root/src/$(dirname "$file")"
    : > "$root/src/$file"
    for include in "$@"; do
        echo "#include \"$include\"" >> "$root/src/$file"
    done
    echo "$root"
}

expect_pass() {
    "$check" "$1" --doc "$doc" > "$work/out" 2>&1 || { cat "$work/out" >&2; fail "$2"; }
}

# expect_fail ROOT TEXT WHAT: the check fails and its output holds TEXT.
expect_fail() {
    if "$check" "$1" --doc "$doc" > "$work/out" 2>&1; then
        fail "$3: the check passed"
    fi
    grep -qF -- "$2" "$work/out" || { cat "$work/out" >&2; fail "$3: no \"$2\" in the output"; }
}

expect_pass "$(tree down editor/Screen.cpp audio/processor/AudioProcessor.h state/model/StateModel.h juce_core/juce_core.h)" \
    "includes down the layers"
expect_pass "$(tree listed plugin_state/wave/WaveStateModel.cpp wave_editor/selection/WaveSelectionData.h)" \
    "a listed upward include, in a subfolder of its target"
expect_pass "$(tree factory framework/factory/ProductFactory.cpp editor/AudioEditor.h ui/style/StylesCache.h)" \
    "the product factory including every layer"

expect_fail "$(tree up state/model/Leaf.h plugin_state/document/PluginState.h)" \
    'src/state/model/Leaf.h:1: includes "plugin_state/document/PluginState.h"' "an upward include"
expect_fail "$(tree engine ui/controls/Knob.cpp audio/processor/AudioProcessor.h editor/AudioEditor.h)" \
    'src/ui/controls/Knob.cpp:2: includes "editor/AudioEditor.h"' "the toolkit reaching into the editor"
expect_fail "$(tree listedelsewhere plugin_state/wave/WaveList.cpp wave_editor/WaveSelectionData.h)" \
    'src/plugin_state/wave/WaveList.cpp:1' "an upward include listed only for another file"
expect_fail "$(tree peer platform/Clock.cpp formats/vst2/aeffect.h)" \
    'a peer' "platform including formats"
expect_fail "$(tree nolayer sound/Thing.cpp)" \
    'src/sound has no layer' "a folder without a layer"

expect_pass "$repo" "the repository's own sources"
echo "layer check: all cases behave"
