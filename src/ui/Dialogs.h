#pragma once

#include "framework/events/EventResponder.h"
#include "framework/services/ServiceProviderCarrier.h"
#include "ui/dialogs/AbstractDialog.h"
#include "ui/dialogs/DialogCallbackHandler.h"
#include "ui/text/RegionParser.h"

#include <functional>

class AbstractEventDispatcher;
class LinkOpener;

// The editor domain's service through which dialogs are shown over the main
// screen: it gives every dialog its provider, parent and link handler, opens
// web links through the platform's link opener (which takes only http and
// https addresses), offers a one-button message and a confirmation before a
// web site is opened, and shows the messages (event id 2) that other parts
// of the plug-in post, including those held while no editor was open.
// Message thread.
class Dialogs : public ServiceProviderCarrier, public Service, public EventResponder, public juce::ComponentListener
{
public:
    static const juce::Identifier& serviceKey() { return ServiceKeys::dialogs(); }

    static constexpr int messageDialogWidth = 416;
    static constexpr int messageDialogHeight = 150;
    static constexpr int messageDialogHeightWithNote = 164;
    static constexpr int websiteDialogHeight = 164;

    // Looks up the editor domain's event dispatcher. Links go to the
    // system's opener, or to `opener` (which must outlive every dialog).
    explicit Dialogs (const ServiceProvider& provider);
    Dialogs (const ServiceProvider& provider, LinkOpener& opener);
    ~Dialogs() override;

    // Once, by the main screen, with the component dialogs cover: from here
    // on messages are shown, the held ones first.
    void initialize (juce::Component& parent);

    // Gives the dialog this service's provider, parent and link handler;
    // returns it. Every opener calls it before open().
    template <typename Dialog>
    Dialog* prepareDialog (Dialog* dialog)
    {
        if (dialog != nullptr)
            prepare (*dialog, *dialog);
        return dialog;
    }

    // Opens a web address in the browser; an empty text, or one the link
    // opener refuses, does nothing.
    void openUrl (const juce::String& text);

    // A message with one button; its result is not needed.
    void showMessageDialog (const juce::String& title, const juce::String& text, const juce::String& note,
                            const juce::String& buttonText);

    // Asks before the address is opened ("OK" opens it, "Cancel" or a closed
    // editor do not). An empty address does nothing.
    void confirmOpenWebsite (const juce::String& title, const juce::URL& url);

    // Message events (id 2): a dialog with the title line and the messages.
    void handleEvent (const Event& event) override;

    // The parent goes: messages are held again until the next editor.
    void componentBeingDeleted (juce::Component& component) override;

    bool isInitialised() const { return initialised; }
    bool isClosing() const { return closing; }
    juce::Component* getParent() const { return parent.getComponent(); }
    const std::function<void (RegionParser::Region)>& getRegionHandler() const { return regionHandler; }

    // The address as the confirmation shows it: the text after the first
    // "//" (empty without one), less a leading "www.".
    static juce::String shownAddress (const juce::String& url);

private:
    void prepare (AbstractDialog& dialog, DialogCallbackHandler<int>& handler);
    void setCollecting (bool shouldCollect);

    AbstractEventDispatcher* dispatcher = nullptr;
    LinkOpener& opener;
    bool closing = false;
    bool initialised = false;
    juce::Component::SafePointer<juce::Component> parent;
    std::function<void (RegionParser::Region)> regionHandler;
    std::function<void (const juce::String&)> linkOpener;
};
