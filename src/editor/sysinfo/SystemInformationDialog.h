#pragma once

#include "ui/dialogs/ButtonRowDialog.h"
#include "ui/components/DmComponent.h"
#include "ui/dialogs/DialogCallbackHandler.h"
#include "ui/dialogs/DialogScrollArea.h"

#include <juce_data_structures/juce_data_structures.h>

#include <vector>

// The system-information dialog: the sections of the information tree as a
// scrolling list (each section's title, then its rows as a label column and
// a value column), with "OK", which closes it, and "Copy", which puts the
// plain-text form on the system clipboard and leaves it open. Rows that do
// not fill the height shrink the dialog to them. Message thread.
class SystemInformationDialog : public ButtonRowDialog, public DialogCallbackHandler<int>
{
public:
    static constexpr int sectionSpacing = 14;
    static constexpr int labelGap = 10;
    static constexpr int indent = 30;
    static constexpr int maxWidth = 800;
    static constexpr int maxHeight = 400;
    static constexpr int defaultEditorWidth = 604;
    static constexpr int defaultEditorHeight = 308;

    SystemInformationDialog (int width, int height, juce::ValueTree information);

    // Shows a fresh information tree over the main screen through the
    // editor's dialog service, sized from the editor's default size
    // (554 x 258 for 604 x 308). Returns the dialog, null when the editor
    // has no dialog service or no system-information service.
    static SystemInformationDialog* open (const ServiceProvider& provider, int editorWidth = defaultEditorWidth,
                                          int editorHeight = defaultEditorHeight);
    // And the opening of a prepared dialog, as every dialog has it.
    using DialogCallbackHandler<int>::open;

    void createUi (const ServiceProvider& provider, juce::Component* parent) override;
    void afterBuild() override;
    void layoutContent (juce::Point<int> delta) override;
    void buttonPressed (ClickControl* control, int index) override;

    // Each section as its title, its rows ("    " + name + ":" + tabs +
    // value, the values of a section aligned on one tab stop of 8 columns),
    // and an empty line; lines joined with "\n", no final line break.
    static juce::String toPlainText (const juce::ValueTree& information);

    struct Section
    {
        RegionClickControl* title = nullptr;
        std::vector<RegionClickControl*> labels;
        std::vector<RegionClickControl*> values;
    };

    const std::vector<Section>& getSections() const { return sections; }
    juce::Viewport* getViewport() const { return scrollArea.getViewport(); }
    juce::Component* getRows() const { return scrollArea.getRows(); }

protected:
    void reportResult (int index) override;

private:
    void addSection (const juce::ValueTree& section);
    void layoutRows();

    std::vector<Section> sections;
    DialogScrollArea scrollArea; // the rows component and its viewport
    juce::ValueTree information;
};
