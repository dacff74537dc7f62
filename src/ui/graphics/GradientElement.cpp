/*
 * Paints a two-colour gradient over the control's area, working from two caches with different
 * lifetimes. The geometry (area, outline, flags) depends on style and size, while the fill also
 * depends on state and value. Each change handler drops just the caches it makes stale, and paint
 * rebuilds what is missing, geometry first because the line function needs the area.
 */
#include "ui/graphics/GradientElement.h"

#include "state/model/ValueAdapter.h"
#include "ui/graphics/RoundedShape.h"
#include "ui/style/StyleWrapper.h"

GradientElement::GradientElement (const ServiceProvider& provider, LineFunction function, const StyleWrapper& style)
    : ControlElement (provider), lineFunction (std::move (function))
{
    configure (style);
}

GradientElement::LineFunction GradientElement::toRight()
{
    // The value is ignored. A linear gradient varies only along its line, so the top edge serves
    // the full height: in an area 100 wide from x = 0, colour A sits at 0 and B at 100.
    return [] (float, const juce::Rectangle<float>& r)
    { return std::make_pair (juce::Line<float> (r.getTopLeft(), r.getTopRight()), false); };
}

GradientElement::LineFunction GradientElement::toLeft()
{
    return [] (float, const juce::Rectangle<float>& r)
    { return std::make_pair (juce::Line<float> (r.getTopRight(), r.getTopLeft()), false); };
}

const ColourStateValues& GradientElement::coloursA()
{
    static const ColourStateValues values (A, A_OVER, A_DOWN, A_ON, A_ON_OVER, A_ON_DOWN, A_DISABLED);
    return values;
}

const ColourStateValues& GradientElement::coloursB()
{
    static const ColourStateValues values (B, B_OVER, B_DOWN, B_ON, B_ON_OVER, B_ON_DOWN, B_DISABLED);
    return values;
}

const ElementKind& GradientElement::kind() const
{
    static const ElementKind merged = GradientElementAttributes::kind().withAttributesOf (Configurable::baseKind());
    return merged;
}

void GradientElement::restyle()
{
    geometryValid = false;
    fill.reset();
    ControlElement::restyle();
    repaint();
}

void GradientElement::resized()
{
    geometryValid = false;
    fill.reset();
}

// Only the colours follow the state here, so the geometry stays cached.
void GradientElement::stateChanged()
{
    fill.reset();
    ControlElement::stateChanged();
}

void GradientElement::valueChanged (ValueAdapter&, StateUpdateContext)
{
    // The line function may move the gradient with the value, so the fill goes and a repaint is
    // asked for even if updateState finds the same state.
    fill.reset();
    repaint();
    updateState();
}

void GradientElement::paint (juce::Graphics& g)
{
    if (! geometryValid)
    {
        const auto* bordersValue = selectedStyle().find (BORDERS);
        const auto borders = bordersValue != nullptr ? *bordersValue : juce::BorderSize<float>();
        // Tells paint whether the plain fillAll is enough or the fill must stop at the inset area.
        hasBorders = borders.getTop() + borders.getLeft() + borders.getBottom() + borders.getRight() != 0.0f;
        // With borders of 2 on each side, a 100 x 20 control gives an area at (2, 2) of 96 x 16.
        area = { borders.getLeft(), borders.getTop(), (float) getWidth() - borders.getLeftAndRight(),
                 (float) getHeight() - borders.getTopAndBottom() };

        const auto* cornersValue = selectedStyle().find (CORNERS);
        const auto corners = cornersValue != nullptr ? *cornersValue : Corners {};
        rounded = ! corners.isSquare();
        shape = rounded ? roundedShape (area, corners) : juce::Path();
        geometryValid = true;
    }

    if (! fill.has_value())
    {
        // Calling an empty std::function would throw, so without one nothing is drawn.
        if (! lineFunction)
            return;
        auto* adapter = valueAdapter();
        const auto value = adapter != nullptr ? adapter->getNormalised() : 0.0f;
        const auto [line, radial] = lineFunction (value, area);
        fill = juce::FillType (juce::ColourGradient (stateValue (coloursA()), line.getStart(), stateValue (coloursB()),
                                                     line.getEnd(), radial));
    }

    g.setFillType (*fill);
    if (rounded)
        g.fillPath (shape);
    else if (hasBorders)
        g.fillRect (area);
    else
        g.fillAll();
}
