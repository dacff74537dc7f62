/*
 * Gives the product's look: some functions replace a BaseStyles style, others serve product
 * controls such as the wave editor, oscilloscope, mix knob and sliders. The lists are built on
 * each call, except in oscilloscopeLayer, which keeps a static table. Colours start from the
 * constants below and not from accentColour(), so a new accent is set in productAccent. Its
 * lighter variants, such as 0xffffe650 and 0xffffe341, are literals and have to be changed along
 * with it. A Palette gives one colour for each numbered slot, where other entries give a single
 * colour.
 */
#include "ui/sheet/ProductStyles.h"

#include "ui/font/Fonts.h"
#include "ui/style/ElementAttributes.h"

#include <array>

namespace
{
using Borders = juce::BorderSize<float>;
using J = juce::Justification;

// The sheet's literal base colours; derived colours are computed from them.
const juce::Colour productAccent (0xffffe12e);
const juce::Colour white (0xffffffff);
const juce::Colour black (0xff000000);
const juce::Colour transparentBlack (0x00000000);
} // namespace

// Replaces the base list instead of merging with it, so the base entries for ON and DISABLED are
// not carried over.
AttributeList ProductStyles::iconButton() const
{
    return AttributeList::fromEntries ({
        { SvgElementAttributes::NORMAL, argb (0xffbab5ba) },
        { SvgElementAttributes::OVER, white },
    });
}

// The transparent fill is the sole entry, which leaves hover feedback to the icon's change to
// white.
AttributeList ProductStyles::iconButtonBackground() const
{
    return AttributeList::fromEntries ({ { BackgroundElementAttributes::NORMAL, transparentBlack } });
}

// Both slots lighten together from rest to hover to press: the grey goes 0x38, 0x41, 0x59, while
// the accent gains blue, 0x2e, 0x50, 0x5e.
AttributeList ProductStyles::accentIcon() const
{
    return AttributeList::fromEntries ({
        { SvgElementAttributes::NORMAL, Palette { { 1, argb (0xff383838) }, { 2, productAccent } } },
        { SvgElementAttributes::OVER, Palette { { 1, argb (0xff414141) }, { 2, argb (0xffffe650) } } },
        { SvgElementAttributes::DOWN, Palette { { 1, argb (0xff595959) }, { 2, argb (0xffffe75e) } } },
    });
}

// Unlike accentIcon, this gives one grey for the whole icon in each state, lighter at each step.
AttributeList ProductStyles::plainIcon() const
{
    return AttributeList::fromEntries ({
        { SvgElementAttributes::NORMAL, argb (0xff545454) },
        { SvgElementAttributes::OVER, argb (0xff636363) },
        { SvgElementAttributes::DOWN, argb (0xff757575) },
    });
}

AttributeList ProductStyles::infoText() const
{
    // The call names BaseStyles because a plain infoText() would dispatch to this override and
    // recurse without end. textColour() inside the base function is still virtual, so an
    // overridden text colour arrives here too.
    return BaseStyles::infoText().merged (
        AttributeList::fromEntries ({ { TextElementAttributes::BORDERS, Borders (2, 6, 2, 6) } }));
}

// Starts from the base list, so the scroll timing and blend width are kept in one place and only
// the justification is given here.
AttributeList ProductStyles::tipView() const
{
    return BaseStyles::tipView().merged (
        AttributeList::fromEntries ({ { TipViewAttributes::JUSTIFICATION, J::centred } }));
}

// 0xcc is 204 of 255, a fill of about 80%, where the base style leaves the tip without one.
// triggerHintBox uses the same value.
AttributeList ProductStyles::tipBackground() const
{
    return AttributeList::fromEntries ({ { BackgroundElementAttributes::NORMAL, argb (0xcc101010) } });
}

AttributeList ProductStyles::waveCurve() const
{
    // Bypass keeps a fifth of the accent's saturation and four fifths of its brightness. For
    // 0xffffe12e that is a saturation of about 0.82 down to 0.16 and a brightness of 1 down to
    // 0.8, a pale yellowish grey. Being derived, it follows a change of productAccent.
    const auto bypassed = withMultipliedBrightness (withMultipliedSaturation (productAccent, 0.2f), 0.8f);
    // The entries with and without phase share their colours, so only bypass changes the curve's
    // look.
    return AttributeList::fromEntries ({
        { WaveCurveAttributes::WAVE, productAccent },
        { WaveCurveAttributes::WAVE_BYPASSED, bypassed },
        { WaveCurveAttributes::WAVE_NO_PHASE, productAccent },
        { WaveCurveAttributes::WAVE_NO_PHASE_BYPASSED, bypassed },
    });
}

AttributeList ProductStyles::waveSelection() const
{
    // The fill is made from this colour as well, so a new outline tint reaches both.
    const auto outline = withAlpha (white, 0.7f);
    return AttributeList::fromEntries ({
        { WaveSelectionAttributes::OUTLINE, outline },
        { WaveSelectionAttributes::FILL, withAlpha (outline, 0.12f) },
        { WaveSelectionAttributes::HANDLE_OUTLINE, black },
        { WaveSelectionAttributes::HANDLE_FILL, white },
    });
}

// Clicking a selection raises its white from 40% (0x66) to 70% (0xb2). The bypass entries repeat
// the normal ones, so bypass leaves the handles unchanged; to make it visible, change just those
// two.
AttributeList ProductStyles::waveControl() const
{
    using A = WaveControlAttributes;
    return AttributeList::fromEntries ({
        { A::WAVE, argb (0xb2ffffff) },
        { A::PEN_PATH, argb (0xffdddddd) },
        { A::PEN_BACKGROUND_LINE, withAlpha (white, 0.2f) },
        { A::PEN_BACKGROUND, withAlpha (white, 0.1f) },
        { A::CROSSHAIRS, argb (0xffa0a0a0) },
        { A::CURVE_HANDLE_SELECTION, argb (0x66ffffff) },
        { A::CURVE_HANDLE_SELECTION_BYPASS, argb (0x66ffffff) },
        { A::CURVE_HANDLE_SELECTION_CLICKED, argb (0xb2ffffff) },
        { A::CURVE_HANDLE_SELECTION_CLICKED_BYPASS, argb (0xb2ffffff) },
        { A::CURVE_HANDLE_POINT_1, argb (0xffe0e0e0) },
        { A::CURVE_HANDLE_POINT_2, argb (0xf0ffffff) },
        { A::CURVE_HANDLE_POINT_3, argb (0xf0ffffff) },
        { A::CURVE_HANDLE_POINT_CONTOUR, argb (0x99000000) },
    });
}

// The resting positioner is the accent written out at about 7% (0x12 is 18 of 255), followed by
// 10% and 13% taken from productAccent. A new accent therefore needs the literal's last six digits
// changed too. Zones stay invisible until pressed, while their borders are visible throughout and
// go from 30% to 50% and 70%.
AttributeList ProductStyles::wavePredefinedSelection() const
{
    using A = WavePredefinedSelectionAttributes;
    return AttributeList::fromEntries ({
        { A::POSITIONER, argb (0x12ffe12e) },
        { A::POSITIONER_OVER, withAlpha (productAccent, 0.1f) },
        { A::POSITIONER_DOWN, withAlpha (productAccent, 0.13f) },
        { A::ZONE, argb (0x00ffffff) },
        { A::ZONE_OVER, argb (0x00ffffff) },
        { A::ZONE_DOWN, withAlpha (white, 0.06f) },
        { A::BORDER, withAlpha (white, 0.3f) },
        { A::BORDER_OVER, withAlpha (white, 0.5f) },
        { A::BORDER_DOWN, withAlpha (white, 0.7f) },
    });
}

// The marker has the same colour for hover and press, so only its back, 0x3a against 0x3f, tells
// the two apart. The corner flags are given one by one: the first and fourth are on, the two
// between are off.
AttributeList ProductStyles::wavePhaseSlider() const
{
    using A = WavePhaseSliderAttributes;
    return AttributeList::fromEntries ({
        { A::MARKER, argb (0xffbab5ba) },
        { A::MARKER_OVER, argb (0xffd6d3d6) },
        { A::MARKER_DOWN, argb (0xffd6d3d6) },
        { A::MARKER_BACK, argb (0xff333333) },
        { A::MARKER_BACK_OVER, argb (0xff3a3a3a) },
        { A::MARKER_BACK_DOWN, argb (0xff3f3f3f) },
        { A::MARKER_BACK_CORNERS, Corners { 2.0f, true, false, false, true } },
        { A::OVERLAY, withAlpha (black, 0.5f) },
    });
}

AttributeList ProductStyles::oscilloscopeView() const
{
    return AttributeList::fromEntries ({ { OscilloscopeViewAttributes::VIEW_MODE, 1 } });
}

// Returns a copy of the layer's entry, or an empty list for a value outside the enum, such as 3
// cast to the type.
AttributeList ProductStyles::oscilloscopeLayer (Defs::OscilloscopeLayer layer) const
{
    // Built once, on the first call, and shared by all ProductStyles objects. The lambda captures
    // nothing, so it cannot use the object's virtual colour functions.
    static const auto table = []
    {
        const auto list = [] (juce::Colour colour, bool drawLineWhenClear)
        {
            return AttributeList::fromEntries ({
                { LayerAttributes::COLOUR, LayerColour { colour, std::nullopt } },
                { LayerAttributes::DRAW_LINE_WHEN_CLEAR, drawLineWhenClear },
            });
        };
        // The position is the enum value: input 0, output 1, sidechain 2. Reordering either side
        // alone would swap the layers' colours. The sidechain, in the accent at 40%, is the one
        // layer that draws no line when clear.
        return std::array<AttributeList, 3> { list (argb (0xcc282828), true),
                                              list (withAlpha (argb (0xffbab5ba), 0.8f), true),
                                              list (withAlpha (productAccent, 0.4f), false) };
    }();

    const auto index = (int) layer;
    // The check comes before the index is cast to size_t, where a negative value would turn into a
    // huge one. A fourth layer needs a fourth table entry, or it gets the empty list.
    if (! juce::isPositiveAndBelow (index, (int) table.size()))
        return {};
    return table[(size_t) index];
}

AttributeList ProductStyles::mixRing() const
{
    return AttributeList::fromEntries ({
        { RingElementAttributes::WIDTH, 7.0f },
        { RingElementAttributes::NORMAL, productAccent },
    });
}

// Slot 1 lightens through 0x33, 0x3a and 0x3f, the greys of the phase slider's marker back, while
// the rim in slot 2 stays the same.
AttributeList ProductStyles::mixKnob() const
{
    const auto rim = argb (0xff1b1b1b);
    return AttributeList::fromEntries ({
        { SvgElementAttributes::NORMAL, Palette { { 1, argb (0xff333333) }, { 2, rim } } },
        { SvgElementAttributes::OVER, Palette { { 1, argb (0xff3a3a3a) }, { 2, rim } } },
        { SvgElementAttributes::DOWN, Palette { { 1, argb (0xff3f3f3f) }, { 2, rim } } },
    });
}

// Matches mixKnob at rest and on hover, so the pointer blends with the knob; on press its slot 1
// turns to the accent. A new knob grey has to be entered in both functions.
AttributeList ProductStyles::mixKnobPointer() const
{
    const auto rim = argb (0xff1b1b1b);
    return AttributeList::fromEntries ({
        { SvgElementAttributes::NORMAL, Palette { { 1, argb (0xff333333) }, { 2, rim } } },
        { SvgElementAttributes::OVER, Palette { { 1, argb (0xff3a3a3a) }, { 2, rim } } },
        { SvgElementAttributes::DOWN, Palette { { 1, productAccent }, { 2, rim } } },
    });
}

AttributeList ProductStyles::mixCaption() const
{
    return AttributeList::fromEntries ({
        { LabelElementAttributes::FONT, Fonts::verdana ("Bold", 14.8f) },
        { LabelElementAttributes::NORMAL, argb (0xff878387) },
        { LabelElementAttributes::JUSTIFICATION, J::centredBottom },
    });
}

// These three greys, 0xffbab5ba, 0xffd1cdd1 and 0xffd6d3d6, also serve smallCaption and
// modeButtonLabel for the same states.
AttributeList ProductStyles::mixValue() const
{
    return AttributeList::fromEntries ({
        { LabelElementAttributes::FONT, Fonts::verdana ("Bold", 14.8f) },
        { LabelElementAttributes::NORMAL, argb (0xffbab5ba) },
        { LabelElementAttributes::OVER, argb (0xffd1cdd1) },
        { LabelElementAttributes::DOWN, argb (0xffd6d3d6) },
        { LabelElementAttributes::JUSTIFICATION, J::bottomLeft },
    });
}

// The fill is white at about 10% (0x1a is 26 of 255), then 20% on press. There is no OVER entry;
// hover shows in bandButtonLabel.
AttributeList ProductStyles::bandButtonBackground() const
{
    return AttributeList::fromEntries ({
        { BackgroundElementAttributes::NORMAL, argb (0x1affffff) },
        { BackgroundElementAttributes::DOWN, withAlpha (white, 0.2f) },
        { BackgroundElementAttributes::ON, productAccent },
        { BackgroundElementAttributes::CORNERS, Corners::rounded (Corners::fullRound) },
    });
}

AttributeList ProductStyles::bandButtonLabel() const
{
    // Hover and press are computed from this grey, so changing it moves all three shades. ON is
    // black instead, to be read on the accent fill of bandButtonBackground.
    const auto caption = argb (0xff878387);
    return AttributeList::fromEntries ({
        { LabelElementAttributes::FONT, Fonts::verdana ("Bold", 11.4f) },
        { LabelElementAttributes::JUSTIFICATION, J::centred },
        { LabelElementAttributes::NORMAL, caption },
        { LabelElementAttributes::OVER, brighter (caption, 0.5f) },
        { LabelElementAttributes::DOWN, brighter (caption, 0.7f) },
        { LabelElementAttributes::ON, black },
        { LabelElementAttributes::BORDERS, Borders (0, 9, 0, 9) },
    });
}

AttributeList ProductStyles::sliderBack() const
{
    return AttributeList::fromEntries ({
        { BackgroundElementAttributes::NORMAL, argb (0xff282828) },
        { BackgroundElementAttributes::CORNERS, Corners::rounded (5.0f) },
    });
}

// The corner radius equals that of sliderBack; with different radii the back would show at the
// ends of the front.
AttributeList ProductStyles::sliderFront() const
{
    return AttributeList::fromEntries ({
        { BackgroundElementAttributes::NORMAL, productAccent },
        { BackgroundElementAttributes::DISABLED, argb (0xff3e3e3e) },
        { BackgroundElementAttributes::CORNERS, Corners::rounded (5.0f) },
    });
}

// Slot 0 stays black in every state. Slot 1 lightens on hover and press and falls to 0x37 when
// disabled, below the resting 0x4c. The rim in slot 2 turns to the accent on press only.
AttributeList ProductStyles::sliderHandle() const
{
    const auto rim = argb (0xff1b1b1b);
    return AttributeList::fromEntries ({
        { SvgElementAttributes::NORMAL, Palette { { 0, black }, { 1, argb (0xff4c4c4c) }, { 2, rim } } },
        { SvgElementAttributes::OVER, Palette { { 0, black }, { 1, argb (0xff565656) }, { 2, rim } } },
        { SvgElementAttributes::DOWN, Palette { { 0, black }, { 1, argb (0xff5e5e5e) }, { 2, productAccent } } },
        { SvgElementAttributes::DISABLED, Palette { { 0, black }, { 1, argb (0xff373737) }, { 2, rim } } },
    });
}

AttributeList ProductStyles::smallCaption() const
{
    return AttributeList::fromEntries ({
        { LabelElementAttributes::FONT, 2 },
        { LabelElementAttributes::JUSTIFICATION, J::bottomRight },
        { LabelElementAttributes::NORMAL, argb (0xffbab5ba) },
        { LabelElementAttributes::OVER, argb (0xffd1cdd1) },
        { LabelElementAttributes::DOWN, argb (0xffd6d3d6) },
    });
}

// Off states go to white, on states to a slightly lighter accent. Hover and press look the same in
// both groups.
AttributeList ProductStyles::toggleIcon() const
{
    return AttributeList::fromEntries ({
        { SvgElementAttributes::NORMAL, argb (0xffbab5ba) },
        { SvgElementAttributes::OVER, white },
        { SvgElementAttributes::DOWN, white },
        { SvgElementAttributes::ON, productAccent },
        { SvgElementAttributes::ON_OVER, argb (0xffffe341) },
        { SvgElementAttributes::ON_DOWN, argb (0xffffe341) },
    });
}

// Unlike a band button, this has no fill at rest, so an unselected mode shows as bare text.
AttributeList ProductStyles::modeButtonBackground() const
{
    return AttributeList::fromEntries ({
        { BackgroundElementAttributes::NORMAL, transparentBlack },
        { BackgroundElementAttributes::OVER, withAlpha (white, 0.1f) },
        { BackgroundElementAttributes::DOWN, withAlpha (white, 0.2f) },
        { BackgroundElementAttributes::ON, productAccent },
        { BackgroundElementAttributes::CORNERS, Corners::rounded (Corners::fullRound) },
    });
}

AttributeList ProductStyles::modeButtonLabel() const
{
    return AttributeList::fromEntries ({
        { LabelElementAttributes::FONT, Fonts::verdana ("Bold", 11.4f) },
        { LabelElementAttributes::JUSTIFICATION, J::centred },
        { LabelElementAttributes::NORMAL, argb (0xffbab5ba) },
        { LabelElementAttributes::OVER, argb (0xffd1cdd1) },
        { LabelElementAttributes::DOWN, argb (0xffd6d3d6) },
        { LabelElementAttributes::ON, black },
    });
}

// Hover and press share one fill, so the press shows in waveButtonIcon or waveButtonThumbnail,
// which go on to white.
AttributeList ProductStyles::waveButtonBackground() const
{
    return AttributeList::fromEntries ({
        { BackgroundElementAttributes::NORMAL, argb (0xff282828) },
        { BackgroundElementAttributes::OVER, argb (0xff303030) },
        { BackgroundElementAttributes::DOWN, argb (0xff303030) },
        { BackgroundElementAttributes::ON, productAccent },
        { BackgroundElementAttributes::CORNERS, Corners::rounded (2.0f) },
    });
}

AttributeList ProductStyles::waveButtonIcon() const
{
    return AttributeList::fromEntries ({
        { SvgElementAttributes::NORMAL, argb (0xff7e7e7e) },
        { SvgElementAttributes::OVER, argb (0xffbfbfbf) },
        { SvgElementAttributes::DOWN, white },
        { SvgElementAttributes::ON, white },
    });
}

// On the accent fill of an ON button the curve turns black and thickens from 1.5 to 2.3. The
// borders take 7 off the height and 6 off the width, so bounds of 30 by 20 leave 24 by 13 for the
// curve.
AttributeList ProductStyles::waveButtonThumbnail() const
{
    return AttributeList::fromEntries ({
        { WaveElementAttributes::THICKNESS, 1.5f },
        { WaveElementAttributes::THICKNESS_ON, 2.3f },
        { WaveElementAttributes::NORMAL, argb (0xff7e7e7e) },
        { WaveElementAttributes::OVER, argb (0xffbfbfbf) },
        { WaveElementAttributes::DOWN, white },
        { WaveElementAttributes::ON, black },
        { WaveElementAttributes::BORDERS, Borders (3.5f, 3.0f, 3.5f, 3.0f) },
    });
}

AttributeList ProductStyles::triggerHintBox() const
{
    return AttributeList::fromEntries ({ { BoxAttributes::BACK, argb (0xcc101010) } });
}

AttributeList ProductStyles::triggerHintLabel() const
{
    return AttributeList::fromEntries ({
        { LabelElementAttributes::FONT, 2 },
        { LabelElementAttributes::JUSTIFICATION, J::centred },
        { LabelElementAttributes::NORMAL, productAccent },
    });
}

// Follows iconButton's colours and adds an entry for the pressed state, which keeps the white of
// hover.
AttributeList ProductStyles::triggerHintIcon() const
{
    return AttributeList::fromEntries ({
        { SvgElementAttributes::NORMAL, argb (0xffbab5ba) },
        { SvgElementAttributes::OVER, white },
        { SvgElementAttributes::DOWN, white },
    });
}
