/*
 * Exercises the edit commands behind the wave editor's context menu, through a rig that holds a
 * wave, its settings, a clipboard and a complete mouse input. Menu entries are looked up by text
 * and run through their own action, or the command is called directly; the tests then compare the
 * wave's points, the count of logged edit steps and the messages posted to the user. Copy and
 * paste meet in a clipboard file, so two rigs can share a wave through its path. Several commands
 * depend on state set beforehand: an active selection, a held Shift key, or a stored preference.
 */
#include "wave_editor/WaveInputRig.h"

#include "plugin_state/clipboard/WaveJson.h"

namespace
{
// Returns a reference into the list passed in, so a result from a temporary list is good only
// within the same expression.
const WaveMenuEntry& entryNamed (const WaveMenuEntries& entries, const juce::String& text)
{
    for (auto& e : entries)
        if (e.text == text)
            return e;
    // Static, so that the reference returned for an unknown text outlives the call.
    static const WaveMenuEntry none;
    return none;
}

bool enabled (const WaveMenuEntries& entries, const juce::String& text) { return entryNamed (entries, text).enabled; }
} // namespace

TEST (WaveEditUtil, theMenuListsItsEntriesInOrderEnabledByTheWaveAndTheSelection)
{
    WaveInputRig rig ({ { 1024, 0.5f, 3 } });
    auto entries = rig.input->getEditUtil().menuEntries ({});
    const std::vector<juce::String> texts { "WAVE", "Select all points", "Move points to grid", "Flip horizontal", "Flip vertical",
                                            "Copy wave", "Paste wave", "GRID", "Triplet", "Snap on by default" };
    // Has to stop the test on a mismatch, since the loop below indexes both lists up to the same
    // size.
    ASSERT_EQ (entries.size(), texts.size());
    for (size_t i = 0; i < texts.size(); ++i)
        EXPECT_EQ (entries[i].text, texts[i]);
    EXPECT_EQ (entries[0].kind, WaveMenuEntry::Kind::section);
    EXPECT_EQ (entries[7].kind, WaveMenuEntry::Kind::section);

    // One point: no "Select all"; an empty clipboard: no "Paste".
    EXPECT_FALSE (enabled (entries, "Select all points"));
    for (auto* text : { "Move points to grid", "Flip horizontal", "Flip vertical", "Copy wave", "Triplet", "Snap on by default" })
        EXPECT_TRUE (enabled (entries, text)) << text;
    EXPECT_FALSE (enabled (entries, "Paste wave"));

    // With a selection active: no copy or paste.
    WaveInputRig two ({ { 1024, 0.5f, 3 }, { 4096, 0.0f, 3 } });
    // Copying first fills the clipboard, so the later refusal to paste can only come from the
    // selection.
    two.input->getEditUtil().copyWave();
    EXPECT_TRUE (enabled (two.input->getEditUtil().menuEntries ({}), "Paste wave"));
    two.input->getSelectionController().selectAll();
    entries = two.input->getEditUtil().menuEntries ({});
    EXPECT_TRUE (enabled (entries, "Select all points"));
    EXPECT_FALSE (enabled (entries, "Copy wave"));
    EXPECT_FALSE (enabled (entries, "Paste wave"));

    // The right click on the control shows them.
    two.input->getSelectionController().destroySelection();
    two.input->mouseDown (two.at ({ 10, 10 }, juce::ModifierKeys::rightButtonModifier));
    EXPECT_EQ (two.menusShown, 1);
    EXPECT_EQ (two.lastMenu.size(), texts.size());
}

TEST (WaveEditUtil, snapOnByDefaultIsTickedByThePreferenceAndChoosingItWritesNoAndStopsSnapping)
{
    WaveInputRig rig ({ { 1024, 0.5f, 3 } });
    auto& preferences = *rig.commands.preferences;
    preferences.set (PreferenceKeys::snapToGridByDefault(), "Yes");
    // Preference and live setting both start as on, because the entry's action has to change the
    // two together.
    rig.settings.isSnapped.getSimpleModifier().set (true, {});

    auto entries = rig.input->getEditUtil().menuEntries ({});
    EXPECT_TRUE (entryNamed (entries, "Snap on by default").ticked);
    EXPECT_FALSE (entryNamed (entries, "Triplet").ticked);
    entryNamed (entries, "Snap on by default").action();
    EXPECT_EQ (preferences.get (PreferenceKeys::snapToGridByDefault()), "No");
    EXPECT_FALSE (rig.settings.isSnapped.getValue());

    // The list is fetched again because the one in hand still carries the tick from before the
    // action.
    entries = rig.input->getEditUtil().menuEntries ({});
    EXPECT_FALSE (entryNamed (entries, "Snap on by default").ticked);
    entryNamed (entries, "Snap on by default").action();
    EXPECT_EQ (preferences.get (PreferenceKeys::snapToGridByDefault()), "Yes");
    EXPECT_TRUE (rig.settings.isSnapped.getValue());

    // The triplet choice reaches the grid through the settings: no call to the grid is made here,
    // yet its cell count is 48 afterwards.
    entryNamed (entries, "Triplet").action();
    EXPECT_TRUE (rig.settings.showTripletGrid.getValue());
    EXPECT_EQ (rig.grid.getCells(), 48);
    EXPECT_TRUE (entryNamed (rig.input->getEditUtil().menuEntries ({}), "Triplet").ticked);
}

TEST (WaveEditUtil, aCopyWritesTheClipboardFileThatAnotherInstancePastes)
{
    WaveInputRig source ({ { 0, 0.5f, 3 }, { 4096, -1.0f, 1 } });
    ASSERT_FALSE (source.commands.clipboard->getPath().getParentDirectory().exists()); // created by the copy
    source.input->getEditUtil().copyWave();
    ASSERT_TRUE (source.commands.clipboard->getPath().existsAsFile());
    EXPECT_EQ (source.posted().back(), (std::pair<int, juce::String> { WaveGuiUtil::hintEventId, "waveCopyConfirm" }));
    EXPECT_FALSE (source.commands.clipboard->refresh()); // its own copy, not read back

    WaveInputRig target ({ { 2048, 0.0f, 2 } });
    // A second clipboard object on the same path plays the other instance: it shares nothing with
    // the source but the file, so the pasted points must have been read from there.
    target.commands.clipboard = std::make_unique<WaveClipboard> (source.commands.clipboard->getPath());
    // The service entry has to be swapped as well, so that a lookup through the provider finds the
    // new clipboard and not the rig's first one.
    target.provider.removeService (ServiceDomain::instance, WaveClipboard::serviceKey());
    target.provider.fillService (ServiceDomain::instance, target.commands.clipboard.get());
    // Kept aside because the next line destroys the gui that holds it; the new gui is given the
    // same formatter, so its hints come out in the form the rig's other tests expect.
    auto formatter = target.gui->textFormatter;
    target.gui = std::make_unique<WaveGuiUtil> (WaveGuiUtil::Setup { target.provider, target.logged.wave, target.control, nullptr, {}, {}, {} });
    target.gui->textFormatter = formatter;
    target.input.reset();
    // The input is put together again from the new gui and the rig's remaining parts, since the
    // earlier one was built around the gui just replaced.
    target.input = std::make_unique<WaveControlMouseInput> (WaveControlMouseInput::Parts {
        target.provider, target.control, target.wave(), target.settings, *target.gui, target.grid, target.snap, *target.points, *target.pen,
        [] (juce::ModifierKeys) { return false; }, {} });

    auto entries = target.input->getEditUtil().menuEntries ({});
    ASSERT_TRUE (enabled (entries, "Paste wave"));
    entryNamed (entries, "Paste wave").action();
    EXPECT_EQ (target.logged.values(), source.logged.values());
    // However many points a paste replaces, it counts as one edit step.
    EXPECT_EQ (target.logged.steps(), 1);
    EXPECT_EQ (target.posted().back().second, "wavePasteConfirm");
}

TEST (WaveEditUtil, aFailedClipboardWriteIsReportedNotConfirmed)
{
    WaveInputRig rig ({ { 0, 0.5f, 3 } });
    // The clipboard's folder cannot be made: a plain file stands in its place.
    const auto folder = rig.commands.clipboard->getPath().getParentDirectory();
    ASSERT_TRUE (folder.replaceWithText ("not a folder"));

    rig.input->getEditUtil().copyWave();
    const auto& posted = rig.posted();
    // Exactly one message means that no confirming hint came along with the error; the check also
    // guards the indexing below.
    ASSERT_EQ (posted.size(), 1u);
    EXPECT_EQ (posted[0].first, WaveEditUtil::userMessageEventId);
    EXPECT_TRUE (posted[0].second.startsWith ("The wave could not be copied")) << posted[0].second;
    EXPECT_TRUE (rig.commands.clipboard->refresh()); // nothing to paste
    EXPECT_FALSE (enabled (rig.input->getEditUtil().menuEntries ({}), "Paste wave"));
}

TEST (WaveEditUtil, shiftPasteStretchesTheClipboardWaveIntoTheWavesLevelRange)
{
    WaveInputRig rig ({ { 0, -1.0f, 3 }, { 2048, 1.0f, 1 }, { 6000, 0.0f, 2 } });
    rig.input->getEditUtil().copyWave();

    // The levels of this wave run from 0 to 0.5, which is the range the paste has to fit into.
    const std::vector<WavePoint> narrow { { 100, 0.0f, 3 }, { 5000, 0.5f, 3 } };
    ASSERT_TRUE (rig.logged.wave.loadPoints (narrow).wasOk());
    rig.holdKeys (true, false, false);
    // The copied range -1 to 1 is squeezed into 0 to 0.5, so the last point's level 0, halfway up,
    // lands at 0.25. Positions and factors come over as copied: the first point is at 0, not at
    // the 100 of the wave it replaces.
    rig.input->getEditUtil().wavePaste();

    ASSERT_EQ (rig.wave().getNumPoints(), 3);
    EXPECT_EQ (rig.point (0)->x, 0);
    EXPECT_FLOAT_EQ (rig.point (0)->y, 0.0f);
    EXPECT_FLOAT_EQ (rig.point (1)->y, 0.5f);
    EXPECT_FLOAT_EQ (rig.point (2)->y, 0.25f);
    EXPECT_EQ (rig.point (2)->factor, 2);

    // Without Shift the wave comes as it was copied.
    rig.holdKeys (false, false, false);
    rig.input->getEditUtil().wavePaste();
    EXPECT_FLOAT_EQ (rig.point (0)->y, -1.0f);
    EXPECT_FLOAT_EQ (rig.point (1)->y, 1.0f);

    // Onto a wave of the same span elsewhere it moves there; onto an empty
    // wave it becomes flat at 0.
    rig.holdKeys (false, false, false);
    ASSERT_TRUE (rig.logged.wave.loadPoints ({ { 0, -1.0f, 1 }, { 4000, 0.0f, 1 } }).wasOk());
    rig.input->getEditUtil().copyWave();
    ASSERT_TRUE (rig.logged.wave.loadPoints ({ { 10, 0.0f, 1 }, { 20, 1.0f, 1 } }).wasOk());
    rig.holdKeys (true, false, false);
    // Both ranges are 1 high, so the levels only shift by 1: -1 becomes 0 and 0 becomes 1. The
    // positions 0 and 4000 are the clipboard's.
    rig.input->getEditUtil().wavePaste();
    EXPECT_EQ (rig.logged.values(), (std::vector<WavePoint> { { 0, 0.0f, 1 }, { 4000, 1.0f, 1 } }));
    ASSERT_TRUE (rig.logged.wave.loadPoints ({}).wasOk());
    // Shift is still held, but a wave without points has no range to stretch into.
    rig.input->getEditUtil().wavePaste();
    EXPECT_EQ (rig.logged.values(), (std::vector<WavePoint> { { 0, 0.0f, 1 }, { 4000, 0.0f, 1 } }));
}

TEST (WaveEditUtil, flipsWithoutASelectionMirrorTheWholeWaveAndTwiceRestoreIt)
{
    const std::vector<WavePoint> points { { 0, 0.5f, 3 }, { 2000, -0.25f, 1 }, { 8192, 1.0f, 2 } };
    WaveInputRig rig (points);
    auto& edit = rig.input->getEditUtil();

    // Positions become 8192 minus x, so 2000 turns into 6192. The order of the points reverses
    // with them, and each factor travels with its point: the one at 8192 arrives at 0 with its
    // factor 2.
    edit.flipHorizontal();
    EXPECT_EQ (rig.logged.values(), (std::vector<WavePoint> { { 0, 1.0f, 2 }, { 6192, -0.25f, 1 }, { 8192, 0.5f, 3 } }));
    edit.flipHorizontal();
    EXPECT_EQ (rig.logged.values(), points);

    // Only the sign of the level changes; positions, factors and order stay.
    edit.flipVertical();
    EXPECT_EQ (rig.logged.values(), (std::vector<WavePoint> { { 0, -0.5f, 3 }, { 2000, 0.25f, 1 }, { 8192, -1.0f, 2 } }));
    edit.flipVertical();
    EXPECT_EQ (rig.logged.values(), points);
    // Each of the four flips is one step, although each moves several points.
    EXPECT_EQ (rig.logged.steps(), 4);
}

TEST (WaveEditUtil, movePointsToGridSnapsTheSelectionOnlyAndTheWholeWaveWithout)
{
    WaveInputRig rig ({ { 100, 0.06f, 3 }, { 4000, 0.07f, 1 }, { 8000, 0.3f, 2 } });
    auto& edit = rig.input->getEditUtil();
    auto& controller = rig.input->getSelectionController();
    auto& selection = controller.createSelection();
    selection.setBounds (0, 0, 70, 100); // the two left points
    selection.activateForModel (controller.active, true, false, nullptr);
    // Checked before the command, because with nothing selected it would snap all three points and
    // the next comparison would fail for the wrong reason.
    ASSERT_EQ (rig.wave().getSelection()->selectedPoints.size(), 2u);

    // The levels lie either side of 0.0625, the middle between 0 and 0.125: 0.06 goes down and
    // 0.07 goes up. The third point is outside the selection and keeps its off-grid values.
    edit.snapPoints();
    EXPECT_EQ (rig.logged.values(), (std::vector<WavePoint> { { 128, 0.0f, 3 }, { 3968, 0.125f, 1 }, { 8000, 0.3f, 2 } }));
    const auto* record = rig.wave().getSelection();
    ASSERT_NE (record, nullptr);
    // The selection's box follows the snapped points: from 128 to 3968 is a width of 3840, and the
    // levels span 0 to 0.125.
    EXPECT_EQ (record->box, juce::Rectangle<float> (128.0f, 0.0f, 3840.0f, 0.125f));

    // Without a selection the same command reaches the third point too: 0.3 goes to 0.25, the
    // nearest multiple of 0.125.
    controller.clearSelection();
    edit.snapPoints();
    EXPECT_EQ (rig.point (2)->x, 7936);
    EXPECT_FLOAT_EQ (rig.point (2)->y, 0.25f);
}
