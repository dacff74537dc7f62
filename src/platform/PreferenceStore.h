#pragma once

#include <juce_core/juce_core.h>

#include <cstdint>
#include <memory>
#include <optional>

// The per-user store the preferences live in, shared by every instance of
// the plug-in in every host and format: named values, either text or a 32-bit
// number, grouped per product. Value and product names are plain names (no
// path separators, no "..", not starting with "."); a call with any other
// name changes nothing and reports an error. Every call is independent and
// safe from any thread and any process; a read sees a value whole, as some
// write left it.
class PreferenceStore
{
public:
    struct Value
    {
        enum class Type
        {
            string,
            dword,
            other // a kind this product never writes; reads as nothing usable
        };

        Type type = Type::other;
        juce::String text;
        uint32_t number = 0;
    };

    virtual ~PreferenceStore() = default;

    // Nothing when the value does not exist (or the name is not valid).
    virtual std::optional<Value> read (const juce::String& product, const juce::String& name) const = 0;

    virtual juce::Result writeString (const juce::String& product, const juce::String& name, const juce::String& text) = 0;
    virtual juce::Result writeDword (const juce::String& product, const juce::String& name, uint32_t number) = 0;

    // Deletes the value; the product's group is created when it does not exist.
    // Removing a missing value succeeds.
    virtual juce::Result remove (const juce::String& product, const juce::String& name) = 0;

    // The current user's store.
    static std::shared_ptr<PreferenceStore> createDefault();

    static bool isValidName (const juce::String& name);
};
