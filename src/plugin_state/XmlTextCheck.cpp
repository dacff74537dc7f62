/*
 * Scans XML text once, from one '<' to the next, and tracks how many elements are open, without
 * building anything. It stops with false at the first construct that does not end or at the first
 * opening tag past the limit.
 */
#include "plugin_state/XmlTextCheck.h"

#include <string_view>

bool XmlTextCheck::isSafeToParse (const juce::String& text, int limit)
{
    const std::string_view xml (text.toRawUTF8(), text.getNumBytesAsUTF8());
    int depth = 0;
    size_t pos = 0;

    const auto skipPast = [&xml, &pos] (std::string_view terminator)
    {
        const auto found = xml.find (terminator, pos);
        if (found == std::string_view::npos)
            return false;
        pos = found + terminator.size();
        return true;
    };

    while ((pos = xml.find ('<', pos)) != std::string_view::npos)
    {
        const auto rest = xml.substr (pos);

        if (rest.substr (0, 4) == "<!--")
        {
            if (! skipPast ("-->"))
                return false;
        }
        else if (rest.substr (0, 9) == "<![CDATA[")
        {
            if (! skipPast ("]]>"))
                return false;
        }
        else if (rest.substr (0, 2) == "<?")
        {
            // Accepted only as the first thing in the text after blanks; a processing instruction
            // further on is refused.
            if (xml.find_first_not_of (" \t\r\n") != pos || ! skipPast ("?>"))
                return false;
        }
        else if (rest.substr (0, 2) == "<!")
        {
            if (! skipPast (">"))
                return false;
        }
        else if (rest.substr (0, 2) == "</")
        {
            // Held at zero so that surplus closing tags cannot build up credit for deeper nesting
            // later.
            depth = juce::jmax (0, depth - 1);
            if (! skipPast (">"))
                return false;
        }
        else
        {
            // An opening tag: find its end outside quoted values.
            char quote = 0;
            size_t i = pos + 1;

            for (; i < xml.size(); ++i)
            {
                const auto c = xml[i];

                if (quote != 0)
                {
                    if (c == quote)
                        quote = 0;
                }
                else if (c == '"' || c == '\'')
                    quote = c;
                else if (c == '>')
                    break;
            }

            if (i >= xml.size())
                return false;

            // With a limit of 2, "<a><b><c>" fails at the third tag, while "<a><b/><b/>" stays at
            // depth 1.
            if (xml[i - 1] != '/' && ++depth > limit)
                return false;

            // Going on behind the tag keeps a '<' inside a quoted value from being taken for a new
            // tag.
            pos = i + 1;
        }
    }

    return true;
}
