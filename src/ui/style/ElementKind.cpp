/*
 * Attributes are stored as plain pointers under their own id, and a merge copies only what has
 * been registered by then.
 */
#include "ui/style/ElementKind.h"

#include "ui/style/ConfigurableAttribute.h"

const ConfigurableAttributeBase* ElementKind::find (const juce::Identifier& key) const
{
    auto found = registry.find (key);
    return found != registry.end() ? found->second : nullptr;
}

ElementKind ElementKind::withAttributesOf (const ElementKind& base) const
{
    ElementKind merged (*this);
    // insert skips a key already present, so this kind's own entries win; the copy also keeps this
    // kind's name.
    for (const auto& entry : base.registry)
        merged.registry.insert (entry);
    return merged;
}

juce::Identifier ElementKind::attributeKey (const ElementKind& kind, const juce::Identifier& attributeName)
{
    return juce::Identifier (kind.name.toString() + "#" + attributeName.toString());
}

void ElementKind::registerAttribute (const ConfigurableAttributeBase& attribute)
{
    registry.emplace (attribute.id(), &attribute);
}
