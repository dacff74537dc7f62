#pragma once

#include "framework/services/Service.h"
#include "framework/services/ServiceKeys.h"

// The registry's view of the shared port set; the processor and the nodes
// see it as AllPorts. Audio domain.
class AllPortsBase : public Service
{
public:
    static const juce::Identifier& serviceKey() { return ServiceKeys::allPortsBase(); }

    ~AllPortsBase() override = default;
};
