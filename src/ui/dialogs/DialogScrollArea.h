#pragma once

#include "framework/services/ServiceProvider.h"

#include <juce_gui_basics/juce_gui_basics.h>

class DmComponent;

// The scrolling part of a dialog's content: the component its rows go into,
// seen through a viewport over the whole content with a vertical scroll bar
// only. The content is widened by the scroll bar's thickness, so the rows
// keep the content's width. The components belong to the content (the rows
// to the viewport). Message thread.
class DialogScrollArea
{
public:
    // The rows component, as large as the content; rows go in before attach().
    DmComponent& createRows (const ServiceProvider& provider, juce::Component& content);
    // Puts the viewport over the content and the rows into it.
    void attach (juce::Component& content);

    // Rows that reach `height`: the rows take it and scroll; 0. Fewer: the
    // (negative) change of height that would leave no empty space.
    int fit (int height);
    // The content changed size by delta: the rows and the viewport follow.
    void grow (juce::Point<int> delta);

    DmComponent* getRows() const { return rows; }
    juce::Viewport* getViewport() const { return viewport; }

private:
    DmComponent* rows = nullptr;
    juce::Viewport* viewport = nullptr;
};
