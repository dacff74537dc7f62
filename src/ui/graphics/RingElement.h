#pragma once

#include "ui/controls/ControlElement.h"
#include "ui/style/ElementAttributes.h"

#include <functional>
#include <optional>

class StyleWrapper;

// An arc whose length follows the control's value (the knob ring): a ring
// segment of "WIDTH" between the angles the range function gives for the
// normalised value (radians, 0 at twelve o'clock, clockwise). Message thread.
class RingElement : public ControlElement, public RingElementAttributes
{
public:
    using RangeFunction = std::function<juce::Range<float> (float)>;

    RingElement (const ServiceProvider& provider, RangeFunction rangeFunction, const StyleWrapper& style);

    // From the smaller to the larger of two angles in degrees, as far as the
    // value reaches.
    static RangeFunction range (float degreesA, float degreesB);

    const ElementKind& kind() const override;
    void restyle() override;
    void paint (juce::Graphics& g) override;
    void resized() override;

    static const ColourStateValues& colours();

private:
    RangeFunction rangeFunction;
    std::optional<juce::Range<float>> lastRange;
    juce::Path shape;
};
