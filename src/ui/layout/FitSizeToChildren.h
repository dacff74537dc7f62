#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// Sets the component's size, keeping its position, to the largest right edge
// and the largest bottom edge of its children (0 x 0 without children), for
// containers whose children were placed first. Message thread.
void fitSizeToChildren (juce::Component& component);
