#pragma once

#include "framework/services/Service.h"
#include "framework/services/ServiceKeys.h"

// Images and shapes shared by the editor's components. Editor domain, message thread.
class UiCache : public Service
{
public:
    static const juce::Identifier& serviceKey() { return ServiceKeys::uiCache(); }
};
