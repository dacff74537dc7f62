#pragma once

#include <juce_core/juce_core.h>

#include <cstdint>

// Our Linux layer for the files a user keeps for the plug-in: where the
// per-user application data lives, folders made for this user only, files
// replaced whole, and modification times to the millisecond (JUCE reads whole
// seconds on Linux, too coarse to tell two writes of one second apart).
// Stateless; any thread.
struct UserFileSystem
{
    // JUCE's per-user application-data folder, or an empty File when it
    // cannot be known: JUCE builds it from $HOME, and a HOME that is empty or
    // relative would put it under the host's working folder.
    static juce::File applicationDataFolder();

    // Creates the folder and its missing parents, each readable by the user
    // only (0700); folders that exist are left as they are. A failure names
    // the folder and the system's reason.
    static juce::Result createFolder (const juce::File& folder);

    struct Status
    {
        bool isPlainFile = false;        // a regular file (links followed): no folder, pipe or device
        int64_t modifiedMilliseconds = 0; // since 1970-01-01 UTC; 0 when unknown
    };

    static Status statusOf (const juce::File& file);

    // Replaces the file's content through a fresh temporary file beside it
    // (0600, synced, then renamed over the target), so that a reader in any
    // process sees the old file or the new one, never a mix. The target's
    // folder must exist. On success `modifiedMilliseconds` (when given) is
    // the new file's modification time as every reader will see it. A failure
    // leaves the old file and no temporary one, and names the file and the
    // system's reason.
    static juce::Result replaceContent (const juce::File& target, const void* data, size_t size,
                                        int64_t* modifiedMilliseconds = nullptr);
};
