#pragma once

#include <juce_core/juce_core.h>

#include <atomic>

// A catalogue of texts fetched by id. Loaded from the built-in texts, from a
// text given directly, or from a file that overrides them.
class StandardTextManager
{
public:
    struct Source
    {
        int kind = 2;        // 0: the path field holds the texts, 1: read the file it names, else built-in
        juce::String path;
    };

    virtual ~StandardTextManager() = default;

    bool isLoaded() const { return loaded.load(); }
    void load (const Source& source, int flag);

    // The text for `id`, unchanged; the id itself when the catalogue lacks it.
    juce::String get (const juce::String& id) const;

protected:
    virtual juce::String builtInTexts() const = 0;

private:
    void parse (const juce::String& texts);

    mutable juce::CriticalSection lock;
    juce::StringPairArray texts;
    Source source;
    int loadFlag = 0;
    std::atomic<bool> loaded { false };
};
