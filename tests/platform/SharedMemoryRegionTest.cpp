/*
 * Tests named shared memory through SharedMemoryRegion::openOrCreate, and through
 * PosixSharedMemoryRegion where the expected owner has to be chosen. The first opener creates a
 * zero-filled object and later ones map the same bytes; a region of the wrong size or owner is
 * refused with an error text. Some tests call shm_open themselves to inspect an object or to leave
 * one unsized. The threaded tests cover the gap between creating and sizing, and several openers
 * racing for one name.
 */
#include "platform/PosixSharedMemoryRegion.h"
#include "support/RunConcurrently.h"
#include "support/ScopedSharedMemoryName.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <thread>
#include <vector>

namespace
{
constexpr size_t regionSize = 8192;

bool allZero (const void* data, size_t size)
{
    const auto* bytes = static_cast<const unsigned char*> (data);
    for (size_t i = 0; i < size; ++i)
        if (bytes[i] != 0)
            return false;
    return true;
}

// An object that a creator has made but not yet sized, as another process
// would leave it between shm_open and ftruncate.
int createUnsized (const juce::String& name)
{
    // O_EXCL makes the call fail if the name exists, so success means that this call made the
    // object. Its size is 0 until someone calls ftruncate.
    return shm_open (name.toRawUTF8(), O_RDWR | O_CREAT | O_EXCL, S_IRUSR | S_IWUSR);
}
} // namespace

TEST (SharedMemoryRegion, firstOpenCreatesZeroFilledLaterOpensShareIt)
{
    ScopedSharedMemoryName name;

    auto first = SharedMemoryRegion::openOrCreate (name.name, regionSize);
    ASSERT_TRUE (first->isOpen()) << first->getErrorText();
    EXPECT_TRUE (first->wasCreated());
    EXPECT_TRUE (first->getErrorText().isEmpty());
    EXPECT_EQ (first->getSize(), regionSize);
    EXPECT_TRUE (allZero (first->getData(), regionSize));

    // The mark sits away from the start, and finding it at the same offset through another region
    // shows that both map one object.
    std::memcpy (static_cast<char*> (first->getData()) + 100, "tide", 4);

    auto second = SharedMemoryRegion::openOrCreate (name.name, regionSize);
    ASSERT_TRUE (second->isOpen()) << second->getErrorText();
    EXPECT_FALSE (second->wasCreated());
    EXPECT_EQ (std::memcmp (static_cast<char*> (second->getData()) + 100, "tide", 4), 0);

    // The object outlives its openers.
    first.reset();
    // With both regions gone nothing here maps the object, yet its name and bytes stay until it is
    // unlinked. The third open therefore finds it and does not create it.
    second.reset();
    auto third = SharedMemoryRegion::openOrCreate (name.name, regionSize);
    ASSERT_TRUE (third->isOpen());
    EXPECT_FALSE (third->wasCreated());
    EXPECT_EQ (std::memcmp (static_cast<char*> (third->getData()) + 100, "tide", 4), 0);
}

TEST (SharedMemoryRegion, isCreatedForItsOwnerOnly)
{
    ScopedSharedMemoryName name;
    auto region = SharedMemoryRegion::openOrCreate (name.name, regionSize);
    ASSERT_TRUE (region->isOpen());

    // The name is passed to shm_open unchanged, so this looks at the very object that the region
    // made.
    const int fd = shm_open (name.name.toRawUTF8(), O_RDONLY, 0);
    ASSERT_GE (fd, 0);
    struct stat info {};
    ASSERT_EQ (fstat (fd, &info), 0);
    close (fd);
    EXPECT_EQ (info.st_mode & 0777, 0600u);
    EXPECT_EQ (info.st_uid, geteuid());
}

TEST (SharedMemoryRegion, refusesARegionOfAnotherSizeOrAnotherUser)
{
    ScopedSharedMemoryName name;
    auto existing = SharedMemoryRegion::openOrCreate (name.name, 4096);
    ASSERT_TRUE (existing->isOpen());

    // The object has 4096 bytes and 8192 are asked for. A refused region still comes back as an
    // object, closed, with size 0 and an error text.
    auto wrongSize = SharedMemoryRegion::openOrCreate (name.name, regionSize);
    EXPECT_FALSE (wrongSize->isOpen());
    EXPECT_EQ (wrongSize->getSize(), 0u);
    EXPECT_EQ (wrongSize->getErrorText(),
               "shared memory " + name.name + " has the wrong size (4096 bytes, expected 8192)");

    // The last argument is the user id that the owner must have. One more than our own makes our
    // own region look foreign, without needing a second account. The message names the actual
    // owner, not the expected one.
    PosixSharedMemoryRegion otherUser (name.name, 4096, geteuid() + 1);
    EXPECT_FALSE (otherUser.isOpen());
    EXPECT_EQ (otherUser.getErrorText(),
               "shared memory " + name.name + " belongs to another user (uid " + juce::String ((int) geteuid()) + ")");

    // Neither refusal touched the region.
    auto again = SharedMemoryRegion::openOrCreate (name.name, 4096);
    EXPECT_TRUE (again->isOpen());
}

TEST (SharedMemoryRegion, failedCallsGiveTheirSystemError)
{
    // A name with an inner slash is not a valid shared-memory name.
    auto region = SharedMemoryRegion::openOrCreate ("/Tidewell/bad", regionSize);
    EXPECT_FALSE (region->isOpen());
    EXPECT_EQ (region->getErrorText(), "shm_open failed (error " + juce::String (EINVAL) + ")");
}

TEST (SharedMemoryRegion, anObjectLeftUnsizedIsRefusedAfterBoundedRetries)
{
    ScopedSharedMemoryName name;
    const int fd = createUnsized (name.name);
    ASSERT_GE (fd, 0);
    // Closing the descriptor does not remove the object, so it stays at 0 bytes and no one will
    // size it. The opener has to stop retrying and report that size.
    close (fd);

    auto region = SharedMemoryRegion::openOrCreate (name.name, regionSize);
    EXPECT_FALSE (region->isOpen());
    EXPECT_EQ (region->getErrorText(),
               "shared memory " + name.name + " has the wrong size (0 bytes, expected 8192)");
}

TEST (SharedMemoryRegion, localNamesArePerUser)
{
    // The user id in the name keeps two users who ask for the same local name on separate objects.
    EXPECT_EQ (SharedMemoryRegion::localName ("Stem1"), "/Stem1-" + juce::String ((int) geteuid()));
}

TEST (SharedMemoryRegionThreaded, openerWaitsForACreatorThatHasNotSizedYet)
{
    ScopedSharedMemoryName name;
    const int fd = createUnsized (name.name);
    ASSERT_GE (fd, 0);

    // The object exists before the opener starts and usually gets its size about 10 ms later, so
    // the opener's retries must last longer than that.
    std::thread creator ([fd]
    {
        std::this_thread::sleep_for (std::chrono::milliseconds (10));
        EXPECT_EQ (ftruncate (fd, (off_t) regionSize), 0);
        close (fd);
    });

    auto region = SharedMemoryRegion::openOrCreate (name.name, regionSize);
    // The join comes before the ASSERT, because a failing ASSERT returns from the test, and
    // destroying a thread that is still joinable ends the program.
    creator.join();
    ASSERT_TRUE (region->isOpen()) << region->getErrorText();
    // Waiting for the size does not make the opener the creator: the object was already there.
    EXPECT_FALSE (region->wasCreated());
}

TEST (SharedMemoryRegionThreaded, concurrentOpenersCreateItOnce)
{
    ScopedSharedMemoryName name;
    constexpr int openers = 8;
    // Sized in advance, so each thread writes only its own element and the vector never
    // reallocates.
    std::vector<std::unique_ptr<SharedMemoryRegion>> regions (openers);
    runConcurrently (openers, [&] (int i)
    {
        regions[(size_t) i] = SharedMemoryRegion::openOrCreate (name.name, regionSize);
    });

    int created = 0;
    for (auto& region : regions)
    {
        ASSERT_TRUE (region->isOpen()) << region->getErrorText();
        created += region->wasCreated() ? 1 : 0;
    }
    // One opener wins the creation, and the other seven must find its object, even if it is not
    // sized yet when they arrive.
    EXPECT_EQ (created, 1);
}
