#pragma once

#include "editor/text/TextSource.h"

#include <vector>

class Text;

// What catalogue texts register with and what the rest of the plug-in reads
// the loaded contents through. StandardTextManager is the implementation.
class TextManager
{
public:
    // Stores the source and the flag, reads the source and marks the manager
    // loaded.
    virtual void setSource (const TextSource& source, bool marksMissingTexts) = 0;
    virtual bool isLoaded() const = 0;
    // While true, a text without content shows as "#" and its id.
    virtual bool marksMissingTexts() const = 0;
    virtual TextSource getSource() const = 0;
    // Appends the text to the registration list and gives it its content.
    virtual void registerText (Text& text) = 0;
    virtual std::vector<Text*> getTexts() const = 0;
    // Reads the source again when it is a file, or when nothing was read yet.
    virtual void load() = 0;
    // Checks the loaded file against the registered texts; false when it
    // added a report to the error list.
    virtual bool validate() = 0;
    virtual const juce::StringArray& getErrors() const = 0;
    virtual ~TextManager() = default;
};
