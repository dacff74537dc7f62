#pragma once

#include "ui/dialogs/ButtonRowDialog.h"
#include "ui/components/DmComponent.h"
#include "ui/dialogs/DialogCallbackHandler.h"
#include "ui/dialogs/DialogScrollArea.h"

#include <memory>

// A 400 high dialog that lists messages, 14 px apart, in a vertically
// scrolling view; with few messages it shrinks to them. The result is the
// pressed button's index, or -1. Message thread.
class MultiMessageDialog : public ButtonRowDialog, public DialogCallbackHandler<int>
{
public:
    static constexpr int dialogHeight = 400;
    static constexpr int messageSpacing = 14;

    MultiMessageDialog (int width, juce::String title, juce::StringArray messages, juce::StringArray buttons);

    void createUi (const ServiceProvider& provider, juce::Component* parent) override;
    void afterBuild() override;
    void layoutContent (juce::Point<int> delta) override;
    void buttonPressed (ClickControl* control, int index) override;

    const juce::StringArray& getMessages() const { return messages; }
    const std::vector<RegionClickControl*>& getMessageRows() const { return messageRows; }
    juce::Viewport* getViewport() const { return scrollArea.getViewport(); }
    juce::Component* getContainer() const { return scrollArea.getRows(); }

protected:
    void reportResult (int index) override;

    juce::StringArray messages;
    std::vector<RegionClickControl*> messageRows;
    DialogScrollArea scrollArea; // the rows' container and its viewport
};
