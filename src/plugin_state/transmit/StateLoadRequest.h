#pragma once

#include "framework/services/ServiceProvider.h"
#include "state/model/DocumentEnums.h"

#include <juce_core/juce_core.h>

#include <memory>

// The name of who asks for a load; it also names the state-model
// environment bound to the loaded document.
inline juce::String loadingRequesterName (LoadingRequester requester)
{
    switch (requester)
    {
        case LoadingRequester::Default:       return "Default";
        case LoadingRequester::Daw:           return "Daw";
        case LoadingRequester::PresetManager: return "PresetManager";
        case LoadingRequester::Unknown:       break;
    }
    return "Unknown";
}

// What the state transmitter is asked to load: the chunk bytes (none for a
// fresh default document), the program name to give the document (empty:
// the one the chunk carries), who asks, and the registry the decoding
// answers with (none: a private empty one). The bytes belong to the caller
// and must outlive the load. Plain value; the thread of the load.
struct StateLoadRequest
{
    const void* data = nullptr;
    juce::uint32 size = 0;
    juce::String programName;
    LoadingRequester source = LoadingRequester::Unknown;
    std::shared_ptr<ServiceProvider> serviceProvider;

    bool hasData() const { return data != nullptr && size > 0; }
};
