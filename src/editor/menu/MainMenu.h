#pragma once

#include "editor/screen/MainScreenSetup.h"
#include "framework/events/EventResponder.h"
#include "framework/services/ServiceProviderCarrier.h"

#include <juce_gui_basics/juce_gui_basics.h>

class AbstractEventDispatcher;
class ClickControl;
class ControlElement;
class UpdateCheck;

// The button in the main screen's top-right corner that opens the editor's
// main menu (filled by the main-menu builder from every registered section,
// already on mouse press), with a marker that shows while the update check
// holds a message. When the update check announces a message (event 8) the
// marker is refreshed and the message is shown in a "New Update" dialog.
// Created and deleted by the main screen; the button belongs to the screen's
// component tree. Message thread.
class MainMenu : public ServiceProviderCarrier, public EventResponder
{
public:
    // The marker's place in the button unless the set-up gives one.
    static constexpr int defaultMarkerX = 17, defaultMarkerY = 3;

    MainMenu (const ServiceProvider& provider, juce::Component& parent);
    ~MainMenu() override;

    void showMenu();
    // The marker is visible exactly while the update check has a message.
    void updateMarker();
    void handleEvent (const Event& event) override;

    ClickControl* getButton() const;
    ControlElement* getMarker() const;

private:
    AbstractEventDispatcher* dispatcher = nullptr;
    UpdateCheck* updateCheck = nullptr;
    MainScreenSetup setup;
    juce::Component::SafePointer<ClickControl> button;
};
