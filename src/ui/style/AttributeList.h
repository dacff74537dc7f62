#pragma once

#include "ui/style/AttributeEntry.h"

#include <initializer_list>
#include <unordered_map>
#include <vector>

// One style variant of an element: attribute key to value. Keys of several
// kinds can sit side by side. Copying copies every value. Message thread.
class AttributeList
{
public:
    using Values = std::unordered_map<juce::Identifier, AttributeValue, ServiceProvider::IdentifierHash>;

    AttributeList() = default;

    // Applies the entries in order. The first entry of a key wins; a
    // same-as entry copies the value the named attribute has at that point,
    // or the empty value when it is not (yet) in the list.
    static AttributeList fromEntries (std::initializer_list<AttributeEntry> entries);

    // A copy of this list with every value of `other` set over it.
    AttributeList merged (const AttributeList& other) const;

    // Sets every value of `other` into this list.
    void mergeInto (const AttributeList& other);

    template <int N>
    void set (const ConfigurableAttribute<N>& attribute, typename ConfigurableAttribute<N>::ValueType v)
    {
        values[attribute.id()].template emplace<(size_t) N> (std::move (v));
    }

    // The attribute's value, or null when the list does not hold it as that
    // attribute's alternative.
    template <int N>
    const typename ConfigurableAttribute<N>::ValueType* find (const ConfigurableAttribute<N>& attribute) const
    {
        const auto* v = find (attribute.id());
        return v != nullptr ? std::get_if<(size_t) N> (v) : nullptr;
    }

    const AttributeValue* find (const juce::Identifier& key) const;
    bool contains (const ConfigurableAttributeBase& attribute) const { return find (attribute.id()) != nullptr; }

    const Values& getValues() const noexcept { return values; }
    size_t size() const noexcept { return values.size(); }
    bool isEmpty() const noexcept { return values.empty(); }

    bool operator== (const AttributeList& other) const { return values == other.values; }
    bool operator!= (const AttributeList& other) const { return ! operator== (other); }

private:
    Values values;
};

// The style variants of an element; an element shows one of them by index.
using AttributeListSet = std::vector<AttributeList>;
