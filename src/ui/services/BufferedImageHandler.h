#pragma once

#include "framework/services/Service.h"
#include "framework/services/ServiceKeys.h"
#include "ui/services/AutoCleanComponentSet.h"

// The components that may draw into a buffered image, and whether they
// should ("BufferedImageHandler", editor domain). The OpenGL handler switches
// it: buffered drawing is off while OpenGL draws. Message thread.
class BufferedImageHandler : public Service
{
public:
    static const juce::Identifier& serviceKey() { return ServiceKeys::bufferedImageHandler(); }

    // Enters the component and gives it the current buffering.
    void registerComponent (juce::Component& component)
    {
        components.add (&component);
        component.setBufferedToImage (buffered);
    }

    bool isBuffered() const { return buffered; }

    bool buffered = false;
    AutoCleanComponentSet<juce::Component> components;
};
