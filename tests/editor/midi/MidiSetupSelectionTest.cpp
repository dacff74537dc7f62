/*
 * Builds the MIDI selection box on a document's MIDI model, writes device, octave and note values
 * into the model and reads the labels, the enabled state and the alpha of the columns. No refresh
 * is called between a write and a check, so the box has to follow the model by itself. Menus are
 * compared as text lines, where an item starts with its number and a heading with "H".
 */
#include "editor/EditorRig.h"

#include "editor/midi/MidiSetupSelection.h"
#include "ui/controls/click/SelectControl.h"
#include "ui/menus/MenuStructure.h"
#include "ui/style/ElementNames.h"
#include "ui/text/LabelElement.h"

namespace
{
juce::String shownValue (SelectControl* control)
{
    auto* label = control != nullptr ? dynamic_cast<LabelElement*> (control->find (ElementNames::VALUE)) : nullptr;
    return label != nullptr ? label->currentText() : juce::String ("<none>");
}

std::vector<std::string> items (SelectControl* control) { return menuStructure (control->getMenu()); }
} // namespace

// The four columns, their lists and what they show.
TEST (MidiSetupSelection, columnsListsAndShownValues)
{
    EditorRig rig;
    auto& midi = rig.document->midi;
    MidiSetupSelection box (rig.provider(), midi, { "Keys", "Pads" });
    EXPECT_EQ (box.getWidth(), 459);
    EXPECT_EQ (box.getHeight(), 43);
    // The control sits inside its column, so the column's bounds are those of the parent. The last
    // one ends at 389 + 70 = 459, the width of the box.
    const auto column = [] (SelectControl* c) { return c->getParentComponent()->getBounds(); };
    EXPECT_EQ (column (box.getDevice()), juce::Rectangle<int> (0, 0, 140, 43));
    EXPECT_EQ (column (box.getChannel()), juce::Rectangle<int> (143, 0, 115, 43));
    EXPECT_EQ (column (box.getOctave()), juce::Rectangle<int> (271, 0, 115, 43));
    EXPECT_EQ (column (box.getNote()), juce::Rectangle<int> (389, 0, 70, 43));

    const auto devices = items (box.getDevice());
    // An item's number is the stored value plus one: "Pads" is item 3 and is stored as device 2,
    // as the checks below show.
    const std::vector<std::string> expectedDevices { "H DIRECT FROM DAW", "1 Direct From DAW", "H MIDI DEVICES", "2 Keys", "3 Pads" };
    for (const auto& line : expectedDevices)
        EXPECT_NE (std::find (devices.begin(), devices.end(), line), devices.end()) << line;
    // The same shift by one holds here: "Octave -2" is item 2 and stored as 1. Stored 0 stands for
    // every note.
    const auto octaves = items (box.getOctave());
    EXPECT_NE (std::find (octaves.begin(), octaves.end(), "2 Octave -2"), octaves.end());
    EXPECT_NE (std::find (octaves.begin(), octaves.end(), "12 Octave 8"), octaves.end());
    const auto channels = items (box.getChannel());
    EXPECT_NE (std::find (channels.begin(), channels.end(), "17 Channel 16"), channels.end());

    // A stored device that is not present now keeps its value and its number.
    midi.inDevice.getSimpleModifier().set (static_cast<MidiDevice> (5), {});
    // Two names cover the devices 1 and 2, so 5 has no name and is shown by its number.
    EXPECT_EQ (shownValue (box.getDevice()), "Device 5");
    midi.inDevice.getSimpleModifier().set (static_cast<MidiDevice> (2), {});
    EXPECT_EQ (shownValue (box.getDevice()), "Pads");
    EXPECT_TRUE (box.getChannel()->isEnabled());

    midi.inNote.getSimpleModifier().set (static_cast<MidiOctaveNote> (4), {});
    midi.inOctave.getSimpleModifier().set (static_cast<MidiOctave> (1), {});
    EXPECT_EQ (shownValue (box.getOctave()), "Octave -2");
    EXPECT_EQ (shownValue (box.getNote()), "E");
}

// The host's MIDI dims the channel column, every note the note column; the
// note stays as it was.
TEST (MidiSetupSelection, dimsTheChannelAndNoteColumnsWhenTheyDoNotApply)
{
    EditorRig rig;
    auto& midi = rig.document->midi;
    // Set before the box is built, so the dimming is checked as its first state and not as the
    // answer to a change.
    midi.inDevice.getSimpleModifier().set (static_cast<MidiDevice> (0), {});
    midi.inOctave.getSimpleModifier().set (static_cast<MidiOctave> (0), {});
    midi.inNote.getSimpleModifier().set (static_cast<MidiOctaveNote> (7), {});
    MidiSetupSelection box (rig.provider(), midi, {});

    const auto devices = items (box.getDevice());
    EXPECT_NE (std::find (devices.begin(), devices.end(), "1 Direct From DAW"), devices.end());
    EXPECT_EQ (std::find (devices.begin(), devices.end(), "H MIDI DEVICES"), devices.end());
    // Searching backwards from position 0 matches only at the start of the line, so "12 ..." would
    // not count as item 2.
    for (const auto& line : devices)
        EXPECT_NE (line.rfind ("2 ", 0), 0u) << line;
    EXPECT_FALSE (box.getChannel()->isEnabled());
    EXPECT_NEAR (box.getChannel()->getParentComponent()->getAlpha(), 0.5f, 0.01f);
    EXPECT_FALSE (box.getNote()->isEnabled());
    EXPECT_NEAR (box.getNote()->getParentComponent()->getAlpha(), 0.5f, 0.01f);

    midi.inOctave.getSimpleModifier().set (static_cast<MidiOctave> (6), {});
    EXPECT_TRUE (box.getNote()->isEnabled());
    EXPECT_FLOAT_EQ (box.getNote()->getParentComponent()->getAlpha(), 1.0f);
    // The 7 stored at the start shows as G once an octave is chosen: dimming the column did not
    // touch it.
    EXPECT_EQ (shownValue (box.getNote()), "G");
    midi.inDevice.getSimpleModifier().set (static_cast<MidiDevice> (3), {});
    EXPECT_TRUE (box.getChannel()->isEnabled());
    EXPECT_EQ (shownValue (box.getDevice()), "Device 3");
}
