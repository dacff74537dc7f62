#include "editor/text/TextsFile.h"

#include "editor/text/BracedNames.h"
#include "framework/TextFormat.h"

namespace
{
bool isSkipped (const juce::String& line)
{
    const auto start = line.trimStart();
    return start.isEmpty() || start.startsWithChar ('#');
}

bool isValueLine (const juce::String& line)
{
    return line.startsWithChar ('\t') || line.startsWith ("    ");
}

void appendValueLine (juce::String& text, const juce::String& line)
{
    if (text.isNotEmpty() && ! text.endsWith ("\\n") && ! text.endsWith ("\\t"))
        text << ' ';
    text << line.trim();
}
} // namespace

void TextsFile::parse (juce::InputStream& stream, Entries& entries, juce::StringArray& errors)
{
    juce::StringArray lines;
    while (! stream.isExhausted())
    {
        const auto before = stream.getPosition();
        lines.add (stream.readNextLine());
        if (stream.getPosition() == before)
            break; // a stream that fails without reaching its end
    }

    for (int cursor = 0; cursor < lines.size();)
    {
        if (isSkipped (lines[cursor]))
        {
            ++cursor;
            continue;
        }

        const auto idLine = cursor++;
        const auto id = lines[idLine].trimEnd();
        if (! BracedNames::isName (id))
        {
            errors.add (format ("[line:{0}] PARSE ERROR: Expecting text ID", idLine + 1));
            continue;
        }

        const auto known = entries.find (id) != entries.end();
        if (known)
            errors.add (format ("[line:{0}] PARSE ERROR: ID defined twice: {1}", idLine + 1, id));

        juce::String text;
        for (; cursor < lines.size(); ++cursor)
        {
            if (isSkipped (lines[cursor]))
                continue;
            if (! isValueLine (lines[cursor]))
                break;
            appendValueLine (text, lines[cursor]);
        }

        if (! known)
            entries.emplace (id, Entry { text, false });
    }
}
