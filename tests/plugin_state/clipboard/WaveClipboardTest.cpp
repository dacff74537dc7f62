/*
 * Tests the wave clipboard, which shares a copied wave between instances through one JSON file in
 * the user's application data folder. Storing writes the file and keeps the wave in memory;
 * refreshing reads the file again when its modification time has changed, and returns true when
 * there is nothing to paste. The fixture points HOME to a temporary folder, so the real clipboard
 * file is not touched. The tests cover exchange between instances, how newer files are noticed, an
 * unknown home, failed writes and corrupt files.
 */
#include "plugin_state/clipboard/WaveClipboard.h"
#include "plugin_state/clipboard/WaveJson.h"
#include "platform/UserFileSystem.h"
#include "support/ScopedEnvironmentVariable.h"
#include "support/TemporaryFolder.h"
#include "wave_editor/WaveSelectionData.h"

#include "plugin_state/WaveTestPoints.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <functional>
#include <thread>
#include <vector>

namespace
{
// Sets the file's modification time, to tell writes apart without waiting.
void setModified (const juce::File& file, int64_t milliseconds)
{
    // Access and modification time get the same value. 1000000000001 ms becomes 1000000000 seconds
    // and 1000000 nanoseconds.
    const struct timespec times[2] = { { (time_t) (milliseconds / 1000), (long) (milliseconds % 1000) * 1000000 },
                                       { (time_t) (milliseconds / 1000), (long) (milliseconds % 1000) * 1000000 } };
    // A failed ASSERT in a helper leaves only the helper; the calling test goes on, marked as
    // failed.
    ASSERT_EQ (::utimensat (AT_FDCWD, file.getFullPathName().toRawUTF8(), times, 0), 0);
}

mode_t permissionsOf (const juce::File& file)
{
    // Gives 0 when the file cannot be examined, which differs from the modes the tests expect.
    struct stat info {};
    return ::stat (file.getFullPathName().toRawUTF8(), &info) == 0 ? (info.st_mode & 0777) : 0;
}

// A user whose home is a fresh temporary folder, with no application data yet.
struct ClipboardHome : ::testing::Test
{
    TemporaryFolder home;
    // Members are set up in this order: the folder must exist before HOME can name it, and HOME
    // must be set before a test asks for the default path.
    ScopedEnvironmentVariable homeVariable { "HOME", home.get().getFullPathName().toStdString() };
    juce::File folder = home.get().getChildFile (".config").getChildFile ("Drovemark");
    juce::File file = folder.getChildFile ("WaveClipboard.json");

    const std::unique_ptr<WaveStateModel> punch = waveOf ({ { 0, -1.0f, 3 }, { 600, -1.0f, 2 }, { 7800, 1.0f, 1 } });
    const std::unique_ptr<WaveStateModel> ramp = waveOf ({ { 0, 1.0f, 1 }, { 8192, -1.0f, 1 } });
};
} // namespace

TEST_F (ClipboardHome, twoClipboardsSeeEachOthersCopies)
{
    WaveClipboard first (WaveClipboard::defaultPath());
    WaveClipboard second (WaveClipboard::defaultPath());
    ASSERT_EQ (first.getPath(), file);

    EXPECT_TRUE (first.refresh()) << "no file yet: nothing to paste";
    // Looking for something to paste must not create folders; that is left to the first copy.
    EXPECT_FALSE (home.get().getChildFile (".config").exists());

    // The copy makes the missing folders, for this user only.
    auto selected = waveOf ({ { 0, -1.0f, 3 }, { 600, -1.0f, 2 }, { 7800, 1.0f, 1 } });
    WaveSelectionData selection;
    // The source has the same points as punch and a selected point besides, so the check further
    // down can tell whether the selection was left behind.
    selection.selectedPoints.push_back (selected->getPoints()[1]);
    selected->getWaveModifier().setSelection (&selection, {});

    const auto copied = first.store (*selected);
    ASSERT_TRUE (copied.wasOk()) << copied.getErrorMessage();
    EXPECT_EQ (permissionsOf (folder), 0700u);
    EXPECT_EQ (permissionsOf (file), 0600u);
    // Counting exactly one entry also catches a temporary file left beside the clipboard file.
    EXPECT_EQ (folder.getNumberOfChildFiles (juce::File::findFilesAndDirectories), 1) << "no temporary file is left";

    EXPECT_FALSE (first.refresh());
    EXPECT_TRUE (first.getWave().equals (*punch));
    EXPECT_EQ (first.getWave().getSelection(), nullptr) << "the clipboard keeps the shape, not the selection";

    // The second instance has stored nothing, so this wave can only come from the file.
    EXPECT_FALSE (second.refresh());
    EXPECT_TRUE (second.getWave().equals (*punch));

    ASSERT_TRUE (second.store (*ramp).wasOk());
    EXPECT_FALSE (first.refresh());
    EXPECT_TRUE (first.getWave().equals (*ramp));

    // Without the file both instances report nothing to paste, although each still had a wave a
    // moment ago.
    ASSERT_TRUE (file.deleteFile());
    EXPECT_TRUE (first.refresh());
    EXPECT_TRUE (second.refresh());
}

TEST_F (ClipboardHome, aClipboardDoesNotReadItsOwnCopyBack)
{
    WaveClipboard copier (WaveClipboard::defaultPath());
    ASSERT_TRUE (copier.store (*punch).wasOk());
    const auto written = UserFileSystem::statusOf (file).modifiedMilliseconds;

    // Another wave under the same time is not a newer file.
    const auto text = WaveJson::toString (*ramp);
    // The line endings are kept as they are. Writing gives the file a new time, so the old one has
    // to be put back afterwards.
    ASSERT_TRUE (file.replaceWithText (text, false, false, nullptr));
    setModified (file, written);

    EXPECT_FALSE (copier.refresh());
    EXPECT_TRUE (copier.getWave().equals (*punch));

    // A new instance knows no earlier time and reads the file, which proves that the other wave
    // was really there for the copier to pass over.
    WaveClipboard fresh (WaveClipboard::defaultPath());
    EXPECT_FALSE (fresh.refresh());
    EXPECT_TRUE (fresh.getWave().equals (*ramp));
}

TEST_F (ClipboardHome, aSecondCopyWithinTheSameSecondIsSeen)
{
    WaveClipboard copier (WaveClipboard::defaultPath());
    WaveClipboard paster (WaveClipboard::defaultPath());
    bool sameSecond = false;

    // Each try starts early in a second (file times lag the clock by a few
    // milliseconds), so that both copies normally fall into it; a slow disk
    // may push the second one past it.
    for (int attempt = 0; attempt < 5 && ! sameSecond; ++attempt)
    {
        // Waits until 100 ms into the next second: at .250 the wait is 850 ms, at .950 it is 150
        // ms.
        std::this_thread::sleep_for (std::chrono::milliseconds (1100 - juce::Time::currentTimeMillis() % 1000));

        ASSERT_TRUE (copier.store (*punch).wasOk());
        const auto firstTime = UserFileSystem::statusOf (file).modifiedMilliseconds;
        // The paster must read the first copy here, so that it holds that file's time when the
        // second one arrives.
        EXPECT_FALSE (paster.refresh());
        EXPECT_TRUE (paster.getWave().equals (*punch));

        // Long enough for the two file times to differ, short enough to stay in the same second.
        std::this_thread::sleep_for (std::chrono::milliseconds (30));
        ASSERT_TRUE (copier.store (*ramp).wasOk());
        const auto secondTime = UserFileSystem::statusOf (file).modifiedMilliseconds;
        // Whole seconds are compared. If they differ, this try proved nothing about times within
        // one second and the loop goes on.
        sameSecond = firstTime / 1000 == secondTime / 1000;

        EXPECT_FALSE (paster.refresh());
        EXPECT_TRUE (paster.getWave().equals (*ramp));
    }

    EXPECT_TRUE (sameSecond) << "no try put both copies into one second";
}

TEST_F (ClipboardHome, anUnknownApplicationDataFolderMeansNoClipboardFile)
{
    // The host's working folder, where a relative clipboard path would land.
    struct WorkingFolder
    {
        TemporaryFolder folder;
        // Taken before the constructor body changes the folder. The destructor changes back before
        // the temporary folder, a member, is destroyed.
        juce::File previous = juce::File::getCurrentWorkingDirectory();
        WorkingFolder() { folder.get().setAsCurrentWorkingDirectory(); }
        ~WorkingFolder() { previous.setAsCurrentWorkingDirectory(); }
    } working;
    ASSERT_EQ (juce::File::getCurrentWorkingDirectory(), working.folder.get());

    // An empty and a relative HOME both leave the folder unknown. A path built from them would be
    // relative and end up in the working folder.
    for (const char* unusable : { "", "relative/home" })
    {
        SCOPED_TRACE (unusable);
        ScopedEnvironmentVariable unusableHome ("HOME", std::string (unusable));
        EXPECT_EQ (UserFileSystem::applicationDataFolder(), juce::File());
        EXPECT_EQ (WaveClipboard::defaultPath(), juce::File());

        WaveClipboard clipboard (WaveClipboard::defaultPath());
        const auto copied = clipboard.store (*punch);
        EXPECT_TRUE (copied.failed());
        EXPECT_TRUE (copied.getErrorMessage().contains ("unknown")) << copied.getErrorMessage();
        EXPECT_TRUE (clipboard.refresh()) << "paste finds nothing";
    }

    // Neither the copies nor the pastes may have left anything in the working folder.
    EXPECT_EQ (working.folder.get().getNumberOfChildFiles (juce::File::findFilesAndDirectories), 0);
}

TEST_F (ClipboardHome, aFailedWriteIsReportedAndChangesNothing)
{
    WaveClipboard copier (WaveClipboard::defaultPath());
    // Gives the clipboard a wave that the failing copies below must not replace.
    ASSERT_TRUE (copier.store (*punch).wasOk());

    struct Case
    {
        const char* name;
        // Runs just before the copy, not when the table is built, because it changes the folder on
        // disk.
        std::function<void()> obstruct;
    };

    std::vector<Case> cases = {
        { "the folder is a file", [&] { folder.deleteRecursively(); folder.create(); } },
        { "the clipboard file is a folder", [&] { folder.deleteRecursively(); file.createDirectory(); } },
    };

    // The superuser writes into read-only folders.
    if (::geteuid() != 0)
        cases.push_back ({ "the folder is read-only", [&] { ::chmod (folder.getFullPathName().toRawUTF8(), 0500); } });

    for (auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        c.obstruct();

        const auto copied = copier.store (*ramp);
        EXPECT_TRUE (copied.failed());
        EXPECT_TRUE (copied.getErrorMessage().startsWith ("The wave could not be copied: ")) << copied.getErrorMessage();
        EXPECT_TRUE (copied.getErrorMessage().contains (home.get().getFullPathName())) << "names where";
        // The wave in memory may change only after the write has succeeded; otherwise this
        // instance would paste something the others cannot see.
        EXPECT_TRUE (copier.getWave().equals (*punch)) << "the earlier copy stays the clipboard's wave";

        // When a file stands in the folder's place there is nothing to count. Only files are
        // counted, as one case puts a folder at the clipboard's path.
        if (folder.isDirectory())
        {
            EXPECT_EQ (folder.getNumberOfChildFiles (juce::File::findFiles), 0) << "no temporary file is left";
        }

        ::chmod (folder.getFullPathName().toRawUTF8(), 0700);
    }
}

TEST_F (ClipboardHome, aCorruptClipboardFileGivesNothing)
{
    // 100000 objects opened and not closed, which a recursive parser without a depth limit might
    // not survive.
    const auto deep = juce::String::repeatedString ("{\"a\":", 100000);

    // A wave followed by blanks: valid JSON, but more than a clipboard holds.
    const auto wave = WaveJson::toString (*punch);
    // One byte above the limit. The wave goes to the front and blanks fill the rest, so only the
    // size can be the reason for refusing it.
    juce::MemoryBlock oversized ((size_t) WaveClipboard::maxFileBytes + 1);
    oversized.fillWith (' ');
    oversized.copyFrom (wave.toRawUTF8(), 0, wave.getNumBytesAsUTF8());

    const char binary[] = { '{', 0, (char) 0xff, (char) 0xc3, '\n', 0x1f };

    struct Case
    {
        const char* name;
        juce::MemoryBlock content;
    };

    const auto text = [] (const juce::String& s) { return juce::MemoryBlock (s.toRawUTF8(), s.getNumBytesAsUTF8()); };

    // The version case relies on the exact spacing of the JSON text. If that changed, nothing
    // would be replaced, the wave would load and the case would fail.
    const Case cases[] = {
        { "empty", {} },
        { "cut short", text (wave.dropLastCharacters (20)) },
        { "not JSON", text ("Free Punch, Quick Chain") },
        { "another version", text (wave.replace ("\"version\": 1", "\"version\": 2")) },
        { "binary", juce::MemoryBlock (binary, sizeof (binary)) },
        { "nested without end", text (deep) },
        { "larger than a clipboard file", oversized },
    };

    for (auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        ASSERT_TRUE (UserFileSystem::createFolder (folder).wasOk());
        ASSERT_TRUE (file.replaceWithData (c.content.getData(), c.content.getSize()));

        // A new instance per case, so that no remembered file time can keep it from reading.
        WaveClipboard clipboard (WaveClipboard::defaultPath());
        EXPECT_TRUE (clipboard.refresh());
        EXPECT_EQ (clipboard.getWave().getNumPoints(), 0);
    }

    // A good file that replaces a bad one is read.
    WaveClipboard paster (WaveClipboard::defaultPath());
    // The bad file of the last case is still in place. Fixed times one millisecond apart show that
    // having seen a bad file does not block a slightly newer good one.
    setModified (file, 1000000000000);
    EXPECT_TRUE (paster.refresh());
    ASSERT_TRUE (file.replaceWithText (wave, false, false, nullptr));
    setModified (file, 1000000000001);
    EXPECT_FALSE (paster.refresh());
    EXPECT_TRUE (paster.getWave().equals (*punch));
}
