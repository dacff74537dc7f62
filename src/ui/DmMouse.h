#pragma once

#include "framework/Service.h"
#include "framework/ServiceKeys.h"

// Mouse cursors and pointer state shared by the editor's controls. Editor domain, message thread.
class DmMouse : public Service
{
public:
    static const juce::Identifier& serviceKey() { return ServiceKeys::dmMouse(); }
};
