/*
 * Picks a colour by pointer state alone, so being on makes no difference: ON_DOWN and DOWN give
 * the same result.
 */
#include "ui/controls/StateColour.h"

#include "ui/controls/ControlElement.h"

juce::Colour colourForPointerState (const ControlElement& element, const ColourAttribute& plain, const ColourAttribute& over,
                                    const ColourAttribute& down)
{
    const ColourAttribute* wanted = &plain;

    switch (element.controlState())
    {
        case ControlState::OVER:
        case ControlState::ON_OVER: wanted = &over; break;
        case ControlState::DOWN:
        case ControlState::ON_DOWN: wanted = &down; break;
        case ControlState::NORMAL:
        case ControlState::ON:
        case ControlState::DISABLED: break;
    }

    const auto& style = element.selectedStyle();
    if (const auto* colour = style.find (*wanted))
        return *colour;
    // The fallback goes straight to `plain`: a pressed element whose style lacks `down` does not
    // try `over`, unlike the fallback chain of ControlState.
    if (const auto* colour = style.find (plain))
        return *colour;
    return juce::Colours::transparentBlack;
}
