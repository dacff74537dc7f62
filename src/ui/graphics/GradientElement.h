#pragma once

#include "ui/controls/ControlElement.h"
#include "ui/style/ElementAttributes.h"

#include <functional>
#include <optional>

class StyleWrapper;

// Fills the control's area (less "BORDERS", rounded by "CORNERS") with a
// two-colour gradient: colour A at the start of the line the line function
// gives, colour B at its end, both following the control's state. The fill
// is cached until the state, the value or the style changes. Message thread.
class GradientElement : public ControlElement, public GradientElementAttributes
{
public:
    // From the normalised value and the fill area: the gradient's line and
    // whether it is radial.
    using LineFunction = std::function<std::pair<juce::Line<float>, bool> (float, const juce::Rectangle<float>&)>;

    GradientElement (const ServiceProvider& provider, LineFunction lineFunction, const StyleWrapper& style);

    // Left to right, and right to left, along the area's top edge.
    static LineFunction toRight();
    static LineFunction toLeft();

    const ElementKind& kind() const override;
    void restyle() override;
    void paint (juce::Graphics& g) override;
    void resized() override;
    void stateChanged() override;
    void valueChanged (ValueAdapter& adapter, StateUpdateContext context) override;

    static const ColourStateValues& coloursA();
    static const ColourStateValues& coloursB();

private:
    LineFunction lineFunction;
    bool hasBorders = false;
    bool rounded = false;
    juce::Rectangle<float> area;
    bool geometryValid = false;
    std::optional<juce::FillType> fill;
    juce::Path shape;
};
