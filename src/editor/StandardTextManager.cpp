/*
 * Turns "id=text" lines into a catalogue that can be reloaded while other threads read it. Slow
 * work, such as reading a file, comes before the lock is taken.
 */
#include "editor/StandardTextManager.h"

void StandardTextManager::load (const Source& newSource, int flag)
{
    juce::String content;

    if (newSource.kind == 0)
        content = newSource.path;
    else if (newSource.kind == 1)
    {
        const juce::File file (newSource.path);
        if (newSource.path.isNotEmpty() && file.existsAsFile())
            content = file.loadFileAsString();
    }

    if (content.isEmpty())
        content = builtInTexts();

    {
        const juce::ScopedLock sl (lock);
        source = newSource;
        loadFlag = flag;
        parse (content);
    }
    // Set only after parsing, so a thread that sees true finds a filled catalogue.
    loaded = true;
}

void StandardTextManager::parse (const juce::String& content)
{
    texts.clear();
    juce::StringArray lines;
    lines.addLines (content);

    for (auto& line : lines)
    {
        if (line.startsWith ("#") || ! line.containsChar ('='))
            continue;
        // Splits at the first "=": "a = x=1" stores " x=1" under "a". Only the id is trimmed.
        texts.set (line.upToFirstOccurrenceOf ("=", false, false).trim(),
                   line.fromFirstOccurrenceOf ("=", false, false).replace ("\\n", "\n"));
    }
}

juce::String StandardTextManager::get (const juce::String& id) const
{
    const juce::ScopedLock sl (lock);
    // Testing the keys keeps a stored empty text distinct from a missing id.
    return texts.getAllKeys().contains (id) ? texts[id] : id;
}
