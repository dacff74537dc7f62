#pragma once

#include "plugin_state/transmit/StateLoadRequest.h"
#include "state/dispatch/ModuleStateModelEnvironment.h"

#include <memory>

class PluginStateBase;

// One way of reading a state chunk into a document: asked whether it
// recognises a request's bytes, and then to load them into a result. The
// state transmitter is the loader of the binary value-tree form and runs the
// chain of the others. The thread of the load.
class PluginStateLoader
{
public:
    // The outcome of a load, copied by value. Owns the loaded document until
    // the transmitter's apply hands it to the live state; the environment
    // bound to it goes first, before the document it numbers.
    struct Result
    {
        bool success = false;
        juce::String message;
        juce::StringArray errors, warnings;
        std::shared_ptr<PluginStateBase> state;
        std::shared_ptr<ModuleStateModelEnvironment> environment;
        std::shared_ptr<ServiceProvider> serviceProvider;
    };

    virtual ~PluginStateLoader() = default;

    virtual bool canLoad (const StateLoadRequest& request) const = 0;
    virtual void load (Result& result, const StateLoadRequest& request) = 0;
};
