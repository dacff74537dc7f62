/*
 * Checks how types are described at run time: signatures and hashes, version chains, inherited
 * members, conversions of primitives, resizing of containers, and walks that read or write values
 * in place. Descriptors come from builders, either afresh through describeShape or once per class
 * in a static, and the tests query them directly or send a visitor through them. ReadingVisitor
 * and WritingVisitor stand for the two directions of a walk: one turns the reached primitives into
 * text, the other writes straight into their storage.
 */
#include "state/StateTestModels.h"

#include "state/describe/ArrayModelDescriptor.h"
#include "state/describe/NullDescriptor.h"
#include "state/describe/TypeDescriptorHashCreator.h"

#include <gtest/gtest.h>

namespace
{
using Point = DescribedPoint;

struct Shape
{
    std::vector<Point> points;
    juce::String label;
    int scratch = 0;
};

// The flags and the label's name each change one aspect of the description, so two results can be
// compared for that aspect alone. scratchTransient needs withScratch: transient() marks the member
// added last, which would otherwise be the label.
std::unique_ptr<TypeDescriptor> describeShape (bool withScratch, bool scratchTransient, const char* labelName = "label")
{
    auto builder = ClassDescriptorBuilder<Shape> ("Shape").add ("points", &Shape::points).add (labelName, &Shape::label);
    if (withScratch)
        builder = builder.add ("scratch", &Shape::scratch);
    if (scratchTransient)
        builder = builder.transient();
    return builder.build();
}

// Both translators are empty because the tests here look only at how versions are linked and run
// no upgrade.
void upgradeOne (ValueTreeAccessor&) {}
void upgradeTwo (ValueTreeAccessor&) {}

// Collects "name=value" for every primitive a walk reaches, reading values.
struct ReadingVisitor : public ValueVisitor
{
    juce::StringArray seen;
    // visitPrimitive is not told where a value lives, so the latest member name or element index
    // is remembered here on the way down.
    juce::String pendingName;

    bool readsAndWrites() const override { return false; }
    bool readsValues() const override { return true; }

    // The name must be set before the base call, because that call carries the walk on into the
    // value. For an array, "phases" is then replaced by each element's index, which gives entries
    // such as "15=0.75".
    void visitMember (const VariableDescriptor& member, void* value) override
    {
        pendingName = member.getName();
        ValueVisitor::visitMember (member, value);
    }

    void visitElement (int index, const TypeDescriptor& type, void* element) override
    {
        pendingName = juce::String (index);
        ValueVisitor::visitElement (index, type, element);
    }

    void visitPrimitive (const PrimitiveTypeDescriptor& type, void* value) override
    {
        seen.add (pendingName + "=" + type.toString (value));
    }
};

// Writes 1 into every float and int it reaches.
struct WritingVisitor : public ValueVisitor
{
    bool readsAndWrites() const override { return false; }
    bool writesValues() const override { return true; }

    // "1" can be read both as a float and as an int. Other primitives, bools and strings among
    // them, are left as they are.
    void visitPrimitive (const PrimitiveTypeDescriptor& type, void* value) override
    {
        if (type.getName() == "float" || type.getName() == "int")
            type.fromString ("1", value);
    }
};

class BaseState : public ComplexStateModel
{
public:
    BoolState flag;
};

class DerivedState : public BaseState
{
public:
    FloatState level;

    static const TypeDescriptor& getClassTypeDescriptor()
    {
        // The lambda is called on the spot, so the steps below run once, when the static is first
        // needed.
        static const auto descriptor = []
        {
            auto base = ClassDescriptorBuilder<BaseState, ComplexStateModelDescriptor<BaseState>> ("Base").add ("flag", &BaseState::flag);
            // build() returns a plain TypeDescriptor, while the next step needs the concrete
            // class. The cast relies on the base builder having no translators: with them, build()
            // gives a VersionedTypeDescriptor around the class descriptor.
            auto baseDescriptor = std::unique_ptr<ComplexStateModelDescriptor<BaseState>> (
                dynamic_cast<ComplexStateModelDescriptor<BaseState>*> (base.build().release()));
            // The members of the base move into the descriptor the derived class starts from, so
            // flag comes before level in every list of members.
            auto start = baseDescriptor->consumeToSubclassDescriptor<ComplexStateModelDescriptor<DerivedState>, DerivedState>();
            return ClassDescriptorBuilder<DerivedState, ComplexStateModelDescriptor<DerivedState>> ("Derived", std::move (start))
                .add ("level", &DerivedState::level)
                .translatorVt ("2", upgradeTwo, "3")
                .translatorVt ("1", upgradeOne, "2")
                .build();
        }();
        return *descriptor;
    }

    const TypeDescriptor& getTypeDescriptor() const override { return getClassTypeDescriptor(); }
    std::unique_ptr<ComplexStateModel> createInstance() const override { return std::make_unique<DerivedState>(); }
};
} // namespace

TEST (TypeSignature, smallDescriptorHasKnownTextAndHash)
{
    // Each part is a name, a slash and a version, with "-" where there is none. Members are sorted
    // by name, so factor comes first here although a walk reaches x, y and then factor.
    EXPECT_EQ (TypeDescriptorHashCreator::createSignatureText (Point::getClassTypeDescriptor()),
               "Point/-(factor:int/-,x:int/-,y:float/-)");
    // Pinned as a literal, so a change to the signature's layout or to the hashing shows up as a
    // failure here.
    EXPECT_EQ (TypeDescriptorHashCreator::createHash (Point::getClassTypeDescriptor()),
               "b77891414baa8fc785516a7736d1e31b");
}

TEST (TypeSignature, composesStatesArraysAndLists)
{
    // An array states its element type once and leaves out the count, so the 16 elements of phases
    // appear as a single float.
    EXPECT_EQ (TypeDescriptorHashCreator::createSignatureText (SampleState::getClassTypeDescriptor()),
               "Sample/-(mix:float/-,on:bool/-,phases:enumeration/-(float/-))");
    EXPECT_EQ (TypeDescriptorHashCreator::createSignatureText (*describeShape (false, false)),
               "Shape/-(label:string/-,points:enumeration/-(Point/-(factor:int/-,x:int/-,y:float/-)))");

    // Only the root carries its version.
    EXPECT_EQ (TypeDescriptorHashCreator::createSignatureText (DerivedState::getClassTypeDescriptor()),
               "Derived/3(flag:bool/-,level:float/-)");
}

TEST (TypeSignature, ignoresTransientMembersButNotNamesOrTypes)
{
    const auto plain = TypeDescriptorHashCreator::createHash (*describeShape (false, false));
    // A transient member leaves the hash as if it had not been added, while the same member
    // without the mark changes it, as the next check shows.
    EXPECT_EQ (TypeDescriptorHashCreator::createHash (*describeShape (true, true)), plain);
    EXPECT_NE (TypeDescriptorHashCreator::createHash (*describeShape (true, false)), plain);
    EXPECT_NE (TypeDescriptorHashCreator::createHash (*describeShape (false, false, "Label")), plain);

    // Sorting by character codes puts upper case first.
    EXPECT_EQ (TypeDescriptorHashCreator::createSignatureText (*describeShape (false, false, "Label")),
               "Shape/-(Label:string/-,points:enumeration/-(Point/-(factor:int/-,x:int/-,y:float/-)))");
}

TEST (TypeDescriptor, versionsChainFromOldestToCurrent)
{
    auto* versioned = dynamic_cast<const VersionedTypeDescriptor*> (&DerivedState::getClassTypeDescriptor());
    ASSERT_NE (versioned, nullptr);
    // The versioned descriptor is a wrapper without a name of its own; the class name belongs to
    // the current descriptor inside it.
    EXPECT_TRUE (versioned->getName().isEmpty());
    EXPECT_EQ (versioned->getCurrentDescriptor().getName(), "Derived");
    EXPECT_EQ (versioned->getCurrentVersion(), "3");
    EXPECT_EQ (versioned->getOldestVersion(), "1");

    auto* oldest = versioned->findVersion ("1");
    ASSERT_NE (oldest, nullptr);
    // The links lead from "1" to "2" to "3" and end in null at the current version, although the
    // translators were added newest first.
    ASSERT_NE (oldest->getNextVersion(), nullptr);
    EXPECT_EQ (oldest->getNextVersion()->getVersion(), "2");
    EXPECT_EQ (oldest->getNextVersion()->getNextVersion()->getVersion(), "3");
    EXPECT_EQ (oldest->getNextVersion()->getNextVersion()->getNextVersion(), nullptr);
    EXPECT_EQ (versioned->findVersion ("9"), nullptr);

    // A translator to an unknown version has nowhere to go.
    auto lonely = ClassDescriptorBuilder<Point> ("P").translatorVt ("1", upgradeOne, "2").translatorVt ("0", upgradeOne, "7").build();
    auto* lonelyVersions = dynamic_cast<VersionedTypeDescriptor*> (lonely.get());
    ASSERT_NE (lonelyVersions, nullptr);
    // Version "0" is known, but its translator leads to "7", which nothing else names, so it has
    // no next version.
    EXPECT_EQ (lonelyVersions->findVersion ("0")->getNextVersion(), nullptr);
}

TEST (TypeDescriptor, subclassDescriptorFindsInheritedChildren)
{
    DerivedState state;
    const auto& children = state.getChildren();
    ASSERT_EQ (children.size(), 2u);
    // The list holds the addresses of the object's own members, those inherited from the base
    // first.
    EXPECT_EQ (children[0], &state.flag);
    EXPECT_EQ (children[1], &state.level);

    IdAssigner ids;
    state.visitTree (ids);
    // The walk takes the parent before its children.
    EXPECT_EQ (ids.names, (std::vector<juce::String> { "state", "flag", "level" }));
}

TEST (TypeDescriptor, primitiveConversions)
{
    const auto& boolType = ConcretePrimitiveTypeDescriptor<bool>::getInstance();
    struct Case
    {
        const char* text;
        bool value;
    };
    for (const auto& c : { Case { "yes", true }, Case { "True", true }, Case { "1", true }, Case { "no", false },
                           Case { "", false }, Case { "f", false } })
    {
        // Starts as the opposite of the expected value, so a conversion that wrote nothing would
        // fail.
        bool value = ! c.value;
        boolType.fromString (c.text, &value);
        EXPECT_EQ (value, c.value) << c.text;
    }
    bool t = true;
    EXPECT_EQ (boolType.toString (&t), "t");
    EXPECT_EQ (boolType.getName(), "bool");

    const auto& floatType = ConcretePrimitiveTypeDescriptor<float>::getInstance();
    float f = 0.0f;
    floatType.fromVar (juce::var (0.25), &f);
    EXPECT_EQ (f, 0.25f);
    EXPECT_TRUE (floatType.toVar (&f).isDouble());

    const auto& intType = ConcretePrimitiveTypeDescriptor<int>::getInstance();
    int i = 0;
    // This direct conversion is lenient: it skips the leading space and stops at the x, giving 42.
    intType.fromString (" 42x", &i);
    EXPECT_EQ (i, 42);
    EXPECT_EQ (ConcretePrimitiveTypeDescriptor<juce::String>::getInstance().getName(), "string");
}

TEST (TypeDescriptor, membersAreFoundByName)
{
    auto shape = describeShape (true, false);
    auto& complex = dynamic_cast<ComplexTypeDescriptor&> (*shape);
    EXPECT_EQ (complex.findVariable ("nothing"), nullptr);
    ASSERT_NE (complex.findVariable ("label"), nullptr);
    // The index follows the order of the add calls: points is 0, label is 1 and scratch is 2.
    EXPECT_EQ (complex.findVariable ("label")->getIndex(), 1);
    EXPECT_EQ (complex.findVariable ("label")->getOwner(), &complex);
    EXPECT_EQ (complex.getVariables().size(), 3u);
}

TEST (TypeDescriptor, containersResizeToDefaults)
{
    const auto& listType = dynamic_cast<const EnumerationTypeDescriptor&> (TypeDescriptorProvider<std::vector<Point>>::get());
    std::vector<Point> points (1);
    points[0].factor = 3;
    // Growing keeps the existing element with its factor 3 and appends default points, whose
    // factor is 1.
    listType.setCount (&points, 3);
    ASSERT_EQ (listType.getCount (&points), 3);
    EXPECT_EQ (points[0].factor, 3);
    EXPECT_EQ (points[2].factor, 1);

    // An array decoded from 3 elements ends with 16, the last 13 default.
    using Array = EnumArrayModel<FloatState, Defs::WaveId>;
    const auto& arrayType = ArrayModelDescriptor<Array>::getInstance();
    std::unique_ptr<Array> array (describedObject<Array> (arrayType.createInstance()));
    ASSERT_EQ (array->getElements().size(), 16);
    for (int i = 0; i < 16; ++i)
        array->getElement (i)->setNormalised (0.5f, {});

    // Cuts the live array to 3, below its fixed size of 16. It stays that short until
    // decodeFinished adds the missing 13, so the two calls belong together.
    arrayType.setCount (describedValueOf (array.get()), 3);
    EXPECT_EQ (array->getElements().size(), 3);
    arrayType.decodeFinished (describedValueOf (array.get()));
    ASSERT_EQ (array->getElements().size(), 16);
    EXPECT_EQ (array->getElement (2)->getValue(), 0.5f);
    EXPECT_EQ (array->getElement (3)->getValue(), 0.0f);
    EXPECT_EQ (array->getElement (15)->getDefaultValue(), 0.0f);

    // A slot given a plain leaf (what the element descriptor creates) still
    // holds an element of the array's type.
    const auto& slotType = dynamic_cast<const PointerTypeDescriptor&> (arrayType.getElementDescriptor());
    // The pointer descriptor works on the address of a slot, not on the element, so the test needs
    // the array's raw storage. That pointer holds only as long as the array is not resized.
    auto** slots = array->getElements().getRawDataPointer();
    slotType.setPointee (slots + 4, SimpleStateModelDescriptor<float, float>::getInstance().createInstance());
    ASSERT_NE (array->getElement (4), nullptr);
    EXPECT_EQ (array->getElement (4)->getNumSteps(), 2);
    slotType.setPointee (slots + 5, nullptr);
    EXPECT_EQ (array->getElement (5), nullptr);

    // A plain pointer slot of a described class walks its object's members.
    Point point;
    Point* slot = &point;
    const auto& pointerType = dynamic_cast<const PointerTypeDescriptor&> (TypeDescriptorProvider<Point*>::get());
    EXPECT_EQ (pointerType.getPointee (&slot), &point);
    // A pointer adds nothing to the signature; the text is that of the class it points to.
    EXPECT_EQ (TypeDescriptorHashCreator::createSignatureText (pointerType), "Point/-(factor:int/-,x:int/-,y:float/-)");
    ReadingVisitor reader;
    pointerType.visit (reader, &slot);
    EXPECT_EQ (reader.seen.joinIntoString (" "), "x=0 y=0 factor=1");
    // The point lives on the stack, so clearing this kind of slot must only reset the pointer and
    // not delete the object.
    pointerType.setPointee (&slot, nullptr);
    EXPECT_EQ (slot, nullptr);
}

TEST (TypeDescriptor, valueWalkReachesEveryLeafWithoutNotifying)
{
    SampleState state;
    state.phases.getElement (15)->setNormalised (0.75f, {});
    ReadingVisitor reader;
    state.getTypeDescriptor().visit (reader, describedValueOf (&state));

    // mix and on give two entries and phases gives 16, so element n is found at index n + 2.
    ASSERT_EQ (reader.seen.size(), 18);
    EXPECT_EQ (reader.seen[0], "mix=0.5");
    EXPECT_EQ (reader.seen[1], "on=f");
    EXPECT_EQ (reader.seen[2], "0=0");
    EXPECT_EQ (reader.seen[17], "15=0.75");

    KindRecorder listener;
    state.mix.addListener (&listener);
    WritingVisitor writer;
    state.getTypeDescriptor().visit (writer, describedValueOf (&state));
    EXPECT_EQ (state.mix.getValue(), 1.0f);
    EXPECT_EQ (state.phases.getElement (7)->getValue(), 1.0f);
    // The visitor writes into the leaf's storage and bypasses its modifier, so the value changes
    // without a call to the listener.
    EXPECT_EQ (listener.calls(), 0);

    // Accessor members hand a written copy back through the setter.
    struct Holder
    {
        int hidden = 5;
    } holder;
    // The setter multiplies by ten to show which way the value took: the visitor writes 1 into a
    // copy and the setter turns it into 10, while a direct write would leave 1.
    auto descriptor = ClassDescriptorBuilder<Holder> ("Holder")
                          .addAccessor<int> ("hidden", [] (const Holder& h) { return h.hidden; },
                                             [] (Holder& h, const int& v) { h.hidden = v * 10; })
                          .build();
    descriptor->visit (writer, &holder);
    EXPECT_EQ (holder.hidden, 10);

    NullDescriptor tables ("WaveData");
    // There is no value behind this descriptor, so the walk has to cope with a null pointer. Its
    // signature is empty even though it was given a name.
    tables.visit (writer, nullptr);
    EXPECT_EQ (TypeDescriptorHashCreator::createSignatureText (tables), "");
}
