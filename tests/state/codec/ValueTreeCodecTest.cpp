/*
 * Checks that described objects survive a trip through a juce::ValueTree, and that old, damaged or
 * foreign trees give exact messages while the target falls back to a defined value. The usual path
 * is to encode a fresh CodecState or Shape, edit the resulting tree by hand, decode it into a
 * second object, then compare both the messages and that object's values. CodecState is versioned
 * and has two translators that log their runs in translatorsRun, a file-wide list the
 * ValueTreeCodec fixture clears before each of its tests. Targets are often preset to values that
 * differ from both the defaults and the tree, so that kept, loaded and reset values can be told
 * apart.
 */
#include "state/StateTestModels.h"

#include "state/codec/ValueTreeAccessor.h"
#include "state/codec/ValueTreeDecoder.h"
#include "state/codec/ValueTreeEncoder.h"
#include "state/codec/ValueTreeIds.h"
#include "state/codec/ValueTreeTranscoderSettings.h"

#include <gtest/gtest.h>

#include <limits>

namespace
{
// Translators are plain functions passed by address and carry no state of their own, so their
// calls are logged here, in the order they run.
juce::StringArray translatorsRun;

// Logs the version found on entry, with "none" standing in when the tree has no version property.
// The appended "on" leaf is true while a fresh state has false, so a loaded true shows that this
// step's edit reached the decoder.
void upgrade1to2 (ValueTreeAccessor& accessor)
{
    translatorsRun.add ("1to2:" + accessor.getVersion ("none"));
    accessor.getTree().appendChild (ValueTreeAccessor::createBoolValue ("on", true), nullptr);
}

// Runs after upgrade1to2 when a tree starts at the oldest version, and then logs "2to3:2", because
// the tree's version is moved on between the two steps.
void upgrade2to3 (ValueTreeAccessor& accessor)
{
    translatorsRun.add ("2to3:" + accessor.getVersion ("none"));
    accessor.removeMember ("legacy");
}

// A versioned document: leaves of each kind, a transient leaf and a 16-element
// array, at version "3" with translators from "1".
class CodecState : public ComplexStateModel
{
public:
    // A fresh state holds 0.5, not zero, so the tests can tell a kept value from a zeroed one. The
    // accepted range is 0 to 1, both ends included.
    FloatState mix { 0.5f, 0.5f };
    BoolState on;
    // Stored in a tree as the enumerator's int, 0 to 3: whole is written as 3, and the fresh value
    // quarter is 1.
    EnumState<Defs::LfoLength> length;
    // The template argument is the number of values, so the accepted range is 0 to 3.
    IntState<4> mode;
    BoolState scratch;
    EnumArrayModel<FloatState, Defs::WaveId> phases;

    static const TypeDescriptor& getClassTypeDescriptor()
    {
        // Built once on the first call and kept until exit, which is why a reference can be handed
        // out. The order of the add calls becomes the order of the child nodes in a tree.
        // transient() applies to the member added just before it, so it has to stay directly
        // behind scratch. The translators are listed from the newest step to the oldest, and the
        // one for "1" leads to "2", which the line before has already named.
        static const auto descriptor = ClassDescriptorBuilder<CodecState, ComplexStateModelDescriptor<CodecState>> ("CodecState")
                                           .add ("mix", &CodecState::mix)
                                           .add ("on", &CodecState::on)
                                           .add ("length", &CodecState::length)
                                           .add ("mode", &CodecState::mode)
                                           .add ("scratch", &CodecState::scratch)
                                           .transient()
                                           .add ("phases", &CodecState::phases)
                                           .translatorVt ("2", &upgrade2to3, "3")
                                           .translatorVt ("1", &upgrade1to2, "2")
                                           .build();
        return *descriptor;
    }

    const TypeDescriptor& getTypeDescriptor() const override { return getClassTypeDescriptor(); }
    std::unique_ptr<ComplexStateModel> createInstance() const override { return std::make_unique<CodecState>(); }
};

using Point = DescribedPoint;

// A plain struct with no state model base and no translators, so its trees carry no version and
// its fields are written straight into the struct.
struct Shape
{
    std::vector<Point> points;

    static const TypeDescriptor& getClassTypeDescriptor()
    {
        static const auto descriptor = ClassDescriptorBuilder<Shape> ("Shape").add ("points", &Shape::points).build();
        return *descriptor;
    }
};

const TypeDescriptor& stateType() { return CodecState::getClassTypeDescriptor(); }

// A float as text whose exponent overflows JUCE's reader.
juce::String hugeExponent() { return juce::String::repeatedString ("8", 48) + "e8888888888888888"; }

// The tree starts out invalid and the encoder creates the root node through the reference it gets.
// The settings are declared before the encoder that points at them, so they are destroyed after
// it.
juce::ValueTree encode (void* value, const TypeDescriptor& type)
{
    ValueTreeTranscoderSettings settings;
    ValueTreeEncoder encoder (&settings);
    juce::ValueTree tree;
    encoder.encode (tree, value, type);
    return tree;
}

juce::ValueTree encode (CodecState& state) { return encode (describedValueOf (&state), stateType()); }

// A juce::ValueTree is a handle to a shared node, so passing it by value still lets an upgrade
// made during decoding show in the caller's tree. The messages are returned as a copy because the
// settings end with this call. An empty list means that nothing was reported.
juce::StringArray decode (juce::ValueTree tree, void* value, const TypeDescriptor& type)
{
    ValueTreeTranscoderSettings settings;
    ValueTreeDecoder decoder (&settings);
    decoder.decode (tree, value, type);
    return settings.getMessages();
}

juce::StringArray decode (juce::ValueTree tree, CodecState& state) { return decode (tree, describedValueOf (&state), stateType()); }

// Looks at direct children only and returns the first whose id matches, or an invalid tree if none
// does. The result shares its node with the tree passed in, so setting a property on it edits that
// tree.
juce::ValueTree member (const juce::ValueTree& tree, const char* name)
{
    return tree.getChildWithProperty (ValueTreeIds::id(), name);
}

class ValueTreeCodec : public ::testing::Test
{
protected:
    // The log outlives a single test, and several tests compare its exact content or expect it to
    // be empty, so entries from an earlier test would make them fail.
    void SetUp() override { translatorsRun.clear(); }
};
} // namespace

TEST_F (ValueTreeCodec, documentLayoutNamesMembersAndVersionsOnlyTheRoot)
{
    CodecState state;
    // 0.25 and 0.75 are exact in binary, so the float widened to double equals the literal the
    // test compares it with.
    state.mix.getSimpleModifier().set (0.25f, {});
    state.length.getSimpleModifier().set (Defs::LfoLength::whole, {});
    state.phases.getElement (3)->getSimpleModifier().set (0.75f, {});

    const auto tree = encode (state);

    EXPECT_EQ (tree.getType().toString(), "CodecState");
    EXPECT_EQ (tree.getProperty (ValueTreeIds::version()).toString(), "3");
    // An id is the name of the member that holds a node, and no member holds the root.
    EXPECT_FALSE (tree.hasProperty (ValueTreeIds::id()));
    ASSERT_EQ (tree.getNumChildren(), 5); // the transient member is not written

    struct Expected { const char* id; const char* type; juce::var value; };
    // Listed in the order of the add calls. Setting length to whole gives 3, while on and mode are
    // left at their fresh values.
    const Expected members[] = {
        { "mix", "float", 0.25 }, { "on", "bool", false }, { "length", "int", 3 }, { "mode", "int", 0 },
    };

    for (int i = 0; i < 4; ++i)
    {
        // Children are taken by index, so this also checks their order. The transient scratch
        // leaves no gap, which puts phases at index 4 rather than 5.
        const auto node = tree.getChild (i);
        SCOPED_TRACE (members[i].id);
        EXPECT_EQ (node.getProperty (ValueTreeIds::id()).toString(), members[i].id);
        EXPECT_EQ (node.getType().toString(), members[i].type);
        EXPECT_EQ (node.getNumProperties(), 2);
        // Comparing two juce::var values converts between number types, so an int 0 would pass for
        // false here. The isBool and isDouble checks after the loop pin the stored types.
        EXPECT_TRUE (node.getProperty (ValueTreeIds::value()) == members[i].value);
        EXPECT_FALSE (node.hasProperty (ValueTreeIds::version()));
    }

    // Bools stay bools and floats are written as doubles.
    EXPECT_TRUE (tree.getChild (1).getProperty (ValueTreeIds::value()).isBool());
    EXPECT_TRUE (tree.getChild (0).getProperty (ValueTreeIds::value()).isDouble());

    const auto phases = tree.getChild (4);
    EXPECT_EQ (phases.getType().toString(), "enumeration");
    ASSERT_EQ (phases.getNumChildren(), 16);
    EXPECT_EQ (phases.getChild (3).getType().toString(), "float");
    // Array elements are known by position alone, so they carry no id.
    EXPECT_FALSE (phases.getChild (3).hasProperty (ValueTreeIds::id()));
    EXPECT_EQ ((double) phases.getChild (3).getProperty (ValueTreeIds::value()), 0.75);
}

TEST_F (ValueTreeCodec, pointListLayout)
{
    Shape shape;
    // The fields are x, y and factor, in that order. -0.5 is exact in binary, so it can be
    // compared without a tolerance.
    shape.points.push_back ({ 4096, -0.5f, 3 });

    const auto tree = encode (&shape, Shape::getClassTypeDescriptor());
    const auto points = member (tree, "points");

    EXPECT_EQ (points.getType().toString(), "enumeration");
    ASSERT_EQ (points.getNumChildren(), 1);
    const auto point = points.getChild (0);
    EXPECT_EQ (point.getType().toString(), "Point");
    // A described object inside a list has neither an id nor a version. Its data sits in its child
    // nodes.
    EXPECT_EQ (point.getNumProperties(), 0);
    // Joining the three type names checks type and order of x, y and factor in one comparison.
    EXPECT_EQ (point.getChild (0).getType().toString() + point.getChild (1).getType().toString()
                   + point.getChild (2).getType().toString(),
               "intfloatint");
    EXPECT_EQ ((int) member (point, "x").getProperty (ValueTreeIds::value()), 4096);
    EXPECT_EQ ((double) member (point, "y").getProperty (ValueTreeIds::value()), -0.5);

    // Starts with an empty vector, so the decoder has to grow it to the one element found in the
    // tree.
    Shape back;
    EXPECT_TRUE (decode (tree, &back, Shape::getClassTypeDescriptor()).isEmpty());
    ASSERT_EQ (back.points.size(), 1u);
    EXPECT_EQ (back.points[0].x, 4096);
    EXPECT_EQ (back.points[0].y, -0.5f);
    EXPECT_EQ (back.points[0].factor, 3);
}

TEST_F (ValueTreeCodec, roundTripRestoresEveryWrittenValue)
{
    CodecState state;
    state.mix.getSimpleModifier().set (0.125f, {});
    state.on.getSimpleModifier().set (true, {});
    state.mode.getSimpleModifier().set (2, {});
    // Set to true because a fresh state has false; if the transient member were carried over, the
    // loaded state would show it.
    state.scratch.getSimpleModifier().set (true, {});
    // 0.3f has no exact binary form, but widening a float to double and narrowing it again gives
    // the same float, so the exact comparison below holds.
    state.phases.getElement (15)->getSimpleModifier().set (0.3f, {});

    CodecState loaded;
    EXPECT_TRUE (decode (encode (state), loaded).isEmpty());
    EXPECT_TRUE (translatorsRun.isEmpty()); // a current tree runs no translator
    EXPECT_EQ (loaded.mix.getValue(), 0.125f);
    EXPECT_TRUE (loaded.on.getValue());
    EXPECT_EQ (loaded.mode.getValue(), 2);
    EXPECT_FALSE (loaded.scratch.getValue()); // transient: neither written nor read
    EXPECT_EQ (loaded.phases.getElement (15)->getValue(), 0.3f);
}

TEST_F (ValueTreeCodec, treeWithoutVersionRunsEveryTranslatorInOrder)
{
    CodecState state;
    auto tree = encode (state);
    // A tree without a version counts as the oldest one, "1", so the whole chain runs.
    tree.removeProperty (ValueTreeIds::version(), nullptr);
    // With its leaf gone, the only source for on is the true that upgrade1to2 appends; the encoded
    // state had false.
    tree.removeChild (member (tree, "on"), nullptr);
    tree.appendChild (ValueTreeAccessor::createIntValue ("legacy", 1), nullptr);

    CodecState loaded;
    EXPECT_TRUE (decode (tree, loaded).isEmpty());
    // The second entry shows that the tree already carried version "2" when the second translator
    // was called.
    EXPECT_EQ (translatorsRun, juce::StringArray ({ "1to2:none", "2to3:2" }));
    EXPECT_TRUE (loaded.on.getValue());
    EXPECT_EQ (tree.getProperty (ValueTreeIds::version()).toString(), "3"); // upgraded in place
    EXPECT_FALSE (member (tree, "legacy").isValid());
}

TEST_F (ValueTreeCodec, unknownVersionIsReportedAndChangesNothing)
{
    CodecState state;
    // Differs from the fresh 0.5, so finding 0.5 after the decode proves that the tree's members
    // were not read.
    state.mix.getSimpleModifier().set (0.9f, {});
    auto tree = encode (state);
    tree.setProperty (ValueTreeIds::version(), "7", nullptr);

    CodecState loaded;
    const auto messages = decode (tree, loaded);
    EXPECT_EQ (messages, juce::StringArray ("Unknown version 7 of CodecState"));
    EXPECT_EQ (loaded.mix.getValue(), 0.5f);
    EXPECT_TRUE (translatorsRun.isEmpty());
}

TEST_F (ValueTreeCodec, damagedNodesGiveTheirMessagesAndTheRestStillLoads)
{
    CodecState state;
    state.mix.getSimpleModifier().set (0.75f, {});
    auto tree = encode (state);

    // Renaming the id leaves on without a node. The node now called "off" matches no member and is
    // passed over without a message of its own.
    member (tree, "on").setProperty (ValueTreeIds::id(), "off", nullptr);
    auto mode = member (tree, "mode");
    tree.removeChild (mode, nullptr);
    // The new leaf lands at the end of the tree, and it is still matched to mode by its id, not by
    // its position. Its 1.0 is whole and within 0 to 3, yet it is refused because the node's type
    // is float.
    tree.appendChild (ValueTreeAccessor::createFloatValue ("mode", 1.0f), nullptr);

    CodecState loaded;
    // Presets unlike the fresh false and 0, so the two outcomes can be told apart: a missing node
    // leaves the value alone, while a node of the wrong type resets it to zero.
    loaded.on.getSimpleModifier().set (true, {});
    loaded.mode.getSimpleModifier().set (3, {});

    const auto messages = decode (tree, loaded);
    EXPECT_EQ (messages, juce::StringArray ({ "CodecState expects field on", "Element int expected, but found float" }));
    EXPECT_TRUE (loaded.on.getValue()); // missing: keeps what it had
    EXPECT_EQ (loaded.mode.getValue(), 0); // mistyped leaf: the zero value
    EXPECT_EQ (loaded.mix.getValue(), 0.75f);
}

TEST_F (ValueTreeCodec, valuesALeafCannotHoldKeepTheConstructedValue)
{
    struct Case { const char* id; juce::var value; const char* message; };
    // Reading comes first and the range check second. "-2147483648" still fits an int, so it is
    // reported as out of range, while 1.0e12, "99999999999" and 1 << 40 (1099511627776) do not fit
    // and cannot be read at all. "3.0" is refused for an int although its value is whole. 1.0e300
    // is finite as a double but overflows a float, so it gets the same message as "inf" and NaN.
    // Each message ends with the value the leaf kept.
    const Case cases[] = {
        { "length", 4, "Value 4 of length is out of range (0 to 3); kept 1" },
        { "length", -1, "Value -1 of length is out of range (0 to 3); kept 1" },
        { "mode", 1.0e12, "Value of mode cannot be read as int; kept 0" },
        { "mode", "99999999999", "Value of mode cannot be read as int; kept 0" },
        { "mix", std::numeric_limits<double>::quiet_NaN(), "Value of mix is not a finite number; kept 0.5" },
        { "mix", 1.0e300, "Value of mix is not a finite number; kept 0.5" },
        { "mix", "inf", "Value of mix is not a finite number; kept 0.5" },
        { "mix", 1.0e6, "Value 1e+06 of mix is out of range (0 to 1); kept 0.5" },
        { "mix", 1.0001, "Value 1.0001 of mix is out of range (0 to 1); kept 0.5" },
        { "mix", -0.25, "Value -0.25 of mix is out of range (0 to 1); kept 0.5" },
        // What cannot be read as the leaf's type at all.
        { "mix", hugeExponent(), "Value of mix cannot be read as float; kept 0.5" },
        { "mix", "0.5 and more", "Value of mix cannot be read as float; kept 0.5" },
        { "mix", "", "Value of mix cannot be read as float; kept 0.5" },
        { "mix", juce::var (juce::Array<juce::var> { 1 }), "Value of mix cannot be read as float; kept 0.5" },
        { "mode", "-2147483648", "Value -2147483648 of mode is out of range (0 to 3); kept 0" },
        { "mode", "3.0", "Value of mode cannot be read as int; kept 0" },
        { "mode", std::numeric_limits<double>::quiet_NaN(), "Value of mode cannot be read as int; kept 0" },
        { "mode", (juce::int64) 1 << 40, "Value of mode cannot be read as int; kept 0" },
        { "on", "maybe", "Value of on cannot be read as bool; kept false" },
        { "on", std::numeric_limits<double>::quiet_NaN(), "Value of on cannot be read as bool; kept false" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.message);
        CodecState state;
        auto tree = encode (state);
        // Only the value is replaced. The node keeps its type name, so the type check passes and
        // the value check alone decides.
        member (tree, c.id).setProperty (ValueTreeIds::value(), c.value, nullptr);

        CodecState loaded;
        // The whole list is compared, so a second message would fail the case too.
        EXPECT_EQ (decode (tree, loaded), juce::StringArray (c.message));
        // All four leaves are checked in every case, which would also show a refused value ending
        // up in the wrong one.
        EXPECT_EQ (loaded.length.getValue(), Defs::LfoLength::quarter);
        EXPECT_EQ (loaded.mode.getValue(), 0);
        EXPECT_EQ (loaded.mix.getValue(), 0.5f);
        EXPECT_FALSE (loaded.on.getValue());
    }

    // Array elements are named by their index.
    CodecState state;
    auto tree = encode (state);
    member (tree, "phases").getChild (2).setProperty (ValueTreeIds::value(), std::numeric_limits<double>::infinity(), nullptr);
    CodecState loaded;
    EXPECT_EQ (decode (tree, loaded), juce::StringArray ("Value of phases[2] is not a finite number; kept 0"));

    // The ends of the range are values like any other.
    member (tree, "phases").getChild (2).setProperty (ValueTreeIds::value(), 1.0, nullptr);
    // The same tree is used again: its infinite element has just been overwritten with 1.0, so no
    // message is left to expect. Both new values differ from what a fresh state holds (0 for the
    // element, 0.5 for mix), which proves that they were stored.
    member (tree, "mix").setProperty (ValueTreeIds::value(), 0.0, nullptr);
    CodecState atTheEnds;
    EXPECT_TRUE (decode (tree, atTheEnds).isEmpty());
    EXPECT_EQ (atTheEnds.phases.getElement (2)->getValue(), 1.0f);
    EXPECT_EQ (atTheEnds.mix.getValue(), 0.0f);
}

// Loaded text and numbers never reach JUCE's own conversions, which overflow
// on a huge exponent and on a NaN turned into text: text reads as the number
// it spells, and what a leaf or field cannot read is refused and keeps the
// value it holds.
TEST_F (ValueTreeCodec, loadedTextIsReadAsTheNumberItSpellsOrRefused)
{
    // What XML text holds reads as the numbers it spells.
    {
        CodecState state;
        auto tree = encode (state);
        // Spaces around a number are accepted, unlike the trailing words in "0.5 and more", which
        // make the text unreadable. A leading plus sign, "1" for a bool and an exponent are
        // accepted as well.
        member (tree, "mix").setProperty (ValueTreeIds::value(), " 0.25 ", nullptr);
        member (tree, "mode").setProperty (ValueTreeIds::value(), "+2", nullptr);
        member (tree, "on").setProperty (ValueTreeIds::value(), "1", nullptr);
        member (tree, "phases").getChild (1).setProperty (ValueTreeIds::value(), "1e-1", nullptr);
        CodecState loaded;
        EXPECT_TRUE (decode (tree, loaded).isEmpty());
        EXPECT_EQ (loaded.mix.getValue(), 0.25f);
        EXPECT_EQ (loaded.mode.getValue(), 2);
        EXPECT_TRUE (loaded.on.getValue());
        EXPECT_EQ (loaded.phases.getElement (1)->getValue(), 0.1f);
    }

    // A leaf keeps what it holds, not its zero; so does a plain field.
    {
        CodecState state;
        auto tree = encode (state);
        member (tree, "phases").getChild (4).setProperty (ValueTreeIds::value(), hugeExponent(), nullptr);
        CodecState loaded;
        // Preset to something other than the element's fresh 0, so the test shows that the current
        // value is kept, not the constructed one.
        loaded.phases.getElement (4)->getSimpleModifier().set (0.75f, {});
        EXPECT_EQ (decode (tree, loaded), juce::StringArray ("Value of phases[4] cannot be read as float; kept 0.75"));
        EXPECT_EQ (loaded.phases.getElement (4)->getValue(), 0.75f);
    }
    {
        Shape shape;
        shape.points.push_back ({ 100, 0.5f, 2 });
        auto tree = encode (&shape, Shape::getClassTypeDescriptor());
        auto point = member (tree, "points").getChild (0);
        // Below the lowest int, so it cannot be read as one, just like the large positive text
        // used for mode.
        member (point, "x").setProperty (ValueTreeIds::value(), "-99999999999", nullptr);
        member (point, "y").setProperty (ValueTreeIds::value(), hugeExponent(), nullptr);

        Shape loaded;
        // The name in a message is the path to the field: list member, index in brackets, then
        // field. The kept values are 0 because the list was empty and the decoder added a default
        // point, whose x and y are 0.
        EXPECT_EQ (decode (tree, &loaded, Shape::getClassTypeDescriptor()),
                   juce::StringArray ({ "Value of points[0].x cannot be read as int; kept 0",
                                        "Value of points[0].y cannot be read as float; kept 0" }));
        ASSERT_EQ (loaded.points.size(), 1u);
        // A default point has factor 1, so 2 shows that the rest of the point was still loaded
        // after two refused fields.
        EXPECT_EQ (loaded.points[0].factor, 2);
    }
}

// A version or an "empty" mark that is no text or number (a NaN, hostile
// text) is read without JUCE's conversions: the version names no version,
// the mark reads as absent.
TEST_F (ValueTreeCodec, unreadableVersionAndEmptyMarksChangeNothing)
{
    CodecState state;
    state.mix.getSimpleModifier().set (0.9f, {});
    auto tree = encode (state);
    // A version that cannot be read has its own message, apart from the one for a readable but
    // unknown version such as "7". Both stop the decode before a translator runs or a member is
    // read.
    tree.setProperty (ValueTreeIds::version(), std::numeric_limits<double>::quiet_NaN(), nullptr);

    CodecState loaded;
    EXPECT_EQ (decode (tree, loaded), juce::StringArray ("Unreadable version of CodecState"));
    EXPECT_EQ (loaded.mix.getValue(), 0.5f);
    EXPECT_TRUE (translatorsRun.isEmpty());

    state.phases.getElement (2)->getSimpleModifier().set (0.6f, {});
    state.phases.getElement (3)->getSimpleModifier().set (0.6f, {});
    // A new encode gives a tree with version "3" again and drops the NaN. The state still has mix
    // at 0.9.
    tree = encode (state);
    // This text spells a nonzero number, so the mark counts as set and the 0.6 stored beside it is
    // ignored. "many" spells no number, so that element is read as if it had no mark. Neither of
    // them adds a message.
    member (tree, "phases").getChild (2).setProperty (ValueTreeIds::empty(), "-2147483648", nullptr);
    member (tree, "phases").getChild (3).setProperty (ValueTreeIds::empty(), "many", nullptr);
    CodecState marked;
    EXPECT_TRUE (decode (tree, marked).isEmpty());
    EXPECT_EQ (marked.phases.getElement (2)->getValue(), 0.0f); // emptied, then refilled
    EXPECT_EQ (marked.phases.getElement (3)->getValue(), 0.6f); // read as a present element
    EXPECT_EQ (marked.mix.getValue(), 0.9f);
}

TEST_F (ValueTreeCodec, shortArrayIsRefilledWithDefaultElements)
{
    CodecState state;
    auto tree = encode (state);
    auto phases = member (tree, "phases");
    // Removing from the end leaves the indexes of the first three elements as they were.
    while (phases.getNumChildren() > 3)
        phases.removeChild (phases.getNumChildren() - 1, nullptr);
    // Gives about 0.1, 0.2 and 0.3. The last is a rounded product, so it is compared with
    // EXPECT_FLOAT_EQ.
    for (int i = 0; i < 3; ++i)
        phases.getChild (i).setProperty (ValueTreeIds::value(), 0.1 * (i + 1), nullptr);

    CodecState loaded;
    // Every element is preset to 0.9, so a 0 at index 3 or later shows that the old element was
    // replaced and not just left in place.
    for (int i = 0; i < 16; ++i)
        loaded.phases.getElement (i)->getSimpleModifier().set (0.9f, {});

    EXPECT_TRUE (decode (tree, loaded).isEmpty());
    ASSERT_EQ (loaded.phases.getElements().size(), 16);
    EXPECT_FLOAT_EQ (loaded.phases.getElement (2)->getValue(), 0.3f);
    for (int i = 3; i < 16; ++i)
        EXPECT_EQ (loaded.phases.getElement (i)->getValue(), 0.0f) << i;
}

TEST_F (ValueTreeCodec, nullElementIsWrittenEmptyAndReadBackAsRefilledSlot)
{
    CodecState state;
    // The last argument deletes the old element. The slot itself stays, so the array still has 16
    // entries, one of them null.
    state.phases.getElements().set (5, nullptr, true);

    const auto tree = encode (state);
    const auto slot = member (tree, "phases").getChild (5);
    // With no object to ask, the node's type comes from the array's element type. Writing a marked
    // node instead of skipping the slot keeps the elements after it at their own index.
    EXPECT_EQ (slot.getType().toString(), "float");
    EXPECT_TRUE ((bool) slot.getProperty (ValueTreeIds::empty()));
    EXPECT_FALSE (slot.hasProperty (ValueTreeIds::value()));

    CodecState loaded;
    loaded.phases.getElement (5)->getSimpleModifier().set (0.9f, {});
    EXPECT_TRUE (decode (tree, loaded).isEmpty());
    ASSERT_NE (loaded.phases.getElement (5), nullptr);
    EXPECT_EQ (loaded.phases.getElement (5)->getValue(), 0.0f);
}

TEST_F (ValueTreeCodec, unexpectedElementTypesInArraysAreReported)
{
    CodecState state;
    auto tree = encode (state);
    auto phases = member (tree, "phases");
    phases.removeChild (0, nullptr);
    // Put back at index 0, so the count stays 16 and only the type of that one element is wrong.
    phases.addChild (juce::ValueTree ("Gadget"), 0, nullptr);

    CodecState loaded;
    EXPECT_EQ (decode (tree, loaded), juce::StringArray ("Found unexpected element: Gadget"));
    // The refused element does not leave a null behind; its slot is filled again.
    ASSERT_NE (loaded.phases.getElement (0), nullptr);

    tree.removeChild (phases, nullptr);
    // Here the array's own node has the wrong type. Unlike a missing member, which keeps its
    // content, this discards the old elements, as the preset 0.9 turning into 0 shows.
    tree.appendChild (ValueTreeAccessor::createIntValue ("phases", 1), nullptr);
    CodecState other;
    other.phases.getElement (1)->getSimpleModifier().set (0.9f, {});
    EXPECT_EQ (decode (tree, other), juce::StringArray ("Element enumeration expected, but found int"));
    EXPECT_EQ (other.phases.getElements().size(), 16); // emptied, then refilled with defaults
    EXPECT_EQ (other.phases.getElement (1)->getValue(), 0.0f);
}

TEST_F (ValueTreeCodec, emptyComplexNodeKeepsValuesWithoutMessages)
{
    CodecState loaded;
    loaded.mix.getSimpleModifier().set (0.7f, {});
    juce::ValueTree tree ("CodecState");
    tree.setProperty (ValueTreeIds::version(), "3", nullptr);
    const auto messages = decode (tree, loaded);
    // One message for each member that is not transient: mix, on, length, mode and phases.
    EXPECT_EQ (messages.size(), 5); // the version property makes it a node with content
    EXPECT_EQ (messages[0], "CodecState expects field mix");

    Shape shape;
    shape.points.resize (2);
    // A node with the right type but no properties and no children is accepted as it is: the two
    // points stay and nothing is reported.
    EXPECT_TRUE (decode (juce::ValueTree ("Shape"), &shape, Shape::getClassTypeDescriptor()).isEmpty());
    EXPECT_EQ (shape.points.size(), 2u);

    EXPECT_EQ (decode (juce::ValueTree ("Other"), &shape, Shape::getClassTypeDescriptor()),
               juce::StringArray ("Element Shape expected, but found Other"));
    // An invalid tree has no type name to report, so it has its own message instead of the
    // mismatch text.
    EXPECT_EQ (decode ({}, &shape, Shape::getClassTypeDescriptor()), juce::StringArray ("Missing element: Shape"));
}

TEST (ValueTreeAccessor, buildsAndRemovesValueNodes)
{
    // 0.984375 is 63/64 and so exact in binary, which lets the stored double be compared with the
    // literal.
    const auto array = ValueTreeAccessor::createFloatArray ("oneShotEndPhase", { 0.984375f, 1.0f });
    EXPECT_EQ (array.getType().toString(), "enumeration");
    EXPECT_EQ (array.getProperty (ValueTreeIds::id()).toString(), "oneShotEndPhase");
    ASSERT_EQ (array.getNumChildren(), 2);
    EXPECT_EQ (array.getChild (0).getNumProperties(), 1);
    EXPECT_EQ ((double) array.getChild (0).getProperty (ValueTreeIds::value()), 0.984375);

    const auto gain = ValueTreeAccessor::createFloatValue ("inputGain", 0.525f);
    // Joining the property names checks that id is set before value.
    EXPECT_EQ (gain.getPropertyName (0).toString() + gain.getPropertyName (1).toString(), "idvalue");
    // Compared with the widened float: 0.525 is not exact in binary, so the plain double literal
    // would not be equal.
    EXPECT_EQ ((double) gain.getProperty (ValueTreeIds::value()), (double) 0.525f);
    EXPECT_TRUE (ValueTreeAccessor::createIntValue ("lookahead", 0).getProperty (ValueTreeIds::value()).isInt());

    // Two children share one id on purpose. removeMember takes only the first, the true one, so
    // false is what remains.
    auto root = ValueTreeAccessor::createNode ("Root", {}, { ValueTreeAccessor::createBoolValue ("a", true),
                                                            ValueTreeAccessor::createBoolValue ("a", false) });
    ValueTreeTranscoderSettings settings;
    ValueTreeAccessor accessor (root, &settings);
    // This handle keeps the node alive after its removal, so the test can see that its id was
    // taken off as well.
    auto first = root.getChild (0);
    accessor.removeMember ("a");
    // Removing a name that is not there leaves the tree unchanged.
    accessor.removeMember ("missing");
    EXPECT_EQ (root.getNumChildren(), 1);
    EXPECT_FALSE ((bool) root.getChild (0).getProperty (ValueTreeIds::value()));
    EXPECT_FALSE (first.hasProperty (ValueTreeIds::id()));
}

TEST (ValueTreeTranscoderSettings, isFoundInItsRegistryForItsLifetime)
{
    auto provider = std::make_shared<ServiceProvider>();
    {
        // The settings enter themselves in the registry when built and leave it when this block
        // ends. The encoder made after them reaches the same registry through them.
        ValueTreeTranscoderSettings settings (provider);
        EXPECT_EQ (provider->getService<ValueTreeTranscoderSettings> (ServiceDomain::instance), &settings);

        ValueTreeEncoder encoder (&settings);
        EXPECT_EQ (encoder.getServiceProvider(), provider.get());
    }
    EXPECT_EQ (provider->getService<ValueTreeTranscoderSettings> (ServiceDomain::instance), nullptr);
    // The entry itself is gone, not just emptied of its pointer.
    EXPECT_EQ (provider->entryCount (ServiceDomain::instance), 0u);
}
