#include "plugin_state/chunk/XmlTextCheck.h"

#include <string_view>

bool XmlTextCheck::isSafeToParse (const juce::String& text, int limit)
{
    const std::string_view xml (text.toRawUTF8(), text.getNumBytesAsUTF8());

    // Only the leading declaration may be an instruction. Searched for as
    // plain text, so that no quoting the parser may read differently can
    // hide one.
    const auto start = xml.find_first_not_of (" \t\r\n");
    const auto firstInstruction = xml.find ("<?");
    if (firstInstruction != std::string_view::npos
        && (firstInstruction != start || xml.find ("<?", firstInstruction + 2) != std::string_view::npos))
        return false;

    // Our writer never declares a document type. JUCE's parser expands the
    // entities of one without bound (an entity naming itself recurses until
    // the stack overflows), so any type or entity declaration is refused.
    if (xml.find ("<!DOCTYPE") != std::string_view::npos || xml.find ("<!ENTITY") != std::string_view::npos)
        return false;

    // Character references as our writer makes them: "&#" and decimal digits
    // or "&#x" and hex digits, then ";", naming a character. JUCE's parser
    // steps past the end of the text after a malformed one and inserts
    // whatever number it read as a character.
    for (auto ref = xml.find ("&#"); ref != std::string_view::npos; ref = xml.find ("&#", ref + 2))
    {
        auto i = ref + 2;
        const auto hex = i < xml.size() && (xml[i] == 'x' || xml[i] == 'X');
        if (hex)
            ++i;
        const auto digitsStart = i;
        long code = 0;
        while (i < xml.size() && i - digitsStart < 8)
        {
            const auto digit = hex ? juce::CharacterFunctions::getHexDigitValue ((juce::juce_wchar) (unsigned char) xml[i])
                                   : (xml[i] >= '0' && xml[i] <= '9' ? xml[i] - '0' : -1);
            if (digit < 0)
                break;
            code = code * (hex ? 16 : 10) + digit;
            ++i;
        }
        if (i == digitsStart || i >= xml.size() || xml[i] != ';')
            return false;
        if (code < 1 || code > 0x10ffff || (code >= 0xd800 && code <= 0xdfff))
            return false;
    }

    // Tags are read up to the next '>' whatever their quotes hold; a '>'
    // inside a value only makes the count larger.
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
        else if (rest.substr (0, 2) == "<?" || rest.substr (0, 2) == "<!")
        {
            if (! skipPast (">"))
                return false;
        }
        else if (rest.substr (0, 2) == "</")
        {
            depth = juce::jmax (0, depth - 1);
            if (! skipPast (">"))
                return false;
        }
        else
        {
            const auto end = xml.find ('>', pos + 1);
            if (end == std::string_view::npos)
                return false;

            if (xml[end - 1] != '/' && ++depth > limit)
                return false;

            pos = end + 1;
        }
    }

    return true;
}
