#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <memory>

// Opens a plug-in binary by path the way a DAW's scanner does: it asks the
// VST3 and VST formats which of them knows the file, lists the plug-in types
// inside and instantiates the first one. Used on the message thread; the
// owner deletes the instances before the loader.
class PluginLoader
{
public:
    PluginLoader();

    // The instance, or none with the reason in `error`.
    std::unique_ptr<juce::AudioPluginInstance> load (const juce::File& file, double sampleRate, int blockSize,
                                                     juce::String& error);

private:
    juce::AudioPluginFormatManager formats;
};
