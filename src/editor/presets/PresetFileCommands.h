#pragma once

#include "framework/services/ServiceProviderCarrier.h"
#include "plugin_state/transmit/PluginStateTransmitter.h"

#include <functional>

// Loading and saving the .fxp file the user chose, without the file dialog:
// the main screen's "Load FXP" and "Save FXP" hand the chosen file here.
// Failures go to the user as message events (id 2) with the file's full
// path and change nothing: a preset is read only up to 64 MiB, and a save
// writes a temporary file beside the target and renames it over the target
// only when the whole preset was written, so a failed save keeps the old
// file. Message thread.
class PresetFileCommands : public ServiceProviderCarrier
{
public:
    // Asks the user a yes/no question; calls back with the answer later, or
    // never (the editor closed first); never after this object is gone.
    using Confirm = std::function<void (const juce::String& title, const juce::String& text, std::function<void (bool)> answer)>;
    // Writes the preset into the stream; false when it could not.
    using Writer = std::function<bool (juce::OutputStream&, PluginStateTransmitter::Format)>;

    static constexpr juce::int64 maxPresetFileSize = (juce::int64) 64 * 1024 * 1024;

    PresetFileCommands (const ServiceProvider& provider, Confirm confirm, Writer writer = {});

    // Loads and applies the preset in the file. False, with the user told,
    // when the file cannot be read or is too large; the errors of the
    // preset itself are reported by the loader.
    bool load (const juce::File& file);

    // The file chosen in the save dialog: ".fxp" is appended when the name
    // does not end with it (in any case); when that made a name of an
    // existing file, the user is asked first. `done` receives whether the
    // preset was written (not called when the question is never answered).
    void saveChosen (const juce::File& chosen, PluginStateTransmitter::Format format, std::function<void (bool)> done = {});

    // Writes the preset over `target` through a temporary file beside it.
    bool write (const juce::File& target, PluginStateTransmitter::Format format);

    // The file the user means: `chosen`, or `chosen` with ".fxp" appended.
    static juce::File withExtension (const juce::File& chosen);
    // The name proposed for saving the document's program: "Untitled" for "Init".
    static juce::String proposedName (const juce::String& programName);

private:
    void postError (const juce::String& text) const;

    Confirm confirm;
    Writer writer;
};
