#pragma once

#include <juce_core/juce_core.h>

// A fresh folder under the system's temporary folder, deleted with everything
// in it when the object goes.
class TemporaryFolder
{
public:
    TemporaryFolder()
        : folder (juce::File::getSpecialLocation (juce::File::tempDirectory)
                      .getNonexistentChildFile ("tidewell-test-", "", false))
    {
        folder.createDirectory();
    }

    ~TemporaryFolder() { folder.deleteRecursively(); }

    TemporaryFolder (const TemporaryFolder&) = delete;
    TemporaryFolder& operator= (const TemporaryFolder&) = delete;

    const juce::File& get() const { return folder; }

private:
    juce::File folder;
};
