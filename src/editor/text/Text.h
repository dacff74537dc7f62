#pragma once

#include "editor/text/BracedNames.h"

#include <juce_core/juce_core.h>

#include <memory>
#include <unordered_map>
#include <unordered_set>
#include <vector>

class TextManager;

// One entry of the text catalogue: an id, the content its manager loaded, and
// the placeholders ("{name}") found in that content. The catalogue owns its
// entries; the manager keeps their addresses, so an entry is never copied or
// moved. The manager sets the content on the message thread; any thread may
// read or format it at the same time: content and placeholders are published
// together as one immutable record.
class Text
{
public:
    struct Placeholder
    {
        juce::String name;
        int start = 0;   // character position of the opening brace
        int length = 0;  // characters, braces included
        bool operator== (const Placeholder& other) const
        {
            return name == other.name && start == other.start && length == other.length;
        }
    };

    using Values = std::unordered_map<juce::String, juce::String>;

    Text (TextManager& owner, const char* id);
    Text (TextManager& owner, const char* id, std::unordered_set<juce::String> declaredNames);
    ~Text();

    Text (const Text&) = delete;
    Text& operator= (const Text&) = delete;

    const juce::String& getId() const { return id; }
    const std::unordered_set<juce::String>& getDeclaredNames() const { return declaredNames; }

    // The current content, a copy.
    juce::String get() const;
    // True when the last loaded texts file defined this id.
    bool isDefined() const;
    std::vector<Placeholder> getPlaceholders() const;

    // The content with every placeholder that has a value replaced by it.
    // Placeholders without a value stay as written; values are inserted as
    // they are, braces and all.
    juce::String format (const Values& values) const;

    // Called by the manager whenever it applies loaded contents.
    void setText (const juce::String& text, bool defined);

    // The placeholders of a text, in order of occurrence.
    static std::vector<Placeholder> findPlaceholders (const juce::String& text);
    static std::vector<Placeholder> findPlaceholders (const BracedNames::Characters& text);

private:
    struct Content
    {
        juce::String text;
        BracedNames::Characters characters; // the text, which placeholder positions count in
        bool defined = false;
        std::vector<Placeholder> placeholders;
    };

    std::shared_ptr<const Content> content() const;

    TextManager& owner;
    const juce::String id;
    const std::unordered_set<juce::String> declaredNames;
    // Read and replaced through std::atomic_load / std::atomic_store only.
    std::shared_ptr<const Content> current;
};
