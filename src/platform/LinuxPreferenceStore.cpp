/*
 * Keeps each preference in its own small file and converts between that file and a typed value.
 * Both write calls encode a tag byte plus payload and pass it to replaceFile, which checks the
 * names, prepares the product folder and lets UserFileSystem swap the file in; read decodes the
 * same layout straight from a descriptor. Names are checked before a path is built, because they
 * become path components. Apart from the root path nothing is held in memory, so separate stores
 * on one root see each other's writes.
 */
#include "platform/LinuxPreferenceStore.h"

#include "framework/text/Utf8Sequence.h"
#include "platform/UserFileSystem.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
constexpr mode_t folderMode = 0700;
// Limit for a whole file on read, tag byte included: 1048576 bytes.
constexpr int maxValueBytes = 1 << 20;
constexpr char stringTag = 'S';
constexpr char dwordTag = 'D';

// Uses errno, so call it before another system call can change it.
juce::String systemError (const juce::String& what, const juce::File& file)
{
    return what + " " + file.getFullPathName() + ": " + juce::String (std::strerror (errno));
}
} // namespace

std::shared_ptr<PreferenceStore> PreferenceStore::createDefault()
{
    return std::make_shared<LinuxPreferenceStore> (LinuxPreferenceStore::defaultRoot());
}

bool PreferenceStore::isValidName (const juce::String& name)
{
    // The leading dot is also what replaceContent gives its temporary files, so a leftover one can
    // never be addressed as a value.
    if (name.isEmpty() || name.startsWithChar ('.') || name.contains (".."))
        return false;
    if (name.containsAnyOf ("/\\"))
        return false;
    // Counted in bytes, as file systems do. The temporary name adds 8 bytes, so 200 becomes 208,
    // still below the 255 that Linux file systems usually allow.
    return name.getNumBytesAsUTF8() <= 200;
}

LinuxPreferenceStore::LinuxPreferenceStore (juce::File rootFolder)
    : root (std::move (rootFolder))
{
}

juce::File LinuxPreferenceStore::defaultRoot()
{
    juce::File config;
    // An empty variable fails this test too, since its first character is the terminating zero.
    if (const char* xdg = std::getenv ("XDG_CONFIG_HOME"); xdg != nullptr && xdg[0] == '/')
        config = juce::File (juce::String::fromUTF8 (xdg));
    else
        config = juce::File::getSpecialLocation (juce::File::userHomeDirectory).getChildFile (".config");
    return config.getChildFile ("Drovemark");
}

juce::Result LinuxPreferenceStore::checkNames (const juce::String& product, const juce::String& name) const
{
    if (! isValidName (product))
        return juce::Result::fail ("Invalid preference product name: \"" + product + "\"");
    if (! isValidName (name))
        return juce::Result::fail ("Invalid preference name: \"" + name + "\"");
    return juce::Result::ok();
}

std::optional<PreferenceStore::Value> LinuxPreferenceStore::read (const juce::String& product, const juce::String& name) const
{
    // The return type has no room for an error text, so an invalid name looks like a missing
    // value.
    if (checkNames (product, name).failed())
        return std::nullopt;

    const auto file = root.getChildFile (product).getChildFile (name);
    // Non-blocking: a named pipe left in the folder must not stall the caller.
    const int fd = ::open (file.getFullPathName().toRawUTF8(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    // Every failed open counts as absent, including a symbolic link, which O_NOFOLLOW refuses.
    if (fd < 0)
        return std::nullopt;

    // Only a plain file holds a value; anything else exists but is unusable.
    struct stat info {};
    if (::fstat (fd, &info) != 0 || ! S_ISREG (info.st_mode))
    {
        ::close (fd);
        // The default type is other, which lets the caller tell an unusable entry from a missing
        // one.
        return Value {};
    }

    juce::MemoryBlock content;
    char buffer[4096];
    bool complete = true;
    for (;;)
    {
        const auto got = ::read (fd, buffer, sizeof (buffer));
        if (got < 0 && errno == EINTR)
            continue;
        // The size is tested before appending, so memory use stays bounded even if the file grows
        // while it is read. Exactly 1048576 bytes pass; one more marks the content incomplete, and
        // it then reads as type other.
        if (got < 0 || (int) content.getSize() + got > maxValueBytes)
        {
            complete = false;
            break;
        }
        if (got == 0)
            break;
        content.append (buffer, (size_t) got);
    }
    ::close (fd);

    Value value;
    const auto* bytes = static_cast<const char*> (content.getData());
    const auto size = content.getSize();

    // A damaged or foreign file reads as nothing usable; its text must be
    // strict UTF-8 before juce::String sees it.
    if (complete && size >= 1 && bytes[0] == stringTag && Utf8Sequence::isWellFormed (bytes + 1, size - 1))
    {
        // A file holding just the tag is valid and gives an empty text.
        value.type = Value::Type::string;
        value.text = juce::String::fromUTF8 (bytes + 1, (int) size - 1);
    }
    else if (complete && size == 5 && bytes[0] == dwordTag)
    {
        const auto* b = reinterpret_cast<const unsigned char*> (bytes + 1);
        value.type = Value::Type::dword;
        // Each byte is widened before its shift, because a byte of 0x80 or more shifted by 24
        // would not fit a signed int. Bytes 2, 1, 0, 0 give 2 + 256 = 258.
        value.number = (uint32_t) b[0] | ((uint32_t) b[1] << 8) | ((uint32_t) b[2] << 16) | ((uint32_t) b[3] << 24);
    }
    return value;
}

juce::Result LinuxPreferenceStore::writeString (const juce::String& product, const juce::String& name, const juce::String& text)
{
    juce::MemoryBlock content;
    content.append (&stringTag, 1);
    // The terminating zero is left out; the file size marks the end. "Hi" is stored as the three
    // bytes S, H, i.
    content.append (text.toRawUTF8(), text.getNumBytesAsUTF8());
    return replaceFile (product, name, content);
}

juce::Result LinuxPreferenceStore::writeDword (const juce::String& product, const juce::String& name, uint32_t number)
{
    // Shifting fixes the byte order whatever the processor uses: 258 is stored as D, 2, 1, 0, 0.
    const unsigned char bytes[] = { (unsigned char) dwordTag, (unsigned char) (number & 0xff),
                                    (unsigned char) ((number >> 8) & 0xff), (unsigned char) ((number >> 16) & 0xff),
                                    (unsigned char) ((number >> 24) & 0xff) };
    return replaceFile (product, name, juce::MemoryBlock (bytes, sizeof (bytes)));
}

juce::Result LinuxPreferenceStore::remove (const juce::String& product, const juce::String& name)
{
    if (auto names = checkNames (product, name); names.failed())
        return names;
    if (auto folder = makeProductFolder (product); folder.failed())
        return folder;

    const auto file = root.getChildFile (product).getChildFile (name);
    if (::unlink (file.getFullPathName().toRawUTF8()) != 0 && errno != ENOENT)
        return juce::Result::fail (systemError ("Cannot delete preference", file));
    return juce::Result::ok();
}

juce::Result LinuxPreferenceStore::makeProductFolder (const juce::String& product) const
{
    const auto folder = root.getChildFile (product);
    if (auto made = UserFileSystem::createFolder (folder); made.failed())
        return juce::Result::fail ("Cannot create preference folder " + made.getErrorMessage());

    // Also a folder made by someone else's defaults: only this user may read it.
    ::chmod (folder.getFullPathName().toRawUTF8(), folderMode);
    return juce::Result::ok();
}

juce::Result LinuxPreferenceStore::replaceFile (const juce::String& product, const juce::String& name,
                                                const juce::MemoryBlock& content)
{
    if (auto names = checkNames (product, name); names.failed())
        return names;
    // The folder has to exist first, because the temporary file is created next to the target.
    if (auto folder = makeProductFolder (product); folder.failed())
        return folder;

    const auto target = root.getChildFile (product).getChildFile (name);
    if (auto replaced = UserFileSystem::replaceContent (target, content.getData(), content.getSize()); replaced.failed())
        return juce::Result::fail ("Cannot write preference " + replaced.getErrorMessage());
    return juce::Result::ok();
}
