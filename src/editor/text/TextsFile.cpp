#include "editor/text/TextsFile.h"

#include "editor/text/BracedNames.h"
#include "framework/text/TextFormat.h"
#include "framework/text/Utf8Sequence.h"

#include <string>

namespace
{
// The bytes as text; a byte that starts no well-formed UTF-8 sequence becomes
// U+FFFD, so that every later step works on valid UTF-8 (JUCE's string
// iterators disagree about malformed sequences and can step past the end).
juce::String decodeUtf8 (const std::string& bytes)
{
    BracedNames::Characters characters;
    const auto* data = reinterpret_cast<const uint8_t*> (bytes.data());
    const auto size = bytes.size();

    for (size_t i = 0; i < size;)
    {
        if (data[i] < 0x80)
        {
            characters.push_back (data[i++]);
            continue;
        }

        size_t length = 0;
        if (const auto code = Utf8Sequence::decode (data + i, size - i, length); code != 0)
        {
            characters.push_back (code);
            i += length;
        }
        else
        {
            characters.push_back (0xfffd);
            ++i;
        }
    }
    return BracedNames::toString (characters);
}

// One line, ended as the library's line reader ends it: by LF, CR, CR LF, a
// NUL byte or the end of the stream.
juce::String readLine (juce::InputStream& stream)
{
    std::string bytes;

    for (;;)
    {
        const auto c = stream.readByte();
        if (c == 0 || c == '\n')
            break;

        if (c == '\r')
        {
            const auto position = stream.getPosition();
            if (stream.readByte() != '\n')
                stream.setPosition (position);
            break;
        }
        bytes.push_back (c);
    }
    return decodeUtf8 (bytes);
}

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
        lines.add (readLine (stream));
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
