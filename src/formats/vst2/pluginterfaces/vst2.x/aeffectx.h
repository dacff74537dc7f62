// VST 2.4 interface for JUCE's VST client and host, taken from Debian's fst
// headers (a compatible re-implementation of the interface), with what fst
// leaves unknown given the values and layouts hosts actually use.
//
// fst sets every opcode and constant whose number it does not know to a
// placeholder, 100000 plus the line of fst.h that declares it. A plug-in
// built on those would ignore the host's tail-size and bypass requests and
// tell the host about a latency change with an opcode no host knows. Each
// placeholder is renamed out of the way while fst is included and declared
// again below with its interface value, as a constant of fst's own enum type
// (JUCE stores host opcodes in an AudioMasterOpcodesX). The checks at the end
// of this file fail the build when an identifier JUCE's VST client or host
// uses still holds a placeholder.
//
// fst declares the speaker arrangement's `speakers` as a flexible array, so
// sizeof(VstSpeakerArrangement) is 8 bytes. JUCE sizes its own arrangements as
// sizeof(VstSpeakerArrangement) + (n - 8) entries, i.e. it assumes the
// interface's fixed array of 8 speakers, and writes past a too-small block
// otherwise. fst's time info has the SMPTE offset and frame rate after the
// flags, where a host's 88-byte record has already ended, and two made-up
// fields in their place. Both records are declared with the layout hosts use.
//
// fst also leaves flags it does not know at 0 (the pin properties, the
// automation state of the time info); they get their interface values.
#pragma once

// While this define is active, the preprocessor rewrites the name wherever fst's header uses it,
// so fst's own record ends up under the other name and the real one stays free. The defines
// therefore have to come before fst's header is first read, and each needs its undef after it.
// Uses of the record inside fst's header are renamed along with it and keep meaning fst's version.
#define VstSpeakerArrangement TidewellFstFlexibleSpeakerArrangement
#define VstTimeInfo TidewellFstTimeInfo
// The flags are renamed for the same reason as the records: an enumerator cannot be given a new
// value, so the name has to be freed before it can be declared again.
#define kVstPinIsActive tidewellFstPinIsActive
#define kVstPinIsStereo tidewellFstPinIsStereo
#define kVstPinUseSpeaker tidewellFstPinUseSpeaker
#define kVstAutomationWriting tidewellFstAutomationWriting
#define kVstAutomationReading tidewellFstAutomationReading

// Every renamed constant appears three times: a define here, an undef after the include and a
// declaration below. Without the define, the declaration would clash with fst's enumerator.
// Without the undef, the declaration would itself be rewritten to the tidewellFst_ name and clash
// with that one. To add a constant, add all three.
#define effEditDraw tidewellFst_effEditDraw
#define effEditMouse tidewellFst_effEditMouse
#define effEditTop tidewellFst_effEditTop
#define effEditSleep tidewellFst_effEditSleep
#define effConnectInput tidewellFst_effConnectInput
#define effConnectOutput tidewellFst_effConnectOutput
#define effSetBypass tidewellFst_effSetBypass
#define effGetTailSize tidewellFst_effGetTailSize
#define effIdle tidewellFst_effIdle
#define effKeysRequired tidewellFst_effKeysRequired
#define effBeginSetProgram tidewellFst_effBeginSetProgram
#define effEndSetProgram tidewellFst_effEndSetProgram
#define effGetNumMidiInputChannels tidewellFst_effGetNumMidiInputChannels
#define effGetNumMidiOutputChannels tidewellFst_effGetNumMidiOutputChannels

// Opcodes missing from this block, such as audioMasterAutomate and audioMasterGetTime, are not
// renamed and keep the numbers fst gives them.
#define audioMasterIdle tidewellFst_audioMasterIdle
#define audioMasterPinConnected tidewellFst_audioMasterPinConnected
#define audioMasterSetTime tidewellFst_audioMasterSetTime
#define audioMasterGetNumAutomatableParameters tidewellFst_audioMasterGetNumAutomatableParameters
#define audioMasterGetParameterQuantization tidewellFst_audioMasterGetParameterQuantization
#define audioMasterIOChanged tidewellFst_audioMasterIOChanged
#define audioMasterNeedIdle tidewellFst_audioMasterNeedIdle
#define audioMasterGetInputLatency tidewellFst_audioMasterGetInputLatency
#define audioMasterGetOutputLatency tidewellFst_audioMasterGetOutputLatency
#define audioMasterGetPreviousPlug tidewellFst_audioMasterGetPreviousPlug
#define audioMasterGetNextPlug tidewellFst_audioMasterGetNextPlug
#define audioMasterWillReplaceOrAccumulate tidewellFst_audioMasterWillReplaceOrAccumulate
#define audioMasterGetAutomationState tidewellFst_audioMasterGetAutomationState
#define audioMasterOfflineStart tidewellFst_audioMasterOfflineStart
#define audioMasterOfflineRead tidewellFst_audioMasterOfflineRead
#define audioMasterOfflineWrite tidewellFst_audioMasterOfflineWrite
#define audioMasterOfflineGetCurrentPass tidewellFst_audioMasterOfflineGetCurrentPass
#define audioMasterOfflineGetCurrentMetaPass tidewellFst_audioMasterOfflineGetCurrentMetaPass
#define audioMasterSetOutputSampleRate tidewellFst_audioMasterSetOutputSampleRate
#define audioMasterGetOutputSpeakerArrangement tidewellFst_audioMasterGetOutputSpeakerArrangement
#define audioMasterVendorSpecific tidewellFst_audioMasterVendorSpecific
#define audioMasterSetIcon tidewellFst_audioMasterSetIcon
#define audioMasterGetLanguage tidewellFst_audioMasterGetLanguage
#define audioMasterOpenWindow tidewellFst_audioMasterOpenWindow
#define audioMasterCloseWindow tidewellFst_audioMasterCloseWindow
#define audioMasterGetDirectory tidewellFst_audioMasterGetDirectory
#define audioMasterUpdateDisplay tidewellFst_audioMasterUpdateDisplay
#define audioMasterOpenFileSelector tidewellFst_audioMasterOpenFileSelector
#define audioMasterCloseFileSelector tidewellFst_audioMasterCloseFileSelector
#define audioMasterEditFile tidewellFst_audioMasterEditFile
#define audioMasterGetChunkFile tidewellFst_audioMasterGetChunkFile
#define audioMasterGetInputSpeakerArrangement tidewellFst_audioMasterGetInputSpeakerArrangement

// All twelve frame rates are replaced as a set, so none of the values in use depends on how fst
// numbers its enum.
#define kVstSmpte24fps tidewellFst_kVstSmpte24fps
#define kVstSmpte25fps tidewellFst_kVstSmpte25fps
#define kVstSmpte2997fps tidewellFst_kVstSmpte2997fps
#define kVstSmpte30fps tidewellFst_kVstSmpte30fps
#define kVstSmpte2997dfps tidewellFst_kVstSmpte2997dfps
#define kVstSmpte30dfps tidewellFst_kVstSmpte30dfps
#define kVstSmpteFilm16mm tidewellFst_kVstSmpteFilm16mm
#define kVstSmpteFilm35mm tidewellFst_kVstSmpteFilm35mm
#define kVstSmpte239fps tidewellFst_kVstSmpte239fps
#define kVstSmpte249fps tidewellFst_kVstSmpte249fps
#define kVstSmpte599fps tidewellFst_kVstSmpte599fps
#define kVstSmpte60fps tidewellFst_kVstSmpte60fps

// kSpeakerArrMono, kSpeakerArrStereo, kSpeakerArrEmpty, kSpeakerArrUserDefined and kSpeakerArr102
// are absent here and stay fst's own; the value checks still cover them.
#define kSpeakerArrStereoSurround tidewellFst_kSpeakerArrStereoSurround
#define kSpeakerArrStereoCenter tidewellFst_kSpeakerArrStereoCenter
#define kSpeakerArrStereoSide tidewellFst_kSpeakerArrStereoSide
#define kSpeakerArrStereoCLfe tidewellFst_kSpeakerArrStereoCLfe
#define kSpeakerArr30Cine tidewellFst_kSpeakerArr30Cine
#define kSpeakerArr30Music tidewellFst_kSpeakerArr30Music
#define kSpeakerArr31Cine tidewellFst_kSpeakerArr31Cine
#define kSpeakerArr31Music tidewellFst_kSpeakerArr31Music
#define kSpeakerArr40Cine tidewellFst_kSpeakerArr40Cine
#define kSpeakerArr40Music tidewellFst_kSpeakerArr40Music
#define kSpeakerArr41Cine tidewellFst_kSpeakerArr41Cine
#define kSpeakerArr41Music tidewellFst_kSpeakerArr41Music
#define kSpeakerArr50 tidewellFst_kSpeakerArr50
#define kSpeakerArr51 tidewellFst_kSpeakerArr51
#define kSpeakerArr60Cine tidewellFst_kSpeakerArr60Cine
#define kSpeakerArr60Music tidewellFst_kSpeakerArr60Music
#define kSpeakerArr61Cine tidewellFst_kSpeakerArr61Cine
#define kSpeakerArr61Music tidewellFst_kSpeakerArr61Music
#define kSpeakerArr70Cine tidewellFst_kSpeakerArr70Cine
#define kSpeakerArr70Music tidewellFst_kSpeakerArr70Music
#define kSpeakerArr71Cine tidewellFst_kSpeakerArr71Cine
#define kSpeakerArr71Music tidewellFst_kSpeakerArr71Music
#define kSpeakerArr80Cine tidewellFst_kSpeakerArr80Cine
#define kSpeakerArr80Music tidewellFst_kSpeakerArr80Music
#define kSpeakerArr81Cine tidewellFst_kSpeakerArr81Cine
#define kSpeakerArr81Music tidewellFst_kSpeakerArr81Music
// Single speakers start at kSpeakerC because kSpeakerL and kSpeakerR are left to fst.
#define kSpeakerC tidewellFst_kSpeakerC
#define kSpeakerLfe tidewellFst_kSpeakerLfe
#define kSpeakerLs tidewellFst_kSpeakerLs
#define kSpeakerRs tidewellFst_kSpeakerRs
#define kSpeakerLc tidewellFst_kSpeakerLc
#define kSpeakerRc tidewellFst_kSpeakerRc
#define kSpeakerS tidewellFst_kSpeakerS
#define kSpeakerSl tidewellFst_kSpeakerSl
#define kSpeakerSr tidewellFst_kSpeakerSr
#define kSpeakerTm tidewellFst_kSpeakerTm
#define kSpeakerTfl tidewellFst_kSpeakerTfl
#define kSpeakerTfc tidewellFst_kSpeakerTfc
#define kSpeakerTfr tidewellFst_kSpeakerTfr
#define kSpeakerTrl tidewellFst_kSpeakerTrl
#define kSpeakerTrc tidewellFst_kSpeakerTrc
#define kSpeakerTrr tidewellFst_kSpeakerTrr
#define kSpeakerLfe2 tidewellFst_kSpeakerLfe2

#include <pluginterfaces/fst/aeffectx.h>

#undef VstSpeakerArrangement
#undef VstTimeInfo
#undef kVstPinIsActive
#undef kVstPinIsStereo
#undef kVstPinUseSpeaker
#undef kVstAutomationWriting
#undef kVstAutomationReading

#undef effEditDraw
#undef effEditMouse
#undef effEditTop
#undef effEditSleep
#undef effConnectInput
#undef effConnectOutput
#undef effSetBypass
#undef effGetTailSize
#undef effIdle
#undef effKeysRequired
#undef effBeginSetProgram
#undef effEndSetProgram
#undef effGetNumMidiInputChannels
#undef effGetNumMidiOutputChannels

#undef audioMasterIdle
#undef audioMasterPinConnected
#undef audioMasterSetTime
#undef audioMasterGetNumAutomatableParameters
#undef audioMasterGetParameterQuantization
#undef audioMasterIOChanged
#undef audioMasterNeedIdle
#undef audioMasterGetInputLatency
#undef audioMasterGetOutputLatency
#undef audioMasterGetPreviousPlug
#undef audioMasterGetNextPlug
#undef audioMasterWillReplaceOrAccumulate
#undef audioMasterGetAutomationState
#undef audioMasterOfflineStart
#undef audioMasterOfflineRead
#undef audioMasterOfflineWrite
#undef audioMasterOfflineGetCurrentPass
#undef audioMasterOfflineGetCurrentMetaPass
#undef audioMasterSetOutputSampleRate
#undef audioMasterGetOutputSpeakerArrangement
#undef audioMasterVendorSpecific
#undef audioMasterSetIcon
#undef audioMasterGetLanguage
#undef audioMasterOpenWindow
#undef audioMasterCloseWindow
#undef audioMasterGetDirectory
#undef audioMasterUpdateDisplay
#undef audioMasterOpenFileSelector
#undef audioMasterCloseFileSelector
#undef audioMasterEditFile
#undef audioMasterGetChunkFile
#undef audioMasterGetInputSpeakerArrangement

#undef kVstSmpte24fps
#undef kVstSmpte25fps
#undef kVstSmpte2997fps
#undef kVstSmpte30fps
#undef kVstSmpte2997dfps
#undef kVstSmpte30dfps
#undef kVstSmpteFilm16mm
#undef kVstSmpteFilm35mm
#undef kVstSmpte239fps
#undef kVstSmpte249fps
#undef kVstSmpte599fps
#undef kVstSmpte60fps

#undef kSpeakerArrStereoSurround
#undef kSpeakerArrStereoCenter
#undef kSpeakerArrStereoSide
#undef kSpeakerArrStereoCLfe
#undef kSpeakerArr30Cine
#undef kSpeakerArr30Music
#undef kSpeakerArr31Cine
#undef kSpeakerArr31Music
#undef kSpeakerArr40Cine
#undef kSpeakerArr40Music
#undef kSpeakerArr41Cine
#undef kSpeakerArr41Music
#undef kSpeakerArr50
#undef kSpeakerArr51
#undef kSpeakerArr60Cine
#undef kSpeakerArr60Music
#undef kSpeakerArr61Cine
#undef kSpeakerArr61Music
#undef kSpeakerArr70Cine
#undef kSpeakerArr70Music
#undef kSpeakerArr71Cine
#undef kSpeakerArr71Music
#undef kSpeakerArr80Cine
#undef kSpeakerArr80Music
#undef kSpeakerArr81Cine
#undef kSpeakerArr81Music
#undef kSpeakerC
#undef kSpeakerLfe
#undef kSpeakerLs
#undef kSpeakerRs
#undef kSpeakerLc
#undef kSpeakerRc
#undef kSpeakerS
#undef kSpeakerSl
#undef kSpeakerSr
#undef kSpeakerTm
#undef kSpeakerTfl
#undef kSpeakerTfc
#undef kSpeakerTfr
#undef kSpeakerTrl
#undef kSpeakerTrc
#undef kSpeakerTrr
#undef kSpeakerLfe2

// Plug-in opcodes (the host calls the dispatcher with them).
constexpr t_fstPluginOpcode effEditDraw = t_fstPluginOpcode (16);
// effEditDraw, effEditMouse, effEditSleep, effBeginSetProgram and effEndSetProgram are not in the
// list in InterfaceChecks.h, so no check looks at their values.
constexpr t_fstPluginOpcode effEditMouse = t_fstPluginOpcode (17);
// The numbers have gaps, here 18 and 19, because only renamed opcodes are declared. Do not
// renumber them into a run: each is fixed by the interface and compiled into hosts and plug-ins
// already built.
constexpr t_fstPluginOpcode effEditTop = t_fstPluginOpcode (20);
constexpr t_fstPluginOpcode effEditSleep = t_fstPluginOpcode (21);
// Plug-in and host opcodes are separate number spaces. 31 means effConnectInput when the host
// calls the plug-in, and audioMasterGetOutputSpeakerArrangement when the plug-in calls the host.
// The two enum types help to keep them apart in the source.
constexpr t_fstPluginOpcode effConnectInput = t_fstPluginOpcode (31);
constexpr t_fstPluginOpcode effConnectOutput = t_fstPluginOpcode (32);
constexpr t_fstPluginOpcode effSetBypass = t_fstPluginOpcode (44);
// A constexpr of the enum type can be used wherever an enumerator could, including case labels and
// the static_asserts at the end. A plain const variable set at run time could not.
constexpr t_fstPluginOpcode effGetTailSize = t_fstPluginOpcode (52);
constexpr t_fstPluginOpcode effIdle = t_fstPluginOpcode (53);
constexpr t_fstPluginOpcode effKeysRequired = t_fstPluginOpcode (57);
constexpr t_fstPluginOpcode effBeginSetProgram = t_fstPluginOpcode (67);
constexpr t_fstPluginOpcode effEndSetProgram = t_fstPluginOpcode (68);
// The input and output counts are separate requests with neighbouring numbers, 78 and 79. Swapping
// them would still compile and pass the checks.
constexpr t_fstPluginOpcode effGetNumMidiInputChannels = t_fstPluginOpcode (78);
constexpr t_fstPluginOpcode effGetNumMidiOutputChannels = t_fstPluginOpcode (79);

// Host opcodes (the plug-in calls the host callback with them).
constexpr AudioMasterOpcodesX audioMasterIdle = AudioMasterOpcodesX (3);
// The functional cast is needed because C++ does not convert an integer to an enum type
// implicitly.
constexpr AudioMasterOpcodesX audioMasterPinConnected = AudioMasterOpcodesX (4);
constexpr AudioMasterOpcodesX audioMasterSetTime = AudioMasterOpcodesX (9);
constexpr AudioMasterOpcodesX audioMasterGetNumAutomatableParameters = AudioMasterOpcodesX (11);
constexpr AudioMasterOpcodesX audioMasterGetParameterQuantization = AudioMasterOpcodesX (12);
// This is one of the numbers a plug-in sends to the host, so a wrong value would not fail on the
// plug-in's side; the host would see a different request or one it does not know.
constexpr AudioMasterOpcodesX audioMasterIOChanged = AudioMasterOpcodesX (13);
constexpr AudioMasterOpcodesX audioMasterNeedIdle = AudioMasterOpcodesX (14);
// Input latency is 18 and output latency 19, the same input-before-output order as the plug-in's
// MIDI channel counts.
constexpr AudioMasterOpcodesX audioMasterGetInputLatency = AudioMasterOpcodesX (18);
constexpr AudioMasterOpcodesX audioMasterGetOutputLatency = AudioMasterOpcodesX (19);
constexpr AudioMasterOpcodesX audioMasterGetPreviousPlug = AudioMasterOpcodesX (20);
constexpr AudioMasterOpcodesX audioMasterGetNextPlug = AudioMasterOpcodesX (21);
constexpr AudioMasterOpcodesX audioMasterWillReplaceOrAccumulate = AudioMasterOpcodesX (22);
// This opcode asks the host for its automation state. It is not related by value to the automation
// flags below, which are bits in the time info.
constexpr AudioMasterOpcodesX audioMasterGetAutomationState = AudioMasterOpcodesX (24);
// The five offline opcodes run without a gap from 25 to 29.
constexpr AudioMasterOpcodesX audioMasterOfflineStart = AudioMasterOpcodesX (25);
constexpr AudioMasterOpcodesX audioMasterOfflineRead = AudioMasterOpcodesX (26);
constexpr AudioMasterOpcodesX audioMasterOfflineWrite = AudioMasterOpcodesX (27);
constexpr AudioMasterOpcodesX audioMasterOfflineGetCurrentPass = AudioMasterOpcodesX (28);
constexpr AudioMasterOpcodesX audioMasterOfflineGetCurrentMetaPass = AudioMasterOpcodesX (29);
constexpr AudioMasterOpcodesX audioMasterSetOutputSampleRate = AudioMasterOpcodesX (30);
constexpr AudioMasterOpcodesX audioMasterGetOutputSpeakerArrangement = AudioMasterOpcodesX (31);
// The step from 31 to 35 is intended: 32 to 34 are not among the renamed opcodes.
constexpr AudioMasterOpcodesX audioMasterVendorSpecific = AudioMasterOpcodesX (35);
constexpr AudioMasterOpcodesX audioMasterSetIcon = AudioMasterOpcodesX (36);
constexpr AudioMasterOpcodesX audioMasterGetLanguage = AudioMasterOpcodesX (38);
constexpr AudioMasterOpcodesX audioMasterOpenWindow = AudioMasterOpcodesX (39);
constexpr AudioMasterOpcodesX audioMasterCloseWindow = AudioMasterOpcodesX (40);
constexpr AudioMasterOpcodesX audioMasterGetDirectory = AudioMasterOpcodesX (41);
constexpr AudioMasterOpcodesX audioMasterUpdateDisplay = AudioMasterOpcodesX (42);
// The five opcodes from here to 49 are outside the checked list too, so a mistake in them would
// not stop the build.
constexpr AudioMasterOpcodesX audioMasterOpenFileSelector = AudioMasterOpcodesX (45);
constexpr AudioMasterOpcodesX audioMasterCloseFileSelector = AudioMasterOpcodesX (46);
constexpr AudioMasterOpcodesX audioMasterEditFile = AudioMasterOpcodesX (47);
constexpr AudioMasterOpcodesX audioMasterGetChunkFile = AudioMasterOpcodesX (48);
constexpr AudioMasterOpcodesX audioMasterGetInputSpeakerArrangement = AudioMasterOpcodesX (49);

// Time info: automation state flags and SMPTE frame rates.
enum
{
    // These are bits 64 and 128 of the time info's flags. A plain enum serves here, unlike the
    // typed constants, because flags are combined with | and stored in a VstInt32; both set gives
    // 192.
    kVstAutomationWriting = 1 << 6,
    kVstAutomationReading = 1 << 7
};

// 0 is a real frame rate here, so a zeroed time info reads as this rate. Whether the field means
// anything is told by kVstSmpteValid, not by its value.
constexpr VstSmpteFrameRate kVstSmpte24fps = VstSmpteFrameRate (0);
constexpr VstSmpteFrameRate kVstSmpte25fps = VstSmpteFrameRate (1);
constexpr VstSmpteFrameRate kVstSmpte2997fps = VstSmpteFrameRate (2);
constexpr VstSmpteFrameRate kVstSmpte30fps = VstSmpteFrameRate (3);
// The d variants are rates of their own: 2997 is 2 and 2997d is 4, 30 is 3 and 30d is 5.
constexpr VstSmpteFrameRate kVstSmpte2997dfps = VstSmpteFrameRate (4);
constexpr VstSmpteFrameRate kVstSmpte30dfps = VstSmpteFrameRate (5);
constexpr VstSmpteFrameRate kVstSmpteFilm16mm = VstSmpteFrameRate (6);
constexpr VstSmpteFrameRate kVstSmpteFilm35mm = VstSmpteFrameRate (7);
// The numbering jumps from 7 to 10, so these constants cannot serve as indexes into a packed table
// of twelve rates.
constexpr VstSmpteFrameRate kVstSmpte239fps = VstSmpteFrameRate (10);
constexpr VstSmpteFrameRate kVstSmpte249fps = VstSmpteFrameRate (11);
constexpr VstSmpteFrameRate kVstSmpte599fps = VstSmpteFrameRate (12);
constexpr VstSmpteFrameRate kVstSmpte60fps = VstSmpteFrameRate (13);

// Speaker arrangements and speakers.
constexpr t_fstSpeakerArrangementType kSpeakerArrStereoSurround = t_fstSpeakerArrangementType (2);
constexpr t_fstSpeakerArrangementType kSpeakerArrStereoCenter = t_fstSpeakerArrangementType (3);
constexpr t_fstSpeakerArrangementType kSpeakerArrStereoSide = t_fstSpeakerArrangementType (4);
constexpr t_fstSpeakerArrangementType kSpeakerArrStereoCLfe = t_fstSpeakerArrangementType (5);
// From here the Cine and Music forms come in pairs, the Cine one even and the Music one the next
// odd number: 6 and 7, 8 and 9, up to 12 and 13.
constexpr t_fstSpeakerArrangementType kSpeakerArr30Cine = t_fstSpeakerArrangementType (6);
constexpr t_fstSpeakerArrangementType kSpeakerArr30Music = t_fstSpeakerArrangementType (7);
constexpr t_fstSpeakerArrangementType kSpeakerArr31Cine = t_fstSpeakerArrangementType (8);
constexpr t_fstSpeakerArrangementType kSpeakerArr31Music = t_fstSpeakerArrangementType (9);
constexpr t_fstSpeakerArrangementType kSpeakerArr40Cine = t_fstSpeakerArrangementType (10);
constexpr t_fstSpeakerArrangementType kSpeakerArr40Music = t_fstSpeakerArrangementType (11);
constexpr t_fstSpeakerArrangementType kSpeakerArr41Cine = t_fstSpeakerArrangementType (12);
constexpr t_fstSpeakerArrangementType kSpeakerArr41Music = t_fstSpeakerArrangementType (13);
// 50 and 51 have a single form each and take 14 and 15, after which the even and odd pairing goes
// on from 16 to 27.
constexpr t_fstSpeakerArrangementType kSpeakerArr50 = t_fstSpeakerArrangementType (14);
constexpr t_fstSpeakerArrangementType kSpeakerArr51 = t_fstSpeakerArrangementType (15);
constexpr t_fstSpeakerArrangementType kSpeakerArr60Cine = t_fstSpeakerArrangementType (16);
constexpr t_fstSpeakerArrangementType kSpeakerArr60Music = t_fstSpeakerArrangementType (17);
constexpr t_fstSpeakerArrangementType kSpeakerArr61Cine = t_fstSpeakerArrangementType (18);
constexpr t_fstSpeakerArrangementType kSpeakerArr61Music = t_fstSpeakerArrangementType (19);
constexpr t_fstSpeakerArrangementType kSpeakerArr70Cine = t_fstSpeakerArrangementType (20);
constexpr t_fstSpeakerArrangementType kSpeakerArr70Music = t_fstSpeakerArrangementType (21);
constexpr t_fstSpeakerArrangementType kSpeakerArr71Cine = t_fstSpeakerArrangementType (22);
constexpr t_fstSpeakerArrangementType kSpeakerArr71Music = t_fstSpeakerArrangementType (23);
constexpr t_fstSpeakerArrangementType kSpeakerArr80Cine = t_fstSpeakerArrangementType (24);
constexpr t_fstSpeakerArrangementType kSpeakerArr80Music = t_fstSpeakerArrangementType (25);
constexpr t_fstSpeakerArrangementType kSpeakerArr81Cine = t_fstSpeakerArrangementType (26);
constexpr t_fstSpeakerArrangementType kSpeakerArr81Music = t_fstSpeakerArrangementType (27);
// Speakers share the enum type of the arrangements but count separately, so values overlap:
// kSpeakerC and kSpeakerArrStereoCenter are both 3. The compiler cannot catch one used for the
// other. An arrangement number goes in VstSpeakerArrangement::type, a speaker number in the type
// of a single VstSpeakerProperties.
constexpr t_fstSpeakerArrangementType kSpeakerC = t_fstSpeakerArrangementType (3);
constexpr t_fstSpeakerArrangementType kSpeakerLfe = t_fstSpeakerArrangementType (4);
constexpr t_fstSpeakerArrangementType kSpeakerLs = t_fstSpeakerArrangementType (5);
constexpr t_fstSpeakerArrangementType kSpeakerRs = t_fstSpeakerArrangementType (6);
constexpr t_fstSpeakerArrangementType kSpeakerLc = t_fstSpeakerArrangementType (7);
constexpr t_fstSpeakerArrangementType kSpeakerRc = t_fstSpeakerArrangementType (8);
constexpr t_fstSpeakerArrangementType kSpeakerS = t_fstSpeakerArrangementType (9);
constexpr t_fstSpeakerArrangementType kSpeakerSl = t_fstSpeakerArrangementType (10);
constexpr t_fstSpeakerArrangementType kSpeakerSr = t_fstSpeakerArrangementType (11);
constexpr t_fstSpeakerArrangementType kSpeakerTm = t_fstSpeakerArrangementType (12);
constexpr t_fstSpeakerArrangementType kSpeakerTfl = t_fstSpeakerArrangementType (13);
constexpr t_fstSpeakerArrangementType kSpeakerTfc = t_fstSpeakerArrangementType (14);
constexpr t_fstSpeakerArrangementType kSpeakerTfr = t_fstSpeakerArrangementType (15);
constexpr t_fstSpeakerArrangementType kSpeakerTrl = t_fstSpeakerArrangementType (16);
constexpr t_fstSpeakerArrangementType kSpeakerTrc = t_fstSpeakerArrangementType (17);
constexpr t_fstSpeakerArrangementType kSpeakerTrr = t_fstSpeakerArrangementType (18);
// The second LFE is 19, far from kSpeakerLfe at 4, so code that looks for LFE channels has to test
// for both.
constexpr t_fstSpeakerArrangementType kSpeakerLfe2 = t_fstSpeakerArrangementType (19);

// Pin properties flags.
enum
{
    // Bits 1, 2 and 4, to be combined in the flags of a pin: an active pin of a stereo pair has 3.
    // Each must stay a single bit, or the flag check stops the build.
    kVstPinIsActive = 1 << 0,
    kVstPinIsStereo = 1 << 1,
    kVstPinUseSpeaker = 1 << 2
};

// With 112-byte speakers this record is 904 bytes. For 2 channels JUCE's sizing gives 904 - 6 *
// 112 = 232, which is 8 + 2 * 112; for 10 channels it gives 904 + 2 * 112 = 1128. Started from
// fst's 8 bytes, the 10-channel block would get only 232.
struct VstSpeakerArrangement
{
    // A VstInt32 rather than the enum type, so that its width is fixed at 4 bytes; reading it back
    // as an arrangement takes a cast.
    VstInt32 type;
    VstInt32 numChannels;
    // Eight is the declared length, not a limit on channels: a block sized as above can hold more
    // entries or fewer, so numChannels has to bound any loop over them. The element type is fst's
    // own, which is not renamed.
    VstSpeakerProperties speakers[8];
};

// Both sides access this record by offset, so the order and types of the members are part of the
// interface. The doubles come first and the integers after them, which leaves no padding. Do not
// reorder, insert or append members.
struct VstTimeInfo
{
    double samplePos;
    double sampleRate;
    // This and most of the members after it are optional: the host sets a bit in flags for what it
    // has filled in, kVstNanosValid for this one. Read a member only after testing its bit.
    double nanoSeconds;
    double ppqPos;
    // Tempo and musical position have separate bits, kVstTempoValid and kVstPpqPosValid, so a host
    // may supply one without the other.
    double tempo;
    double barStartPos;
    // One bit, kVstCyclePosValid, covers both ends of the cycle. Whether cycling is on is a
    // separate bit, kVstTransportCycleActive.
    double cycleStartPos;
    double cycleEndPos;
    // The integers start at offset 64, after eight doubles. kVstTimeSigValid covers numerator and
    // denominator together.
    VstInt32 timeSigNumerator;
    VstInt32 timeSigDenominator;
    // At 72 and 76, these two have to stay ahead of flags for a host to find them inside its 88
    // bytes.
    VstInt32 smpteOffset;
    // Holds one of the kVstSmpte constants as a plain 32-bit integer.
    VstInt32 smpteFrameRate;
    VstInt32 samplesToNextClock;
    // Carries the transport state and automation bits as well as the valid bits, so test single
    // bits and do not compare the whole value.
    VstInt32 flags;
};

#include "InterfaceChecks.h"
