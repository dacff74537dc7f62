#pragma once

#include "ui/style/ConfigurableAttribute.h"

#include <juce_graphics/juce_graphics.h>

class ControlElement;

// A colour of three attributes chosen by the element's control state: `over`
// for OVER and ON_OVER, `down` for DOWN and ON_DOWN, `plain` for the others.
// A variant the style lacks falls back to `plain`; a style without `plain`
// gives transparent black. Message thread.
juce::Colour colourForPointerState (const ControlElement& element, const ColourAttribute& plain, const ColourAttribute& over,
                                    const ColourAttribute& down);
