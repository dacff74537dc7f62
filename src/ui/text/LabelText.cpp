/*
 * Picks a label's text by its mode, with both factories wrapping their callback in one formatter
 * type so that text() need not know which number the callback takes.
 */
#include "ui/text/LabelText.h"

LabelText::LabelText (juce::String text) : fixedText (std::move (text))
{
}

LabelText LabelText::constructor (std::function<juce::String (int)> byIndex)
{
    LabelText label;
    // Wrapping an empty callback would give a formatter that looks set but throws when called, so
    // the mode becomes valueText instead.
    if (! byIndex)
    {
        label.mode = valueText;
        return label;
    }
    label.mode = formatted;
    label.formatter = [f = std::move (byIndex)] (ValueAdapter& adapter) { return f (adapter.getIndex()); };
    return label;
}

LabelText LabelText::constructor (std::function<juce::String (float)> byNormalised)
{
    LabelText label;
    if (! byNormalised)
    {
        label.mode = valueText;
        return label;
    }
    label.mode = formatted;
    label.formatter = [f = std::move (byNormalised)] (ValueAdapter& adapter) { return f (adapter.getNormalised()); };
    return label;
}

juce::String LabelText::text (ValueAdapter* adapter) const
{
    switch (mode)
    {
        case formatted:
            // Without an adapter there is no value to format, and the label is blank.
            return adapter != nullptr && formatter ? formatter (*adapter) : juce::String();
        case valueText:
            return adapter != nullptr ? adapter->getText() : juce::String();
        default:
            return fixedText;
    }
}
