// Compile-time checks of the VST 2.4 interface in aeffectx.h: every constant
// that JUCE's VST client (juce_VST_Wrapper.cpp) and JUCE's VST host
// (juce_VSTPluginFormat.cpp, juce_VSTCommon.h, juce_VSTMidiEventList.h) use
// must hold a real value, not one of fst's placeholders (100000 and up, or 0
// for a flag), and the records the two sides exchange must have the layout
// hosts and plug-ins use. The lists are complete for those files; the test
// vst2.interface_coverage fails when JUCE uses a name they do not hold.
#pragma once

// An X-macro: X is the name of another macro, and the list expands to one use of it per constant.
// A name added here gets its check with no other edit. Each line but the last needs its trailing
// backslash, or the list ends early.
#define TIDEWELL_VST2_VALUES(X) \
    X(effOpen) X(effClose) X(effSetProgram) X(effGetProgram) X(effSetProgramName) X(effGetProgramName) \
    X(effGetParamLabel) X(effGetParamDisplay) X(effGetParamName) X(effSetSampleRate) X(effSetBlockSize) \
    X(effMainsChanged) X(effEditGetRect) X(effEditOpen) X(effEditClose) X(effEditIdle) X(effEditTop) \
    X(effIdentify) X(effGetChunk) X(effSetChunk) X(effProcessEvents) X(effCanBeAutomated) \
    X(effString2Parameter) X(effGetProgramNameIndexed) X(effConnectInput) X(effConnectOutput) \
    X(effGetInputProperties) X(effGetOutputProperties) X(effGetPlugCategory) X(effSetSpeakerArrangement) \
    X(effSetBypass) X(effGetEffectName) X(effGetVendorString) X(effGetProductString) X(effGetVendorVersion) \
    X(effVendorSpecific) X(effCanDo) X(effGetTailSize) X(effIdle) X(effKeysRequired) X(effGetVstVersion) \
    X(effGetCurrentMidiProgram) X(effGetSpeakerArrangement) X(effShellGetNextPlugin) X(effStartProcess) \
    X(effStopProcess) X(effSetTotalSampleToProcess) X(effSetProcessPrecision) \
    X(effGetNumMidiInputChannels) X(effGetNumMidiOutputChannels) \
    X(audioMasterAutomate) X(audioMasterVersion) X(audioMasterCurrentId) X(audioMasterIdle) \
    X(audioMasterPinConnected) X(audioMasterWantMidi) X(audioMasterGetTime) X(audioMasterProcessEvents) \
    X(audioMasterSetTime) X(audioMasterTempoAt) X(audioMasterGetNumAutomatableParameters) \
    X(audioMasterGetParameterQuantization) X(audioMasterIOChanged) X(audioMasterNeedIdle) \
    X(audioMasterSizeWindow) X(audioMasterGetSampleRate) X(audioMasterGetBlockSize) \
    X(audioMasterGetInputLatency) X(audioMasterGetOutputLatency) X(audioMasterGetPreviousPlug) \
    X(audioMasterGetNextPlug) X(audioMasterWillReplaceOrAccumulate) X(audioMasterGetCurrentProcessLevel) \
    X(audioMasterGetAutomationState) X(audioMasterOfflineStart) X(audioMasterOfflineRead) \
    X(audioMasterOfflineWrite) X(audioMasterOfflineGetCurrentPass) X(audioMasterOfflineGetCurrentMetaPass) \
    X(audioMasterSetOutputSampleRate) X(audioMasterGetOutputSpeakerArrangement) \
    X(audioMasterGetVendorString) X(audioMasterGetProductString) X(audioMasterGetVendorVersion) \
    X(audioMasterVendorSpecific) X(audioMasterSetIcon) X(audioMasterCanDo) X(audioMasterGetLanguage) \
    X(audioMasterOpenWindow) X(audioMasterCloseWindow) X(audioMasterGetDirectory) \
    X(audioMasterUpdateDisplay) X(audioMasterBeginEdit) X(audioMasterEndEdit) \
    X(kPlugCategUnknown) X(kPlugCategEffect) X(kPlugCategSynth) X(kPlugCategAnalysis) \
    X(kPlugCategMastering) X(kPlugCategSpacializer) X(kPlugCategRoomFx) X(kPlugSurroundFx) \
    X(kPlugCategRestoration) X(kPlugCategOfflineProcess) X(kPlugCategShell) X(kPlugCategGenerator) \
    X(kPlugCategMaxCount) \
    X(kSpeakerArrEmpty) X(kSpeakerArrUserDefined) X(kSpeakerArrMono) X(kSpeakerArrStereo) \
    X(kSpeakerArrStereoSurround) X(kSpeakerArrStereoCenter) X(kSpeakerArrStereoSide) \
    X(kSpeakerArrStereoCLfe) X(kSpeakerArr30Cine) X(kSpeakerArr30Music) X(kSpeakerArr31Cine) \
    X(kSpeakerArr31Music) X(kSpeakerArr40Cine) X(kSpeakerArr40Music) X(kSpeakerArr41Cine) \
    X(kSpeakerArr41Music) X(kSpeakerArr50) X(kSpeakerArr51) X(kSpeakerArr60Cine) X(kSpeakerArr60Music) \
    X(kSpeakerArr61Cine) X(kSpeakerArr61Music) X(kSpeakerArr70Cine) X(kSpeakerArr70Music) \
    X(kSpeakerArr71Cine) X(kSpeakerArr71Music) X(kSpeakerArr80Cine) X(kSpeakerArr80Music) \
    X(kSpeakerArr81Cine) X(kSpeakerArr81Music) X(kSpeakerArr102) \
    X(kSpeakerL) X(kSpeakerR) X(kSpeakerC) X(kSpeakerLfe) X(kSpeakerLs) X(kSpeakerRs) X(kSpeakerLc) \
    X(kSpeakerRc) X(kSpeakerS) X(kSpeakerSl) X(kSpeakerSr) X(kSpeakerTm) X(kSpeakerTfl) X(kSpeakerTfc) \
    X(kSpeakerTfr) X(kSpeakerTrl) X(kSpeakerTrc) X(kSpeakerTrr) X(kSpeakerLfe2) \
    X(kVstSmpte24fps) X(kVstSmpte25fps) X(kVstSmpte2997fps) X(kVstSmpte30fps) X(kVstSmpte2997dfps) \
    X(kVstSmpte30dfps) X(kVstSmpteFilm16mm) X(kVstSmpteFilm35mm) X(kVstSmpte239fps) X(kVstSmpte249fps) \
    X(kVstSmpte599fps) X(kVstSmpte60fps) \
    X(kVstMaxLabelLen) X(kVstMaxParamStrLen) X(kVstMaxProductStrLen) X(kVstMaxShortLabelLen) \
    X(kVstMaxVendorStrLen) X(kVstMidiType) X(kVstSysExType) X(kVstProcessPrecision32) \
    X(kVstProcessPrecision64) X(kVstVersion)

// Flags have a list of their own because their test is stricter. For a value, 0 can be genuine, as
// it is for kVstSmpte24fps, but a flag of 0 could never be set or tested.
#define TIDEWELL_VST2_FLAGS(X) \
    X(effFlagsHasEditor) X(effFlagsCanReplacing) X(effFlagsProgramChunks) X(effFlagsIsSynth) \
    X(effFlagsNoSoundInStop) X(effFlagsCanDoubleReplacing) \
    X(kVstTransportChanged) X(kVstTransportPlaying) X(kVstTransportCycleActive) X(kVstTransportRecording) \
    X(kVstAutomationWriting) X(kVstAutomationReading) X(kVstNanosValid) X(kVstPpqPosValid) \
    X(kVstTempoValid) X(kVstBarsValid) X(kVstCyclePosValid) X(kVstTimeSigValid) X(kVstSmpteValid) \
    X(kVstClockValid) \
    X(kVstPinIsActive) X(kVstPinIsStereo) X(kVstPinUseSpeaker)

// The cast brings constants of different enum types, and plain integers, to one signed type before
// the comparison. There is no lower bound, so 0 and negative values pass. The test tells a
// placeholder from a real number, not a right number from a wrong one. The semicolon belongs to
// the macro because the list puts nothing between its entries.
#define TIDEWELL_VST2_CHECK_VALUE(name) \
    static_assert ((long long) (name) < 100000, #name " still holds fst's placeholder");
// Subtracting 1 flips the lowest set bit and the zeros below it, so the AND is 0 only when a
// single bit was set. 64 & 63 gives 0 and passes; 6 & 5 gives 4 and fails. The first condition is
// needed because 0 would pass the bit test too.
#define TIDEWELL_VST2_CHECK_FLAG(name) \
    static_assert ((name) > 0 && ((name) & ((name) - 1)) == 0, #name " is not a single-bit flag");

// Passing the macro's name makes every entry its own static_assert, so a failed build names the
// constant at fault. The two check macros must still be defined here, since the list is only
// expanded at this point.
TIDEWELL_VST2_VALUES (TIDEWELL_VST2_CHECK_VALUE)
TIDEWELL_VST2_FLAGS (TIDEWELL_VST2_CHECK_FLAG)

static_assert (kEffectMagic == 0x56737450, "the effect record's magic is 'VstP'");

#undef TIDEWELL_VST2_CHECK_VALUE
#undef TIDEWELL_VST2_CHECK_FLAG

// The records both sides read and write, as laid out on a 64-bit target.
// JUCE includes this file inside a namespace, where no standard header may be
// included: hence the compiler's own offsetof.
#define TIDEWELL_VST2_OFFSET(type, member) __builtin_offsetof (type, member)
// Comes first so that a 32-bit build stops with this message as well as with offsets that no
// longer match. With 4-byte pointers, records that hold pointers get different offsets.
static_assert (sizeof (void*) == 8, "the layouts below are those of 64-bit builds");
// Checking a few members is enough to catch a shift: whatever is added, dropped or resized ahead
// of flags moves it away from 56.
static_assert (TIDEWELL_VST2_OFFSET (AEffect, flags) == 56, "effect record layout");
static_assert (TIDEWELL_VST2_OFFSET (AEffect, initialDelay) == 80, "effect record layout");
// From object to uniqueID there are 16 bytes, room for two 8-byte pointers.
static_assert (TIDEWELL_VST2_OFFSET (AEffect, object) == 96, "effect record layout");
static_assert (TIDEWELL_VST2_OFFSET (AEffect, uniqueID) == 112, "effect record layout");
// The two processing callbacks are neighbouring pointers, 120 and 128. A shift here would make a
// host call through the wrong address.
static_assert (TIDEWELL_VST2_OFFSET (AEffect, processReplacing) == 120, "effect record layout");
static_assert (TIDEWELL_VST2_OFFSET (AEffect, processDoubleReplacing) == 128, "effect record layout");
// Eight doubles take 64 bytes and six 32-bit integers take 24, which makes 88 with no padding.
static_assert (sizeof (VstTimeInfo) == 88, "time info layout");
static_assert (TIDEWELL_VST2_OFFSET (VstTimeInfo, timeSigNumerator) == 64, "time info layout");
static_assert (TIDEWELL_VST2_OFFSET (VstTimeInfo, smpteOffset) == 72, "time info layout");
static_assert (TIDEWELL_VST2_OFFSET (VstTimeInfo, smpteFrameRate) == 76, "time info layout");
// flags is the last member: 84 plus its 4 bytes reaches the full 88.
static_assert (TIDEWELL_VST2_OFFSET (VstTimeInfo, flags) == 84, "time info layout");
// The three checks pin a run: flags at 64, four bytes later arrangementType at 68, four more to
// shortLabel at 72.
static_assert (TIDEWELL_VST2_OFFSET (VstPinProperties, flags) == 64, "pin properties layout");
static_assert (TIDEWELL_VST2_OFFSET (VstPinProperties, arrangementType) == 68, "pin properties layout");
static_assert (TIDEWELL_VST2_OFFSET (VstPinProperties, shortLabel) == 72, "pin properties layout");
// Start and total size are pinned together, so exactly 8 bytes remain from the first MIDI byte to
// the end of the event.
static_assert (TIDEWELL_VST2_OFFSET (VstMidiEvent, midiData) == 24, "MIDI event layout");
static_assert (sizeof (VstMidiEvent) == 32, "MIDI event layout");
static_assert (TIDEWELL_VST2_OFFSET (VstMidiSysexEvent, sysexDump) == 32, "SysEx event layout");
// Only the start of the array is pinned, not the size of the record, because the number of events
// varies from list to list.
static_assert (TIDEWELL_VST2_OFFSET (VstEvents, events) == 16, "event list layout");
// This size is also the stride of the speakers array, so an error here would misplace each speaker
// after the first.
static_assert (sizeof (VstSpeakerProperties) == 112, "speaker record layout");
static_assert (TIDEWELL_VST2_OFFSET (VstSpeakerProperties, type) == 80, "speaker record layout");
// 8 bytes for the two leading integers and 896 for eight speakers, 904 in all. A flexible array
// would give 8 and fail.
static_assert (sizeof (VstSpeakerArrangement) == 8 + 8 * 112, "speaker arrangement layout");

#undef TIDEWELL_VST2_OFFSET
