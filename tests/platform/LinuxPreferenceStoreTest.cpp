/*
 * Exercises LinuxPreferenceStore against a temporary folder, where each value is a file named
 * after its key inside a folder named after its product. The tests write through the store and
 * then look at the files directly, or put unusual content in place of a file and read it back
 * through the store. They cover permissions, replacement, refused names, malformed text, and
 * entries that are pipes or folders.
 */
#include "platform/LinuxPreferenceStore.h"
#include "support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fcntl.h>
#include <future>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
// Gives 0 when stat fails, so a missing file cannot match an expected mode. The mask drops the
// file type bits: 0100600 becomes 0600.
mode_t permissionsOf (const juce::File& file)
{
    struct stat info {};
    if (::stat (file.getFullPathName().toRawUTF8(), &info) != 0)
        return 0;
    return info.st_mode & 0777;
}

// The order of the members matters: root is built from temporary and store from root. Destruction
// runs in reverse, so the store goes before the folder beneath it.
struct Store : ::testing::Test
{
    TemporaryFolder temporary;
    juce::File root = temporary.get().getChildFile ("config").getChildFile ("Drovemark");
    LinuxPreferenceStore store { root };
};
} // namespace

TEST_F (Store, keepsValuesInAProductFolderOnlyTheUserCanRead)
{
    ASSERT_TRUE (store.writeString ("Tidewell2", "Scaling", "125").wasOk());

    const auto folder = root.getChildFile ("Tidewell2");
    EXPECT_EQ (permissionsOf (root), 0700u);
    EXPECT_EQ (permissionsOf (folder), 0700u);
    EXPECT_EQ (permissionsOf (folder.getChildFile ("Scaling")), 0600u);

    // Every write replaced the file: nothing temporary is left behind.
    ASSERT_TRUE (store.writeString ("Tidewell2", "Scaling", "150").wasOk());
    ASSERT_TRUE (store.writeDword ("Tidewell2", "Scaling", 7).wasOk());
    EXPECT_EQ (folder.getNumberOfChildFiles (juce::File::findFiles, "*"), 1);

    const auto value = store.read ("Tidewell2", "Scaling");
    ASSERT_TRUE (value.has_value());
    // The last write wins in type as well as content: the key held a string twice before it became
    // a dword.
    EXPECT_EQ (value->type, PreferenceStore::Value::Type::dword);
    EXPECT_EQ (value->number, 7u);
}

TEST_F (Store, namesCannotLeaveTheProductFolder)
{
    for (const char* bad : { "../escape", "a/b", "..", ".", ".hidden", "", "a\\b", "x..y" })
    {
        SCOPED_TRACE (bad);
        const auto result = store.writeString ("Tidewell2", bad, "v");
        EXPECT_TRUE (result.failed());
        EXPECT_TRUE (result.getErrorMessage().contains ("Invalid preference name"));
        EXPECT_FALSE (store.read ("Tidewell2", bad).has_value());
        EXPECT_TRUE (store.remove ("Tidewell2", bad).failed());
    }
    EXPECT_TRUE (store.writeString ("../Other", "Scaling", "1").failed());

    // From the product folder config/Drovemark/Tidewell2, "../escape" would land in
    // config/Drovemark. The folder above that is checked too.
    EXPECT_FALSE (temporary.get().getChildFile ("config").getChildFile ("escape").exists());
    EXPECT_FALSE (root.getChildFile ("escape").exists());
}

TEST_F (Store, removingCreatesTheProductFolderAndToleratesMissingValues)
{
    EXPECT_TRUE (store.remove ("Tidewell2", "Scaling").wasOk());
    EXPECT_TRUE (root.getChildFile ("Tidewell2").isDirectory());
    EXPECT_FALSE (store.read ("Tidewell2", "Scaling").has_value());
}

// A stored text starts with an 'S', followed by the text itself. The explicit lengths of 4 keep
// the NUL inside the third string, and its literal is split so that "\0" does not absorb the 2 as
// an octal digit. Malformed content still gives a value, but of type other and with no text.
TEST_F (Store, aTextThatIsNotStrictUtf8ReadsAsNothingUsable)
{
    ASSERT_TRUE (store.writeString ("Tidewell2", "Scaling", "125").wasOk());
    const auto file = root.getChildFile ("Tidewell2").getChildFile ("Scaling");

    // An overlong '/' and a surrogate pass JUCE's own check; a NUL would cut the text.
    for (const auto& bytes : { std::string ("S1\xc0\xaf", 4), std::string ("S\xed\xa0\x80", 4), std::string ("S1\0" "2", 4) })
    {
        ASSERT_TRUE (file.replaceWithData (bytes.data(), bytes.size()));
        const auto value = store.read ("Tidewell2", "Scaling");
        ASSERT_TRUE (value.has_value());
        EXPECT_EQ (value->type, PreferenceStore::Value::Type::other);
        EXPECT_TRUE (value->text.isEmpty());
    }

    // Well-formed multi-byte text is accepted: after the 'S', the remaining three bytes read as
    // two characters.
    ASSERT_TRUE (file.replaceWithData ("S1\xc3\xa9", 4));
    EXPECT_EQ (store.read ("Tidewell2", "Scaling")->text, juce::String (juce::CharPointer_UTF8 ("1\xc3\xa9")));
}

TEST_F (Store, aValueThatIsNotAPlainFileReadsAsNothingAndNeverBlocks)
{
    // Removing a missing value creates the product folder, which mkfifo needs as its parent.
    ASSERT_TRUE (store.remove ("Tidewell2", "Scaling").wasOk());
    const auto file = root.getChildFile ("Tidewell2").getChildFile ("Scaling");
    const auto path = file.getFullPathName().toStdString();

    // A named pipe with no writer: a plain open() for reading would wait for one forever.
    ASSERT_EQ (::mkfifo (path.c_str(), 0600), 0);
    // The read runs on its own thread so that this one can give up after three seconds.
    auto reading = std::async (std::launch::async, [this] { return store.read ("Tidewell2", "Scaling"); });
    if (reading.wait_for (std::chrono::seconds (3)) != std::future_status::ready)
    {
        // Let the stuck reader go so the test can end.
        const int writer = ::open (path.c_str(), O_WRONLY | O_NONBLOCK);
        // A non-blocking open for writing succeeds only while a reader has the pipe open or waits
        // in open. It must come before FAIL returns, because the destructor of a future from
        // std::async waits for its task, and a stuck read would hang the test there.
        if (writer >= 0)
            ::close (writer);
        FAIL() << "reading a named pipe blocked";
    }
    const auto pipe = reading.get();
    EXPECT_TRUE (! pipe.has_value() || pipe->type == PreferenceStore::Value::Type::other);
    // The pipe has to go before a folder can take the same name.
    ASSERT_EQ (::unlink (path.c_str()), 0);

    ASSERT_TRUE (file.createDirectory().wasOk());
    const auto folder = store.read ("Tidewell2", "Scaling");
    EXPECT_TRUE (! folder.has_value() || folder->type == PreferenceStore::Value::Type::other);
}
