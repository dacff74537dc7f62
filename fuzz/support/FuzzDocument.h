/*
 * Gives the fuzz targets a small document and one routine that takes a loaded tree through it.
 * decodeAndWrite() runs the root checks on a copy, decodes the tree into a new Document, aborts if
 * a value is out of range, then encodes the document and packs it as a chunk. The type descriptors
 * tell decoder and encoder which members exist, and the Document's descriptor also carries the
 * version translators. An abort is how a broken rule reaches the fuzzer as a finding.
 */
#pragma once

#include "plugin_state/chunk/DocumentTreeCheck.h"
#include "plugin_state/chunk/StateChunkReader.h"
#include "plugin_state/chunk/StateChunkWriter.h"
#include "state/codec/ValueTreeAccessor.h"
#include "state/codec/ValueTreeDecoder.h"
#include "state/codec/ValueTreeEncoder.h"
#include "state/codec/ValueTreeTranscoderSettings.h"
#include "state/describe/ClassDescriptorBuilder.h"
#include "state/model/BoolState.h"
#include "state/model/ComplexStateModel.h"
#include "state/model/DocumentEnums.h"
#include "state/model/EnumArrayModel.h"
#include "state/model/FloatState.h"
#include "state/model/IntBasedState.h"
#include "state/model/SimpleStateModel.h"

#include <cmath>
#include <cstdlib>
#include <vector>

// A described document of the shapes the plug-in's document is made of, so
// that the fuzz targets take what the loader chain reads all the way through
// the decoder, the translators and the encoder.
namespace fuzzing
{
// Plain struct without a state model base, described member by member; the initialisers are the
// values a new point starts with.
struct Point
{
    int x = 0;
    float y = 0.0f;
    int factor = 1;

    // The descriptor is built on the first call and kept for the life of the program, so the
    // returned reference stays valid across inputs.
    static const TypeDescriptor& getClassTypeDescriptor()
    {
        static const auto descriptor = ClassDescriptorBuilder<Point> ("Point")
                                           .add ("x", &Point::x)
                                           .add ("y", &Point::y)
                                           .add ("factor", &Point::factor)
                                           .build();
        return *descriptor;
    }
};

// Nests a list of described structs, so decoding also covers a vector whose length comes from the
// input.
struct Shape
{
    std::vector<Point> points;

    static const TypeDescriptor& getClassTypeDescriptor()
    {
        static const auto descriptor = ClassDescriptorBuilder<Shape> ("Shape").add ("points", &Shape::points).build();
        return *descriptor;
    }
};

// Tree-level translator that edits the children directly, before they are read as members. It
// appends bandOn without looking for one already there, and the null argument means no undo
// manager records the change.
inline void addBand (ValueTreeAccessor& accessor)
{
    accessor.getTree().appendChild (ValueTreeAccessor::createBoolValue ("bandOn", false), nullptr);
    accessor.removeMember ("audioTriggering");
}

// Mixes float, bool, enum, enum-indexed array, plain struct and string members, so that one input
// can reach the codec's handling of each kind.
class Document : public ComplexStateModel
{
public:
    FloatState mix { 1.0f, 1.0f };
    BoolState bandOn;
    EnumState<Defs::WaveId> usedWave;
    EnumState<Defs::LfoLength> loopLength;
    EnumArrayModel<FloatState, Defs::WaveId> oneShotEndPhase;
    Shape shape;
    SimpleStateModel<juce::String> productName;

    static const TypeDescriptor& getClassTypeDescriptor()
    {
        // The translators link the versions step by step from 1 to 4. The step between 2 and 3 has
        // no function, and the other two share addBand.
        static const auto descriptor = ClassDescriptorBuilder<Document, ComplexStateModelDescriptor<Document>> ("PluginState")
                                           .add ("mix", &Document::mix)
                                           .add ("bandOn", &Document::bandOn)
                                           .add ("usedWave", &Document::usedWave)
                                           .add ("loopLength", &Document::loopLength)
                                           .add ("oneShotEndPhase", &Document::oneShotEndPhase)
                                           .add ("shape", &Document::shape)
                                           .add ("productName", &Document::productName)
                                           .translatorVt ("3", &addBand, "4")
                                           .translatorVt ("2", nullptr, "3")
                                           .translatorVt ("1", &addBand, "2")
                                           .build();
        return *descriptor;
    }

    const TypeDescriptor& getTypeDescriptor() const override { return getClassTypeDescriptor(); }
    std::unique_ptr<ComplexStateModel> createInstance() const override { return std::make_unique<Document>(); }
};

// Runs the transmitter's checks of a loaded tree, decodes it, checks that
// nothing a document cannot hold got in, and writes the result again.
inline void decodeAndWrite (const juce::ValueTree& tree)
{
    {
        // A ValueTree is a handle to shared data, so the checks get a deep copy and whatever they
        // take out stays in the tree decoded below. Their results are dropped: an input with an
        // unknown version is still decoded, and the checks only have to survive it.
        auto checked = tree.createCopy();
        DocumentTreeCheck::takeRootText (checked, "ProgramName");
        DocumentTreeCheck::takeRootText (checked, "ProgramTag");
        DocumentTreeCheck::versionError (checked, { "1", "2", "3", "4" });
    }

    // New for each input, so no value carries over and a finding can be replayed from its input
    // alone.
    Document document;
    {
        ValueTreeTranscoderSettings settings;
        ValueTreeDecoder decoder (&settings);
        decoder.decode (tree.createCopy(), describedValueOf (&document), Document::getClassTypeDescriptor());
    }

    // Compared as integers, since an enum variable can hold a number that names none of its
    // values. Wave ids must lie in 0 to 15 and loop lengths in 0 to 3, and mix may be neither NaN
    // nor infinite.
    const auto wave = (int) document.usedWave.getValue();
    const auto length = (int) document.loopLength.getValue();
    if (wave < 0 || wave > 15 || length < 0 || length > 3 || ! std::isfinite (document.mix.getValue()))
        std::abort();

    for (auto* phase : document.oneShotEndPhase.getElements())
        if (phase == nullptr || ! std::isfinite (phase->getValue()))
            std::abort();

    // One end phase for each of the 16 wave ids, however many the input supplied: a short or
    // overlong list must not change the array's size.
    if (document.oneShotEndPhase.getElements().size() != 16)
        std::abort();

    // Encoding starts from settings of its own, so nothing the decoder left in its settings
    // reaches it. The chunk is not compared with the input; this part only has to finish without a
    // crash.
    ValueTreeTranscoderSettings settings;
    ValueTreeEncoder encoder (&settings);
    juce::ValueTree written;
    encoder.encode (written, describedValueOf (&document), Document::getClassTypeDescriptor());
    juce::MemoryBlock chunk;
    StateChunkWriter::write (written, StateChunkWriter::Format::zip, chunk, 0);
}

// Small limits keep each input quick.
inline StateChunkReader::Limits fuzzLimits()
{
    StateChunkReader::Limits limits;
    // 4 * 1024 * 1024 = 4194304 bytes, which bounds the unpacked size a small compressed input can
    // ask for.
    limits.maxUnpackedSize = 4 * 1024 * 1024;
    return limits;
}
} // namespace fuzzing
