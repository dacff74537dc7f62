/*
 * Puts errors before warnings and skips an empty list with its heading, so two empty lists give an
 * empty string.
 */
#include "plugin_state/transmit/StateLoadReport.h"

juce::String StateLoadReport::format (const juce::StringArray& errors, const juce::StringArray& warnings)
{
    juce::String text;

    if (! errors.isEmpty())
        text = "Errors:\n- " + errors.joinIntoString ("\n- ") + "\n\n";

    if (! warnings.isEmpty())
        text += "Warnings:\n- " + warnings.joinIntoString ("\n- ") + "\n\n";

    return text;
}
