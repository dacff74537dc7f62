/*
 * Writes integers through JUCE and reads them through NumberText, which bounds the result.
 */
#include "state/text/IntBasedStateStringConverter.h"

#include "state/text/NumberText.h"

std::shared_ptr<const IntBasedStateStringConverter> IntBasedStateStringConverter::getShared()
{
    static const auto shared = std::make_shared<const IntBasedStateStringConverter>();
    return shared;
}

juce::String IntBasedStateStringConverter::toString (const int& value) const
{
    return juce::String (value);
}

int IntBasedStateStringConverter::fromString (const juce::String& text) const
{
    // Text beyond the int range saturates: "3000000000" gives 2147483647.
    return NumberText::parseInt (text);
}
