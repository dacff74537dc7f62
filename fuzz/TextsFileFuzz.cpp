// Feeds any bytes to the texts-file parser, as a texts file on disk would be:
// every id is resolved (references, escapes), its placeholders are found and
// filled, and the file is validated against a few catalogue texts. Nothing
// may crash or hang, and filling every placeholder must replace exactly the
// characters the placeholders cover.
#include "editor/text/StandardTextManager.h"
#include "editor/text/Text.h"
#include "editor/text/TextResolver.h"
#include "editor/text/TextsFile.h"
#include "editor/text/TextsValidator.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    juce::MemoryInputStream stream (data, size, false);
    TextsFile::Entries entries;
    juce::StringArray errors;
    TextsFile::parse (stream, entries, errors);

    juce::StringArray ids;
    for (const auto& entry : entries)
        ids.add (entry.first);
    ids.sort (false);

    StandardTextManager manager;
    Text probe (manager, "probe");
    TextResolver resolver (entries, errors);

    for (const auto& id : ids)
    {
        probe.setText (resolver.resolve (id), true);
        const auto text = probe.get();
        if (probe.format ({}) != text)
            std::abort();

        Text::Values values;
        int covered = 0;
        const auto placeholders = probe.getPlaceholders();
        for (const auto& placeholder : placeholders)
        {
            values[placeholder.name] = "v";
            covered += placeholder.length;
        }
        const auto filled = probe.format (values);
        if (filled.length() != text.length() - covered + (int) placeholders.size())
            std::abort();
    }

    std::vector<Text*> texts { &probe };
    TextsValidator::validate (texts, entries, errors);
    return 0;
}
