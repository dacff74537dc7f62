/*
 * Builds the MIDI set-up dialog and ties its result to the callback mechanism of
 * DialogCallbackHandler. open() collects what the dialog needs from the services, creates it and
 * hands it to Dialogs; createUi() then stacks the prompt, the columns, the information row and the
 * links inside the content of the base dialog. The columns edit the document's MIDI state directly
 * through the reference kept here, so the document must outlive the dialog. A pressed button only
 * passes its index to deliverResult(), and reportResult() forwards an index to the callback.
 */
#include "editor/midi/MidiSetupDialogExtended.h"

#include "audio/midi/AbstractMidiPortsProcessor.h"
#include "editor/midi/MidiSetupSelection.h"
#include "editor/text/Texts.h"
#include "plugin_state/document/PluginState.h"
#include "ui/Dialogs.h"
#include "ui/text/RegionClickControl.h"

MidiSetupDialogExtended::MidiSetupDialogExtended (juce::String titleToUse, MidiExtState& stateToEdit, juce::StringArray names)
    : ButtonRowDialog (dialogWidth, dialogHeight, std::move (titleToUse), { "Done" }),
      DialogCallbackHandler<int> (static_cast<AbstractDialog&> (*this)),
      deviceNames (std::move (names)),
      state (stateToEdit)
{
}

MidiSetupDialogExtended* MidiSetupDialogExtended::open (const ServiceProvider& provider)
{
    auto* dialogs = provider.getService<Dialogs> (ServiceDomain::editor);
    auto* document = dynamic_cast<PluginState*> (provider.getService<PluginStateBase> (ServiceDomain::editor));
    if (dialogs == nullptr || document == nullptr)
        return nullptr;
    juce::StringArray names;
    // Without a ports processor the list stays empty and the dialog still opens, offering only the
    // host as a source.
    if (auto* ports = provider.getService<AbstractMidiPortsProcessor> (ServiceDomain::audio))
        names = ports->getInputDeviceNames();
    auto* dialog = new MidiSetupDialogExtended (Texts::getInstance().dialogMidiSetupExtendedTitle.get(), document->midi, names);
    // The callback is empty because the choices are already in the state when the dialog closes.
    dialogs->prepareDialog (dialog)->DialogCallbackHandler<int>::open ([] (int) {});
    return dialog;
}

void MidiSetupDialogExtended::createUi (const ServiceProvider& providerToUse, juce::Component* parent)
{
    ButtonRowDialog::createUi (providerToUse, parent);
    // The rows and the columns are placed in the content that the base call makes, so nothing can
    // be added without it.
    if (content == nullptr)
        return;
    auto& texts = Texts::getInstance();
    promptRow = addTextRowTo (texts.dialogMidiSetupExtendedPrompt.get());
    selection = new MidiSetupSelection (providerToUse, state, deviceNames);
    selection->setTopLeftPosition (0, 28);
    selection->setVisible (true);
    content->addChildComponent (selection);
    infoRow = addTextRowTo (texts.dialogMidiSetupExtendedInfo.get());
    linkRow = addTextRowTo (texts.dialogMidiSetupLinkBox.get());
    if (promptRow != nullptr)
        promptRow->setTopLeftPosition (0, 0);
    if (infoRow != nullptr)
        infoRow->setTopLeftPosition (0, 81);
    if (linkRow != nullptr)
        linkRow->setTopLeftPosition (0, 142);
}

void MidiSetupDialogExtended::buttonPressed (ClickControl*, int index)
{
    deliverResult (index);
}

void MidiSetupDialogExtended::reportResult (int index)
{
    callResultCallback (index);
}
