/*
 * Keeps the OpenGL flag and passes its opposite on to buffered drawing.
 */
#include "ui/services/OpenGlHandler.h"

#include "ui/services/BufferedImageHandler.h"

OpenGlHandler::OpenGlHandler (const ServiceProvider& provider)
    : bufferedImages (provider.getService<BufferedImageHandler> (ServiceDomain::editor))
{
}

void OpenGlHandler::setOpenGlActive (bool active)
{
    openGlActive = active;
    if (bufferedImages == nullptr)
        return;

    // Stored as well as applied, because registerComponent gives this value to components that
    // register later.
    bufferedImages->buffered = ! active;
    bufferedImages->components.forEach ([active] (juce::Component& c) { c.setBufferedToImage (! active); });
}
