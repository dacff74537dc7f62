/*
 * Reads the chosen source into entries and hands every registered text its resolved content.
 * setSource and load both end in read, which clears the old results, parses through readLines and
 * applies the entries to the texts in registration order. registerText applies the current entries
 * to the new text alone, so one registered before the first read stays empty until a read fills
 * it. read, readLines and apply rely on the caller holding the lock, which is not recursive.
 */
#include "editor/text/StandardTextManager.h"

#include "editor/text/Text.h"
#include "editor/text/TextResolver.h"
#include "editor/text/TextsValidator.h"
#include "platform/UserFileSystem.h"

#include <TidewellResources.h>

StandardTextManager::StandardTextManager() = default;

StandardTextManager::~StandardTextManager() = default;

void StandardTextManager::setSource (const TextSource& newSource, bool marks)
{
    const std::lock_guard<std::mutex> guard (lock);
    // The flag must be set before read, because Text::setText asks for it while the new contents
    // are applied.
    marksMissing = marks;
    source = newSource;
    // Always read: a new source must take effect even after the first load.
    read();
}

bool StandardTextManager::isLoaded() const
{
    return loaded;
}

// Takes no lock: Text::setText calls this while registerText or read already holds it, and locking
// again would deadlock. The atomic makes the bare read possible.
bool StandardTextManager::marksMissingTexts() const
{
    return marksMissing;
}

TextSource StandardTextManager::getSource() const
{
    const std::lock_guard<std::mutex> guard (lock);
    return source;
}

void StandardTextManager::registerText (Text& text)
{
    const std::lock_guard<std::mutex> guard (lock);
    texts.push_back (&text);
    apply (text);
}

std::vector<Text*> StandardTextManager::getTexts() const
{
    const std::lock_guard<std::mutex> guard (lock);
    return texts;
}

void StandardTextManager::load()
{
    const std::lock_guard<std::mutex> guard (lock);
    // A file may have been edited since; any other source reads the same
    // texts every time.
    if (source.kind == TextSource::File || ! loaded)
        read();
}

bool StandardTextManager::validate()
{
    const std::lock_guard<std::mutex> guard (lock);
    // Before the first read there is nothing to compare, so the result is false and no report is
    // added.
    if (! loaded)
        return false;
    return TextsValidator::validate (texts, entries, errors);
}

const juce::StringArray& StandardTextManager::getErrors() const
{
    return errors;
}

void StandardTextManager::read()
{
    entries.clear();
    errors.clear();
    // All resolvers of this read draw on the one counter, so the limit covers the load as a whole
    // and not each text. It has to be full again before the first apply.
    expansionBudget = TextResolver::maxExpansion;
    readLines();

    for (auto* text : texts)
        apply (*text);
    loaded = true;
}

void StandardTextManager::readLines()
{
    if (source.kind == TextSource::Memory)
    {
        // The last argument tells the stream not to copy, so source.value must stay unchanged
        // until parse returns; the held lock sees to that.
        juce::MemoryInputStream stream (source.value.toRawUTF8(), source.value.getNumBytesAsUTF8(), false);
        TextsFile::parse (stream, entries, errors);
        return;
    }

    if (source.kind == TextSource::File && source.value.isNotEmpty())
    {
        // Only a plain file: opening a pipe could block, and a folder opens
        // but never reads.
        const auto file = juce::File::getCurrentWorkingDirectory().getChildFile (source.value);
        if (UserFileSystem::statusOf (file).isPlainFile)
        {
            juce::FileInputStream stream (file);
            if (stream.openedOk())
            {
                TextsFile::parse (stream, entries, errors);
                return;
            }
        }
        // Control then falls through to the built-in texts. An empty path gets there too, but
        // without this error.
        errors.add ("TextsFilePath preferences key exists, but the file is not readable. Using internal texts as fallback.");
    }

    juce::MemoryInputStream stream (TidewellResources::texts_txt, (size_t) TidewellResources::texts_txtSize, false);
    TextsFile::parse (stream, entries, errors);
}

void StandardTextManager::apply (Text& text)
{
    // An id missing from the source gives an empty text with defined false; an id without value
    // lines gives an empty text with defined true.
    if (entries.count (text.getId()) == 0)
    {
        text.setText ({}, false);
        return;
    }
    TextResolver resolver (entries, errors, expansionBudget);
    text.setText (resolver.resolve (text.getId()), true);
}
