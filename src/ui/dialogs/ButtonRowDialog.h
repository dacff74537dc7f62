#pragma once

#include "ui/dialogs/TitleDialog.h"

#include <vector>

class ClickControl;

// A title dialog with a centred row of buttons (100 x 26, 6 px apart) at the
// bottom of its panel. Its result is the index of the pressed button (0 for
// the first) or -1 when the shade went without a press, delivered exactly
// once: it is marked delivered before it is reported, and the dialog closes
// afterwards only when the report left it alive. Message thread.
class ButtonRowDialog : public TitleDialog
{
public:
    static constexpr int buttonWidth = 100;
    static constexpr int buttonHeight = 26;
    static constexpr int buttonStep = 106;
    static constexpr int buttonGap = 14;

    ButtonRowDialog (int width, int height, juce::String title, juce::StringArray buttonTexts);

    void createUi (const ServiceProvider& provider, juce::Component* parent) override;
    // As the title dialog's; the button row keeps to the content's bottom centre.
    void layoutContent (juce::Point<int> delta) override;

    // A click on button `index`; control is null for the -1 of a dialog gone.
    virtual void buttonPressed (ClickControl* control, int index) = 0;

    const std::vector<ClickControl*>& getButtons() const { return buttons; }
    DmComponent* getButtonRow() const { return buttonRow; }
    const juce::StringArray& getButtonTexts() const { return buttonTexts; }

protected:
    // Once only: marks the result delivered, reports it, then (when the
    // dialog still lives) deletes the shade and with it the dialog.
    void deliverResult (int index);
    // Hands the result to whoever waits for it.
    virtual void reportResult (int index) = 0;

    void shadeBeingDeleted() override;

    std::vector<ClickControl*> buttons;
    DmComponent* buttonRow = nullptr;
    juce::StringArray buttonTexts;

private:
    void pushButton (const juce::String& text);
};
