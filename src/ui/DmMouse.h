#pragma once

#include "framework/services/Service.h"
#include "framework/services/ServiceKeys.h"

// Mouse cursors and pointer state shared by the editor's controls. Editor domain, message thread.
class DmMouse : public Service
{
public:
    static const juce::Identifier& serviceKey() { return ServiceKeys::dmMouse(); }
};
