#pragma once

#include "ui/dialogs/ButtonRowDialog.h"
#include "ui/dialogs/DialogCallbackHandler.h"

class MidiExtState;
class MidiSetupSelection;
class RegionClickControl;

// The overlay dialog in which the user chooses where MIDI trigger notes
// come from and which notes count: a prompt, the four columns of
// MidiSetupSelection bound to the document's "midi" member, an information
// row and a row of links, and one button "Done". The device names are those
// present when it opened. Message thread.
class MidiSetupDialogExtended : public ButtonRowDialog, public DialogCallbackHandler<int>
{
public:
    static constexpr int dialogWidth = 585;
    static constexpr int dialogHeight = 290;

    MidiSetupDialogExtended (juce::String title, MidiExtState& state, juce::StringArray deviceNames);

    // Opens the dialog over the main screen for the editor's document, with
    // the MIDI input devices the engine reports; does nothing without them.
    static MidiSetupDialogExtended* open (const ServiceProvider& provider);

    void createUi (const ServiceProvider& provider, juce::Component* parent) override;
    void buttonPressed (ClickControl* control, int index) override;

    MidiSetupSelection* getSelection() const { return selection; }
    RegionClickControl* getPromptRow() const { return promptRow; }
    RegionClickControl* getInfoRow() const { return infoRow; }
    RegionClickControl* getLinkRow() const { return linkRow; }
    const juce::StringArray& getDeviceNames() const { return deviceNames; }

protected:
    void reportResult (int index) override;

private:
    RegionClickControl* promptRow = nullptr;
    MidiSetupSelection* selection = nullptr;
    RegionClickControl* infoRow = nullptr;
    RegionClickControl* linkRow = nullptr;
    juce::StringArray deviceNames;
    MidiExtState& state;
};
