#pragma once

#include "framework/services/Service.h"
#include "framework/services/ServiceKeys.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <set>

// Keeps the components that may draw into a buffered image, and whether they
// should. Switched by the OpenGL handler: buffered drawing is off while OpenGL
// draws. Editor domain, message thread.
class BufferedImageHandler : public Service
{
public:
    static const juce::Identifier& serviceKey() { return ServiceKeys::bufferedImageHandler(); }

    void registerComponent (juce::Component& c) { components.insert (&c); c.setBufferedToImage (buffered); }
    void unregisterComponent (juce::Component& c) { components.erase (&c); }

    void setBuffered (bool shouldBuffer)
    {
        buffered = shouldBuffer;
        for (auto* c : components)
            c->setBufferedToImage (buffered);
    }

    bool isBuffered() const { return buffered; }

private:
    bool buffered = false;
    std::set<juce::Component*> components;
};
