#pragma once

#include "framework/services/Service.h"
#include "framework/services/ServiceKeys.h"
#include "ui/pictures/EmbeddedFile.h"
#include "ui/pictures/Svg.h"

#include <memory>
#include <unordered_map>
#include <vector>

// The editor's parsed built-in pictures: each file record is parsed once per
// editor into a drawable that Svg copies are made from. Keyed by the record's
// address. Editor domain, message thread.
class UiCache : public Service
{
public:
    static const juce::Identifier& serviceKey() { return ServiceKeys::uiCache(); }

    struct Entry
    {
        std::unique_ptr<juce::Drawable> drawable; // never null: an empty composite for a file that does not parse
        juce::Rectangle<int> bounds;
        juce::String title;
        bool opaque = false;
    };

    // The entry of the file, parsed on first use.
    const Entry& getDrawable (const EmbeddedFile& file);

    // A new picture of the file in the given colour space (the caller owns it).
    std::unique_ptr<Svg> createSvg (const EmbeddedFile& file, const Svg::IndexedColourSpace& space);

    // A new picture of the file in the colour space its name asks for.
    std::unique_ptr<Svg> createSvg (const EmbeddedFile& file);

    bool holds (const EmbeddedFile& file) const { return entries.count (&file) != 0; }

private:
    std::unordered_map<const EmbeddedFile*, Entry*> entries;
    std::vector<std::unique_ptr<Entry>> parsed;
};
