#pragma once

#include "ui/style/ConfigurableAttribute.h"

#include <optional>
#include <type_traits>

// One line of a style definition: an attribute and its value, or an
// attribute that takes the value another attribute already has in the list
// being built ("same as"). Used only to build attribute lists.
class AttributeEntry
{
public:
    // Any attribute with a value of its own alternative.
    template <int N, typename = std::enable_if_t<N != 5 && N != 6>>
    AttributeEntry (const ConfigurableAttribute<N>& attribute, typename ConfigurableAttribute<N>::ValueType v)
        : key (attribute.id()), value (std::in_place_index<(size_t) N>, std::move (v))
    {
    }

    // A palette: as a list, or one colour for index 0.
    AttributeEntry (const PaletteAttribute& attribute, Palette palette);
    AttributeEntry (const PaletteAttribute& attribute, juce::Colour colour);

    // A font: by font code (plain "Verdana"), as a font, or none.
    AttributeEntry (const FontAttribute& attribute, int fontCode);
    AttributeEntry (const FontAttribute& attribute, const juce::Font& font);
    AttributeEntry (const FontAttribute& attribute, OptionalFont font);
    // A height is not a font code; a Font made from a bare height would not be "Verdana" either.
    AttributeEntry (const FontAttribute&, float) = delete;
    AttributeEntry (const FontAttribute&, double) = delete;

    // Takes, when the list is built, the value `other` has in it by then.
    template <int N>
    static AttributeEntry sameAs (const ConfigurableAttribute<N>& attribute, const ConfigurableAttribute<N>& other)
    {
        return AttributeEntry (attribute.id(), other.id());
    }

    const juce::Identifier& getKey() const noexcept { return key; }
    const AttributeValue& getValue() const noexcept { return value; }
    const std::optional<juce::Identifier>& getSameAs() const noexcept { return sameAsKey; }

private:
    AttributeEntry (const juce::Identifier& attributeKey, const juce::Identifier& otherKey)
        : key (attributeKey), sameAsKey (otherKey)
    {
    }

    juce::Identifier key;
    AttributeValue value;
    std::optional<juce::Identifier> sameAsKey;
};
