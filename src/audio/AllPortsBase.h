#pragma once

#include "framework/Service.h"
#include "framework/ServiceKeys.h"

// The registry's view of the shared port set; the processor and the nodes
// see it as AllPorts. Audio domain.
class AllPortsBase : public Service
{
public:
    static const juce::Identifier& serviceKey() { return ServiceKeys::allPortsBase(); }

    ~AllPortsBase() override = default;
};
