#pragma once

#include "framework/services/ServiceProvider.h"

class BufferedImageHandler;

// Whether the editor draws through OpenGL ("OpenGlHandler", editor domain).
// Switching it on turns buffered drawing off for every component registered
// with the editor's BufferedImageHandler, and the other way round. Message
// thread.
class OpenGlHandler : public Service
{
public:
    static const juce::Identifier& serviceKey() { return ServiceKeys::openGlHandler(); }

    // Takes the editor domain's BufferedImageHandler, which is filled first.
    explicit OpenGlHandler (const ServiceProvider& provider);

    void setOpenGlActive (bool active);
    bool isOpenGlActive() const { return openGlActive; }

    // Whether the editor offers the OpenGL setting at all.
    void setOpenGlOffered (bool offered) { openGlOffered = offered; }
    bool isOpenGlOffered() const { return openGlOffered; }

private:
    BufferedImageHandler* bufferedImages;
    bool openGlOffered = false;
    bool openGlActive = false;
};
