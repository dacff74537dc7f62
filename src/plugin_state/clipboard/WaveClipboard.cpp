/*
 * Keeps a wave in memory in step with a file. A refresh parses the file only when its modification
 * time is later than the recorded one; a store writes the file first, then fills the wave and
 * records the time of that write. The content flag tells whether the wave in memory may be used.
 */
#include "plugin_state/clipboard/WaveClipboard.h"

#include "platform/UserFileSystem.h"
#include "plugin_state/clipboard/WaveJson.h"

namespace
{
// Reads at most one byte more than a clipboard file may hold.
bool readLimited (const juce::File& file, juce::MemoryBlock& content)
{
    juce::FileInputStream in (file);
    if (! in.openedOk())
        return false;

    // The extra byte tells a file of exactly 1048576 bytes, which passes, from a longer one, which
    // yields 1048577 and fails without being loaded whole.
    in.readIntoMemoryBlock (content, (ssize_t) WaveClipboard::maxFileBytes + 1);
    return (int64_t) content.getSize() <= WaveClipboard::maxFileBytes;
}
} // namespace

juce::File WaveClipboard::defaultPath()
{
    const auto folder = UserFileSystem::applicationDataFolder();
    return folder == juce::File() ? juce::File() : folder.getChildFile ("Drovemark").getChildFile ("WaveClipboard.json");
}

WaveClipboard::WaveClipboard (juce::File clipboardFile) : path (std::move (clipboardFile))
{
}

bool WaveClipboard::refresh()
{
    const auto status = UserFileSystem::statusOf (path);

    if (path == juce::File() || ! status.isPlainFile)
    {
        hasContent = false;
        // Back to zero, so that a file appearing later is read even if its time is older than that
        // of the one last seen.
        lastWriteTime = 0;
        return true;
    }

    // A file not newer than the last one seen keeps its earlier outcome; a
    // bad one is not parsed again.
    if (lastWriteTime < status.modifiedMilliseconds)
    {
        // Recorded ahead of the read: if the file is replaced meanwhile and gets a later time, the
        // next refresh reads it again.
        lastWriteTime = status.modifiedMilliseconds;

        juce::MemoryBlock content;
        auto read = readLimited (path, content) ? WaveJson::fromBytes (content.getData(), content.getSize())
                                                : WaveJson::Read {};
        hasContent = read.wasOk();

        // After a failed read the old points stay in the wave; only hasContent marks them as not
        // to be pasted.
        if (hasContent)
            wave.getWaveModifier().assignFrom (*read.wave, {});
    }

    return ! hasContent;
}

juce::Result WaveClipboard::store (const WaveStateModel& copied)
{
    if (path == juce::File())
        return juce::Result::fail ("The wave could not be copied: the folder for application data is unknown.");

    if (const auto made = UserFileSystem::createFolder (path.getParentDirectory()); made.failed())
        return juce::Result::fail ("The wave could not be copied: cannot create the folder " + made.getErrorMessage());

    const auto text = WaveJson::toString (copied);
    int64_t written = 0;

    if (const auto replaced = UserFileSystem::replaceContent (path, text.toRawUTF8(), text.getNumBytesAsUTF8(), &written);
        replaced.failed())
        return juce::Result::fail ("The wave could not be copied: cannot write " + replaced.getErrorMessage());

    // The time of our own write: this instance does not read its copy back.
    auto& modifier = wave.getWaveModifier();
    modifier.assignFrom (copied, {});
    modifier.setSelection (nullptr, {});
    lastWriteTime = written;
    hasContent = true;
    return juce::Result::ok();
}
