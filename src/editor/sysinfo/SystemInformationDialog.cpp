/*
 * Turns a value tree into a two-column list in two passes: createUi adds a title control and a
 * label and value control per row, then afterBuild measures and places them. The sections keep
 * plain pointers to those controls so that layoutRows can revisit them. The tree itself is kept as
 * well, because Copy writes its text from the tree and not from the controls.
 */
#include "editor/sysinfo/SystemInformationDialog.h"

#include "editor/sysinfo/SystemInformationService.h"
#include "framework/text/TextMarkup.h"
#include "ui/Dialogs.h"
#include "ui/components/DmComponent.h"
#include "ui/text/RegionClickControl.h"

#include <limits>

namespace
{
const juce::Identifier& sectionTitle()
{
    static const juce::Identifier id ("SectionTitle");
    return id;
}
} // namespace

SystemInformationDialog::SystemInformationDialog (int widthToUse, int heightToUse, juce::ValueTree informationToShow)
    : ButtonRowDialog (widthToUse, heightToUse, "SYSTEM INFORMATION", { "OK", "Copy" }),
      DialogCallbackHandler<int> (static_cast<AbstractDialog&> (*this)),
      information (std::move (informationToShow))
{
}

SystemInformationDialog* SystemInformationDialog::open (const ServiceProvider& provider, int editorWidth, int editorHeight)
{
    auto* dialogs = provider.getService<Dialogs> (ServiceDomain::editor);
    auto* service = provider.getService<SystemInformationService> (ServiceDomain::instance);
    if (dialogs == nullptr || service == nullptr)
        return nullptr;
    // Leaves a 50 pixel allowance up to the maximum: an editor of 1000 x 600 gives min (950, 800)
    // by min (550, 400), so 800 x 400.
    auto* dialog = new SystemInformationDialog (std::min (editorWidth - 50, maxWidth), std::min (editorHeight - 50, maxHeight),
                                                service->createInformation());
    // The dialog can be gone by the time open returns, so the pointer is handed back only while
    // the weak reference still holds.
    juce::WeakReference<AbstractDialog> alive (dialog);
    dialogs->prepareDialog (dialog)->open ([] (int) {});
    return alive != nullptr ? dialog : nullptr;
}

void SystemInformationDialog::createUi (const ServiceProvider& providerToUse, juce::Component* parent)
{
    ButtonRowDialog::createUi (providerToUse, parent);
    if (content == nullptr)
        return;

    scrollArea.createRows (providerToUse, *content);
    for (const auto& section : information)
        addSection (section);
    scrollArea.attach (*content);
}

void SystemInformationDialog::addSection (const juce::ValueTree& section)
{
    // The tree's texts come from the system (host names, paths): shown as
    // written, never as markup.
    Section shown;
    auto* rows = scrollArea.getRows();
    shown.title = addTextRowTo ("[" + TextMarkup::escape (section[sectionTitle()].toString()) + "|e]", rows);
    for (int i = 0; i < section.getNumProperties(); ++i)
    {
        const auto name = section.getPropertyName (i);
        if (name == sectionTitle())
            continue;
        // Labels and values are pushed in pairs; layoutRows relies on both vectors having the same
        // length.
        shown.labels.push_back (addTextRowTo (TextMarkup::escape (name.toString() + ":"), rows));
        shown.values.push_back (addTextRowTo (TextMarkup::escape (section[name].toString()), rows));
    }
    sections.push_back (std::move (shown));
}

void SystemInformationDialog::afterBuild()
{
    ButtonRowDialog::afterBuild();
    layoutRows();
}

void SystemInformationDialog::layoutRows()
{
    auto* rows = scrollArea.getRows();
    if (rows == nullptr)
        return;
    const int width = rows->getWidth();
    int y = 0;
    for (auto& section : sections)
    {
        if (section.title != nullptr)
        {
            section.title->setTopLeftPosition (0, y);
            setElementValue (section.title, width);
            y += section.title->getHeight();
        }

        // First pass: each label is offered a width far beyond any real one, and the widest
        // outcome sets the label column. Half of the int maximum leaves headroom for sums made
        // with it.
        int labelWidth = 0;
        for (auto* label : section.labels)
        {
            setElementValue (label, std::numeric_limits<int>::max() / 2);
            labelWidth = std::max (labelWidth, label->getWidth());
        }

        for (size_t i = 0; i < section.labels.size(); ++i)
        {
            section.labels[i]->setTopLeftPosition (indent, y);
            // The value gets what the label column leaves: with 500 pixels and a widest label of
            // 90, it starts at 90 + 10 + 30 = 130 and has 370.
            setElementValue (section.values[i], width - labelWidth - labelGap - indent);
            section.values[i]->setTopLeftPosition (labelWidth + labelGap + indent, y);
            // An empty value has no height; its label still takes a line.
            y += std::max (section.values[i]->getHeight(), section.labels[i]->getHeight());
        }
        y += sectionSpacing;
    }

    // A non-zero result goes through layoutContent, so that the dialog and the scroll area change
    // by the same height.
    if (const int shrink = scrollArea.fit (y))
        layoutContent ({ 0, shrink });
}

void SystemInformationDialog::layoutContent (juce::Point<int> delta)
{
    ButtonRowDialog::layoutContent (delta);
    scrollArea.grow (delta);
}

void SystemInformationDialog::buttonPressed (ClickControl*, int index)
{
    // Indices follow the button names given to the constructor: 0 is OK, 1 is Copy.
    if (index == 1)
    {
        juce::SystemClipboard::copyTextToClipboard (toPlainText (information));
        return;
    }
    deliverResult (index); // once: a second press while closing does nothing
}

void SystemInformationDialog::reportResult (int index)
{
    callResultCallback (index);
}

juce::String SystemInformationDialog::toPlainText (const juce::ValueTree& information)
{
    juce::StringArray lines;

    for (const auto& section : information)
    {
        int width = 0;
        for (int i = 0; i < section.getNumProperties(); ++i)
        {
            const auto name = section.getPropertyName (i);
            // Four spaces, the colon and one spare column make 6, so even the longest name is
            // followed by a tab.
            if (name != sectionTitle())
                width = juce::jmax (width, name.toString().length() + 6);
        }
        // Rounds up to whole tab stops. With "Sample rate" as the longest name, the width is 11 +
        // 6 = 17 and the values start at stop 3, column 24.
        const int tabStops = (width + 7) / 8;

        lines.add (section[sectionTitle()].toString());
        for (int i = 0; i < section.getNumProperties(); ++i)
        {
            const auto name = section.getPropertyName (i);
            if (name == sectionTitle())
                continue;
            const auto text = name.toString();
            // Counts the stops the text has already passed. For a longest name of 11 characters,
            // "Sample rate" fills 16 columns and needs 3 - 2 = 1 tab, while "Name" fills 9 and
            // needs 3 - 1 = 2.
            const int tabs = juce::jmax (0, tabStops - (text.length() + 5) / 8);
            lines.add ("    " + text + ":" + juce::String::repeatedString ("\t", tabs) + section[name].toString());
        }
        lines.add ({});
    }

    return lines.joinIntoString ("\n");
}
