#pragma once

#include "framework/services/Service.h"
#include "framework/services/ServiceKeys.h"
#include "plugin_state/wave/WaveStateModel.h"

#include <juce_core/juce_core.h>

#include <cstdint>

// The wave clipboard of one instance: the wave last copied here or read from
// the clipboard file that every instance of the user shares, in any plug-in
// format (<application data>/Drovemark/WaveClipboard.json, wave JSON). A copy
// replaces the file whole, so another instance reads the old wave or the new
// one; refresh reads the file again only when its modification time (to the
// millisecond) is newer than the last one this instance saw or wrote. Held by
// SharedObjects and registered in the instance domain under "WaveClipboard"
// for the wave editor's copy and paste; message thread only.
class WaveClipboard : public Service
{
public:
    static const juce::Identifier& serviceKey() { return ServiceKeys::waveClipboard(); }

    // A larger file is no wave; reading it would only stall the editor.
    static constexpr int64_t maxFileBytes = 1 << 20;

    // The clipboard file in the user's application-data folder, or an empty
    // File when that folder is unknown: then there is no clipboard file at
    // all, rather than one relative to the host's working folder.
    static juce::File defaultPath();

    // An empty path makes a clipboard that never holds a wave.
    explicit WaveClipboard (juce::File clipboardFile);

    const juce::File& getPath() const { return path; }

    // Brings the wave up to date with the file; true when the clipboard holds
    // no wave (no file, or one that is not a wave), false when getWave() is
    // the wave to paste.
    bool refresh();

    // The copy command: writes the wave to the file, creating its folder when
    // missing, and only once the file is written makes the wave (without its
    // selection) the clipboard's. A failure says why and changes nothing.
    juce::Result store (const WaveStateModel& copied);

    const WaveStateModel& getWave() const { return wave; }

private:
    juce::File path;
    int64_t lastWriteTime = 0; // milliseconds since 1970, as last seen or written
    bool hasContent = false;
    WaveStateModel wave;

    JUCE_DECLARE_NON_COPYABLE (WaveClipboard)
};
