/*
 * Reads and writes plug-in state as raw bytes, returning each failure as a message that names the
 * file.
 */
#include "StateFile.h"

juce::Result StateFile::read (const juce::File& file, juce::MemoryBlock& state)
{
    if (! file.existsAsFile())
        return juce::Result::fail ("state file not found: " + file.getFullPathName());

    // Loading appends to the block, so what it held before has to go first.
    state.reset();
    if (! file.loadFileAsData (state))
        return juce::Result::fail ("cannot read state file " + file.getFullPathName());

    return juce::Result::ok();
}

juce::Result StateFile::write (const juce::File& file, const juce::MemoryBlock& state)
{
    juce::TemporaryFile temporary (file);

    {
        // The inner scope closes the stream before the temporary file is moved over the target.
        juce::FileOutputStream stream (temporary.getFile());
        if (! stream.openedOk())
            return juce::Result::fail ("cannot write state file " + file.getFullPathName() + ": "
                                       + stream.getStatus().getErrorMessage());

        // An empty state skips the write and counts as success, leaving an empty file.
        const bool written = state.isEmpty() || stream.write (state.getData(), state.getSize());
        stream.flush();
        if (! written || stream.getStatus().failed())
            return juce::Result::fail ("cannot write state file " + file.getFullPathName() + ": "
                                       + stream.getStatus().getErrorMessage());
    }

    if (! temporary.overwriteTargetFileWithTemporary())
        return juce::Result::fail ("cannot replace state file " + file.getFullPathName());

    return juce::Result::ok();
}
