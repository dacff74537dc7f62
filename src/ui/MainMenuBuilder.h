#pragma once

#include "framework/services/Service.h"
#include "framework/services/ServiceKeys.h"

// Collects the sections of the editor's main menu. Editor domain, message thread.
class MainMenuBuilder : public Service
{
public:
    static const juce::Identifier& serviceKey() { return ServiceKeys::mainMenuBuilder(); }
};
