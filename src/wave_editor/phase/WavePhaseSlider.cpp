/*
 * Turns a value into the position of a draggable marker and paints the marker, its line and the
 * dimming to its right. Size and style feed layout(), which derives the value area, the pixel
 * range and the drag sensitivity. Painting, hit testing and the pointer's reappearance all go
 * through rangePosition(), so they agree on where the marker stands.
 */
#include "wave_editor/phase/WavePhaseSlider.h"

#include "ui/graphics/RoundedShape.h"
#include "ui/controls/StateColour.h"
#include "ui/style/StyleWrapper.h"

#include <algorithm>

WavePhaseSlider::WavePhaseSlider (const ServiceProvider& provider, ValueAdapterCarrier value, const StyleWrapper& style)
    : ReactiveControl (provider, std::move (value)), MoveControlBase (provider, *this)
{
    setMode (MouseMovable::horizontal);
    configure (style);
}

WavePhaseSlider::~WavePhaseSlider() = default;

const ElementKind& WavePhaseSlider::kind() const
{
    // Built on the first call and shared by all sliders, so the returned reference stays valid.
    static const ElementKind merged = WavePhaseSliderAttributes::kind().withAttributesOf (Configurable::baseKind());
    return merged;
}

void WavePhaseSlider::restyle()
{
    ReactiveControl::restyle();
    repaint();
    // The borders come from the style, so a new style can move the range without any resize.
    layout();
}

void WavePhaseSlider::resized()
{
    layout();
}

void WavePhaseSlider::layout()
{
    const auto* borders = selectedStyle().find (BORDERS);
    const auto b = borders != nullptr ? *borders : juce::BorderSize<float>();
    valueArea = { b.getLeft(), b.getTop(), (float) getWidth() - b.getLeft() - b.getRight(), (float) getHeight() - b.getTop() - b.getBottom() };

    if (valueArea.getWidth() > 0.0f && valueArea.getHeight() > 0.0f)
    {
        rangeStart = b.getLeft();
        rangeEnd = b.getLeft() + valueArea.getWidth();
    }
    else
    {
        // With no area left, both ends coincide and every value maps to pixel 0.
        rangeStart = rangeEnd = 0.0f;
    }

    // A pixel of travel is a pixel of the range; with no width to travel
    // over the sensitivity stays what it was.
    if (valueArea.getWidth() > 0.0f)
        setSensitivity (1.0f / valueArea.getWidth(), 1.0f / valueArea.getWidth());
}

float WavePhaseSlider::shownValue() const
{
    return std::max (lowestShown, getValue());
}

int WavePhaseSlider::rangePosition (float v) const
{
    // The cast drops the fraction. A range of 10 to 390 puts 0.5 at pixel 200.
    return (int) (rangeStart + (rangeEnd - rangeStart) * v);
}

juce::Rectangle<int> WavePhaseSlider::markerBounds() const
{
    const auto* indent = selectedStyle().find (MARKER_Y_INDENT);
    // The right edge lands one pixel before the value's position: for position 200 the marker
    // covers 180 to 198, and paint() draws the line in column 199.
    return { rangePosition (shownValue()) - markerWidth - 1, indent != nullptr ? *indent : 13, markerWidth, markerHeight };
}

void WavePhaseSlider::paint (juce::Graphics& g)
{
    const auto marker = markerBounds();
    const auto& style = selectedStyle();

    const auto overlayLeft = (float) marker.getRight();
    const auto overlayWidth = std::max (0.0f, valueArea.getRight() - overlayLeft);
    const auto* overlay = style.find (OVERLAY);
    g.setColour (overlay != nullptr ? *overlay : juce::Colours::transparentBlack);
    g.fillRect (juce::Rectangle<float> (overlayLeft, valueArea.getY(), overlayWidth, valueArea.getHeight()));

    const auto* corners = style.find (MARKER_BACK_CORNERS);
    g.setColour (colourForPointerState (*this, MARKER_BACK, MARKER_BACK_OVER, MARKER_BACK_DOWN));
    g.fillPath (roundedShape (marker.toFloat(), corners != nullptr ? *corners : Corners {}));

    g.setColour (colourForPointerState (*this, MARKER, MARKER_OVER, MARKER_DOWN));
    if (getHeight() > 0)
        g.fillRect (marker.getRight(), 0, 1, getHeight());

    const int gripTop = marker.getY() + 3;
    const int gripLength = markerHeight - 6;
    if (gripLength > 0)
        for (int offset : { 5, 8, 11 })
            g.fillRect (marker.getX() + offset, gripTop, 1, gripLength);
}

bool WavePhaseSlider::hitTest (int x, int y)
{
    return markerBounds().contains (x, y);
}

void WavePhaseSlider::gestureStarted()
{
    // The drag starts where the marker is shown.
    MouseMovable::value = std::max (lowestShown, MouseMovable::value);
    MoveControlBase::gestureStarted();
    // Kept for adjustReappearPosition(), which measures the marker's travel from here.
    pressValue = shownValue();
}

void WavePhaseSlider::adjustReappearPosition (juce::Point<float>& screenPoint)
{
    const auto now = localPointToGlobal (juce::Point<int> (rangePosition (shownValue()), 0));
    const auto atPress = localPointToGlobal (juce::Point<int> (rangePosition (pressValue), 0));
    // Moves the pointer by the marker's travel since the press, in screen pixels; y is left alone.
    screenPoint.x += (float) (now.x - atPress.x);
}
