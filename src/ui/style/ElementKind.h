#pragma once

#include "framework/services/ServiceProvider.h"

#include <juce_core/juce_core.h>

#include <unordered_map>

class ConfigurableAttributeBase;

// The style identity of one element class: its kind name ("Box") and the
// typed attributes registered under it. Each element class has one, a
// function-local static made on first use; the attributes register during
// static initialisation and nothing changes afterwards. Read on the message
// thread.
class ElementKind
{
public:
    // Attribute key to the attribute object. The attributes are statics that
    // live for the whole process; the registry does not own them.
    using Registry = std::unordered_map<juce::Identifier, const ConfigurableAttributeBase*,
                                        ServiceProvider::IdentifierHash>;

    explicit ElementKind (const juce::Identifier& kindName) : name (kindName) {}

    const juce::Identifier& getName() const noexcept { return name; }
    const Registry& getRegistry() const noexcept { return registry; }

    // The attribute registered under the key, or null.
    const ConfigurableAttributeBase* find (const juce::Identifier& key) const;

    // A copy of this kind into which every attribute of `base` is added
    // unless this kind already has its key.
    ElementKind withAttributesOf (const ElementKind& base) const;

    // Kind name, "#" and attribute name as one pooled identifier.
    static juce::Identifier attributeKey (const ElementKind& kind, const juce::Identifier& attributeName);

    // Called by the attribute's constructor. A key that is already taken
    // keeps its first attribute.
    void registerAttribute (const ConfigurableAttributeBase& attribute);

private:
    juce::Identifier name;
    Registry registry;
};
