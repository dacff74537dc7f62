/*
 * Draws and measures one line of text in the selected style. Both paint and preferredSize read
 * font, justification and borders through the same getters, which fall back to defaults when the
 * style lacks a value, so the reported size follows what is drawn.
 */
#include "ui/text/LabelElement.h"

#include "ui/style/StyleWrapper.h"

LabelElement::LabelElement (const ServiceProvider& provider, LabelText text, const StyleWrapper& style)
    : ControlElement (provider), label (std::move (text))
{
    configure (style);
}

const ColourStateValues& LabelElement::colours()
{
    static const ColourStateValues values (NORMAL, OVER, DOWN, ON, ON_OVER, ON_DOWN, DISABLED);
    return values;
}

const ElementKind& LabelElement::kind() const
{
    // Merged once, on the first call; attributes registered later would not appear in it.
    static const ElementKind merged = LabelElementAttributes::kind().withAttributesOf (Configurable::baseKind());
    return merged;
}

juce::Font LabelElement::font() const
{
    const auto* value = selectedStyle().find (FONT);
    // The stored value can itself be empty, hence two checks and two dereferences.
    return value != nullptr && value->has_value() ? **value : juce::Font();
}

juce::Justification LabelElement::justification() const
{
    const auto* value = selectedStyle().find (JUSTIFICATION);
    return value != nullptr ? *value : juce::Justification (36);
}

juce::BorderSize<float> LabelElement::borders() const
{
    const auto* value = selectedStyle().find (BORDERS);
    return value != nullptr ? *value : juce::BorderSize<float>();
}

void LabelElement::paint (juce::Graphics& g)
{
    const auto b = borders();
    const auto area = juce::BorderSize<int> (juce::roundToInt (b.getTop()), juce::roundToInt (b.getLeft()),
                                             juce::roundToInt (b.getBottom()), juce::roundToInt (b.getRight()))
                          .subtractedFrom (getLocalBounds());
    g.setColour (stateValue (colours()));
    g.setFont (font());
    // One line at a minimum horizontal scale of 1.0: text that is too wide is shortened, not
    // squeezed.
    g.drawFittedText (currentText(), area, justification(), 1, 1.0f);
}

std::optional<Size> LabelElement::preferredSize()
{
    juce::GlyphArrangement glyphs;
    glyphs.addFittedText (font(), currentText(), 0.0f, 0.0f, 10000.0f, 10000.0f, justification(), 10000, 1.0f);
    const auto box = glyphs.getBoundingBox (0, -1, true);
    const auto b = borders();
    // The casts drop fractions before 2 is added to the width: side borders of 3 and 3 with text
    // 40.6 wide give 46 + 2 = 48.
    return Size { (int) (b.getLeft() + b.getRight() + box.getWidth()) + 2, (int) (b.getTop() + b.getBottom() + box.getHeight()) };
}
