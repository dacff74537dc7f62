/*
 * Tries the VST3 format, then the VST format, on a path and returns the first plug-in instance
 * that one of them creates. A later failure overwrites an earlier one in the error text, so the
 * returned pointer, not that text, tells whether loading worked.
 */
#include "PluginLoader.h"

PluginLoader::PluginLoader()
{
    formats.addFormat (new juce::VST3PluginFormat());
    formats.addFormat (new juce::VSTPluginFormat());
}

std::unique_ptr<juce::AudioPluginInstance> PluginLoader::load (const juce::File& file, double sampleRate,
                                                               int blockSize, juce::String& error)
{
    if (! file.exists())
    {
        error = "plug-in not found: " + file.getFullPathName();
        return {};
    }

    const auto path = file.getFullPathName();
    bool formatKnowsFile = false;

    for (auto* format : formats.getFormats())
    {
        if (! format->fileMightContainThisPluginType (path))
            continue;

        formatKnowsFile = true;
        juce::OwnedArray<juce::PluginDescription> types;
        format->findAllTypesForFile (types, path);

        if (types.isEmpty())
        {
            error = "no " + format->getName() + " plug-in could be loaded from " + path;
            continue;
        }

        juce::String creationError;
        if (auto instance = formats.createPluginInstance (*types.getFirst(), sampleRate, blockSize, creationError))
            return instance;

        error = "the " + format->getName() + " plug-in in " + path + " could not be instantiated"
                + (creationError.isNotEmpty() ? ": " + creationError : juce::String());
    }

    // Reached with no format having recognised the path; otherwise the error already holds the
    // reason from the last format that did.
    if (! formatKnowsFile)
        error = "not a VST3 bundle (.vst3) or VST plug-in (.so): " + path;

    return {};
}
