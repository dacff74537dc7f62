#pragma once

#include "editor/text/TextManager.h"
#include "editor/text/TextsFile.h"

#include <atomic>
#include <mutex>

// The text manager of the catalogue: reads a texts file (the built-in one, a
// file on disk or a text in memory), resolves references and escapes, gives
// every registered text its content and, on request, validates the file
// against the registered texts. Problems never stop a load; they are
// collected in the error list.
//
// Loading, registration and validation run on the message thread (a lock
// keeps instances created on other threads safe); the texts themselves may
// be read from any thread while a load replaces them.
class StandardTextManager : public TextManager
{
public:
    StandardTextManager();
    ~StandardTextManager() override;

    void setSource (const TextSource& source, bool marksMissingTexts) override;
    bool isLoaded() const override;
    bool marksMissingTexts() const override;
    TextSource getSource() const override;
    void registerText (Text& text) override;
    std::vector<Text*> getTexts() const override;
    void load() override;
    bool validate() override;
    const juce::StringArray& getErrors() const override;

private:
    void read();
    void readLines();
    void apply (Text& text);

    mutable std::mutex lock;
    std::vector<Text*> texts;
    TextsFile::Entries entries;
    TextSource source;
    std::atomic<bool> marksMissing { false };
    std::atomic<bool> loaded { false };
    juce::StringArray errors;
    size_t expansionBudget = 0; // what references may still add to the texts of this load; reset by each read
};
