/*
 * Sorts a picture into one of two paths and sizes the panel to match. An SVG becomes a child
 * component that draws itself, and the bitmap is cleared so that paint() has nothing to do; a
 * bitmap is kept in image and drawn by paint().
 */
#include "editor/screen/ImagePanel.h"

#include "ui/pictures/UiCache.h"

namespace
{
bool looksLikeSvg (const EmbeddedFile& file)
{
    if (file.data == nullptr || file.size <= 0)
        return false;
    // Five characters cover both prefixes. Data with a blank before its "<" does not match and is
    // an SVG only if the cache holds it.
    const juce::String start (juce::CharPointer_UTF8 (file.data), (size_t) juce::jmin (file.size, 5));
    return start.startsWith ("<svg") || start.startsWith ("<?");
}
} // namespace

ImagePanel::ImagePanel (const ServiceProvider& provider) : DmComponent (provider) {}

ImagePanel::~ImagePanel() = default;

void ImagePanel::setImage (const EmbeddedFile& file, bool halveToUse)
{
    halve = halveToUse;
    auto* cache = serviceProvider->getService<UiCache> (ServiceDomain::editor);

    if (cache != nullptr && (cache->holds (file) || looksLikeSvg (file)))
    {
        if (drawable != nullptr)
        {
            removeChildComponent (drawable);
            delete drawable;
            drawable = nullptr;
        }
        image = {};
        auto svg = cache->createSvg (file, Svg::IndexedColourSpace::SINGLE_JOIN_ALPHA());
        const auto bounds = svg->bounds;
        // A double-resolution picture is shown at half its size, like a bitmap.
        const float scale = halve ? 0.5f : 1.0f;
        // Shift first, then scale: bounds of 200 x 100 at (10, 20) move to the origin and, halved,
        // fill 100 x 50. An odd side rounds down in setSize, 101 to 50.
        svg->setTransform (juce::AffineTransform::translation ((float) -bounds.getX(), (float) -bounds.getY()).scaled (scale));
        svg->setVisible (true);
        drawable = svg.release();
        addChildComponent (drawable, 0);
        setSize (halve ? bounds.getWidth() / 2 : bounds.getWidth(), halve ? bounds.getHeight() / 2 : bounds.getHeight());
        return;
    }

    if (file.data == nullptr || file.size <= 0)
        return;
    image = juce::ImageCache::getFromMemory (file.data, file.size);
    if (! image.isValid())
        return;
    setSize (halve ? image.getWidth() / 2 : image.getWidth(), halve ? image.getHeight() / 2 : image.getHeight());
    repaint();
}

void ImagePanel::paint (juce::Graphics& g)
{
    if (! image.isValid() || g.getClipBounds().isEmpty())
        return;
    if (halve)
    {
        g.setImageResamplingQuality (juce::Graphics::highResamplingQuality);
        g.drawImageTransformed (image, juce::AffineTransform::scale (0.5f));
    }
    else
    {
        g.drawImageAt (image, 0, 0);
    }
}
