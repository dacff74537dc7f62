#pragma once

#include "ui/dialogs/OverlayDialog.h"

#include <vector>

class DmComponent;
class LabelElement;
class RegionClickControl;
class TextElement;

// An overlay dialog with a centred panel of the given size, the title in
// upper case at its top and a content area below it (25 px margins, the
// title band of 33 px taken off its top), into which text rows go. A text
// row is a region click control over a wrapped, marked-up text ("link" and
// "e" regions); clicked links go to the dialog's link handler. The row
// pointers are valid while the shade lives. Message thread.
class TitleDialog : public OverlayDialog
{
public:
    TitleDialog (int width, int height, juce::String title);

    void createUi (const ServiceProvider& provider, juce::Component* parent) override;
    // The content and the panel grow by delta; the panel stays centred.
    void layoutContent (juce::Point<int> delta) override;

    // A text row in the dialog-text style, wrapped at the width of target
    // (the content when null), placed at (0, 0) of it.
    RegionClickControl* addTextRowTo (juce::String text, juce::Component* target = nullptr);
    // The same in the smaller note style, always in the content.
    RegionClickControl* addNoteRow (juce::String text);

    // Wraps the row's text at width and gives the row its preferred size.
    void setElementValue (RegionClickControl* row, int width);
    // The row's height less the height of its first text line; 0 without one.
    int rowExtraHeight (RegionClickControl* row);

    static TextElement* textOf (RegionClickControl* row);

    int getPanelWidth() const { return width; }
    int getPanelHeight() const { return height; }
    const juce::String& getTitle() const { return title; }
    Box* getPanel() const { return panel; }
    DmComponent* getContent() const { return content; }
    LabelElement* getTitleLabel() const { return titleLabel; }
    const std::vector<RegionClickControl*>& getTextRows() const { return textRows; }
    const std::vector<RegionClickControl*>& getNoteRows() const { return noteRows; }

protected:
    static constexpr int margin = 25;
    static constexpr int titleBand = 33;

    int width;
    int height;
    juce::String title;
    const ServiceProvider* provider = nullptr;
    Box* panel = nullptr;
    LabelElement* titleLabel = nullptr;
    std::vector<RegionClickControl*> noteRows;
    std::vector<RegionClickControl*> textRows;
    DmComponent* content = nullptr;

private:
    RegionClickControl* addRow (const juce::String& text, juce::Component& target, bool note);
};
