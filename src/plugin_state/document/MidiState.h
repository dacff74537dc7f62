#pragma once

#include "state/model/ComplexStateModel.h"
#include "state/describe/ComplexStateModelDescriptor.h"
#include "state/model/DocumentEnums.h"
#include "state/model/IntBasedState.h"

#include <juce_core/juce_core.h>

// The MIDI input that triggers the loop: device (0 the host's MIDI) and
// channel (0 any). Same thread as its tree.
class MidiState : public ComplexStateModel
{
public:
    using Descriptor = ComplexStateModelDescriptor<MidiState>;

    // The channel is value and default both.
    explicit MidiState (MidiChannel channel = MidiChannel {});

    EnumState<MidiDevice> inDevice;
    EnumState<MidiChannel> inChannel;

    static const TypeDescriptor& getClassTypeDescriptor();
    const TypeDescriptor& getTypeDescriptor() const override { return getClassTypeDescriptor(); }
    std::unique_ptr<ComplexStateModel> createInstance() const override { return std::make_unique<MidiState>(); }

    // This class's members, for this descriptor and the subclass's.
    static std::unique_ptr<Descriptor> buildMembers();
};

// The document's MIDI settings: the input, plus the trigger note's octave
// (0 lets every note trigger) and pitch class. Saved as "MidiState".
class MidiExtState : public MidiState
{
public:
    explicit MidiExtState (MidiChannel channel = MidiChannel {}) : MidiState (channel) {}

    EnumState<MidiOctave> inOctave;
    EnumState<MidiOctaveNote> inNote;

    static const TypeDescriptor& getClassTypeDescriptor();
    const TypeDescriptor& getTypeDescriptor() const override { return getClassTypeDescriptor(); }
    std::unique_ptr<ComplexStateModel> createInstance() const override { return std::make_unique<MidiExtState>(); }
};
