/*
 * Checks the registries in which element kinds collect their attributes, and the keys that tell
 * those attributes apart. Constructing an attribute with a kind registers it there under a key
 * made of the kind's name and its own. The first test compares each listed kind with a table of
 * expected counts; the later ones use small kinds made here to try taken keys and merging.
 * Registries hold pointers to the attributes, so an attribute has to live as long as the kinds
 * that refer to it.
 */
#include "ui/style/AttributeList.h"
#include "ui/style/Configurable.h"
#include "ui/style/ElementAttributes.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

namespace
{
// One row of expectations. The kind is given as a function and not as a reference, so the table
// can be set up without touching the kind itself. Adding an attribute to a listed kind means
// updating its row and the two totals in the test below.
struct KindCase
{
    ElementKind& (*kind)();
    const char* name;
    size_t attributes;
    int required;
    std::map<int, int> valueIndices; // value index -> number of attributes
};

// Per kind: how many attributes, how many every style must give, and how
// many hold each kind of value (1 bool, 2 int, 3 float, 4 colour, 5 palette,
// 6 font, 7 justification, 8 borders, 10 corners, 11 layer colour).
const KindCase kindCases[] = {
    { &BoxAttributes::kind, "Box", 2, 0, { { 4, 1 }, { 10, 1 } } },
    { &WaveCurveAttributes::kind, "WaveCurve", 9, 4, { { 4, 9 } } },
    { &WaveSelectionAttributes::kind, "WaveSelection", 7, 4, { { 2, 3 }, { 4, 4 } } },
    { &WaveControlAttributes::kind, "WaveControl", 15, 13, { { 4, 15 } } },
    { &SvgElementAttributes::kind, "SvgElement", 9, 0, { { 5, 7 }, { 7, 1 }, { 8, 1 } } },
    { &MenuBuilderAttributes::kind, "MenuBuilder", 10, 0, { { 1, 2 }, { 5, 6 }, { 7, 1 }, { 8, 1 } } },
    { &OscilloscopeViewAttributes::kind, "OscilloscopeView", 5, 0, { { 1, 4 }, { 2, 1 } } },
    { &LayerAttributes::kind, "Layer", 6, 1, { { 1, 2 }, { 4, 2 }, { 11, 2 } } },
    { &BackgroundElementAttributes::kind, "BackgroundElement", 8, 0, { { 4, 7 }, { 10, 1 } } },
    { &LabelElementAttributes::kind, "LabelElement", 10, 2, { { 4, 7 }, { 6, 1 }, { 7, 1 }, { 8, 1 } } },
    { &RingElementAttributes::kind, "RingElement", 9, 2, { { 3, 1 }, { 4, 7 }, { 8, 1 } } },
    { &TextElementAttributes::kind, "TextElement", 6, 3, { { 2, 1 }, { 3, 1 }, { 4, 1 }, { 6, 1 }, { 7, 1 }, { 8, 1 } } },
    { &TextElementKindAttributes::kind, "TextElementKind", 2, 2, { { 4, 1 }, { 6, 1 } } },
    { &TipViewAttributes::kind, "TipView", 4, 0, { { 2, 3 }, { 7, 1 } } },
    { &WaveElementAttributes::kind, "WaveElement", 11, 2, { { 3, 3 }, { 4, 7 }, { 8, 1 } } },
    { &WavePhaseSliderAttributes::kind, "WavePhaseSlider", 10, 3, { { 2, 1 }, { 4, 7 }, { 8, 1 }, { 10, 1 } } },
    { &WavePredefinedSelectionAttributes::kind, "WavePredefinedSelection", 10, 3, { { 3, 1 }, { 4, 9 } } },
    { &WaveGridAttributes::kind, "WaveGrid", 7, 0, { { 4, 7 } } },
    { &GradientElementAttributes::kind, "GradientElement", 16, 2, { { 4, 14 }, { 8, 1 }, { 10, 1 } } },
};

// Attributes of kinds made only for these tests.
ElementKind& plainKind()
{
    // A static inside the function is built on the first call. The attribute constants below call
    // it while they are being initialised, so the kind exists before anything registers with it.
    static ElementKind kind { "TestPlain" };
    return kind;
}

ElementKind& otherKind()
{
    static ElementKind kind { "TestOther" };
    return kind;
}

// Constants in one source file are initialised from top to bottom, so plainColour takes the key
// before plainColourAgain asks for it. Swapping the two would break the test of taken keys.
const ColourAttribute plainColour { plainKind(), "COLOUR", true };
const IntAttribute plainColourAgain { plainKind(), "COLOUR", false }; // same key: stays unregistered
const FloatAttribute plainWidth { plainKind(), "WIDTH", false };
// Has the same attribute name as plainColour but belongs to another kind, so the two keys differ
// and both fit into one merged registry.
const BoolAttribute otherColour { otherKind(), "COLOUR", true };
const ColourAttribute otherBack { otherKind(), "BACK", true };
} // namespace

TEST (ElementKind, everyKindRegistersItsAttributeTable)
{
    size_t total = 0;
    std::set<juce::String> keys;
    for (const auto& c : kindCases)
    {
        const auto& kind = c.kind();
        EXPECT_EQ (kind.getName().toString(), c.name);
        EXPECT_EQ (kind.getRegistry().size(), c.attributes) << c.name;

        int required = 0;
        std::map<int, int> valueIndices;
        // Each registry entry has to agree with its attribute in both directions: the key is the
        // attribute's own id, and looking up that key returns the same object.
        for (const auto& [key, attribute] : kind.getRegistry())
        {
            EXPECT_EQ (attribute->id(), key);
            EXPECT_TRUE (key.toString().startsWith (juce::String (c.name) + "#")) << key.toString();
            EXPECT_EQ (kind.find (key), attribute);
            required += attribute->isOptional() ? 0 : 1;
            // A value index seen for the first time starts at 0, so the finished map lists just
            // the kinds of value that occur and can be compared with the row as a whole.
            ++valueIndices[attribute->valueIndex()];
            keys.insert (key.toString());
        }
        EXPECT_EQ (required, c.required) << c.name;
        EXPECT_EQ (valueIndices, c.valueIndices) << c.name;
        total += kind.getRegistry().size();
    }
    // The total adds up the registry sizes, while the set drops repeated keys. Both being 156
    // shows that no key is shared between two of the listed kinds.
    EXPECT_EQ (total, 156u);
    EXPECT_EQ (keys.size(), 156u);
}

TEST (ElementKind, sameNamedAttributesOfDifferentKindsAreDifferentAttributes)
{
    EXPECT_EQ (WaveControlAttributes::WAVE.id().toString(), "WaveControl#WAVE");
    EXPECT_EQ (WaveCurveAttributes::WAVE.id().toString(), "WaveCurve#WAVE");
    EXPECT_NE (WaveControlAttributes::WAVE.id(), WaveCurveAttributes::WAVE.id());
    EXPECT_NE (BoxAttributes::BACK.id(), BackgroundElementAttributes::NORMAL.id());
    EXPECT_EQ (WaveCurveAttributes::kind().find (WaveControlAttributes::WAVE.id()), nullptr);

    // Lookups go by the full key: a value set for WaveControl#WAVE cannot be read through
    // WaveCurve#WAVE, although both attributes hold colours.
    AttributeList list;
    list.set (WaveControlAttributes::WAVE, juce::Colour (0xb2ffffff));
    EXPECT_TRUE (list.contains (WaveControlAttributes::WAVE));
    EXPECT_FALSE (list.contains (WaveCurveAttributes::WAVE));
    EXPECT_EQ (list.find (WaveCurveAttributes::WAVE), nullptr);
}

TEST (ElementKind, typedAttributesReportTheirValueIndex)
{
    // The base class reference lets attributes of different value types share one table and
    // reports through the objects themselves, without copying them.
    struct Case { const ConfigurableAttributeBase& attribute; int valueIndex; bool optional; };
    const Case cases[] = {
        { BoxAttributes::CORNERS, 10, true },
        { SvgElementAttributes::NORMAL, 5, true },
        { LayerAttributes::COLOUR, 11, false },
        { LayerAttributes::FROZEN_COLOUR, 11, true },
        { TextElementAttributes::FONT, 6, false },
        { TipViewAttributes::JUSTIFICATION, 7, true },
        { WaveElementAttributes::THICKNESS, 3, false },
        { MenuBuilderAttributes::USE_FULL_AREA, 1, true },
        { OscilloscopeViewAttributes::VIEW_MODE, 2, true },
        { GradientElementAttributes::BORDERS, 8, true },
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ (c.attribute.valueIndex(), c.valueIndex) << c.attribute.id().toString();
        EXPECT_EQ (c.attribute.isOptional(), c.optional) << c.attribute.id().toString();
    }
}

TEST (ElementKind, aTakenKeyKeepsItsFirstAttribute)
{
    EXPECT_EQ (plainColour.id(), plainColourAgain.id());
    // Three constants were constructed with this kind, but two of them share a key, which leaves
    // COLOUR and WIDTH. The value index 4 below belongs to the colour; the int attribute would
    // give 2.
    EXPECT_EQ (plainKind().getRegistry().size(), 2u);
    EXPECT_EQ (plainKind().find (plainColour.id()), &plainColour);
    EXPECT_EQ (plainKind().find (plainColour.id())->valueIndex(), 4);
    EXPECT_EQ (ElementKind::attributeKey (plainKind(), "WIDTH"), plainWidth.id());
}

TEST (ElementKind, mergedKindsKeepTheirOwnAttributesFirst)
{
    EXPECT_TRUE (Configurable::baseKind().getRegistry().empty());
    EXPECT_EQ (Configurable::baseKind().getName().toString(), "Base");

    // Merging with a kind that has no attributes gives back the same name and an equal registry.
    const auto box = BoxAttributes::kind().withAttributesOf (Configurable::baseKind());
    EXPECT_EQ (box.getName().toString(), "Box");
    EXPECT_EQ (box.getRegistry(), BoxAttributes::kind().getRegistry());

    // The keys carry the kind name, so merging kinds adds every attribute of
    // the other kind; merging is copy-only.
    const auto merged = plainKind().withAttributesOf (otherKind());
    EXPECT_EQ (merged.getName(), plainKind().getName());
    EXPECT_EQ (merged.getRegistry().size(), 4u);
    EXPECT_EQ (merged.find (plainColour.id()), &plainColour);
    EXPECT_EQ (merged.find (otherColour.id()), &otherColour);
    EXPECT_EQ (plainKind().getRegistry().size(), 2u);

    // A base holding one of the kind's own keys (a kind of the same name)
    // does not replace the kind's attribute.
    ElementKind shadow { "TestOther" };
    // Registers under TestOther#BACK, the key otherBack already has in otherKind(). The clash
    // first shows in the merge, where the kind's own entry stays and the count remains 2 instead
    // of growing to 3.
    const ColourAttribute shadowBack { shadow, "BACK", false };
    const auto own = otherKind().withAttributesOf (shadow);
    EXPECT_EQ (own.find (otherBack.id()), &otherBack);
    EXPECT_EQ (own.getRegistry().size(), 2u);
}
