/*
 * Converts through double in both directions, with NumberText doing the text work.
 */
#include "state/text/FloatStateStringConverter.h"

#include "state/text/NumberText.h"

std::shared_ptr<const FloatStateStringConverter> FloatStateStringConverter::getShared()
{
    static const auto shared = std::make_shared<const FloatStateStringConverter>();
    return shared;
}

juce::String FloatStateStringConverter::toString (const float& value) const
{
    // Six digits hide the widening error: 0.1f, slightly above 0.1 as a double, still gives "0.1".
    return NumberText::general ((double) value);
}

float FloatStateStringConverter::fromString (const juce::String& text) const
{
    return (float) NumberText::parseDouble (text);
}
