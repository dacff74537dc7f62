/*
 * Compares two style sheets, built from the same accent and text colours, with tables of expected
 * attribute values. Each row calls one style through a small lambda and lists what it must hold;
 * expectSet finds attributes by identifier, so their order within a list is free, while the order
 * of lists within a set counts. Rows of the first table run against both sheets, rows of the
 * second against the product sheet alone. An attribute added to a listed style fails the size
 * check, but a style without a row goes unnoticed. Two shorter tests cover the oscilloscope layers
 * and a single override.
 */
#include "ui/sheet/ProductStyles.h"
#include "ui/style/ElementAttributes.h"

#include <gtest/gtest.h>

#include <functional>

// Every value of both style sheets, written out from the design's figures
// (derived colours as the bytes they must come to), so that a changed
// constant or a changed rounding shows here.
namespace
{
// One expected attribute. The key is the identifier's full text, element and attribute joined by
// #, as in BackgroundElement#NORMAL. It is plain text, so a misspelt key compiles and shows up at
// run time as a lacking attribute.
struct Value
{
    const char* key;
    // Built by the helpers below, which give each literal its proper type. A bare 9 would not say
    // whether a justification or an integer is meant.
    AttributeValue value;
};

using List = std::vector<Value>;
using Set = std::vector<List>;

// Alpha comes first, then red, green and blue: 0x12ffffff is white with an alpha of 18 out of 255.
AttributeValue colour (juce::uint32 argb) { return juce::Colour (argb); }
// Shorthand for a palette with one entry at index 0.
AttributeValue palette (juce::uint32 argb) { return Palette { { 0, juce::Colour (argb) } }; }
// For palettes with chosen indices, which need not begin at 0: the mix knob uses 1 and 2, the
// slider handle 0, 1 and 2.
AttributeValue palette (std::initializer_list<std::pair<int, juce::uint32>> entries)
{
    Palette p;
    for (const auto& [index, argb] : entries)
        p.push_back ({ index, juce::Colour (argb) });
    return p;
}
// The OptionalFont wrapper is part of the expected value; a bare juce::Font would be another type.
AttributeValue plainFont (float height) { return OptionalFont (juce::Font ("Verdana", height, juce::Font::plain)); }
// Names the style, as in "Bold", where plainFont passes style flags. The two juce::Font
// constructors also differ in order: style before height here, height before flags above.
AttributeValue face (const char* style, float height) { return OptionalFont (juce::Font ("Verdana", style, height)); }
// Takes the flag bits of juce::Justification as one int. Writing integer with the same number
// would build a different kind of value.
AttributeValue justification (int flags) { return juce::Justification (flags); }
// Top, left, bottom, right, as juce::BorderSize has it. borders (1, 7, 26, 7) therefore puts the
// 26 at the bottom.
AttributeValue borders (float top, float left, float bottom, float right) { return juce::BorderSize<float> (top, left, bottom, right); }
// The flags default to true, so corners (3) applies the radius to all four. The marker back of
// wavePhaseSlider is the one row that turns two of them off.
AttributeValue corners (float radius, bool tl = true, bool tr = true, bool br = true, bool bl = true)
{
    return Corners { radius, tl, tr, br, bl };
}
// The radius is the lowest finite float, a marker and not a length. Another negative number would
// not compare equal to it.
AttributeValue fullRound() { return corners (-3.4028235e38f); }
// The parameter types of integer, number and flag decide what is stored. integer (1) and number
// (1.0f) hold the same amount but come from different types.
AttributeValue integer (std::int32_t v) { return v; }
AttributeValue number (float v) { return v; }
AttributeValue flag (bool v) { return v; }
// The second member stays empty, so the expected layers carry a colour and nothing else.
AttributeValue layer (juce::uint32 argb) { return LayerColour { juce::Colour (argb), std::nullopt }; }

// Opaque white. Rows with another alpha, such as 0x12ffffff, spell the colour out.
const juce::uint32 white = 0xffffffff;

// Compares in both directions. The size check catches attributes the table does not expect, and
// the lookup catches missing or changed ones. This holds only while the keys within a row are
// distinct: a key written twice would raise the expected count and could hide an extra attribute.
void expectSet (const AttributeListSet& actual, const Set& expected, const std::string& name)
{
    // Fatal, because the loop below indexes actual with positions taken from expected and would
    // run past its end if actual were shorter. It leaves this function only, so the caller goes on
    // with its next row.
    ASSERT_EQ (actual.size(), expected.size()) << name;
    for (size_t i = 0; i < expected.size(); ++i)
    {
        // Not fatal, so the values are still compared after a wrong count. A surplus attribute is
        // reported here as a number, without its name.
        EXPECT_EQ (actual[i].size(), expected[i].size()) << name << " list " << i;
        for (const auto& v : expected[i])
        {
            // The result is null for an absent attribute and has to be tested before it is
            // dereferenced; a missing key then gives a message in place of a crash.
            const auto* found = actual[i].find (juce::Identifier (v.key));
            if (found == nullptr)
                ADD_FAILURE() << name << " list " << i << " lacks " << v.key;
            else
                EXPECT_TRUE (*found == v.value) << name << " list " << i << ": " << v.key;
        }
    }
}

// Makes a set of one, so that styles returning a single list pass through the same comparison as
// styles returning several.
AttributeListSet asSet (AttributeList list) { return { std::move (list) }; }

// Base sheet, with the product's accent and text colours.
struct BaseCase
{
    // The bare function name. The test puts the sheet's name in front, so a failure tells which of
    // the two sheets was wrong.
    const char* name;
    // Takes the base type by reference, so one lambda serves both sheets: given the product sheet,
    // the call reaches the product's override.
    std::function<AttributeListSet (const BaseStyles&)> styles;
    // Also what the product sheet must give when product is empty.
    Set base;
    // Stands in for base as a whole, with no merging. For iconButton the base has NORMAL, ON and
    // DISABLED and the product NORMAL and OVER, so ON and DISABLED must be absent from the
    // product's list.
    std::optional<Set> product; // when the product sheet gives something else
};

// Expands to two initialisers, the name as text and the lambda, which fill the first two members
// of a row. The row continues with the expected set.
#define LIST_STYLE(function) #function, [] (const BaseStyles& s) { return asSet (s.function()); }
// For styles that return a set themselves, such as dialogTextLink with its two lists; these need
// no wrapping by asSet.
#define SET_STYLE(function) #function, [] (const BaseStyles& s) { return s.function(); }

// The braces nest as set, list, value, so a style with a single list still opens with three.
// Derived colours appear as final bytes: fadeGradient runs from the sheet's background colour to
// the same colour at alpha 0, which is 0xff333335 to 0x00333335 for the base and 0xff000000 to
// 0x00000000 for the product. The link styles repeat the two highlight colours, 0xccffe12e and
// 0xffffe12e for the base, 0xffffe12e and 0xffffe650 for the product. Changing one of those
// colours therefore means changing several rows.
const BaseCase baseCases[] = {
    { LIST_STYLE (iconButton),
      { { { "SvgElement#NORMAL", palette (0x12ffffff) }, { "SvgElement#ON", palette (0xff19191c) },
          { "SvgElement#DISABLED", palette (0x0dffffff) } } },
      Set { { { "SvgElement#NORMAL", palette (0xffbab5ba) }, { "SvgElement#OVER", palette (white) } } } },
    { LIST_STYLE (iconButtonBackground),
      { { { "BackgroundElement#NORMAL", colour (0x0affffff) }, { "BackgroundElement#OVER", colour (0x12ffffff) },
          { "BackgroundElement#DOWN", colour (0x21ffffff) }, { "BackgroundElement#ON", colour (0xffffe12e) } } },
      Set { { { "BackgroundElement#NORMAL", colour (0x00000000) } } } },
    { LIST_STYLE (menuItemIcon), { { { "SvgElement#JUSTIFICATION", justification (9) } } }, std::nullopt },
    { LIST_STYLE (accentIcon),
      { { { "SvgElement#NORMAL", palette (0xb2ffe12e) }, { "SvgElement#OVER", palette (0xffffe12e) } } },
      Set { { { "SvgElement#NORMAL", palette ({ { 1, 0xff383838 }, { 2, 0xffffe12e } }) },
              { "SvgElement#OVER", palette ({ { 1, 0xff414141 }, { 2, 0xffffe650 } }) },
              { "SvgElement#DOWN", palette ({ { 1, 0xff595959 }, { 2, 0xffffe75e } }) } } } },
    { LIST_STYLE (plainIcon),
      { { { "SvgElement#NORMAL", palette (0xb2ffffff) }, { "SvgElement#OVER", palette (white) } } },
      Set { { { "SvgElement#NORMAL", palette (0xff545454) }, { "SvgElement#OVER", palette (0xff636363) },
              { "SvgElement#DOWN", palette (0xff757575) } } } },
    { LIST_STYLE (popupMenu),
      { { { "MenuBuilder#JUSTIFICATION", justification (9) }, { "MenuBuilder#BORDERS", borders (2, 3, 0, 0) } } },
      std::nullopt },
    { LIST_STYLE (infoText),
      { { { "TextElement#FONT", plainFont (13.8f) }, { "TextElement#BORDERS", borders (0, 0, 0, 0) },
          { "TextElement#JUSTIFICATION", justification (9) }, { "TextElement#COLOUR", colour (0xff878387) } } },
      Set { { { "TextElement#FONT", plainFont (13.8f) }, { "TextElement#BORDERS", borders (2, 6, 2, 6) },
              { "TextElement#JUSTIFICATION", justification (9) }, { "TextElement#COLOUR", colour (0xff878387) } } } },
    { SET_STYLE (infoTextEmphasis),
      { { { "TextElementKind#KIND_FONT", face ("Bold", 13.8f) }, { "TextElementKind#KIND_COLOUR", colour (0xff878387) } } },
      std::nullopt },
    { LIST_STYLE (fadeGradient),
      { { { "GradientElement#A", colour (0xff333335) }, { "GradientElement#B", colour (0x00333335) } } },
      Set { { { "GradientElement#A", colour (0xff000000) }, { "GradientElement#B", colour (0x00000000) } } } },
    { LIST_STYLE (tipView),
      { { { "TipView#MILLISECONDS_PER_PIXEL", integer (18) }, { "TipView#SCROLL_DELAY", integer (1500) },
          { "TipView#BLEND_WIDTH", integer (15) }, { "TipView#JUSTIFICATION", justification (33) } } },
      Set { { { "TipView#MILLISECONDS_PER_PIXEL", integer (18) }, { "TipView#SCROLL_DELAY", integer (1500) },
              { "TipView#BLEND_WIDTH", integer (15) }, { "TipView#JUSTIFICATION", justification (36) } } } },
    { LIST_STYLE (tipBackground), { { { "BackgroundElement#NORMAL", colour (0x00000000) } } },
      Set { { { "BackgroundElement#NORMAL", colour (0xcc101010) } } } },
    { LIST_STYLE (dialogText),
      { { { "TextElement#FONT", plainFont (14.8f) }, { "TextElement#BORDERS", borders (0, 0, 0, 0) },
          { "TextElement#JUSTIFICATION", justification (9) }, { "TextElement#COLOUR", colour (0xb2ffffff) } } },
      std::nullopt },
    { SET_STYLE (dialogTextEmphasis),
      { { { "TextElementKind#KIND_FONT", face ("Bold", 14.8f) }, { "TextElementKind#KIND_COLOUR", colour (0xccffffff) } } },
      std::nullopt },
    { SET_STYLE (dialogTextLink),
      { { { "TextElementKind#KIND_FONT", face ("Regular", 14.8f) }, { "TextElementKind#KIND_COLOUR", colour (0xccffe12e) } },
        { { "TextElementKind#KIND_FONT", plainFont (14.8f) }, { "TextElementKind#KIND_COLOUR", colour (0xffffe12e) } } },
      Set { { { "TextElementKind#KIND_FONT", face ("Regular", 14.8f) }, { "TextElementKind#KIND_COLOUR", colour (0xffffe12e) } },
            { { "TextElementKind#KIND_FONT", plainFont (14.8f) }, { "TextElementKind#KIND_COLOUR", colour (0xffffe650) } } } },
    { LIST_STYLE (dialogNote),
      { { { "TextElement#FONT", plainFont (13.8f) }, { "TextElement#BORDERS", borders (0, 0, 0, 0) },
          { "TextElement#JUSTIFICATION", justification (9) }, { "TextElement#COLOUR", colour (0xff878889) } } },
      std::nullopt },
    { SET_STYLE (dialogNoteEmphasis),
      { { { "TextElementKind#KIND_FONT", face ("Bold", 13.8f) }, { "TextElementKind#KIND_COLOUR", colour (0xff878889) } } },
      std::nullopt },
    { SET_STYLE (dialogNoteLink),
      { { { "TextElementKind#KIND_FONT", plainFont (13.8f) }, { "TextElementKind#KIND_COLOUR", colour (0xccffe12e) } },
        { { "TextElementKind#KIND_FONT", plainFont (13.8f) }, { "TextElementKind#KIND_COLOUR", colour (0xffffe12e) } } },
      Set { { { "TextElementKind#KIND_FONT", plainFont (13.8f) }, { "TextElementKind#KIND_COLOUR", colour (0xffffe12e) } },
            { { "TextElementKind#KIND_FONT", plainFont (13.8f) }, { "TextElementKind#KIND_COLOUR", colour (0xffffe650) } } } },
    { LIST_STYLE (dialogButtonLabel),
      { { { "LabelElement#FONT", plainFont (13.8f) }, { "LabelElement#JUSTIFICATION", justification (36) },
          { "LabelElement#NORMAL", colour (0xb2ffffff) }, { "LabelElement#OVER", colour (white) },
          { "LabelElement#DOWN", colour (white) }, { "LabelElement#ON", colour (white) },
          { "LabelElement#ON_OVER", colour (white) }, { "LabelElement#ON_DOWN", colour (white) },
          { "LabelElement#DISABLED", colour (0x47ffffff) } } },
      std::nullopt },
    { LIST_STYLE (dialogButtonBackground),
      { { { "BackgroundElement#CORNERS", corners (3) }, { "BackgroundElement#NORMAL", colour (0x0affffff) },
          { "BackgroundElement#OVER", colour (0x12ffffff) }, { "BackgroundElement#DOWN", colour (0x1affffff) },
          { "BackgroundElement#ON", colour (0x21ffffff) }, { "BackgroundElement#ON_OVER", colour (0x29ffffff) },
          { "BackgroundElement#ON_DOWN", colour (0x30ffffff) }, { "BackgroundElement#DISABLED", colour (0x05ffffff) } } },
      std::nullopt },
    { LIST_STYLE (dialogTitle),
      { { { "LabelElement#FONT", face ("Bold", 14.8f) }, { "LabelElement#JUSTIFICATION", justification (9) },
          { "LabelElement#NORMAL", colour (0xffffe12e) } } },
      std::nullopt },
    { LIST_STYLE (dialogShade), { { { "Box#BACK", colour (0xd9000000) } } }, std::nullopt },
    { LIST_STYLE (dialogPanel), { { { "Box#BACK", colour (0xff19191c) } } }, std::nullopt },
    { LIST_STYLE (selectorPanel), { { { "Box#BACK", colour (0xff29292c) }, { "Box#CORNERS", corners (3) } } }, std::nullopt },
    { LIST_STYLE (selectorCaption),
      { { { "LabelElement#FONT", plainFont (11.4f) }, { "LabelElement#BORDERS", borders (1, 7, 26, 7) },
          { "LabelElement#JUSTIFICATION", justification (17) }, { "LabelElement#NORMAL", colour (0xff969696) } } },
      std::nullopt },
    { LIST_STYLE (selectorArrow),
      { { { "SvgElement#NORMAL", palette (0x00ffffff) }, { "SvgElement#OVER", palette (white) },
          { "SvgElement#DOWN", palette (white) }, { "SvgElement#ON", palette (white) },
          { "SvgElement#ON_OVER", palette (white) }, { "SvgElement#ON_DOWN", palette (white) },
          { "SvgElement#BORDERS", borders (0, 0, 2, 0) }, { "SvgElement#JUSTIFICATION", justification (18) } } },
      std::nullopt },
    { LIST_STYLE (selectorValue),
      { { { "LabelElement#FONT", plainFont (14.8f) }, { "LabelElement#BORDERS", borders (20, 7, 5, 2) },
          { "LabelElement#JUSTIFICATION", justification (33) }, { "LabelElement#NORMAL", colour (white) },
          { "LabelElement#ON", colour (0xffffe12e) }, { "LabelElement#DISABLED", colour (0xff969696) } } },
      std::nullopt },
    { LIST_STYLE (selectorBackground),
      { { { "BackgroundElement#NORMAL", colour (0x00000000) }, { "BackgroundElement#OVER", colour (0x12ffffff) },
          { "BackgroundElement#DOWN", colour (0x21ffffff) }, { "BackgroundElement#ON", colour (0x00000000) },
          { "BackgroundElement#ON_OVER", colour (0x12ffffff) }, { "BackgroundElement#ON_DOWN", colour (0x21ffffff) },
          { "BackgroundElement#DISABLED", colour (0xff29292c) }, { "BackgroundElement#CORNERS", corners (3) } } },
      std::nullopt },
};

#undef LIST_STYLE
#undef SET_STYLE

// A row for styles called on ProductStyles itself. There is one expectation and no fallback, since
// the base sheet takes no part.
struct ProductCase
{
    // The oscilloscopeLayer rows write their name by hand to include the argument; otherwise three
    // failures would read alike.
    const char* name;
    // Returns a bare list, which the test wraps with asSet before comparing.
    std::function<AttributeList (const ProductStyles&)> style;
    // One list, not a set; the test adds the outer braces.
    List expected;
};

// Works for functions without arguments. A style that takes one needs its lambda written out, as
// the oscilloscopeLayer rows do.
#define PRODUCT_STYLE(function) #function, [] (const ProductStyles& s) { return s.function(); }

// What a row leaves out is checked too: bandButtonBackground has no OVER, so adding one to the
// sheet fails the size check, while modeButtonBackground must have it. Some rows differ in a
// single place: mixKnob and mixKnobPointer agree in NORMAL and OVER, and in DOWN entry 1 is
// 0xff3f3f3f for the knob but the accent 0xffffe12e for the pointer. Several colours are the
// accent at a lower alpha, such as the sidechain layer's 0x66ffe12e, where 0x66 is 102 of 255, or
// 40 percent.
const ProductCase productCases[] = {
    { PRODUCT_STYLE (waveCurve),
      { { "WaveCurve#WAVE", colour (0xffffe12e) }, { "WaveCurve#WAVE_BYPASSED", colour (0xffccc7aa) },
        { "WaveCurve#WAVE_NO_PHASE", colour (0xffffe12e) }, { "WaveCurve#WAVE_NO_PHASE_BYPASSED", colour (0xffccc7aa) } } },
    { PRODUCT_STYLE (waveSelection),
      { { "WaveSelection#OUTLINE", colour (0xb2ffffff) }, { "WaveSelection#FILL", colour (0x1fffffff) },
        { "WaveSelection#HANDLE_OUTLINE", colour (0xff000000) }, { "WaveSelection#HANDLE_FILL", colour (white) } } },
    { PRODUCT_STYLE (waveControl),
      { { "WaveControl#WAVE", colour (0xb2ffffff) }, { "WaveControl#PEN_PATH", colour (0xffdddddd) },
        { "WaveControl#PEN_BACKGROUND_LINE", colour (0x33ffffff) }, { "WaveControl#PEN_BACKGROUND", colour (0x1affffff) },
        { "WaveControl#CROSSHAIRS", colour (0xffa0a0a0) },
        { "WaveControl#CURVE_HANDLE_SELECTION", colour (0x66ffffff) },
        { "WaveControl#CURVE_HANDLE_SELECTION_BYPASS", colour (0x66ffffff) },
        { "WaveControl#CURVE_HANDLE_SELECTION_CLICKED", colour (0xb2ffffff) },
        { "WaveControl#CURVE_HANDLE_SELECTION_CLICKED_BYPASS", colour (0xb2ffffff) },
        { "WaveControl#CURVE_HANDLE_POINT_1", colour (0xffe0e0e0) }, { "WaveControl#CURVE_HANDLE_POINT_2", colour (0xf0ffffff) },
        { "WaveControl#CURVE_HANDLE_POINT_3", colour (0xf0ffffff) },
        { "WaveControl#CURVE_HANDLE_POINT_CONTOUR", colour (0x99000000) } } },
    { PRODUCT_STYLE (wavePredefinedSelection),
      { { "WavePredefinedSelection#POSITIONER", colour (0x12ffe12e) },
        { "WavePredefinedSelection#POSITIONER_OVER", colour (0x1affe12e) },
        { "WavePredefinedSelection#POSITIONER_DOWN", colour (0x21ffe12e) },
        { "WavePredefinedSelection#ZONE", colour (0x00ffffff) }, { "WavePredefinedSelection#ZONE_OVER", colour (0x00ffffff) },
        { "WavePredefinedSelection#ZONE_DOWN", colour (0x0fffffff) },
        { "WavePredefinedSelection#BORDER", colour (0x4cffffff) },
        { "WavePredefinedSelection#BORDER_OVER", colour (0x80ffffff) },
        { "WavePredefinedSelection#BORDER_DOWN", colour (0xb2ffffff) } } },
    { PRODUCT_STYLE (wavePhaseSlider),
      { { "WavePhaseSlider#MARKER", colour (0xffbab5ba) }, { "WavePhaseSlider#MARKER_OVER", colour (0xffd6d3d6) },
        { "WavePhaseSlider#MARKER_DOWN", colour (0xffd6d3d6) }, { "WavePhaseSlider#MARKER_BACK", colour (0xff333333) },
        { "WavePhaseSlider#MARKER_BACK_OVER", colour (0xff3a3a3a) }, { "WavePhaseSlider#MARKER_BACK_DOWN", colour (0xff3f3f3f) },
        { "WavePhaseSlider#MARKER_BACK_CORNERS", corners (2, true, false, false, true) },
        { "WavePhaseSlider#OVERLAY", colour (0x80000000) } } },
    { PRODUCT_STYLE (oscilloscopeView), { { "OscilloscopeView#VIEW_MODE", integer (1) } } },
    { "oscilloscopeLayer (input)", [] (const ProductStyles& s) { return s.oscilloscopeLayer (Defs::OscilloscopeLayer::input); },
      { { "Layer#COLOUR", layer (0xcc282828) }, { "Layer#DRAW_LINE_WHEN_CLEAR", flag (true) } } },
    { "oscilloscopeLayer (output)", [] (const ProductStyles& s) { return s.oscilloscopeLayer (Defs::OscilloscopeLayer::output); },
      { { "Layer#COLOUR", layer (0xccbab5ba) }, { "Layer#DRAW_LINE_WHEN_CLEAR", flag (true) } } },
    { "oscilloscopeLayer (sidechain)", [] (const ProductStyles& s) { return s.oscilloscopeLayer (Defs::OscilloscopeLayer::sidechain); },
      { { "Layer#COLOUR", layer (0x66ffe12e) }, { "Layer#DRAW_LINE_WHEN_CLEAR", flag (false) } } },
    { PRODUCT_STYLE (mixRing), { { "RingElement#WIDTH", number (7.0f) }, { "RingElement#NORMAL", colour (0xffffe12e) } } },
    { PRODUCT_STYLE (mixKnob),
      { { "SvgElement#NORMAL", palette ({ { 1, 0xff333333 }, { 2, 0xff1b1b1b } }) },
        { "SvgElement#OVER", palette ({ { 1, 0xff3a3a3a }, { 2, 0xff1b1b1b } }) },
        { "SvgElement#DOWN", palette ({ { 1, 0xff3f3f3f }, { 2, 0xff1b1b1b } }) } } },
    { PRODUCT_STYLE (mixKnobPointer),
      { { "SvgElement#NORMAL", palette ({ { 1, 0xff333333 }, { 2, 0xff1b1b1b } }) },
        { "SvgElement#OVER", palette ({ { 1, 0xff3a3a3a }, { 2, 0xff1b1b1b } }) },
        { "SvgElement#DOWN", palette ({ { 1, 0xffffe12e }, { 2, 0xff1b1b1b } }) } } },
    { PRODUCT_STYLE (mixCaption),
      { { "LabelElement#FONT", face ("Bold", 14.8f) }, { "LabelElement#NORMAL", colour (0xff878387) },
        { "LabelElement#JUSTIFICATION", justification (20) } } },
    { PRODUCT_STYLE (mixValue),
      { { "LabelElement#FONT", face ("Bold", 14.8f) }, { "LabelElement#NORMAL", colour (0xffbab5ba) },
        { "LabelElement#OVER", colour (0xffd1cdd1) }, { "LabelElement#DOWN", colour (0xffd6d3d6) },
        { "LabelElement#JUSTIFICATION", justification (17) } } },
    { PRODUCT_STYLE (bandButtonBackground),
      { { "BackgroundElement#NORMAL", colour (0x1affffff) }, { "BackgroundElement#DOWN", colour (0x33ffffff) },
        { "BackgroundElement#ON", colour (0xffffe12e) }, { "BackgroundElement#CORNERS", fullRound() } } },
    { PRODUCT_STYLE (bandButtonLabel),
      { { "LabelElement#FONT", face ("Bold", 11.4f) }, { "LabelElement#JUSTIFICATION", justification (36) },
        { "LabelElement#NORMAL", colour (0xff878387) }, { "LabelElement#OVER", colour (0xffafacaf) },
        { "LabelElement#DOWN", colour (0xffb8b6b8) }, { "LabelElement#ON", colour (0xff000000) },
        { "LabelElement#BORDERS", borders (0, 9, 0, 9) } } },
    { PRODUCT_STYLE (sliderBack),
      { { "BackgroundElement#NORMAL", colour (0xff282828) }, { "BackgroundElement#CORNERS", corners (5) } } },
    { PRODUCT_STYLE (sliderFront),
      { { "BackgroundElement#NORMAL", colour (0xffffe12e) }, { "BackgroundElement#DISABLED", colour (0xff3e3e3e) },
        { "BackgroundElement#CORNERS", corners (5) } } },
    { PRODUCT_STYLE (sliderHandle),
      { { "SvgElement#NORMAL", palette ({ { 0, 0xff000000 }, { 1, 0xff4c4c4c }, { 2, 0xff1b1b1b } }) },
        { "SvgElement#OVER", palette ({ { 0, 0xff000000 }, { 1, 0xff565656 }, { 2, 0xff1b1b1b } }) },
        { "SvgElement#DOWN", palette ({ { 0, 0xff000000 }, { 1, 0xff5e5e5e }, { 2, 0xffffe12e } }) },
        { "SvgElement#DISABLED", palette ({ { 0, 0xff000000 }, { 1, 0xff373737 }, { 2, 0xff1b1b1b } }) } } },
    { PRODUCT_STYLE (smallCaption),
      { { "LabelElement#FONT", plainFont (13.8f) }, { "LabelElement#JUSTIFICATION", justification (18) },
        { "LabelElement#NORMAL", colour (0xffbab5ba) }, { "LabelElement#OVER", colour (0xffd1cdd1) },
        { "LabelElement#DOWN", colour (0xffd6d3d6) } } },
    { PRODUCT_STYLE (toggleIcon),
      { { "SvgElement#NORMAL", palette (0xffbab5ba) }, { "SvgElement#OVER", palette (white) },
        { "SvgElement#DOWN", palette (white) }, { "SvgElement#ON", palette (0xffffe12e) },
        { "SvgElement#ON_OVER", palette (0xffffe341) }, { "SvgElement#ON_DOWN", palette (0xffffe341) } } },
    { PRODUCT_STYLE (modeButtonBackground),
      { { "BackgroundElement#NORMAL", colour (0x00000000) }, { "BackgroundElement#OVER", colour (0x1affffff) },
        { "BackgroundElement#DOWN", colour (0x33ffffff) }, { "BackgroundElement#ON", colour (0xffffe12e) },
        { "BackgroundElement#CORNERS", fullRound() } } },
    { PRODUCT_STYLE (modeButtonLabel),
      { { "LabelElement#FONT", face ("Bold", 11.4f) }, { "LabelElement#JUSTIFICATION", justification (36) },
        { "LabelElement#NORMAL", colour (0xffbab5ba) }, { "LabelElement#OVER", colour (0xffd1cdd1) },
        { "LabelElement#DOWN", colour (0xffd6d3d6) }, { "LabelElement#ON", colour (0xff000000) } } },
    { PRODUCT_STYLE (waveButtonBackground),
      { { "BackgroundElement#NORMAL", colour (0xff282828) }, { "BackgroundElement#OVER", colour (0xff303030) },
        { "BackgroundElement#DOWN", colour (0xff303030) }, { "BackgroundElement#ON", colour (0xffffe12e) },
        { "BackgroundElement#CORNERS", corners (2) } } },
    { PRODUCT_STYLE (waveButtonIcon),
      { { "SvgElement#NORMAL", palette (0xff7e7e7e) }, { "SvgElement#OVER", palette (0xffbfbfbf) },
        { "SvgElement#DOWN", palette (white) }, { "SvgElement#ON", palette (white) } } },
    { PRODUCT_STYLE (waveButtonThumbnail),
      { { "WaveElement#THICKNESS", number (1.5f) }, { "WaveElement#THICKNESS_ON", number (2.3f) },
        { "WaveElement#NORMAL", colour (0xff7e7e7e) }, { "WaveElement#OVER", colour (0xffbfbfbf) },
        { "WaveElement#DOWN", colour (white) }, { "WaveElement#ON", colour (0xff000000) },
        { "WaveElement#BORDERS", borders (3.5f, 3, 3.5f, 3) } } },
    { PRODUCT_STYLE (triggerHintBox), { { "Box#BACK", colour (0xcc101010) } } },
    { PRODUCT_STYLE (triggerHintLabel),
      { { "LabelElement#FONT", plainFont (13.8f) }, { "LabelElement#JUSTIFICATION", justification (36) },
        { "LabelElement#NORMAL", colour (0xffffe12e) } } },
    { PRODUCT_STYLE (triggerHintIcon),
      { { "SvgElement#NORMAL", palette (0xffbab5ba) }, { "SvgElement#OVER", palette (white) },
        { "SvgElement#DOWN", palette (white) } } },
};

#undef PRODUCT_STYLE

// Passed to both sheets. The tables hold finished bytes and are not computed from this constant,
// so another accent here makes every row with an accent colour fail until it is rewritten.
const juce::Colour accent (0xffffe12e);
// Close to the 0xff878889 of the dialog notes, but green and blue differ; the two are not
// interchangeable in the tables.
const juce::Colour textColour (0xff878387);
} // namespace

// Checks the sheets' own colours first and then the tables built on them. When a highlight colour
// is wrong, the failures at the top point to the cause of those in the link rows.
TEST (StyleSheets, everyValueOfBothSheets)
{
    // Equal arguments for both sheets, so any difference between them comes from the product
    // sheet's own code.
    const BaseStyles base (accent, textColour);
    const ProductStyles product (accent, textColour);

    EXPECT_EQ (base.accentColour().getARGB(), 0xffffe12eu);
    EXPECT_EQ (base.textColour().getARGB(), 0xff878387u);
    // The base sheet's highlight is the accent at alpha 0xcc, 204 of 255 or four fifths. Its hover
    // colour is the same accent made opaque.
    EXPECT_EQ (base.highlightColour().getARGB(), 0xccffe12eu);
    EXPECT_EQ (base.highlightOverColour().getARGB(), 0xffffe12eu);
    // Also the RGB part of both ends of the base sheet's fadeGradient.
    EXPECT_EQ (base.backgroundColour().getARGB(), 0xff333335u);
    EXPECT_EQ (product.accentColour().getARGB(), 0xffffe12eu);
    EXPECT_EQ (product.textColour().getARGB(), 0xff878387u);
    // Already opaque in the product sheet, so hovering cannot show by alpha and changes the colour
    // itself.
    EXPECT_EQ (product.highlightColour().getARGB(), 0xffffe12eu);
    // This lies a sixth of the way from the accent to white, with fractions cut off: green goes
    // from 225 to 230, and blue from 46 to 80.83, kept as 80 or 0x50. Rounding to nearest would
    // give 0x51 and fail.
    EXPECT_EQ (product.highlightOverColour().getARGB(), 0xffffe650u);
    EXPECT_EQ (product.backgroundColour().getARGB(), 0xff000000u);
    // Construction alone must not move the counter.
    EXPECT_EQ (product.generation(), 0);

    // A set of the wrong size ends only that one expectSet call, so a single run reports the
    // faults of all rows.
    for (const auto& c : baseCases)
    {
        expectSet (c.styles (base), c.base, std::string ("BaseStyles::") + c.name);
        // menuItemIcon has no product entry, so value_or hands back its base set and the product
        // sheet must match it unchanged. tipBackground has one, so 0xcc101010 is expected in place
        // of 0x00000000.
        expectSet (c.styles (product), c.product.value_or (c.base), std::string ("ProductStyles::") + c.name);
    }
    // Both sides become sets of one list, so a failure message for these rows names list 0.
    for (const auto& c : productCases)
        expectSet (asSet (c.style (product)), { c.expected }, std::string ("ProductStyles::") + c.name);
}

// Compares whole lists by value: repeated calls, a second sheet with the same colours, two
// different layers, and numbers that name no layer.
TEST (StyleSheets, oscilloscopeLayersComeFromOneTable)
{
    const ProductStyles product (accent, textColour);
    const ProductStyles other (accent, textColour);
    // Asking twice must give the same answer, so a call may not leave anything behind that alters
    // the next one.
    EXPECT_EQ (product.oscilloscopeLayer (Defs::OscilloscopeLayer::output),
               product.oscilloscopeLayer (Defs::OscilloscopeLayer::output));
    // Two separate sheets with equal colours must agree as well; the result may not depend on
    // which object is asked.
    EXPECT_EQ (product.oscilloscopeLayer (Defs::OscilloscopeLayer::output),
               other.oscilloscopeLayer (Defs::OscilloscopeLayer::output));
    // Without this, a lookup that ignored its argument would pass the checks above. The two layers
    // differ in both attributes: 0xcc282828 against 0x66ffe12e, and a line when clear against
    // none.
    EXPECT_NE (product.oscilloscopeLayer (Defs::OscilloscopeLayer::input),
               product.oscilloscopeLayer (Defs::OscilloscopeLayer::sidechain));

    // Not a layer: nothing to draw with.
    EXPECT_TRUE (product.oscilloscopeLayer (static_cast<Defs::OscilloscopeLayer> (3)).isEmpty());
    // The lower side needs its own check: a test for numbers that are too large would let -1
    // through as a signed index.
    EXPECT_TRUE (product.oscilloscopeLayer (static_cast<Defs::OscilloscopeLayer> (-1)).isEmpty());
}

// Calls the overridden and the inherited version on the same object, so the colours given at
// construction cannot be the reason for a difference.
TEST (StyleSheets, productOverridesReplaceOnlyWhatTheyName)
{
    // The product's info text is the base list with other borders.
    const ProductStyles product (accent, textColour);
    // Calling through the base type shows that code knowing only BaseStyles still gets the
    // product's version.
    const BaseStyles& asBase = product;
    const auto info = asBase.infoText();
    // The qualified name turns virtual dispatch off, so the base version runs although the object
    // is a ProductStyles.
    const auto baseInfo = product.BaseStyles::infoText();
    // The equal count rules out an attribute added or dropped by the override; the checks below
    // then compare the attributes one by one.
    EXPECT_EQ (info.size(), baseInfo.size());
    // The base list has 0 on all four sides, so this is the one attribute that must differ.
    EXPECT_EQ (*info.find (TextElementAttributes::BORDERS), juce::BorderSize<float> (2, 6, 2, 6));
    // A braced list in a range-for needs a single element type, so each address is cast to the
    // common base class, which is enough to read id(). BORDERS is left out because it was checked
    // above against its own value. An attribute added to infoText later has to be added here too,
    // since the size check alone would not show a changed value.
    for (const auto* attribute : { static_cast<const ConfigurableAttributeBase*> (&TextElementAttributes::FONT),
                                   static_cast<const ConfigurableAttributeBase*> (&TextElementAttributes::JUSTIFICATION),
                                   static_cast<const ConfigurableAttributeBase*> (&TextElementAttributes::COLOUR) })
        EXPECT_TRUE (*info.find (attribute->id()) == *baseInfo.find (attribute->id())) << attribute->id().toString();
}
