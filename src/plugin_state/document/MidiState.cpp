/*
 * Builds the descriptors of the MIDI input and of its extended form, which adds the trigger note.
 * Both start from buildMembers(), so a member added there shows up in both descriptors.
 */
#include "plugin_state/document/MidiState.h"

#include "state/describe/ClassDescriptorBuilder.h"

MidiState::MidiState (MidiChannel channel) : inChannel (channel)
{
}

std::unique_ptr<MidiState::Descriptor> MidiState::buildMembers()
{
    // An unversioned build hands out the descriptor it was given.
    auto built = ClassDescriptorBuilder<MidiState, Descriptor> ("MidiState")
                     .add ("inDevice", &MidiState::inDevice)
                     .add ("inChannel", &MidiState::inChannel)
                     .build();
    // The cast holds only while the build stays unversioned; release() passes ownership on to the
    // new pointer.
    return std::unique_ptr<Descriptor> (static_cast<Descriptor*> (built.release()));
}

const TypeDescriptor& MidiState::getClassTypeDescriptor()
{
    static const std::unique_ptr<TypeDescriptor> descriptor = buildMembers();
    return *descriptor;
}

const TypeDescriptor& MidiExtState::getClassTypeDescriptor()
{
    using Sub = ComplexStateModelDescriptor<MidiExtState>;

    static const std::unique_ptr<TypeDescriptor> descriptor = []
    {
        // A new base descriptor is built here because this call uses it up; MidiState's own static
        // one stays untouched.
        auto start = MidiState::buildMembers()->consumeToSubclassDescriptor<Sub, MidiExtState>();
        return ClassDescriptorBuilder<MidiExtState, Sub> ("MidiState", std::move (start))
            .add ("inOctave", &MidiExtState::inOctave)
            .add ("inNote", &MidiExtState::inNote)
            .build();
    }();

    return *descriptor;
}
