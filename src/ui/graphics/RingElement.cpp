/*
 * Draws a ring segment whose angles come from a function of the control's normalised value. Every
 * paint asks for the range anew and compares it with the last one, so a changed value rebuilds the
 * outline without a handler of its own. Size and style changes empty the outline through resized
 * and restyle, since it also depends on the bounds, width and borders.
 */
#include "ui/graphics/RingElement.h"

#include "state/model/ValueAdapter.h"
#include "ui/style/StyleWrapper.h"

RingElement::RingElement (const ServiceProvider& provider, RangeFunction function, const StyleWrapper& style)
    : ControlElement (provider), rangeFunction (std::move (function))
{
    configure (style);
}

RingElement::RangeFunction RingElement::range (float degreesA, float degreesB)
{
    constexpr float toRadians = 0.017453292f;
    const auto lo = std::min (degreesA, degreesB) * toRadians;
    const auto hi = std::max (degreesA, degreesB) * toRadians;
    // The angles are captured by value, so the function can outlive this call. For -140 and 140
    // degrees, a value of 0.5 gives -140 to 0. A value below 0 gives an empty range; one above 1
    // runs past the larger angle.
    return [lo, hi] (float value) { return juce::Range<float> (lo, std::max (lo, lo + (hi - lo) * value)); };
}

const ColourStateValues& RingElement::colours()
{
    static const ColourStateValues values (NORMAL, OVER, DOWN, ON, ON_OVER, ON_DOWN, DISABLED);
    return values;
}

const ElementKind& RingElement::kind() const
{
    static const ElementKind merged = RingElementAttributes::kind().withAttributesOf (Configurable::baseKind());
    return merged;
}

void RingElement::restyle()
{
    lastRange.reset();
    shape.clear();
    ControlElement::restyle();
    repaint();
}

void RingElement::resized()
{
    lastRange.reset();
    shape.clear();
}

void RingElement::paint (juce::Graphics& g)
{
    if (! rangeFunction)
        return;

    auto* adapter = valueAdapter();
    const auto value = adapter != nullptr ? adapter->getNormalised() : 0.0f;
    const auto* widthValue = selectedStyle().find (WIDTH);
    const auto width = widthValue != nullptr ? *widthValue : 0.0f;
    const auto r = rangeFunction (value);

    if (! lastRange.has_value() || *lastRange != r)
    {
        shape.clear();
        lastRange = r;
    }

    // A zero-length range has no segment to fill, so it leaves before building a path.
    if (r.getStart() == r.getEnd())
        return;

    if (shape.isEmpty())
    {
        const auto* bordersValue = selectedStyle().find (BORDERS);
        const auto area = bordersValue != nullptr ? bordersValue->subtractedFrom (getLocalBounds().toFloat())
                                                  : getLocalBounds().toFloat();
        // The inset is capped at half of each side so the inner rectangle never gets a negative
        // size. A 40 x 40 area with a width of 4 leaves 32 x 32.
        const auto inner = area.reduced (std::min (width, area.getWidth() * 0.5f), std::min (width, area.getHeight() * 0.5f));

        // The outer arc runs from end to start and the inner one back from start to end without a
        // new sub-path, so a straight edge joins them and closing adds the other edge.
        shape.addArc (area.getX(), area.getY(), area.getWidth(), area.getHeight(), r.getEnd(), r.getStart(), true);
        shape.addArc (inner.getX(), inner.getY(), inner.getWidth(), inner.getHeight(), r.getStart(), r.getEnd(), false);
        shape.closeSubPath();
    }

    g.setColour (stateValue (colours()));
    g.fillPath (shape);
}
