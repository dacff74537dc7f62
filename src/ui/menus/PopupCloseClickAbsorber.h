#pragma once

#include "framework/services/ServiceProviderCarrier.h"
#include "ui/lookandfeel/DmLookAndFeel.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

// An invisible cover laid over the main screen while a popup menu or a select
// control's list is open. The click that dismisses the menu lands on it, and
// when it pressed the cover, the cover stays until that button is released or
// the pointer leaves, so the press never reaches the control beneath. Owned by
// the main screen as its child and registered in the editor domain under
// "PopupCloseClickAbsorber"; idle (hidden, zero bounds) between menus.
// Message thread.
class PopupCloseClickAbsorber : public ServiceProviderCarrier,
                                public juce::Component,
                                private juce::ComponentListener,
                                public Service
{
public:
    static const juce::Identifier& serviceKey() { return ServiceKeys::popupCloseClickAbsorber(); }

    explicit PopupCloseClickAbsorber (const ServiceProvider& provider);
    ~PopupCloseClickAbsorber() override;

    // Covers the parent for a menu about to open for the target. onMenuClosed
    // runs when the menu's window goes; onFinished once the cover is taken
    // down. Re-opening resets the flags and forgets the previous target.
    void openFor (juce::Component& target, std::function<void()> onMenuClosed, std::function<void()> onFinished);

    bool isArmed() const noexcept { return armed; }
    bool isPressed() const noexcept { return pressed; }
    juce::Component* getTarget() const noexcept { return target.getComponent(); }

    void mouseDown (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;
    void mouseExit (const juce::MouseEvent&) override;
    bool hitTest (int, int) override { return true; }

private:
    void componentBeingDeleted (juce::Component& component) override;

    void close();
    void closeInternal();

    juce::Component::SafePointer<juce::Component> target;
    bool armed = false;
    bool pressed = false;
    std::function<void()> finished;
    int openings = 0; // counts openFor calls: a close step of an earlier menu leaves a newer cover alone
    // Kept so that the menu's close is still heard when the target (which
    // carries it to the menu) is deleted first.
    DmLookAndFeel::MenuCloseListener::Ptr closeListener;
};
