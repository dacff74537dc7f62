#pragma once

#include "ui/style/AttributeValue.h"
#include "ui/style/ElementKind.h"

// One named style attribute of an element kind, keyed "Kind#NAME". The
// attributes are static objects, built during static initialisation next to
// the kind they belong to, and immutable afterwards.
class ConfigurableAttributeBase
{
public:
    ConfigurableAttributeBase (const ElementKind& kind, const juce::Identifier& attributeName, bool isOptionalAttribute)
        : key (ElementKind::attributeKey (kind, attributeName)), optional (isOptionalAttribute)
    {
    }

    virtual ~ConfigurableAttributeBase() = default;

    ConfigurableAttributeBase (const ConfigurableAttributeBase&) = delete;
    ConfigurableAttributeBase& operator= (const ConfigurableAttributeBase&) = delete;

    const juce::Identifier& id() const noexcept { return key; }

    // The AttributeValue alternative the attribute holds.
    virtual int valueIndex() const noexcept = 0;

    // False for an attribute that every style of its element gives.
    bool isOptional() const noexcept { return optional; }

private:
    juce::Identifier key;
    bool optional;
};

// Tag of the attributes that hold AttributeValue alternative N.
template <int N>
struct TypedAttributeId
{
};

// An attribute holding alternative N of AttributeValue; registers itself
// under its kind. Readers and writers go through it, so the alternative
// they expect is fixed by the type.
template <int N>
class ConfigurableAttribute : public ConfigurableAttributeBase, public TypedAttributeId<N>
{
public:
    static_assert (N > 0 && N < (int) std::variant_size_v<AttributeValue>, "not an attribute value alternative");

    using ValueType = std::variant_alternative_t<(size_t) N, AttributeValue>;

    ConfigurableAttribute (ElementKind& kind, const juce::Identifier& attributeName, bool isOptionalAttribute)
        : ConfigurableAttributeBase (kind, attributeName, isOptionalAttribute)
    {
        kind.registerAttribute (*this);
    }

    int valueIndex() const noexcept override { return N; }
};

// The attribute types the element kinds use.
using BoolAttribute = ConfigurableAttribute<1>;
using IntAttribute = ConfigurableAttribute<2>;
using FloatAttribute = ConfigurableAttribute<3>;
using ColourAttribute = ConfigurableAttribute<4>;
using PaletteAttribute = ConfigurableAttribute<5>;
using FontAttribute = ConfigurableAttribute<6>;
using JustificationAttribute = ConfigurableAttribute<7>;
using BordersAttribute = ConfigurableAttribute<8>;
using CornersAttribute = ConfigurableAttribute<10>;
using LayerColourAttribute = ConfigurableAttribute<11>;
