/*
 * Splits an event text into a title and messages, walking the body from one blank line to the
 * next.
 */
#include "ui/dialogs/DialogMessage.h"

namespace
{
void addMessage (juce::StringArray& messages, const juce::String& part)
{
    const auto message = part.trimCharactersAtStart ("\r\n").trimCharactersAtEnd ("\r\n");
    if (message.isNotEmpty())
        messages.add (message);
}
} // namespace

DialogMessage DialogMessage::fromEventText (const juce::String& text)
{
    DialogMessage result;
    const int lineBreak = text.indexOfChar ('\n');
    if (lineBreak < 0)
    {
        addMessage (result.messages, text);
        return result;
    }

    result.title = text.substring (0, lineBreak).trimCharactersAtEnd ("\r");
    const auto body = text.substring (lineBreak + 1);
    int start = 0;
    // For the body "A\n\nB" the break is found at 1: "A" is added and start becomes 3, which
    // leaves "B" for the call after the loop.
    for (int blank = body.indexOf ("\n\n"); blank >= 0; blank = body.indexOf (start, "\n\n"))
    {
        addMessage (result.messages, body.substring (start, blank));
        start = blank + 2;
    }
    addMessage (result.messages, body.substring (start));
    return result;
}
