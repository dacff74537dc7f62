/*
 * Finds and creates folders, reports file state and replaces file contents for the current user.
 * Replacement writes a temporary file beside the target, flushes it and renames it over the
 * target, so readers meet either the old or the new content. Failures are reported as the path
 * plus the text for errno.
 */
#include "platform/UserFileSystem.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
constexpr mode_t folderMode = 0700;

juce::Result failure (const juce::File& file)
{
    return juce::Result::fail (file.getFullPathName() + ": " + juce::String (std::strerror (errno)));
}

// Drops the part below a millisecond: 12 s and 345678901 ns give 12345.
int64_t millisecondsOf (const struct timespec& time)
{
    return (int64_t) time.tv_sec * 1000 + (int64_t) time.tv_nsec / 1000000;
}

bool isAbsolute (const char* path)
{
    return path != nullptr && path[0] == '/';
}

// write may accept only part of the data: if 4 of 10 bytes go out, the next round sends the
// remaining 6. Size 0 succeeds without a call.
bool writeAll (int fd, const void* data, size_t size)
{
    auto* bytes = static_cast<const char*> (data);
    while (size > 0)
    {
        const auto written = ::write (fd, bytes, size);
        if (written < 0)
        {
            if (errno == EINTR)
                continue;
            return false;
        }
        bytes += written;
        size -= (size_t) written;
    }
    return true;
}
} // namespace

juce::File UserFileSystem::applicationDataFolder()
{
    // JUCE takes the home folder from $HOME when it is set, else from the
    // password database; only an absolute one gives an absolute folder.
    if (const char* home = std::getenv ("HOME"))
    {
        if (! isAbsolute (home))
            return {};
    }
    else
    {
        const auto* entry = ::getpwuid (::getuid());
        if (entry == nullptr || ! isAbsolute (entry->pw_dir))
            return {};
    }

    const auto folder = juce::File::getSpecialLocation (juce::File::userApplicationDataDirectory);
    return juce::File::isAbsolutePath (folder.getFullPathName()) ? folder : juce::File();
}

juce::Result UserFileSystem::createFolder (const juce::File& folder)
{
    if (folder.isDirectory())
        return juce::Result::ok();

    // Missing parents are made first, from the top down, since mkdir creates one level only.
    const auto parent = folder.getParentDirectory();
    if (parent != folder)
        if (auto made = createFolder (parent); made.failed())
            return made;

    // Another thread or process may create the folder after the check above; that counts as
    // success, while a plain file of that name does not.
    if (::mkdir (folder.getFullPathName().toRawUTF8(), folderMode) != 0 && ! (errno == EEXIST && folder.isDirectory()))
        return failure (folder);

    return juce::Result::ok();
}

UserFileSystem::Status UserFileSystem::statusOf (const juce::File& file)
{
    Status status;
    struct stat info {};

    // stat follows symbolic links, so the target is described. If it fails, the default Status is
    // returned.
    if (file.getFullPathName().isNotEmpty() && ::stat (file.getFullPathName().toRawUTF8(), &info) == 0)
    {
        status.isPlainFile = S_ISREG (info.st_mode);
        status.modifiedMilliseconds = millisecondsOf (info.st_mtim);
    }

    return status;
}

juce::Result UserFileSystem::replaceContent (const juce::File& target, const void* data, size_t size,
                                             int64_t* modifiedMilliseconds)
{
    if (target.getFullPathName().isEmpty())
        return juce::Result::fail ("No file to write");

    // In the same folder, hence on the same file system, which an atomic rename requires. mkstemp
    // overwrites the X characters in place, so the string must be writable.
    auto temporaryPath = (target.getParentDirectory().getFullPathName() + "/." + target.getFileName() + ".XXXXXX")
                             .toStdString();

    // mkstemp makes the file 0600 and unique across threads and processes.
    const int fd = ::mkstemp (temporaryPath.data());
    if (fd < 0)
        return failure (target);

    // The rename keeps the file's modification time, so the time read here
    // is the one other processes will see.
    struct stat info {};
    // Flushing before the rename keeps a crash from leaving the target's name on content that
    // never reached the disk.
    const bool written = writeAll (fd, data, size) && ::fsync (fd) == 0 && ::fstat (fd, &info) == 0;
    // Kept apart from the chain above so the descriptor is closed even when writing failed.
    const bool closed = ::close (fd) == 0;

    if (! written || ! closed || ::rename (temporaryPath.c_str(), target.getFullPathName().toRawUTF8()) != 0)
    {
        // The message is built before unlink, which could replace errno.
        auto error = failure (target);
        ::unlink (temporaryPath.c_str());
        return error;
    }

    // Set only after the rename succeeded; on failure the caller's variable is untouched.
    if (modifiedMilliseconds != nullptr)
        *modifiedMilliseconds = millisecondsOf (info.st_mtim);

    return juce::Result::ok();
}
