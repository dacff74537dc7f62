#pragma once

#include "editor/screen/MainScreenSetup.h"
#include "framework/services/Service.h"
#include "framework/services/ServiceKeys.h"

// Holds the product's main-screen set-up record for the editor that is open
// ("MainScreenSetupProvider", editor domain). The product's UI factory fills
// it when the editor domain is built; the main screen and the main menu look
// it up and copy the record. Message thread.
class MainScreenSetupProvider : public Service
{
public:
    static const juce::Identifier& serviceKey() { return getIdentifier(); }
    static const juce::Identifier& getIdentifier() { return ServiceKeys::mainScreenSetupProvider(); }

    explicit MainScreenSetupProvider (MainScreenSetup s) : setup (std::move (s)) {}

    const MainScreenSetup& getSetup() const { return setup; }

private:
    const MainScreenSetup setup;
};
