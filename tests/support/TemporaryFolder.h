#pragma once

#include <juce_core/juce_core.h>

// A fresh folder under the system's temporary folder, deleted with everything
// in it when the object goes. The name carries a random UUID: CTest runs test
// processes in parallel, and a name chosen by probing for a free one can be
// chosen by two processes at once.
class TemporaryFolder
{
public:
    TemporaryFolder()
        : folder (juce::File::getSpecialLocation (juce::File::tempDirectory)
                      .getChildFile ("tidewell-test-" + juce::Uuid().toString()))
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
