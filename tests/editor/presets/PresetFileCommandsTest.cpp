/*
 * Saves and loads presets in a temporary folder, with the question dialog replaced by a stored
 * callback and the messages to the user caught by a recorder. A chosen save completes the
 * extension, asks if that leads to an existing file, and then writes; a load puts the file's state
 * into the document. Messages and loaded values arrive through the message loop, so the tests pump
 * it before they read them. Failed writes and loads must leave the old file or the document as it
 * was and name the path in a message.
 */
#include "editor/EditorRig.h"

#include "editor/presets/PresetFileCommands.h"
#include "editor/text/Texts.h"
#include "framework/preferences/PreferenceKeys.h"
#include "framework/preferences/Preferences.h"
#include "framework/text/TextMarkup.h"
#include "support/TemporaryFolder.h"

namespace
{
using Format = PluginStateTransmitter::Format;

// The question callback only keeps the text and the answer function, so a save stays open until
// the test calls pendingAnswer with yes or no.
struct PresetRig : EditorRig
{
    // The base is built first, so provider() can be used here. The callback must not run during
    // this construction, because questions and pendingAnswer are declared, and so built, after
    // commands.
    PresetRig()
        : commands (provider(), [this] (const juce::String&, const juce::String& text, std::function<void (bool)> answer)
          {
              questions.add (text);
              pendingAnswer = std::move (answer);
          }),
          messages (provider())
    {
    }

    // The message texts posted so far (delivered by the processor's timer).
    juce::StringArray postedMessages (int count)
    {
        // Gives up at the time limit and returns what has come so far, so callers check the size
        // before they index the texts.
        EditorRig::pumpUntil ([&] { return messages.texts.size() >= count; }, 1000);
        return messages.texts;
    }

    PresetFileCommands commands;
    MessageRecorder messages;
    juce::StringArray questions;
    std::function<void (bool)> pendingAnswer;
    TemporaryFolder folder;
};
} // namespace

TEST (PresetFileCommands, namesAndExtensions)
{
    EXPECT_EQ (PresetFileCommands::proposedName ("Init"), "Untitled");
    EXPECT_EQ (PresetFileCommands::proposedName ("Deep"), "Deep");
    const juce::File folder ("/tmp/presets");
    EXPECT_EQ (PresetFileCommands::withExtension (folder.getChildFile ("A.fxp")), folder.getChildFile ("A.fxp"));
    // The extension is compared without regard to case, and the spelling of the name is kept.
    EXPECT_EQ (PresetFileCommands::withExtension (folder.getChildFile ("A.FXP")), folder.getChildFile ("A.FXP"));
    EXPECT_EQ (PresetFileCommands::withExtension (folder.getChildFile ("A")), folder.getChildFile ("A.fxp"));
    // A foreign extension counts as part of the name and is not replaced.
    EXPECT_EQ (PresetFileCommands::withExtension (folder.getChildFile ("A.txt")), folder.getChildFile ("A.txt.fxp"));
}

// "Save FXP" proposes "Untitled.fxp" for "Init" in the preset folder, and
// the file it writes loads back to the same document.
TEST (PresetFileCommands, aSavedPresetLoadsBackToTheSameDocument)
{
    PresetRig rig;
    auto& d = *rig.document;
    auto* screen = rig.editor->getMainScreen();
    rig.provider().getService<Preferences> (ServiceDomain::instance)->set (PreferenceKeys::fxpDirectory(), rig.folder.get().getFullPathName());
    // The editor was built before the preference was set, so the screen has to read the folder
    // when asked.
    EXPECT_EQ (screen->getFxpDirectory(), rig.folder.get());
    EXPECT_EQ (screen->proposedSaveFile(), rig.folder.get().getChildFile ("Untitled.fxp"));

    d.mix.getSimpleModifier().set (0.25f, {});
    d.usedWave.getSimpleModifier().set (static_cast<Defs::WaveId> (7), {});
    d.speedType.getSimpleModifier().set (OscControllerBeatRetriggeredSpeedType::audioLooping, {});
    bool written = false;
    // No "Mine.fxp" exists yet, so the save asks nothing and has called back by the time it
    // returns.
    rig.commands.saveChosen (rig.folder.get().getChildFile ("Mine"), Format::zip, [&] (bool ok) { written = ok; });
    EXPECT_TRUE (written);
    EXPECT_TRUE (rig.questions.isEmpty());
    const auto file = rig.folder.get().getChildFile ("Mine.fxp");
    ASSERT_TRUE (file.existsAsFile());
    // Nothing left beside it.
    EXPECT_EQ (rig.folder.get().getNumberOfChildFiles (juce::File::findFilesAndDirectories | juce::File::ignoreHiddenFiles, "*"), 1);
    // Counted again with hidden files, as a leftover temporary file could be a hidden one.
    EXPECT_EQ (rig.folder.get().getNumberOfChildFiles (juce::File::findFilesAndDirectories, "*"), 1);

    // Moves all three values away from the saved ones, so the checks below pass only if the load
    // brings them back.
    d.mix.getSimpleModifier().set (0.9f, {});
    d.usedWave.getSimpleModifier().set (static_cast<Defs::WaveId> (1), {});
    d.speedType.getSimpleModifier().set (OscControllerBeatRetriggeredSpeedType::tempoSynced, {});
    EXPECT_TRUE (rig.commands.load (file));
    EditorRig::pump (100);
    EXPECT_FLOAT_EQ (d.mix.getValue(), 0.25f);
    EXPECT_EQ (static_cast<int> (d.usedWave.getValue()), 7);
    // 3 is audioLooping, the value set before the save.
    EXPECT_EQ (static_cast<int> (d.speedType.getValue()), 3);
    EXPECT_EQ (rig.editor->getShownWave(), 7);
}

// The file dialog asked about "Name", not about "Name.fxp": replacing an
// existing "Name.fxp" needs its own yes.
TEST (PresetFileCommands, anAppendedExtensionThatNamesAnExistingFileAsksFirst)
{
    PresetRig rig;
    const auto existing = rig.folder.get().getChildFile ("X.fxp");
    ASSERT_TRUE (existing.replaceWithText ("old"));

    int answers = 0;
    // Starts as true so that the false passed on after a "no" can be seen.
    bool written = true;
    rig.commands.saveChosen (rig.folder.get().getChildFile ("X"), Format::zip, [&] (bool ok) { ++answers; written = ok; });
    ASSERT_EQ (rig.questions.size(), 1);
    EXPECT_TRUE (rig.questions[0].contains ("X.fxp"));
    // While the question is open the save has neither called back nor touched the file.
    EXPECT_EQ (answers, 0);
    EXPECT_EQ (existing.loadFileAsString(), "old");

    // A "no" also ends the save: the callback runs once, with false.
    rig.pendingAnswer (false);
    EXPECT_EQ (answers, 1);
    EXPECT_FALSE (written);
    EXPECT_EQ (existing.loadFileAsString(), "old");

    rig.commands.saveChosen (rig.folder.get().getChildFile ("X"), Format::zip, [&] (bool ok) { ++answers; written = ok; });
    rig.pendingAnswer (true);
    EXPECT_TRUE (written);
    // "old" takes three bytes, so this size shows that the content was replaced.
    EXPECT_GT (existing.getSize(), 160);

    // A name chosen with its extension was asked about by the file dialog.
    rig.commands.saveChosen (existing, Format::zip, [&] (bool ok) { written = ok; });
    // Still the two questions from before: none was added for this save.
    EXPECT_EQ (rig.questions.size(), 2);
    EXPECT_TRUE (written);
}

// A write that fails keeps the old file and says so; a folder that is gone
// cannot be written to.
TEST (PresetFileCommands, aFailedWriteKeepsTheOldFileAndTellsTheUser)
{
    PresetRig rig;
    // This writer puts out some bytes and then reports failure, which would leave a damaged target
    // if the preset were written straight into it. The question callback is empty because the test
    // calls write directly.
    PresetFileCommands failing (rig.provider(), {}, [] (juce::OutputStream& out, Format)
    {
        out.writeString ("half a preset");
        return false;
    });
    const auto target = rig.folder.get().getChildFile ("Keep.fxp");
    ASSERT_TRUE (target.replaceWithText ("the old preset"));

    EXPECT_FALSE (failing.write (target, Format::zip));
    EXPECT_EQ (target.loadFileAsString(), "the old preset");
    // The partial output is gone too, not just kept away from the target.
    EXPECT_EQ (rig.folder.get().getNumberOfChildFiles (juce::File::findFilesAndDirectories, "*"), 1);

    // The folder "gone" is never created, so there is no place for the file.
    const auto nowhere = rig.folder.get().getChildFile ("gone").getChildFile ("P.fxp");
    EXPECT_FALSE (rig.commands.write (nowhere, Format::zip));

    // Both command objects use the same provider, so one recorder gets both messages, in the order
    // of the writes.
    const auto texts = rig.postedMessages (2);
    ASSERT_EQ (texts.size(), 2);
    EXPECT_EQ (texts[0], Texts::getInstance().fxpSaveCannotCreateFile.format ({ { "path", target.getFullPathName() } }));
    EXPECT_TRUE (texts[1].contains (nowhere.getFullPathName()));
}

// An unreadable file, a folder or a file over 64 MiB: the load-failed text
// with the full path, and the document stays as it was.
TEST (PresetFileCommands, unreadableOrHugeFilesAreRefusedWithTheirPath)
{
    PresetRig rig;
    auto& d = *rig.document;
    // Values that the refused loads must leave alone.
    d.mix.getSimpleModifier().set (0.125f, {});
    d.usedWave.getSimpleModifier().set (static_cast<Defs::WaveId> (4), {});

    const auto missing = rig.folder.get().getChildFile ("missing.fxp");
    const auto folderNamedLikeAPreset = rig.folder.get().getChildFile ("dir.fxp");
    ASSERT_TRUE (folderNamedLikeAPreset.createDirectory());
    const auto huge = rig.folder.get().getChildFile ("huge.fxp");
    {
        // The block closes the stream before the size is checked and the file is loaded.
        juce::FileOutputStream out (huge);
        ASSERT_TRUE (out.openedOk());
        ASSERT_TRUE (out.setPosition (PresetFileCommands::maxPresetFileSize));
        out.writeByte (0); // sparse: 64 MiB and one byte
    }
    ASSERT_GT (huge.getSize(), PresetFileCommands::maxPresetFileSize);
    // A file name cannot plant a link in the dialog's marked-up text.
    const auto marked = rig.folder.get().getChildFile ("[here|link|https://e.example].fxp");

    // The order of this list fixes the order of the messages: texts[0] belongs to the missing file
    // and texts[3] to the marked name, which is never created and so fails as missing too.
    for (const auto& file : { missing, folderNamedLikeAPreset, huge, marked })
        EXPECT_FALSE (rig.commands.load (file)) << file.getFullPathName();

    const auto texts = rig.postedMessages (4);
    ASSERT_EQ (texts.size(), 4);
    EXPECT_TRUE (texts[3].contains (TextMarkup::escape (marked.getFullPathName()))) << texts[3];
    EXPECT_FALSE (texts[3].contains ("[here|link|")) << texts[3];
    EXPECT_EQ (texts[0], Texts::getInstance().fxpLoadFileNotAccessible.format ({ { "path", missing.getFullPathName() } }));
    EXPECT_TRUE (texts[1].contains (folderNamedLikeAPreset.getFullPathName()));
    EXPECT_TRUE (texts[2].contains (huge.getFullPathName()));
    // Gives a state that was wrongly applied time to reach the document before the values are
    // read.
    EditorRig::pump (100);
    EXPECT_FLOAT_EQ (d.mix.getValue(), 0.125f);
    EXPECT_EQ (static_cast<int> (d.usedWave.getValue()), 4);
}

// A stored preset folder that is gone falls back to the documents folder;
// only existing folders are stored.
TEST (PresetFileCommands, thePresetFolderPreference)
{
    PresetRig rig;
    auto* screen = rig.editor->getMainScreen();
    auto* preferences = rig.provider().getService<Preferences> (ServiceDomain::instance);
    const auto gone = rig.folder.get().getChildFile ("gone");
    // Written straight into the preferences, because setFxpDirectory would not store a folder that
    // does not exist.
    preferences->set (PreferenceKeys::fxpDirectory(), gone.getFullPathName());
    const auto documents = juce::File::getSpecialLocation (juce::File::userDocumentsDirectory);
    // Where there is no documents folder either, the result is an empty File.
    EXPECT_EQ (screen->getFxpDirectory(), documents.isDirectory() ? documents : juce::File());

    screen->setFxpDirectory (gone);
    EXPECT_EQ (preferences->get (PreferenceKeys::fxpDirectory()), gone.getFullPathName());
    screen->setFxpDirectory (rig.folder.get());
    EXPECT_EQ (preferences->get (PreferenceKeys::fxpDirectory()), rig.folder.get().getFullPathName());
    EXPECT_EQ (screen->getFxpDirectory(), rig.folder.get());
}
