/*
 * Makes a drawable recolourable by remembering, for each plain fill or stroke colour and each fill
 * gradient stop, the file's colour and the shape that holds it. Construction copies the content
 * and collects these slots; setColour then picks the slots an index takes, through the colour
 * space, and writes new fills or strokes into their shapes. The drawn colour is worked out from
 * the remembered file colour, not from what the shape shows now, so repeated recolouring does not
 * build up. Slots point into the picture's own shapes, so a copy must collect its own.
 */
#include "ui/pictures/Svg.h"

#include <cmath>

namespace
{
using Space = Svg::IndexedColourSpace;

struct EmptySpace final : Space
{
    int indexOf (juce::Colour) const override { return -1; }
    int count() const override { return 0; }
    juce::Colour combine (juce::Colour file, juce::Colour) const override { return file; }
};

struct SingleSpace final : Space
{
    explicit SingleSpace (bool joinAlpha) : join (joinAlpha) {}
    int indexOf (juce::Colour) const override { return 0; }
    int count() const override { return 1; }
    juce::Colour combine (juce::Colour file, juce::Colour palette) const override
    {
        return join ? palette.withAlpha (joinedAlpha (file.getAlpha(), palette.getAlpha())) : palette;
    }
    bool join;
};

struct EightSpace final : Space
{
    explicit EightSpace (bool joinAlpha) : join (joinAlpha) {}
    int indexOf (juce::Colour c) const override
    {
        // Each channel gives a different bit, so the result lies in 0 to 7: red 4, green 0, blue 1
        // is index 5, and white is 4 + 2 + 1 = 7.
        return (c.getRed() & 4) | (c.getGreen() & 2) | (c.getBlue() & 1);
    }
    int count() const override { return 8; }
    juce::Colour combine (juce::Colour file, juce::Colour palette) const override
    {
        return join ? palette.withAlpha (joinedAlpha (file.getAlpha(), palette.getAlpha())) : palette;
    }
    bool join;
};
} // namespace

juce::uint8 Svg::IndexedColourSpace::joinedAlpha (juce::uint8 a, juce::uint8 b) noexcept
{
    // Two alphas of 128 give 0.502 x 0.502 = 0.252, and 0.252 x 255 rounds to 64.
    const auto product = ((float) a / 255.0f) * ((float) b / 255.0f);
    if (product <= 0.0f)
        return 0;
    if (product >= 1.0f)
        return 255;
    return (juce::uint8) std::lround (product * 255.0f);
}

const Space& Svg::IndexedColourSpace::EMPTY()
{
    static const EmptySpace s;
    return s;
}

const Space& Svg::IndexedColourSpace::SINGLE()
{
    static const SingleSpace s (false);
    return s;
}

const Space& Svg::IndexedColourSpace::SINGLE_JOIN_ALPHA()
{
    static const SingleSpace s (true);
    return s;
}

const Space& Svg::IndexedColourSpace::EIGHT()
{
    static const EightSpace s (false);
    return s;
}

const Space& Svg::IndexedColourSpace::EIGHT_JOIN_ALPHA()
{
    static const EightSpace s (true);
    return s;
}

const Space& Svg::IndexedColourSpace::fromFileName (const juce::String& name)
{
    if (! name.endsWithIgnoreCase (".svg"))
        return EMPTY();

    // "knob_back.8a.svg" loses its last four characters, and what follows the last remaining dot
    // is the tag "8a".
    const auto stem = name.dropLastCharacters (4);
    const auto tag = stem.fromLastOccurrenceOf (".", false, false).toLowerCase();

    if (tag == "1")
        return SINGLE();
    if (tag == "1a")
        return SINGLE_JOIN_ALPHA();
    if (tag == "8")
        return EIGHT();
    if (tag == "8a")
        return EIGHT_JOIN_ALPHA();
    return EMPTY();
}

Svg::Svg (const juce::Drawable& cached, juce::Rectangle<int> pictureBounds, const IndexedColourSpace& space, bool opaque)
    : bounds (pictureBounds), markedOpaque (opaque), colourSpace (&space)
{
    // The composite deletes its children, so the released copy is owned by this picture and the
    // cached drawable stays untouched.
    addAndMakeVisible (cached.createCopy().release());
    collectSlots();
}

// The composite's own copy takes the content deep, and with it what every
// drawable copy keeps: the name (a menu icon's placement), the component ID,
// the transform, the clip path and the bounding box.
Svg::Svg (const Svg& source)
    : DrawableComposite (source), bounds (source.bounds), markedOpaque (source.markedOpaque),
      palette (source.palette), colourSpace (source.colourSpace)
{
    collectSlots();

    // The copy's content is already recoloured; later recolouring starts
    // from the file's colours, which only the source still knows.
    jassert (slots.size() == source.slots.size());
    for (size_t i = 0; i < slots.size() && i < source.slots.size(); ++i)
        slots[i].fileColour = source.slots[i].fileColour;
}

Svg::~Svg() = default;

std::unique_ptr<juce::Drawable> Svg::createCopy() const
{
    // The copy constructor is private, which std::make_unique could not reach.
    return std::unique_ptr<juce::Drawable> (new Svg (*this));
}

// Walks the content depth first, parents before children and fill before stroke. The copy
// constructor matches slots by position, so this order must depend on the content's structure
// alone, not on its colours. Tiled images and stroke gradients get no slot and so are not
// recoloured.
void Svg::collectSlots()
{
    slots.clear();
    grouped.reset();

    std::function<void (juce::Component&)> walk = [&] (juce::Component& node)
    {
        if (auto* shape = dynamic_cast<juce::DrawableShape*> (&node))
        {
            const auto& fill = shape->getFill();
            if (fill.isGradient())
            {
                for (int i = 0; i < fill.gradient->getNumColours(); ++i)
                    slots.push_back ({ fill.gradient->getColour (i), i, shape, false });
            }
            else if (! fill.isTiledImage())
            {
                slots.push_back ({ fill.colour, -1, shape, false });
            }

            const auto& stroke = shape->getStrokeFill();
            if (! stroke.isGradient() && ! stroke.isTiledImage())
                slots.push_back ({ stroke.colour, -1, shape, true });
        }

        for (auto* child : node.getChildren())
            walk (*child);
    };

    walk (*this);
}

// Groups slot positions by palette index on first use and keeps the result until the slots or the
// space change. Recolouring leaves it valid, since indexOf is given the file colour. An index out
// of range gets the shared empty list.
const std::vector<size_t>& Svg::slotsOf (int index)
{
    if (! grouped.has_value())
    {
        grouped.emplace ((size_t) std::max (0, colourSpace->count()));
        for (size_t i = 0; i < slots.size(); ++i)
        {
            const auto slotIndex = colourSpace->indexOf (slots[i].fileColour);
            if (slotIndex >= 0 && slotIndex < (int) grouped->size())
                (*grouped)[(size_t) slotIndex].push_back (i);
        }
    }

    static const std::vector<size_t> none;
    return index >= 0 && index < (int) grouped->size() ? (*grouped)[(size_t) index] : none;
}

void Svg::rewrite (const ColourSlot& slot, juce::Colour colour)
{
    const auto drawn = colourSpace->combine (slot.fileColour, colour);

    if (slot.stroke)
    {
        slot.shape->setStrokeFill (juce::FillType (drawn));
        return;
    }

    if (slot.stop < 0)
    {
        slot.shape->setFill (juce::FillType (drawn));
        return;
    }

    // This is a copy of the fill with its own gradient, so changing a stop reaches the shape only
    // through setFill; the other stops keep their current colours.
    auto fill = slot.shape->getFill();
    if (fill.isGradient() && slot.stop < fill.gradient->getNumColours())
    {
        fill.gradient->setColour (slot.stop, drawn);
        slot.shape->setFill (fill);
    }
}

void Svg::setColour (int index, juce::Colour colour)
{
    palette[index] = colour;

    // With fewer than two indices there is nothing to group: every slot is rewritten, whatever the
    // index. In EMPTY, combine returns the file colour, so this puts the file's colours back.
    if (colourSpace->count() < 2)
    {
        for (auto& slot : slots)
            rewrite (slot, colour);
        return;
    }

    for (auto i : slotsOf (index))
        rewrite (slots[i], colour);
}

void Svg::setColours (const Palette& colours)
{
    for (auto& entry : colours)
        setColour (entry.index, entry.colour);
}

void Svg::setColourSpace (const IndexedColourSpace& space)
{
    if (&space == colourSpace)
        return;
    colourSpace = &space;
    // The groups were made with the old space's indexOf; slotsOf rebuilds them when next needed.
    grouped.reset();
    palette.clear();
}
