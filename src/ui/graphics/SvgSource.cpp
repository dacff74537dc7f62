/*
 * Turns a file and colour space into a picture through the editor's cache, with an empty picture
 * as the fallback so that callers get an object either way.
 */
#include "ui/graphics/SvgSource.h"

#include "framework/services/ServiceProvider.h"
#include "ui/pictures/UiCache.h"

std::unique_ptr<Svg> SvgSource::create (const ServiceProvider& provider) const
{
    auto* cache = provider.getService<UiCache> (ServiceDomain::editor);
    if (cache == nullptr || file == nullptr)
    {
        jassertfalse; // pictures are made in an editor domain, from a file
        static const juce::DrawableComposite nothing;
        return std::make_unique<Svg> (nothing, juce::Rectangle<int>(), *colourSpace, false);
    }
    return cache->createSvg (*file, *colourSpace);
}

SvgStateSources SvgStateSources::forAllStates (const EmbeddedFile& file)
{
    SvgStateSources s;
    // Each source stores the addresses of the file and the colour space, so both must outlive the
    // sources.
    s.sources.fill (SvgSource (file, Svg::IndexedColourSpace::fromFileName (file.name)));
    return s;
}
