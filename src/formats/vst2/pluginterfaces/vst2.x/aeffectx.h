// VST 2.4 interface for JUCE's VST client and host, taken from Debian's fst
// headers (a compatible re-implementation of the interface).
//
// fst declares the speaker arrangement's `speakers` as a flexible array, so
// sizeof(VstSpeakerArrangement) is 8 bytes. JUCE sizes its own arrangements as
// sizeof(VstSpeakerArrangement) + (n - 8) entries, i.e. it assumes the
// interface's fixed array of 8 speakers, and writes past a too-small block
// otherwise. We therefore rename fst's type out of the way and declare the
// record with the layout JUCE (and every host) expects.
//
// fst also leaves the pin-property flags at 0, so a plug-in would tell its
// host that every pin is inactive and mono. They get their interface values.
#pragma once

#define VstSpeakerArrangement TidewellFstFlexibleSpeakerArrangement
#define kVstPinIsActive tidewellFstPinIsActive
#define kVstPinIsStereo tidewellFstPinIsStereo
#define kVstPinUseSpeaker tidewellFstPinUseSpeaker
#include <pluginterfaces/fst/aeffectx.h>
#undef VstSpeakerArrangement
#undef kVstPinIsActive
#undef kVstPinIsStereo
#undef kVstPinUseSpeaker

enum
{
    kVstPinIsActive = 1 << 0,
    kVstPinIsStereo = 1 << 1,
    kVstPinUseSpeaker = 1 << 2
};

struct VstSpeakerArrangement
{
    int type;
    int numChannels;
    VstSpeakerProperties speakers[8];
};

static_assert (sizeof (VstSpeakerProperties) == 112, "speaker record layout");
static_assert (sizeof (VstSpeakerArrangement) == 8 + 8 * 112, "speaker arrangement layout");
