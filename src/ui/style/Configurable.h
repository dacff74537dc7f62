#pragma once

#include "ui/style/AttributeList.h"

// Something styled by attribute lists: its style variants and the index of
// the one in force. A new one holds one empty list, so every attribute reads
// as absent and the element uses its own defaults. Message thread.
class Configurable
{
public:
    Configurable();
    virtual ~Configurable() = default;

    // The class's element kind; classes with attributes return their own
    // kind with the attributes of baseKind() merged in.
    virtual const ElementKind& kind() const;

    // Called after the selected index changed.
    virtual void selectedStyleChanged() {}

    // Called after the styles or the selection changed.
    virtual void restyle() {}

    // The kind "Base": the attributes common to every configurable (none).
    static ElementKind& baseKind();

    // Takes the set (unless it is the one already held) and the index, 0
    // when out of range; selectedStyleChanged() when the index differs,
    // then always restyle().
    void setStyles (const AttributeListSet& set, int index);

    // A set of one copy of the list; index 0.
    void applyConfig (const AttributeList& list);

    // Sets one attribute of the selected list, then restyle().
    template <int N>
    void setAttribute (const ConfigurableAttribute<N>& attribute, typename ConfigurableAttribute<N>::ValueType value)
    {
        styles[(size_t) selected].set (attribute, std::move (value));
        restyle();
    }

    const AttributeListSet& getStyles() const noexcept { return styles; }
    int getSelectedStyle() const noexcept { return selected; }
    const AttributeList& selectedStyle() const noexcept { return styles[(size_t) selected]; }

private:
    AttributeListSet styles;
    int selected = 0;
};
