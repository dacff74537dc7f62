/*
 * Turns posted message events and direct requests into dialogs over the main screen. The parent
 * pointer and the initialised and closing flags decide whether an event becomes a dialog:
 * initialize sets the parent and ends collecting, and the parent's deletion sets closing and
 * starts collecting again. Each dialog is created here, passed through prepareDialog and only then
 * opened, and the links clicked in it come back through openUrl.
 */
#include "ui/Dialogs.h"

#include "editor/text/Texts.h"
#include "framework/events/AbstractEventDispatcher.h"
#include "framework/events/CollectingEventFactory.h"
#include "framework/text/TextMarkup.h"
#include "platform/LinkOpener.h"
#include "ui/dialogs/ConfirmDialog.h"
#include "ui/dialogs/DialogMessage.h"
#include "ui/dialogs/MessageDialog.h"
#include "ui/dialogs/MultiMessageDialog.h"

Dialogs::Dialogs (const ServiceProvider& provider) : Dialogs (provider, LinkOpener::system()) {}

Dialogs::Dialogs (const ServiceProvider& provider, LinkOpener& openerToUse)
    : ServiceProviderCarrier (provider),
      dispatcher (provider.getService<AbstractEventDispatcher> (ServiceDomain::editor)),
      opener (openerToUse)
{
}

Dialogs::~Dialogs()
{
    // The safe pointer reads null once the parent is deleted, so the listener is taken only from a
    // living component.
    if (parent != nullptr)
        parent->removeComponentListener (this);
    if (initialised && ! closing)
        setCollecting (true); // later messages wait for the next editor
}

void Dialogs::initialize (juce::Component& parentToUse)
{
    // A second call is ignored, even with another parent, so the listeners are registered once.
    if (initialised)
        return;
    initialised = true;
    regionHandler = [this] (RegionParser::Region region)
    {
        if (region.kind == "link" && ! region.parameters.isEmpty())
            openUrl (region.parameters[0]);
    };
    linkOpener = [this] (const juce::String& link) { openUrl (link); };
    parent = &parentToUse;
    if (dispatcher != nullptr)
        dispatcher->addListener (this, EventIds::message);
    parentToUse.addComponentListener (this);
    // Comes last: events held so far may arrive from inside this call, and handleEvent drops those
    // that find no parent.
    setCollecting (false);
}

void Dialogs::setCollecting (bool shouldCollect)
{
    // A factory that is absent or of another type gives null in the cast and is skipped.
    for (auto* key : { &ServiceKeys::eventFactory(), &ServiceKeys::directEventFactory() })
        if (auto* factory = dynamic_cast<CollectingEventFactory*> (
                getServiceProvider().getService<EventFactory> (ServiceDomain::editor, *key)))
        {
            if (shouldCollect)
                factory->startCollecting();
            else
                factory->stopCollecting();
        }
}

void Dialogs::prepare (AbstractDialog& dialog, DialogCallbackHandler<int>& handler)
{
    // prepareDialog passes the same object as both arguments, once for each of its base classes.
    handler.setServiceProvider (&getServiceProvider());
    handler.setParentComponent (parent.getComponent());
    dialog.setLinkHandler (linkOpener);
}

void Dialogs::openUrl (const juce::String& text)
{
    if (text.isEmpty())
        return;
    opener.open (text);
}

void Dialogs::showMessageDialog (const juce::String& title, const juce::String& text, const juce::String& note,
                                 const juce::String& buttonText)
{
    // A note of blanks only counts as no note, so the height is 150 and not 164.
    const int height = note.trim().isNotEmpty() ? messageDialogHeightWithNote : messageDialogHeight;
    auto* dialog = new MessageDialog (height, title, juce::StringArray (buttonText), text, note);
    prepareDialog (dialog)->open ([] (int) {});
}

juce::String Dialogs::shownAddress (const juce::String& url)
{
    if (! url.contains ("//"))
        return {};
    const auto address = url.fromFirstOccurrenceOf ("//", false, false);
    return address.startsWith ("www.") ? address.fromFirstOccurrenceOf ("www.", false, false) : address;
}

void Dialogs::confirmOpenWebsite (const juce::String& title, const juce::URL& url)
{
    const auto link = url.toString (true);
    if (link.isEmpty())
        return;
    // The address is escaped so that its characters are not read as markup in the message.
    const auto message = Texts::getInstance().dialogVisitWebsitePrompt.format ({ { "url", TextMarkup::escape (shownAddress (link)) } });
    auto* dialog = new ConfirmDialog (websiteDialogHeight, title, { "OK", "Cancel" }, message, {});
    // The opener, not this service: the result may come while the editor goes.
    auto& linkTarget = opener;
    // Result 0 is the first button, "OK". The link is captured by copy because the answer can come
    // after this function has returned.
    prepareDialog (dialog)->open ([&linkTarget, link] (int result)
                                  {
                                      if (result == 0)
                                          linkTarget.open (link);
                                  });
}

void Dialogs::handleEvent (const Event& event)
{
    if (event.id != EventIds::message || closing || parent == nullptr)
        return;
    const auto message = DialogMessage::fromEventText (event.getText());
    auto* dialog = new MultiMessageDialog (messageDialogWidth, message.title, message.messages, { "OK" });
    prepareDialog (dialog)->open ([] (int) {});
}

void Dialogs::componentBeingDeleted (juce::Component& component)
{
    if (&component != parent.getComponent())
        return;
    component.removeComponentListener (this);
    // Neither flag is ever reset, so this object shows no more posted messages, and the destructor
    // does not start collecting a second time.
    closing = true;
    setCollecting (true);
}
