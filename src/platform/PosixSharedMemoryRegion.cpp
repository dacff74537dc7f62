/*
 * Creates or joins a named shared memory object and maps it, all within the constructor. Each
 * attempt first tries an exclusive create, falls back to opening the existing object, then checks
 * owner and size before mapping. The constructor repeats an attempt only when tryOpen reports a
 * state that another process may be about to change. A failure leaves data null and the reason in
 * errorText.
 */
#include "platform/PosixSharedMemoryRegion.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

std::unique_ptr<SharedMemoryRegion> SharedMemoryRegion::openOrCreate (const juce::String& name, size_t size)
{
    return std::make_unique<PosixSharedMemoryRegion> (name, size, geteuid());
}

juce::String SharedMemoryRegion::localName (const juce::String& stem)
{
    // POSIX shared memory has one namespace per machine; the user id keeps
    // each user's objects apart, as a per-session namespace would.
    return "/" + stem + "-" + juce::String ((juce::uint64) geteuid());
}

PosixSharedMemoryRegion::PosixSharedMemoryRegion (const juce::String& nameToUse, size_t sizeToUse, uid_t owner)
    : name (nameToUse), size (sizeToUse), requiredOwner (owner)
{
    // The first attempt is followed by at most 50 more, 2 ms apart, so an object that stays
    // unsized holds the caller for about 100 ms.
    for (int attempt = 0;; ++attempt)
    {
        bool retry = false;
        if (tryOpen (retry) || ! retry || attempt >= unsizedRetries)
            break;
        juce::Thread::sleep (unsizedRetryDelayMs);
    }
}

PosixSharedMemoryRegion::~PosixSharedMemoryRegion()
{
    if (data != nullptr)
        munmap (data, size);
}

// Takes the error as a number because cleanup calls may overwrite errno, and returns false so that
// callers can return it directly.
bool PosixSharedMemoryRegion::fail (const juce::String& what, int error)
{
    errorText = what + " failed (error " + juce::String (error) + ")";
    return false;
}

bool PosixSharedMemoryRegion::tryOpen (bool& retry)
{
    const char* path = name.toRawUTF8();
    created = false;

    // O_EXCL lets exactly one of several racing openers create the object; the others get EEXIST
    // and take the branch below.
    int fd = shm_open (path, O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, S_IRUSR | S_IWUSR);
    if (fd >= 0)
    {
        created = true;
        if (ftruncate (fd, (off_t) size) != 0)
        {
            const int error = errno;
            close (fd);
            // An unsized object would keep every later opener out.
            shm_unlink (path);
            return fail ("ftruncate", error);
        }
    }
    else
    {
        if (errno != EEXIST)
            return fail ("shm_open", errno);

        fd = shm_open (path, O_RDWR | O_CLOEXEC, 0);
        if (fd < 0)
        {
            // Removed between the two calls: create it anew.
            retry = errno == ENOENT;
            return fail ("shm_open", errno);
        }
    }

    struct stat info {};
    if (fstat (fd, &info) != 0)
    {
        const int error = errno;
        close (fd);
        return fail ("fstat", error);
    }

    // Checked on the open descriptor, so the object tested is the one that gets mapped.
    if (info.st_uid != requiredOwner)
    {
        close (fd);
        errorText = "shared memory " + name + " belongs to another user (uid "
                    + juce::String ((juce::uint64) info.st_uid) + ")";
        return false;
    }

    // Mapping a shorter object would succeed, but touching pages past its end would raise SIGBUS.
    if ((juce::uint64) info.st_size != (juce::uint64) size)
    {
        close (fd);
        // Size 0: its creator may not have sized it yet.
        retry = ! created && info.st_size == 0;
        errorText = "shared memory " + name + " has the wrong size (" + juce::String ((juce::int64) info.st_size)
                    + " bytes, expected " + juce::String ((juce::uint64) size) + ")";
        return false;
    }

    void* mapped = mmap (nullptr, size, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
    // Saved before close, which may change errno.
    const int error = errno;
    close (fd); // the mapping keeps the object open

    if (mapped == MAP_FAILED)
        return fail ("mmap", error);

    data = mapped;
    // An earlier attempt may have left its reason here.
    errorText.clear();
    return true;
}
