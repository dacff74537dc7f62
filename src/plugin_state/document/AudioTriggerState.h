#pragma once

#include "state/model/BoolState.h"
#include "state/model/ComplexStateModel.h"
#include "state/describe/ComplexStateModelDescriptor.h"
#include "state/model/DocumentEnums.h"
#include "state/model/FloatState.h"
#include "state/model/IntBasedState.h"

// The audio trigger's settings: on switch, side-chain choice, the detector's
// filters, threshold, detail and delay, the detection method, the MIDI note
// detected triggers send (0 none, n note n - 1) and whether the set-up view
// shows. Not part of the document: the instance's shared objects hold one for
// the audio trigger and the editor. Same thread as its tree.
class AudioTriggerState : public ComplexStateModel
{
public:
    AudioTriggerState();

    BoolState active { false };
    BoolState useSidechain { false };
    FloatState hpCutoff;
    FloatState lpCutoff;
    FloatState threshold;
    FloatState detail;
    FloatState delay;
    EnumState<AudioTriggerProcessorAlgorithm> algorithm;
    IntState<129> midiOutNote;
    BoolState setupIsVisible { false };

    static const TypeDescriptor& getClassTypeDescriptor();
    const TypeDescriptor& getTypeDescriptor() const override { return getClassTypeDescriptor(); }
    std::unique_ptr<ComplexStateModel> createInstance() const override { return std::make_unique<AudioTriggerState>(); }
};
