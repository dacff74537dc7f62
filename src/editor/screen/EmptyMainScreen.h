#pragma once

#include "ui/components/DmComponent.h"

// The editor's content while it has no main screen yet: the default size in
// the screen's background colour, nothing on it. Message thread.
class EmptyMainScreen : public DmComponent
{
public:
    static constexpr juce::uint32 background = 0xff1c1b1f;

    using DmComponent::DmComponent;

    void paint (juce::Graphics& g) override { g.fillAll (juce::Colour (background)); }
};
