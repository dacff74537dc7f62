/*
 * Parses a built-in file into a drawable once and stamps out independent Svg pictures from it.
 * createSvg goes through getDrawable, which keeps the result under the record's address, so a
 * record must outlive the cache and stay where it is. A file that fails to parse is kept too and
 * is not tried again.
 */
#include "ui/pictures/UiCache.h"

namespace
{
bool isTrue (const juce::String& value)
{
    // Only the first character counts, so "true", "Yes" and "1" pass; an empty value reads as a
    // null character and gives false.
    const auto c = value[0];
    return c == '1' || c == 't' || c == 'T' || c == 'y' || c == 'Y';
}
} // namespace

const UiCache::Entry& UiCache::getDrawable (const EmbeddedFile& file)
{
    if (auto it = entries.find (&file); it != entries.end() && it->second != nullptr)
        return *it->second;

    auto entry = std::make_unique<Entry>();

    // createStringFromData honours a UTF-16 byte-order mark and reads UTF-8 otherwise.
    const auto text = file.data != nullptr && file.size > 0
                          ? juce::String::createStringFromData (file.data, file.size)
                          : juce::String();

    if (auto xml = juce::XmlDocument::parse (text))
    {
        entry->drawable = juce::Drawable::createFromSVG (*xml);
        entry->opaque = isTrue (xml->getStringAttribute ("dmMarkAsOpaque"));
        if (auto* title = xml->getChildByName ("title"))
            entry->title = title->getAllSubText();
    }

    // A file that does not parse gives an empty picture with empty bounds.
    if (entry->drawable == nullptr)
        entry->drawable = std::make_unique<juce::DrawableComposite>();
    else
        entry->bounds = entry->drawable->getDrawableBounds().toNearestInt();

    // The map borrows the pointer while the vector owns the entry. Each entry is a separate heap
    // object, so returned references stay valid as the vector grows.
    auto* raw = entry.get();
    parsed.push_back (std::move (entry));
    entries[&file] = raw;
    return *raw;
}

std::unique_ptr<Svg> UiCache::createSvg (const EmbeddedFile& file, const Svg::IndexedColourSpace& space)
{
    const auto& entry = getDrawable (file);
    auto svg = std::make_unique<Svg> (*entry.drawable, entry.bounds, Svg::IndexedColourSpace::SINGLE_JOIN_ALPHA(), entry.opaque);
    svg->setColourSpace (space);
    return svg;
}

std::unique_ptr<Svg> UiCache::createSvg (const EmbeddedFile& file)
{
    return createSvg (file, Svg::IndexedColourSpace::fromFileName (file.name));
}
