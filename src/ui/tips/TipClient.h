#pragma once

#include "framework/services/ServiceProvider.h"

#include <juce_gui_basics/juce_gui_basics.h>

class EventFactory;

// The tip of one control: while the pointer is over the control (or one of
// its children) the text is posted as a hint event for the tip line, and an
// empty hint when it leaves. A control nested inside, closer to the pointer,
// that has a tip of its own wins. Owned by its control. Message thread.
class TipClient : public juce::MouseListener
{
public:
    TipClient (const ServiceProvider& provider, juce::Component& owner);
    ~TipClient() override;

    TipClient (const TipClient&) = delete;
    TipClient& operator= (const TipClient&) = delete;

    void setText (const juce::String& newText) { text = newText; }
    const juce::String& getText() const { return text; }

    void mouseEnter (const juce::MouseEvent& event) override;
    void mouseExit (const juce::MouseEvent& event) override;

private:
    bool isOwnersTip (const juce::MouseEvent& event) const;
    void post (const juce::String& hint);

    const ServiceProvider& serviceProvider;
    juce::Component::SafePointer<juce::Component> owner;
    juce::String text;
};
