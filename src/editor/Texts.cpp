#include "editor/Texts.h"

Texts& Texts::getInstance()
{
    static Texts instance;
    return instance;
}

juce::String Texts::builtInTexts() const
{
    // The full catalogue moves to resources/ with the editor; these are the
    // texts the engine fetches.
    return "loadPresetSuccess=Preset loaded.\n"
           "loadPresetFailedNewerVersion=The preset could not be loaded. It may be damaged, or saved by a newer version of Tidewell.\n"
           "errorPresetFailedToLoadDefault=The default preset could not be loaded.\n"
           "errorPresetFailedToLoadBinaryData=The preset data could not be read.\n"
           "errorPresetFailedToLoadHeadline=Problems while loading the preset:\n"
           "errorMidiOpenDeviceFailed=The MIDI device could not be opened.\n";
}
