/*
 * Tests UserFileSystem on real files in temporary folders: file status, creating folders,
 * replacing content and finding the application data folder. Times set or written by one call are
 * read back through statusOf, and permissions through stat. Failure cases check both the reported
 * error and that the disk is left as it was. The last test changes HOME for the length of a scope
 * and watches the resulting folder follow it.
 */
#include "platform/UserFileSystem.h"
#include "support/ScopedEnvironmentVariable.h"
#include "support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>

namespace
{
// A failed stat gives 0, which no expected mode here equals.
mode_t permissionsOf (const juce::File& file)
{
    struct stat info {};
    return ::stat (file.getFullPathName().toRawUTF8(), &info) == 0 ? (info.st_mode & 0777) : 0;
}
} // namespace

TEST (UserFileSystem, modificationTimesKeepTheirMilliseconds)
{
    TemporaryFolder temporary;
    const auto file = temporary.get().getChildFile ("clip.json");
    ASSERT_TRUE (file.replaceWithText ("{}"));

    // 2023-11-14 22:13:20.123 UTC
    const struct timespec times[2] = { { 1700000000, 123456789 }, { 1700000000, 123456789 } };
    // Sets the access and modification times together. The nanoseconds are cut to whole
    // milliseconds: 1700000000 s and 123456789 ns become 1700000000123.
    ASSERT_EQ (::utimensat (AT_FDCWD, file.getFullPathName().toRawUTF8(), times, 0), 0);

    const auto status = UserFileSystem::statusOf (file);
    EXPECT_TRUE (status.isPlainFile);
    EXPECT_EQ (status.modifiedMilliseconds, 1700000000123);

    EXPECT_FALSE (UserFileSystem::statusOf (temporary.get()).isPlainFile) << "a folder";
    EXPECT_FALSE (UserFileSystem::statusOf (juce::File()).isPlainFile);
    // A missing file has the time 0 and is not an error.
    EXPECT_EQ (UserFileSystem::statusOf (temporary.get().getChildFile ("missing")).modifiedMilliseconds, 0);

    // Opening a pipe to read it would wait for a writer.
    const auto pipe = temporary.get().getChildFile ("pipe");
    ASSERT_EQ (::mkfifo (pipe.getFullPathName().toRawUTF8(), 0600), 0);
    EXPECT_FALSE (UserFileSystem::statusOf (pipe).isPlainFile);
}

TEST (UserFileSystem, replacingAFileLeavesTheOldOrTheNewWholeAndReportsTheNewTime)
{
    TemporaryFolder temporary;
    const auto folder = temporary.get().getChildFile ("a").getChildFile ("b");
    ASSERT_TRUE (UserFileSystem::createFolder (folder).wasOk());
    // Both missing levels were created by one call, and the parent must be as private as the
    // folder asked for.
    EXPECT_EQ (permissionsOf (temporary.get().getChildFile ("a")), 0700u);
    EXPECT_EQ (permissionsOf (folder), 0700u);
    EXPECT_TRUE (UserFileSystem::createFolder (folder).wasOk()) << "an existing folder is fine";

    const auto file = folder.getChildFile ("clip.json");
    int64_t written = 0;
    ASSERT_TRUE (UserFileSystem::replaceContent (file, "first", 5, &written).wasOk());
    ASSERT_TRUE (UserFileSystem::replaceContent (file, "second", 6, &written).wasOk());
    EXPECT_EQ (file.loadFileAsString(), "second");
    // The second call overwrote the time from the first. It must equal what statusOf finds
    // afterwards, so that a caller can recognise its own write later.
    EXPECT_EQ (written, UserFileSystem::statusOf (file).modifiedMilliseconds);
    EXPECT_EQ (permissionsOf (file), 0600u);
    // Folders are counted as well, so only clip.json may remain after two replacements.
    EXPECT_EQ (folder.getNumberOfChildFiles (juce::File::findFilesAndDirectories), 1);

    // A target that cannot be replaced keeps what it holds.
    const auto blocked = folder.getChildFile ("blocked");
    // Creating "inside" also creates "blocked" as its parent folder. A folder with content cannot
    // be replaced by a file, which forces the failure.
    ASSERT_TRUE (blocked.getChildFile ("inside").create());
    const auto failed = UserFileSystem::replaceContent (blocked, "x", 1);
    EXPECT_TRUE (failed.failed());
    EXPECT_TRUE (failed.getErrorMessage().startsWith (blocked.getFullPathName() + ": ")) << failed.getErrorMessage();
    EXPECT_TRUE (blocked.getChildFile ("inside").existsAsFile());
    // Only files are counted, so this one is clip.json and the "blocked" folder is left out.
    EXPECT_EQ (folder.getNumberOfChildFiles (juce::File::findFiles), 1) << "no temporary file is left";

    // Replacing content does not create a missing parent folder; createFolder has to come first.
    EXPECT_TRUE (UserFileSystem::replaceContent (folder.getChildFile ("none").getChildFile ("clip.json"), "x", 1).failed());
    EXPECT_TRUE (UserFileSystem::createFolder (file.getChildFile ("sub")).failed()) << "a file is in the way";
}

TEST (UserFileSystem, theApplicationDataFolderFollowsTheHomeFolder)
{
    TemporaryFolder home;
    {
        ScopedEnvironmentVariable variable ("HOME", home.get().getFullPathName().toStdString());
        EXPECT_EQ (UserFileSystem::applicationDataFolder(), home.get().getChildFile (".config"));
    }
    {
        // Without HOME the user's entry in the password database names it.
        ScopedEnvironmentVariable variable ("HOME", std::nullopt);
        const auto folder = UserFileSystem::applicationDataFolder();
        // The result depends on the account that runs the test, so either no folder or an absolute
        // one is accepted.
        EXPECT_TRUE (folder == juce::File() || juce::File::isAbsolutePath (folder.getFullPathName()));
    }
    for (const char* unusable : { "", "relative/home", "./home" })
    {
        SCOPED_TRACE (unusable);
        ScopedEnvironmentVariable variable ("HOME", std::string (unusable));
        // A HOME that is set but empty or relative gives no folder. That differs from an unset
        // HOME, which falls back to the password database.
        EXPECT_EQ (UserFileSystem::applicationDataFolder(), juce::File());
    }
}
