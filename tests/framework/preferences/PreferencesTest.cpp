/*
 * Checks Preferences against a file-backed store in a temporary folder: what is read back, how
 * names are formed, when a value is deleted, and that concurrent users see whole values. Each
 * value is a file of its own in the product's folder, so a test can go round Preferences by
 * writing through the store or straight to the file. Further Preferences objects on the same store
 * or folder play the part of other running instances.
 */
#include "framework/preferences/PreferenceKeys.h"
#include "framework/preferences/Preferences.h"
#include "platform/LinuxPreferenceStore.h"
#include "support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace
{
struct PreferenceFixture : ::testing::Test
{
    // The declaration order matters: the store needs the folder, and the preferences are built
    // from the registry, the product and the store.
    TemporaryFolder temporary;
    std::shared_ptr<LinuxPreferenceStore> store = std::make_shared<LinuxPreferenceStore> (temporary.get());
    ServiceProvider registry;
    ProductInfo product;
    Preferences preferences { registry, product, store };

    juce::File valueFile (const juce::String& name) const
    {
        return temporary.get().getChildFile ("Tidewell2").getChildFile (name);
    }
};

using PreferenceReads = PreferenceFixture;
using PreferenceWrites = PreferenceFixture;
using PreferencesThreaded = PreferenceFixture;
} // namespace

TEST_F (PreferenceReads, onlyTextAndNumbersInPlainAsciiAreRead)
{
    const PreferenceKey key ("Probe");
    struct Case
    {
        const char* what;
        std::function<void()> store;
        const char* expected;
    };

    // The rows run in order on one name, each replacing what the row before left. Numbers come
    // back as signed decimal text: 4294967295 has all 32 bits set and reads as -1, while 300 stays
    // 300. A value that cannot be read gives the same empty text as a missing one.
    const Case cases[] = {
        { "missing", [&] { store->remove ("Tidewell2", "Probe"); }, "" },
        { "text", [&] { store->writeString ("Tidewell2", "Probe", "125"); }, "125" },
        { "32-bit all ones", [&] { store->writeDword ("Tidewell2", "Probe", 4294967295u); }, "-1" },
        { "32-bit number", [&] { store->writeDword ("Tidewell2", "Probe", 300); }, "300" },
        { "binary", [&] { valueFile ("Probe").replaceWithData ("B\x01\x02", 3); }, "" },
        { "empty file", [&] { valueFile ("Probe").replaceWithData ("", 0); }, "" },
        { "non-ASCII text", [&] { store->writeString ("Tidewell2", "Probe", juce::String::fromUTF8 ("/home/ren\xc3\xa9")); }, "" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        // Calls the row's own function, which happens to share its name with the fixture's store.
        c.store();
        EXPECT_EQ (preferences.get (key), c.expected);
    }
}

TEST_F (PreferenceReads, versionedKeysCarryVersionAndEditionInTheirName)
{
    EXPECT_EQ (PreferenceKeys::masterPolyphony().getStoredName(), "MasterPolyphony2.0.10Demo");
    EXPECT_EQ (PreferenceKeys::lastUpdateCheckMessage().getStoredName(), "LastUpdateCheckMessage2.0.10Demo");
    EXPECT_EQ (PreferenceKeys::scaling().getStoredName(), "Scaling");

    store->writeString ("Tidewell2", "MasterPolyphony", "16");
    // A versioned key reads its full stored name only and does not fall back to the plain one, so
    // the "16" stays unseen.
    EXPECT_EQ (preferences.get (PreferenceKeys::masterPolyphony()), "");
    store->writeString ("Tidewell2", "MasterPolyphony2.0.10Demo", "24");
    EXPECT_EQ (preferences.get (PreferenceKeys::masterPolyphony()), "24");
}

TEST_F (PreferenceWrites, anEmptyTextDeletesAndTheLastWriteWins)
{
    const auto& key = PreferenceKeys::scaling();
    // Deleting a value that was never there is allowed. It creates no file, though the product's
    // folder does appear.
    preferences.set (key, "");
    EXPECT_FALSE (valueFile ("Scaling").exists());
    EXPECT_TRUE (temporary.get().getChildFile ("Tidewell2").isDirectory());

    // A second object on the same store. If either kept values in memory, the first would go on
    // reading "125" after the other wrote "150".
    Preferences other (registry, product, store);
    preferences.set (key, "125");
    other.set (key, "150");
    EXPECT_EQ (preferences.get (key), "150");

    preferences.set (key, "");
    EXPECT_FALSE (valueFile ("Scaling").exists());
    EXPECT_EQ (other.get (key), "");
}

TEST_F (PreferenceWrites, preferencesOutliveTheProductRecordTheyWereBuiltFrom)
{
    auto record = std::make_unique<ProductInfo>();
    // The record is the sole holder of this text, so a Preferences that kept a mere reference to
    // it would read freed memory after the reset.
    record->name = juce::String ("Tidewell") + juce::String (2);
    auto survivor = std::make_unique<Preferences> (registry, *record, store);
    record.reset();

    survivor->set (PreferenceKeys::useOpenGl(), "yes");
    EXPECT_EQ (survivor->getProductKey(), "Tidewell2");
    EXPECT_EQ (preferences.get (PreferenceKeys::useOpenGl()), "yes");
}

namespace
{
// Writes its own long value and reads the shared one `rounds` times; false
// when a read gave anything but one of the whole values.
bool writeAndReadWhole (Preferences& preferences, const juce::String& mine, const juce::String& theirs, int rounds)
{
    const PreferenceKey key ("Shared");
    for (int i = 0; i < rounds; ++i)
    {
        preferences.set (key, mine);
        const auto seen = preferences.get (key);
        // The other writer may come in between the set and the get, so either whole value is
        // correct. A mixed, shortened or empty text is not.
        if (seen != mine && seen != theirs)
            return false;
    }
    return true;
}
} // namespace

TEST_F (PreferenceWrites, twoProcessesNeverSeeATornValue)
{
    // Each value repeats a single letter, so any mixture or cut-off piece differs from both.
    const auto valueA = juce::String::repeatedString ("A", 20000);
    const auto valueB = juce::String::repeatedString ("B", 20000);
    preferences.set (PreferenceKey ("Shared"), valueA);

    const pid_t child = ::fork();
    ASSERT_GE (child, 0);
    // The child has to end inside this block. Otherwise it would run the rest of the test and the
    // fixture's teardown a second time. Its result travels back as the exit code, 0 for success.
    if (child == 0)
    {
        // Another host's instance: its own store and preferences on the same folder.
        ServiceProvider childRegistry;
        Preferences childPreferences (childRegistry, ProductInfo(),
                                      std::make_shared<LinuxPreferenceStore> (temporary.get()));
        ::_exit (writeAndReadWhole (childPreferences, valueB, valueA, 200) ? 0 : 1);
    }

    const bool parentSawWhole = writeAndReadWhole (preferences, valueA, valueB, 200);
    int status = 0;
    // Waits before judging the parent's own result, so the child has finished with the folder even
    // when the test fails.
    ASSERT_EQ (::waitpid (child, &status, 0), child);
    EXPECT_TRUE (parentSawWhole);
    // The exit code means something only after a normal exit; a child ended by a signal fails
    // here.
    ASSERT_TRUE (WIFEXITED (status));
    EXPECT_EQ (WEXITSTATUS (status), 0);
}

TEST_F (PreferencesThreaded, writersAndReadersInOneProcessSeeWholeValues)
{
    const auto valueA = juce::String::repeatedString ("A", 5000);
    const auto valueB = juce::String::repeatedString ("B", 5000);
    preferences.set (PreferenceKey ("Shared"), valueA);

    bool otherSawWhole = false;
    // Unlike the two processes above, both threads use the same Preferences object. The flag is
    // read only after join(), so it needs no lock.
    std::thread other ([&] { otherSawWhole = writeAndReadWhole (preferences, valueB, valueA, 120); });
    const bool sawWhole = writeAndReadWhole (preferences, valueA, valueB, 120);
    other.join();
    EXPECT_TRUE (sawWhole);
    EXPECT_TRUE (otherSawWhole);
}
