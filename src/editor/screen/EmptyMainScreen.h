#pragma once

#include "ui/components/DmComponent.h"

// The editor's content while it has no main screen yet: the default size in
// the screen's background colour, nothing on it but the dialogs, which it
// gives the Dialogs service to cover. Message thread.
class EmptyMainScreen : public DmComponent
{
public:
    static constexpr juce::uint32 background = 0xff1c1b1f;

    EmptyMainScreen (const ServiceProvider& provider, juce::Rectangle<int> bounds);

    void paint (juce::Graphics& g) override { g.fillAll (juce::Colour (background)); }
};
