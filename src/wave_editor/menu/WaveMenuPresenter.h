#pragma once

#include "wave_editor/points/WavePointMenu.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <optional>

class ServiceProvider;

// Shows a wave editor menu given as entries through the toolkit's popup
// menu, asynchronously, over the target component (at a screen area when one
// is given), and calls back once it closed. Message thread.
namespace WaveMenuPresenter
{
void show (const ServiceProvider& provider, juce::LookAndFeel* lookAndFeel, WaveMenuEntries entries, juce::Component& target,
           std::optional<juce::Rectangle<int>> screenArea, std::function<void()> closed);
} // namespace WaveMenuPresenter
