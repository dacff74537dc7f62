/*
 * Declares the catalogue's texts as members that register themselves while the catalogue is being
 * built. Each one passes the catalogue as its manager, its own name as id and, where given, the
 * placeholder names it declares. Nothing has been read at that point, so the members start out
 * empty and get their contents from a later load or setSource. After that, code reads a member
 * with get or fills in its placeholders with format.
 */
#pragma once

#include "editor/text/StandardTextManager.h"
#include "editor/text/Text.h"

// The process-wide text catalogue: one member per text, named as its id in the
// texts file, so code names a text at compile time. Members register with the
// manager base in declaration order, which is the order of the validation
// reports. Built on first use (thread-safe) and destroyed at process exit;
// the product factory loads the built-in texts when it sets up an instance.
class Texts : public StandardTextManager
{
public:
    static Texts& getInstance();

// The id string is made from the member's name, so renaming a member also means renaming the id in
// the texts file. The ## drops the comma before it when no names are given. With names,
// openGlCountdown becomes Text openGlCountdown { *this, "openGlCountdown", { "countdown" } }.
#define TIDEWELL_TEXT(id, ...) Text id { *this, #id, ##__VA_ARGS__ }

    // The base class is fully built before this first member, so its lock and list are ready when
    // the member registers.
    TIDEWELL_TEXT (mainMenuButton);
    TIDEWELL_TEXT (mainMenuMidiTriggerOptions);
    TIDEWELL_TEXT (mainMenuTriggerSmoothing6msLatency);
    TIDEWELL_TEXT (mainMenuOpenWebTutorials);
    TIDEWELL_TEXT (loadPresetSuccess);
    TIDEWELL_TEXT (loadPresetFailedNewerVersion);
    TIDEWELL_TEXT (fxpLoadDialogTitle);
    TIDEWELL_TEXT (fxpSaveDialogTitle);
    // The braces hold the declared names, kept beside the content. format does not consult them:
    // it goes by the placeholders in the loaded text and looks up values by exact name.
    TIDEWELL_TEXT (fxpLoadFileNotAccessible, { "path" });
    TIDEWELL_TEXT (fxpSaveCannotCreateFile, { "path" });
    TIDEWELL_TEXT (openGlTitle);
    TIDEWELL_TEXT (openGlQuestion);
    TIDEWELL_TEXT (openGlCountdown, { "countdown" });
    TIDEWELL_TEXT (openGlButtonYes);
    TIDEWELL_TEXT (openGlButtonNo);
    TIDEWELL_TEXT (openGlTimeout);
    TIDEWELL_TEXT (openGlActivated);
    TIDEWELL_TEXT (dialogMidiSetupExtendedTitle);
    TIDEWELL_TEXT (dialogMidiSetupExtendedPrompt);
    TIDEWELL_TEXT (dialogMidiSetupExtendedInfo);
    TIDEWELL_TEXT (dialogMidiSetupLinkBox);
    TIDEWELL_TEXT (dialogMidiSetupDevice);
    TIDEWELL_TEXT (dialogMidiSetupChannel);
    TIDEWELL_TEXT (dialogMidiSetupOctave);
    TIDEWELL_TEXT (dialogMidiSetupNote);
    TIDEWELL_TEXT (dialogVisitWebsiteTitleDrovemark);
    TIDEWELL_TEXT (dialogVisitWebsiteTitleTidewellVelloran);
    TIDEWELL_TEXT (dialogVisitWebsitePrompt, { "url" });
    TIDEWELL_TEXT (errorMidiOpenDeviceFailed);
    TIDEWELL_TEXT (errorPresetFailedToLoadHeadline);
    TIDEWELL_TEXT (errorPresetFailedToLoadDefault);
    TIDEWELL_TEXT (errorPresetFailedToLoadBinaryData);
    TIDEWELL_TEXT (errorInternetNoConnection);
    TIDEWELL_TEXT (errorInternetConnectionTimeout);
    TIDEWELL_TEXT (errorInternetConnectionBroken);
    TIDEWELL_TEXT (errorInternetProtocolError);
    TIDEWELL_TEXT (errorInternetServerError, { "serverResponse" });
    TIDEWELL_TEXT (waveMoveResizeSelection);
    TIDEWELL_TEXT (waveTip);
    TIDEWELL_TEXT (waveCopyConfirm);
    TIDEWELL_TEXT (wavePasteConfirm);
    TIDEWELL_TEXT (waveTooManyPoints, { "maxPoints" });
    // The preprocessor splits this list at its commas, and __VA_ARGS__ puts it back together with
    // them. The names end up in an unordered set, so their order here has no effect.
    TIDEWELL_TEXT (wavePosition, { "yLabel", "xValue", "yValue" });
    TIDEWELL_TEXT (oneShotEndSliderTidewell);
    TIDEWELL_TEXT (tidewellMix);
    TIDEWELL_TEXT (tidewellBandOn);
    TIDEWELL_TEXT (tidewellBandFrequency);
    TIDEWELL_TEXT (tidewellBandSolo);
    TIDEWELL_TEXT (tidewellWaveReset);
    TIDEWELL_TEXT (tidewellWaveLeft);
    TIDEWELL_TEXT (tidewellWaveLeftFine);
    TIDEWELL_TEXT (tidewellWaveRightFine);
    TIDEWELL_TEXT (tidewellWaveRight);
    TIDEWELL_TEXT (tidewellDragSlope);
    TIDEWELL_TEXT (tidewellSetLoopLength8th);
    TIDEWELL_TEXT (tidewellSetLoopLength4th);
    TIDEWELL_TEXT (tidewellSetLoopLength2nd);
    TIDEWELL_TEXT (tidewellSetLoopLength1bar);
    TIDEWELL_TEXT (tidewellRetriggeredOff);
    TIDEWELL_TEXT (tidewellRetriggeredAudio);
    TIDEWELL_TEXT (tidewellRetriggeredMidi);
    TIDEWELL_TEXT (tidewellRetriggeredOneShot);
    TIDEWELL_TEXT (tidewellTriggerHintMidi);
    TIDEWELL_TEXT (tidewellTriggerHintMidiHelpButton);
    TIDEWELL_TEXT (tidewellTriggerHintAudio);
    TIDEWELL_TEXT (tidewellTriggerHintAudioHelpButton);
    TIDEWELL_TEXT (tidewellTriggerHintAudioDialogTitle);
    TIDEWELL_TEXT (tidewellTriggerHintAudioDialogText);
    TIDEWELL_TEXT (tidewellTriggerHintAudioDialogButton);
#undef TIDEWELL_TEXT

private:
    // Being private, it leaves getInstance as the way for outside code to obtain a catalogue, so a
    // second set of the same ids is not built by accident.
    Texts() = default;
};
