#pragma once

#include "ui/BufferedImageHandler.h"

// Whether the editor draws through OpenGL. Switching it on turns buffered
// drawing off for every registered component, and the other way round.
// Editor domain, message thread.
class OpenGlHandler : public Service
{
public:
    static const juce::Identifier& serviceKey() { return ServiceKeys::openGlHandler(); }

    explicit OpenGlHandler (BufferedImageHandler& handler) : bufferedImages (handler) {}

    void switchOpenGl (bool on)
    {
        active = on;
        bufferedImages.setBuffered (! on);
    }

    void setOffered (bool isOffered) { offered = isOffered; }
    bool isOffered() const { return offered; }
    bool isActive() const { return active; }

private:
    BufferedImageHandler& bufferedImages;
    bool offered = false;
    bool active = false;
};
