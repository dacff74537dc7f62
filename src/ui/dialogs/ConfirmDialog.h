#pragma once

#include "ui/dialogs/ButtonRowDialog.h"
#include "ui/dialogs/DialogCallbackHandler.h"

// A 416 wide dialog with a text, a note below it and a row of buttons; it
// grows by the lines its text and note wrap onto. The result is the pressed
// button's index, or -1. Message thread.
class ConfirmDialog : public ButtonRowDialog, public DialogCallbackHandler<int>
{
public:
    static constexpr int dialogWidth = 416;
    static constexpr int noteTop = 19;

    ConfirmDialog (int height, juce::String title, juce::StringArray buttons, juce::String text, juce::String note);

    void createUi (const ServiceProvider& provider, juce::Component* parent) override;
    void afterBuild() override;
    void buttonPressed (ClickControl* control, int index) override;

    RegionClickControl* getTextRow() const { return textRow; }
    RegionClickControl* getNoteRow() const { return noteRow; }

protected:
    void reportResult (int index) override;

    juce::String text;
    juce::String note;
    RegionClickControl* textRow = nullptr;
    RegionClickControl* noteRow = nullptr;
};
