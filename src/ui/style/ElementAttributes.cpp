/*
 * Creates the element kinds and the typed attributes that style lists use as keys. A kind is a
 * static inside its kind() function, made on the first call; an attribute's constructor forms its
 * "Kind#NAME" key from that kind and registers itself there. Style code then names an attribute to
 * store or look up a value, and the attribute's type fixes which AttributeValue alternative is
 * meant. Dynamically initialised objects in other source files have no set order against these, so
 * code that runs during static initialisation should not rely on them.
 */
#include "ui/style/ElementAttributes.h"

namespace
{
// Both constants feed the isOptionalAttribute parameter, which is why required is false.
// AttributeList::fromEntries() does not test the flag, so a list that lacks a required attribute
// is still built and find() gives null for it.
constexpr bool required = false;
constexpr bool optional = true;
} // namespace

// The static sits inside the function so that it exists before the first attribute below registers
// with it. Its construction also finishes before that attribute's does, so at exit it is destroyed
// later. The reference is not const because registerAttribute() is called through it.
ElementKind& BoxAttributes::kind()
{
    static ElementKind k { "Box" };
    return k;
}

// A style that leaves this out makes find() return null, which is not the same as a style that
// stores a fully transparent colour.
const ColourAttribute BoxAttributes::BACK { kind(), "BACK", optional };
// Corners::fullRound depends on the element's size: for 40 by 16 radiusFor() gives 8, while a
// plain radius of 4 stays 4 at any size.
const CornersAttribute BoxAttributes::CORNERS { kind(), "CORNERS", optional };

ElementKind& WaveCurveAttributes::kind()
{
    static ElementKind k { "WaveCurve" };
    return k;
}

// The kind is part of the key, so this WAVE and the one of WaveControl are separate entries that
// one list can hold side by side. Both are colours, so sameAs() can copy one to the other.
const ColourAttribute WaveCurveAttributes::WAVE { kind(), "WAVE", required };
const ColourAttribute WaveCurveAttributes::WAVE_BYPASSED { kind(), "WAVE_BYPASSED", required };
const ColourAttribute WaveCurveAttributes::WAVE_NO_PHASE { kind(), "WAVE_NO_PHASE", required };
const ColourAttribute WaveCurveAttributes::WAVE_NO_PHASE_BYPASSED { kind(), "WAVE_NO_PHASE_BYPASSED", required };
// From here on the colours of this kind are optional, so a reader has to handle a null from find()
// for each of them.
const ColourAttribute WaveCurveAttributes::WAVE_NO_PHASE_STRECHED { kind(), "WAVE_NO_PHASE_STRECHED", optional };
const ColourAttribute WaveCurveAttributes::WAVE_NO_PHASE_STRECHED_BYPASSED { kind(), "WAVE_NO_PHASE_STRECHED_BYPASSED", optional };
const ColourAttribute WaveCurveAttributes::WAVE_RUNNING_LIGHT_PEAK { kind(), "WAVE_RUNNING_LIGHT_PEAK", optional };
const ColourAttribute WaveCurveAttributes::WAVE_IN_BORDER { kind(), "WAVE_IN_BORDER", optional };
const ColourAttribute WaveCurveAttributes::WAVE_IN_BORDER_BYPASSED { kind(), "WAVE_IN_BORDER_BYPASSED", optional };

ElementKind& WaveSelectionAttributes::kind()
{
    static ElementKind k { "WaveSelection" };
    return k;
}

const ColourAttribute WaveSelectionAttributes::OUTLINE { kind(), "OUTLINE", required };
const ColourAttribute WaveSelectionAttributes::FILL { kind(), "FILL", required };
const ColourAttribute WaveSelectionAttributes::HANDLE_FILL { kind(), "HANDLE_FILL", required };
const ColourAttribute WaveSelectionAttributes::HANDLE_OUTLINE { kind(), "HANDLE_OUTLINE", required };
// The measures are whole numbers: set() with 7.5f would keep 7.
const IntAttribute WaveSelectionAttributes::HANDLE_SIZE { kind(), "HANDLE_SIZE", optional };
const IntAttribute WaveSelectionAttributes::HANDLE_HOVER_SIZE { kind(), "HANDLE_HOVER_SIZE", optional };
const IntAttribute WaveSelectionAttributes::PADDING { kind(), "PADDING", optional };

ElementKind& WaveControlAttributes::kind()
{
    static ElementKind k { "WaveControl" };
    return k;
}

// The thirteen colours down to CURVE_HANDLE_POINT_CONTOUR are required, so a new style has to give
// each of them, as a value or through sameAs().
const ColourAttribute WaveControlAttributes::WAVE { kind(), "WAVE", required };
const ColourAttribute WaveControlAttributes::PEN_PATH { kind(), "PEN_PATH", required };
const ColourAttribute WaveControlAttributes::PEN_BACKGROUND { kind(), "PEN_BACKGROUND", required };
const ColourAttribute WaveControlAttributes::PEN_BACKGROUND_LINE { kind(), "PEN_BACKGROUND_LINE", required };
const ColourAttribute WaveControlAttributes::CROSSHAIRS { kind(), "CROSSHAIRS", required };
const ColourAttribute WaveControlAttributes::CURVE_HANDLE_SELECTION { kind(), "CURVE_HANDLE_SELECTION", required };
const ColourAttribute WaveControlAttributes::CURVE_HANDLE_SELECTION_BYPASS { kind(), "CURVE_HANDLE_SELECTION_BYPASS", required };
const ColourAttribute WaveControlAttributes::CURVE_HANDLE_SELECTION_CLICKED { kind(), "CURVE_HANDLE_SELECTION_CLICKED", required };
const ColourAttribute WaveControlAttributes::CURVE_HANDLE_SELECTION_CLICKED_BYPASS { kind(), "CURVE_HANDLE_SELECTION_CLICKED_BYPASS", required };
const ColourAttribute WaveControlAttributes::CURVE_HANDLE_POINT_1 { kind(), "CURVE_HANDLE_POINT_1", required };
const ColourAttribute WaveControlAttributes::CURVE_HANDLE_POINT_2 { kind(), "CURVE_HANDLE_POINT_2", required };
const ColourAttribute WaveControlAttributes::CURVE_HANDLE_POINT_3 { kind(), "CURVE_HANDLE_POINT_3", required };
const ColourAttribute WaveControlAttributes::CURVE_HANDLE_POINT_CONTOUR { kind(), "CURVE_HANDLE_POINT_CONTOUR", required };
const ColourAttribute WaveControlAttributes::HOVER_LABEL_BACK { kind(), "HOVER_LABEL_BACK", optional };
const ColourAttribute WaveControlAttributes::HOVER_LABEL_TEXT { kind(), "HOVER_LABEL_TEXT", optional };

ElementKind& SvgElementAttributes::kind()
{
    static ElementKind k { "SvgElement" };
    return k;
}

// A single colour given for a palette covers index 0 alone, so a picture that uses indices 0 and 1
// needs the list form to recolour both.
const PaletteAttribute SvgElementAttributes::NORMAL { kind(), "NORMAL", optional };
const PaletteAttribute SvgElementAttributes::OVER { kind(), "OVER", optional };
const PaletteAttribute SvgElementAttributes::DOWN { kind(), "DOWN", optional };
const PaletteAttribute SvgElementAttributes::ON { kind(), "ON", optional };
const PaletteAttribute SvgElementAttributes::ON_OVER { kind(), "ON_OVER", optional };
const PaletteAttribute SvgElementAttributes::ON_DOWN { kind(), "ON_DOWN", optional };
const PaletteAttribute SvgElementAttributes::DISABLED { kind(), "DISABLED", optional };
const JustificationAttribute SvgElementAttributes::JUSTIFICATION { kind(), "JUSTIFICATION", optional };
// The insets run top, left, bottom, right. Taking 1, 2, 3, 4 from a 20 by 20 area leaves 14 by 16,
// with the corner moved 2 right and 1 down.
const BordersAttribute SvgElementAttributes::BORDERS { kind(), "BORDERS", optional };

ElementKind& MenuBuilderAttributes::kind()
{
    static ElementKind k { "MenuBuilder" };
    return k;
}

// These palettes have keys apart from those of SvgElement. Both kinds use alternative 5, so
// sameAs() can take ICON_NORMAL from SvgElement's NORMAL, provided that entry comes earlier in the
// list.
const PaletteAttribute MenuBuilderAttributes::ICON_NORMAL { kind(), "ICON_NORMAL", optional };
const PaletteAttribute MenuBuilderAttributes::ICON_HOVER { kind(), "ICON_HOVER", optional };
const PaletteAttribute MenuBuilderAttributes::ICON_TICKED { kind(), "ICON_TICKED", optional };
const PaletteAttribute MenuBuilderAttributes::ICON_HOVER_TICKED { kind(), "ICON_HOVER_TICKED", optional };
const PaletteAttribute MenuBuilderAttributes::ICON_INACTIVE { kind(), "ICON_INACTIVE", optional };
const PaletteAttribute MenuBuilderAttributes::ICON_INACTIVE_TICKED { kind(), "ICON_INACTIVE_TICKED", optional };
const JustificationAttribute MenuBuilderAttributes::JUSTIFICATION { kind(), "JUSTIFICATION", optional };
// For a flag, absent and false are different answers: find() gives null for the first and a
// pointer to false for the second, so a reader has to test the pointer before the value.
const BoolAttribute MenuBuilderAttributes::USE_FULL_AREA { kind(), "USE_FULL_AREA", optional };
const BoolAttribute MenuBuilderAttributes::REPLACES_TICK { kind(), "REPLACES_TICK", optional };
const BordersAttribute MenuBuilderAttributes::BORDERS { kind(), "BORDERS", optional };

ElementKind& OscilloscopeViewAttributes::kind()
{
    static ElementKind k { "OscilloscopeView" };
    return k;
}

// The mode is a plain integer, so a scoped enum value has to be cast before it is stored, and the
// list does no range check.
const IntAttribute OscilloscopeViewAttributes::VIEW_MODE { kind(), "VIEW_MODE", optional };
const BoolAttribute OscilloscopeViewAttributes::DYNAMICS_MODE { kind(), "DYNAMICS_MODE", optional };
const BoolAttribute OscilloscopeViewAttributes::DRAW_LEFTCHANNEL { kind(), "DRAW_LEFTCHANNEL", optional };
const BoolAttribute OscilloscopeViewAttributes::DRAW_RIGHTCHANNEL { kind(), "DRAW_RIGHTCHANNEL", optional };
const BoolAttribute OscilloscopeViewAttributes::LOOPED { kind(), "LOOPED", optional };

ElementKind& LayerAttributes::kind()
{
    static ElementKind k { "Layer" };
    return k;
}

// This holds a LayerColour, alternative 11, so sameAs() can copy it to FROZEN_COLOUR, context
// words included, but not to CLIPPING_COLOUR, which is a plain colour. Two values with equal
// colours but different words compare as unequal, and so do the lists that hold them.
const LayerColourAttribute LayerAttributes::COLOUR { kind(), "COLOUR", required };
const LayerColourAttribute LayerAttributes::FROZEN_COLOUR { kind(), "FROZEN_COLOUR", optional };
const ColourAttribute LayerAttributes::CLIPPING_COLOUR { kind(), "CLIPPING_COLOUR", optional };
const BoolAttribute LayerAttributes::DRAW_LINE_WHEN_CLEAR { kind(), "DRAW_LINE_WHEN_CLEAR", optional };
const BoolAttribute LayerAttributes::DRAW_CLIPPING { kind(), "DRAW_CLIPPING", optional };
const ColourAttribute LayerAttributes::THRESHOLD_COLOUR { kind(), "THRESHOLD_COLOUR", optional };

ElementKind& BackgroundElementAttributes::kind()
{
    static ElementKind k { "BackgroundElement" };
    return k;
}

// The names match those of SvgElement but the type does not: these hold one colour, those a
// palette. One list can hold both NORMAL entries without a clash, but sameAs() between them does
// not compile.
const ColourAttribute BackgroundElementAttributes::NORMAL { kind(), "NORMAL", optional };
const ColourAttribute BackgroundElementAttributes::OVER { kind(), "OVER", optional };
const ColourAttribute BackgroundElementAttributes::DOWN { kind(), "DOWN", optional };
const ColourAttribute BackgroundElementAttributes::ON { kind(), "ON", optional };
const ColourAttribute BackgroundElementAttributes::ON_OVER { kind(), "ON_OVER", optional };
const ColourAttribute BackgroundElementAttributes::ON_DOWN { kind(), "ON_DOWN", optional };
const ColourAttribute BackgroundElementAttributes::DISABLED { kind(), "DISABLED", optional };
// The flags choose the corners: Corners { 6.0f, true, true, false, false } rounds the two top
// corners by 6 and leaves the bottom ones square.
const CornersAttribute BackgroundElementAttributes::CORNERS { kind(), "CORNERS", optional };

ElementKind& LabelElementAttributes::kind()
{
    static ElementKind k { "LabelElement" };
    return k;
}

// A font can be missing in two ways: with no entry find() gives null, and with an entry made from
// noFont() it gives a pointer to an empty optional. A reader has to check for both.
const FontAttribute LabelElementAttributes::FONT { kind(), "FONT", required };
const ColourAttribute LabelElementAttributes::NORMAL { kind(), "NORMAL", required };
const ColourAttribute LabelElementAttributes::OVER { kind(), "OVER", optional };
const ColourAttribute LabelElementAttributes::DOWN { kind(), "DOWN", optional };
const ColourAttribute LabelElementAttributes::ON { kind(), "ON", optional };
const ColourAttribute LabelElementAttributes::ON_OVER { kind(), "ON_OVER", optional };
const ColourAttribute LabelElementAttributes::ON_DOWN { kind(), "ON_DOWN", optional };
const ColourAttribute LabelElementAttributes::DISABLED { kind(), "DISABLED", optional };
const JustificationAttribute LabelElementAttributes::JUSTIFICATION { kind(), "JUSTIFICATION", optional };
const BordersAttribute LabelElementAttributes::BORDERS { kind(), "BORDERS", optional };

ElementKind& RingElementAttributes::kind()
{
    static ElementKind k { "RingElement" };
    return k;
}

// The value is a float even when written as a whole number: an int 3 passed to set() is converted
// and stored as 3.0f.
const FloatAttribute RingElementAttributes::WIDTH { kind(), "WIDTH", required };
const ColourAttribute RingElementAttributes::NORMAL { kind(), "NORMAL", required };
const ColourAttribute RingElementAttributes::OVER { kind(), "OVER", optional };
const ColourAttribute RingElementAttributes::DOWN { kind(), "DOWN", optional };
const ColourAttribute RingElementAttributes::ON { kind(), "ON", optional };
const ColourAttribute RingElementAttributes::ON_OVER { kind(), "ON_OVER", optional };
const ColourAttribute RingElementAttributes::ON_DOWN { kind(), "ON_DOWN", optional };
const ColourAttribute RingElementAttributes::DISABLED { kind(), "DISABLED", optional };
const BordersAttribute RingElementAttributes::BORDERS { kind(), "BORDERS", optional };

ElementKind& TextElementAttributes::kind()
{
    static ElementKind k { "TextElement" };
    return k;
}

// The insets are required here along with the font and colour, whereas LabelElement leaves its
// insets optional. A style that wants none has to store zero borders.
const FontAttribute TextElementAttributes::FONT { kind(), "FONT", required };
const ColourAttribute TextElementAttributes::COLOUR { kind(), "COLOUR", required };
const BordersAttribute TextElementAttributes::BORDERS { kind(), "BORDERS", required };
const JustificationAttribute TextElementAttributes::JUSTIFICATION { kind(), "JUSTIFICATION", optional };
const FloatAttribute TextElementAttributes::LINE_SPACING { kind(), "LINE_SPACING", optional };
const IntAttribute TextElementAttributes::MAX_TEXT_WIDTH { kind(), "MAX_TEXT_WIDTH", optional };

ElementKind& TextElementKindAttributes::kind()
{
    static ElementKind k { "TextElementKind" };
    return k;
}

// The keys start with "TextElementKind#", not "TextElement#", so merging a list that holds only
// these two leaves the font and colour of TextElement as they were.
const ColourAttribute TextElementKindAttributes::KIND_COLOUR { kind(), "KIND_COLOUR", required };
const FontAttribute TextElementKindAttributes::KIND_FONT { kind(), "KIND_FONT", required };

ElementKind& TipViewAttributes::kind()
{
    static ElementKind k { "TipView" };
    return k;
}

const JustificationAttribute TipViewAttributes::JUSTIFICATION { kind(), "JUSTIFICATION", optional };
// Stored in whole numbers, so set() would cut 12.5 to 12.
const IntAttribute TipViewAttributes::MILLISECONDS_PER_PIXEL { kind(), "MILLISECONDS_PER_PIXEL", optional };
const IntAttribute TipViewAttributes::SCROLL_DELAY { kind(), "SCROLL_DELAY", optional };
const IntAttribute TipViewAttributes::BLEND_WIDTH { kind(), "BLEND_WIDTH", optional };

ElementKind& WaveElementAttributes::kind()
{
    static ElementKind k { "WaveElement" };
    return k;
}

// Merging a list that holds THICKNESS alone keeps a THICKNESS_ON that is already there, so a
// restyle may need to give both.
const FloatAttribute WaveElementAttributes::THICKNESS { kind(), "THICKNESS", required };
const FloatAttribute WaveElementAttributes::THICKNESS_ON { kind(), "THICKNESS_ON", optional };
const ColourAttribute WaveElementAttributes::NORMAL { kind(), "NORMAL", required };
const ColourAttribute WaveElementAttributes::OVER { kind(), "OVER", optional };
const ColourAttribute WaveElementAttributes::DOWN { kind(), "DOWN", optional };
const ColourAttribute WaveElementAttributes::ON { kind(), "ON", optional };
const ColourAttribute WaveElementAttributes::ON_OVER { kind(), "ON_OVER", optional };
const ColourAttribute WaveElementAttributes::ON_DOWN { kind(), "ON_DOWN", optional };
const ColourAttribute WaveElementAttributes::DISABLED { kind(), "DISABLED", optional };
const BordersAttribute WaveElementAttributes::BORDERS { kind(), "BORDERS", optional };
const FloatAttribute WaveElementAttributes::BASE_BORDER { kind(), "BASE_BORDER", optional };

ElementKind& WavePhaseSliderAttributes::kind()
{
    static ElementKind k { "WavePhaseSlider" };
    return k;
}

// mergeInto() works key by key. If a base style holds MARKER and MARKER_OVER and the list set over
// it brings only MARKER, the old MARKER_OVER stays, so a restyle of the marker has to give its
// other states too.
const ColourAttribute WavePhaseSliderAttributes::MARKER { kind(), "MARKER", required };
const ColourAttribute WavePhaseSliderAttributes::MARKER_OVER { kind(), "MARKER_OVER", optional };
const ColourAttribute WavePhaseSliderAttributes::MARKER_DOWN { kind(), "MARKER_DOWN", optional };
const IntAttribute WavePhaseSliderAttributes::MARKER_Y_INDENT { kind(), "MARKER_Y_INDENT", optional };
const ColourAttribute WavePhaseSliderAttributes::MARKER_BACK { kind(), "MARKER_BACK", required };
const ColourAttribute WavePhaseSliderAttributes::MARKER_BACK_OVER { kind(), "MARKER_BACK_OVER", optional };
const ColourAttribute WavePhaseSliderAttributes::MARKER_BACK_DOWN { kind(), "MARKER_BACK_DOWN", optional };
const CornersAttribute WavePhaseSliderAttributes::MARKER_BACK_CORNERS { kind(), "MARKER_BACK_CORNERS", optional };
const ColourAttribute WavePhaseSliderAttributes::OVERLAY { kind(), "OVERLAY", required };
const BordersAttribute WavePhaseSliderAttributes::BORDERS { kind(), "BORDERS", optional };

ElementKind& WavePredefinedSelectionAttributes::kind()
{
    static ElementKind k { "WavePredefinedSelection" };
    return k;
}

// Three groups have the same shape: each requires its plain colour and may add _OVER and _DOWN, so
// the smallest complete style gives three colours.
const ColourAttribute WavePredefinedSelectionAttributes::POSITIONER { kind(), "POSITIONER", required };
const ColourAttribute WavePredefinedSelectionAttributes::POSITIONER_OVER { kind(), "POSITIONER_OVER", optional };
const ColourAttribute WavePredefinedSelectionAttributes::POSITIONER_DOWN { kind(), "POSITIONER_DOWN", optional };
const ColourAttribute WavePredefinedSelectionAttributes::ZONE { kind(), "ZONE", required };
const ColourAttribute WavePredefinedSelectionAttributes::ZONE_OVER { kind(), "ZONE_OVER", optional };
const ColourAttribute WavePredefinedSelectionAttributes::ZONE_DOWN { kind(), "ZONE_DOWN", optional };
const ColourAttribute WavePredefinedSelectionAttributes::BORDER { kind(), "BORDER", required };
const ColourAttribute WavePredefinedSelectionAttributes::BORDER_OVER { kind(), "BORDER_OVER", optional };
const ColourAttribute WavePredefinedSelectionAttributes::BORDER_DOWN { kind(), "BORDER_DOWN", optional };
const FloatAttribute WavePredefinedSelectionAttributes::BASE_BORDER { kind(), "BASE_BORDER", optional };

ElementKind& WaveGridAttributes::kind()
{
    static ElementKind k { "WaveGrid" };
    return k;
}

// All seven colours are optional, so a style can give any subset, and an empty list is complete
// for this kind.
const ColourAttribute WaveGridAttributes::NARROW { kind(), "NARROW", optional };
const ColourAttribute WaveGridAttributes::MEDIUM { kind(), "MEDIUM", optional };
const ColourAttribute WaveGridAttributes::WIDE_VERTICAL { kind(), "WIDE_VERTICAL", optional };
const ColourAttribute WaveGridAttributes::WIDE_HORIZONTAL { kind(), "WIDE_HORIZONTAL", optional };
const ColourAttribute WaveGridAttributes::NOTE_LINES { kind(), "NOTE_LINES", optional };
const ColourAttribute WaveGridAttributes::PERFECT_FIFTH { kind(), "PERFECT_FIFTH", optional };
const ColourAttribute WaveGridAttributes::CENTER { kind(), "CENTER", optional };

ElementKind& GradientElementAttributes::kind()
{
    static ElementKind k { "GradientElement" };
    return k;
}

// A and B are both required, so a style with one value for the two still needs an entry for each,
// such as sameAs (B, A) after the entry for A. Placed before it, that entry would hold the empty
// value and the typed find() would give null.
const ColourAttribute GradientElementAttributes::A { kind(), "A", required };
// sameAs() copies a value once and keeps no link: if A_OVER took its value from A and a later
// set() changes A, A_OVER keeps the old colour.
const ColourAttribute GradientElementAttributes::A_OVER { kind(), "A_OVER", optional };
const ColourAttribute GradientElementAttributes::A_DOWN { kind(), "A_DOWN", optional };
const ColourAttribute GradientElementAttributes::A_ON { kind(), "A_ON", optional };
const ColourAttribute GradientElementAttributes::A_ON_OVER { kind(), "A_ON_OVER", optional };
const ColourAttribute GradientElementAttributes::A_ON_DOWN { kind(), "A_ON_DOWN", optional };
const ColourAttribute GradientElementAttributes::A_DISABLED { kind(), "A_DISABLED", optional };
const ColourAttribute GradientElementAttributes::B { kind(), "B", required };
const ColourAttribute GradientElementAttributes::B_OVER { kind(), "B_OVER", optional };
const ColourAttribute GradientElementAttributes::B_DOWN { kind(), "B_DOWN", optional };
const ColourAttribute GradientElementAttributes::B_ON { kind(), "B_ON", optional };
const ColourAttribute GradientElementAttributes::B_ON_OVER { kind(), "B_ON_OVER", optional };
const ColourAttribute GradientElementAttributes::B_ON_DOWN { kind(), "B_ON_DOWN", optional };
const ColourAttribute GradientElementAttributes::B_DISABLED { kind(), "B_DISABLED", optional };
const BordersAttribute GradientElementAttributes::BORDERS { kind(), "BORDERS", optional };
// Radius 0 and a radius with no corner flagged both count as isSquare(), yet operator== tells them
// apart, so lists that round nothing can still compare as unequal.
const CornersAttribute GradientElementAttributes::CORNERS { kind(), "CORNERS", optional };
