#include "editor/sysinfo/SystemInformationDialog.h"

namespace
{
const juce::Identifier& sectionTitle()
{
    static const juce::Identifier id ("SectionTitle");
    return id;
}
} // namespace

juce::String SystemInformationDialog::toPlainText (const juce::ValueTree& information)
{
    juce::StringArray lines;

    for (const auto& section : information)
    {
        int width = 0;
        for (int i = 0; i < section.getNumProperties(); ++i)
        {
            const auto name = section.getPropertyName (i);
            if (name != sectionTitle())
                width = juce::jmax (width, name.toString().length() + 6);
        }
        const int tabStops = (width + 7) / 8;

        lines.add (section[sectionTitle()].toString());
        for (int i = 0; i < section.getNumProperties(); ++i)
        {
            const auto name = section.getPropertyName (i);
            if (name == sectionTitle())
                continue;
            const auto text = name.toString();
            const int tabs = juce::jmax (0, tabStops - (text.length() + 5) / 8);
            lines.add ("    " + text + ":" + juce::String::repeatedString ("\t", tabs) + section[name].toString());
        }
        lines.add ({});
    }

    return lines.joinIntoString ("\n");
}
