#pragma once

#include "ui/style/ConfigurableAttribute.h"

// The style attributes of every element kind. Each struct names one kind:
// `kind()` gives its ElementKind (made on first use) and the static members are
// the attributes registered under it, keyed "Kind#NAME". An element class
// derives from its struct, so that its own code and its style sheets reach the
// attributes by name. Attributes whose comment says "required" are given by
// every style of that element; all others may be left out. Defaults live in
// the elements, values in the style sheets.

// A plain box: its fill and its corners.
struct BoxAttributes
{
    static ElementKind& kind();

    static const ColourAttribute BACK;
    static const CornersAttribute CORNERS;
};

// The drawn wave curve, live and bypassed.
struct WaveCurveAttributes
{
    static ElementKind& kind();

    static const ColourAttribute WAVE; // required
    static const ColourAttribute WAVE_BYPASSED; // required
    static const ColourAttribute WAVE_NO_PHASE; // required
    static const ColourAttribute WAVE_NO_PHASE_BYPASSED; // required
    static const ColourAttribute WAVE_NO_PHASE_STRECHED;
    static const ColourAttribute WAVE_NO_PHASE_STRECHED_BYPASSED;
    static const ColourAttribute WAVE_RUNNING_LIGHT_PEAK;
    static const ColourAttribute WAVE_IN_BORDER;
    static const ColourAttribute WAVE_IN_BORDER_BYPASSED;
};

// The rubber-band selection of wave points and its handles.
struct WaveSelectionAttributes
{
    static ElementKind& kind();

    static const ColourAttribute OUTLINE; // required
    static const ColourAttribute FILL; // required
    static const ColourAttribute HANDLE_FILL; // required
    static const ColourAttribute HANDLE_OUTLINE; // required
    static const IntAttribute HANDLE_SIZE;
    static const IntAttribute HANDLE_HOVER_SIZE;
    static const IntAttribute PADDING;
};

// The wave control: points, pen and crosshairs.
struct WaveControlAttributes
{
    static ElementKind& kind();

    static const ColourAttribute WAVE; // required
    static const ColourAttribute PEN_PATH; // required
    static const ColourAttribute PEN_BACKGROUND; // required
    static const ColourAttribute PEN_BACKGROUND_LINE; // required
    static const ColourAttribute CROSSHAIRS; // required
    static const ColourAttribute CURVE_HANDLE_SELECTION; // required
    static const ColourAttribute CURVE_HANDLE_SELECTION_BYPASS; // required
    static const ColourAttribute CURVE_HANDLE_SELECTION_CLICKED; // required
    static const ColourAttribute CURVE_HANDLE_SELECTION_CLICKED_BYPASS; // required
    static const ColourAttribute CURVE_HANDLE_POINT_1; // required
    static const ColourAttribute CURVE_HANDLE_POINT_2; // required
    static const ColourAttribute CURVE_HANDLE_POINT_3; // required
    static const ColourAttribute CURVE_HANDLE_POINT_CONTOUR; // required
    static const ColourAttribute HOVER_LABEL_BACK;
    static const ColourAttribute HOVER_LABEL_TEXT;
};

// A recolourable picture: one palette per control state.
struct SvgElementAttributes
{
    static ElementKind& kind();

    static const PaletteAttribute NORMAL;
    static const PaletteAttribute OVER;
    static const PaletteAttribute DOWN;
    static const PaletteAttribute ON;
    static const PaletteAttribute ON_OVER;
    static const PaletteAttribute ON_DOWN;
    static const PaletteAttribute DISABLED;
    static const JustificationAttribute JUSTIFICATION;
    static const BordersAttribute BORDERS;
};

// Popup menus: icon palettes per item state and icon placement.
struct MenuBuilderAttributes
{
    static ElementKind& kind();

    static const PaletteAttribute ICON_NORMAL;
    static const PaletteAttribute ICON_HOVER;
    static const PaletteAttribute ICON_TICKED;
    static const PaletteAttribute ICON_HOVER_TICKED;
    static const PaletteAttribute ICON_INACTIVE;
    static const PaletteAttribute ICON_INACTIVE_TICKED;
    static const JustificationAttribute JUSTIFICATION;
    static const BoolAttribute USE_FULL_AREA;
    static const BoolAttribute REPLACES_TICK;
    static const BordersAttribute BORDERS;
};

// The oscilloscope view as a whole.
struct OscilloscopeViewAttributes
{
    static ElementKind& kind();

    static const IntAttribute VIEW_MODE;
    static const BoolAttribute DYNAMICS_MODE;
    static const BoolAttribute DRAW_LEFTCHANNEL;
    static const BoolAttribute DRAW_RIGHTCHANNEL;
    static const BoolAttribute LOOPED;
};

// One layer of the oscilloscope view (kind "Layer").
struct LayerAttributes
{
    static ElementKind& kind();

    static const LayerColourAttribute COLOUR; // required
    static const LayerColourAttribute FROZEN_COLOUR;
    static const ColourAttribute CLIPPING_COLOUR;
    static const BoolAttribute DRAW_LINE_WHEN_CLEAR;
    static const BoolAttribute DRAW_CLIPPING;
    static const ColourAttribute THRESHOLD_COLOUR;
};

// A filled, optionally rounded background: one colour per control state.
struct BackgroundElementAttributes
{
    static ElementKind& kind();

    static const ColourAttribute NORMAL;
    static const ColourAttribute OVER;
    static const ColourAttribute DOWN;
    static const ColourAttribute ON;
    static const ColourAttribute ON_OVER;
    static const ColourAttribute ON_DOWN;
    static const ColourAttribute DISABLED;
    static const CornersAttribute CORNERS;
};

// A one-line label: font, one colour per control state, placement.
struct LabelElementAttributes
{
    static ElementKind& kind();

    static const FontAttribute FONT; // required
    static const ColourAttribute NORMAL; // required
    static const ColourAttribute OVER;
    static const ColourAttribute DOWN;
    static const ColourAttribute ON;
    static const ColourAttribute ON_OVER;
    static const ColourAttribute ON_DOWN;
    static const ColourAttribute DISABLED;
    static const JustificationAttribute JUSTIFICATION;
    static const BordersAttribute BORDERS;
};

// A value ring: its width and one colour per control state.
struct RingElementAttributes
{
    static ElementKind& kind();

    static const FloatAttribute WIDTH; // required
    static const ColourAttribute NORMAL; // required
    static const ColourAttribute OVER;
    static const ColourAttribute DOWN;
    static const ColourAttribute ON;
    static const ColourAttribute ON_OVER;
    static const ColourAttribute ON_DOWN;
    static const ColourAttribute DISABLED;
    static const BordersAttribute BORDERS;
};

// A marked-up, wrapped text.
struct TextElementAttributes
{
    static ElementKind& kind();

    static const FontAttribute FONT; // required
    static const ColourAttribute COLOUR; // required
    static const BordersAttribute BORDERS; // required
    static const JustificationAttribute JUSTIFICATION;
    static const FloatAttribute LINE_SPACING;
    static const IntAttribute MAX_TEXT_WIDTH;
};

// The look of one region kind of a text (emphasis, links). A registry of its
// own; never merged into another kind.
struct TextElementKindAttributes
{
    static ElementKind& kind();

    static const ColourAttribute KIND_COLOUR; // required
    static const FontAttribute KIND_FONT; // required
};

// The tip line and its scrolling.
struct TipViewAttributes
{
    static ElementKind& kind();

    static const JustificationAttribute JUSTIFICATION;
    static const IntAttribute MILLISECONDS_PER_PIXEL;
    static const IntAttribute SCROLL_DELAY;
    static const IntAttribute BLEND_WIDTH;
};

// A small drawing of a wave (thumbnails): line thickness and colours per state.
struct WaveElementAttributes
{
    static ElementKind& kind();

    static const FloatAttribute THICKNESS; // required
    static const FloatAttribute THICKNESS_ON;
    static const ColourAttribute NORMAL; // required
    static const ColourAttribute OVER;
    static const ColourAttribute DOWN;
    static const ColourAttribute ON;
    static const ColourAttribute ON_OVER;
    static const ColourAttribute ON_DOWN;
    static const ColourAttribute DISABLED;
    static const BordersAttribute BORDERS;
    static const FloatAttribute BASE_BORDER;
};

// The end-phase slider: its marker and the overlay past it.
struct WavePhaseSliderAttributes
{
    static ElementKind& kind();

    static const ColourAttribute MARKER; // required
    static const ColourAttribute MARKER_OVER;
    static const ColourAttribute MARKER_DOWN;
    static const IntAttribute MARKER_Y_INDENT;
    static const ColourAttribute MARKER_BACK; // required
    static const ColourAttribute MARKER_BACK_OVER;
    static const ColourAttribute MARKER_BACK_DOWN;
    static const CornersAttribute MARKER_BACK_CORNERS;
    static const ColourAttribute OVERLAY; // required
    static const BordersAttribute BORDERS;
};

// A predefined selection of wave points: positioner, zone and border.
struct WavePredefinedSelectionAttributes
{
    static ElementKind& kind();

    static const ColourAttribute POSITIONER; // required
    static const ColourAttribute POSITIONER_OVER;
    static const ColourAttribute POSITIONER_DOWN;
    static const ColourAttribute ZONE; // required
    static const ColourAttribute ZONE_OVER;
    static const ColourAttribute ZONE_DOWN;
    static const ColourAttribute BORDER; // required
    static const ColourAttribute BORDER_OVER;
    static const ColourAttribute BORDER_DOWN;
    static const FloatAttribute BASE_BORDER;
};

// The grid lines behind a wave.
struct WaveGridAttributes
{
    static ElementKind& kind();

    static const ColourAttribute NARROW;
    static const ColourAttribute MEDIUM;
    static const ColourAttribute WIDE_VERTICAL;
    static const ColourAttribute WIDE_HORIZONTAL;
    static const ColourAttribute NOTE_LINES;
    static const ColourAttribute PERFECT_FIFTH;
    static const ColourAttribute CENTER;
};

// A two-colour gradient: colours A and B per control state.
struct GradientElementAttributes
{
    static ElementKind& kind();

    static const ColourAttribute A; // required
    static const ColourAttribute A_OVER;
    static const ColourAttribute A_DOWN;
    static const ColourAttribute A_ON;
    static const ColourAttribute A_ON_OVER;
    static const ColourAttribute A_ON_DOWN;
    static const ColourAttribute A_DISABLED;
    static const ColourAttribute B; // required
    static const ColourAttribute B_OVER;
    static const ColourAttribute B_DOWN;
    static const ColourAttribute B_ON;
    static const ColourAttribute B_ON_OVER;
    static const ColourAttribute B_ON_DOWN;
    static const ColourAttribute B_DISABLED;
    static const BordersAttribute BORDERS;
    static const CornersAttribute CORNERS;
};
