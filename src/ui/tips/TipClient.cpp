#include "ui/tips/TipClient.h"

#include "framework/events/Event.h"
#include "framework/events/EventFactory.h"
#include "ui/controls/TipClientHolder.h"

TipClient::TipClient (const ServiceProvider& provider, juce::Component& ownerToUse)
    : serviceProvider (provider), owner (&ownerToUse)
{
    ownerToUse.addMouseListener (this, true);
}

TipClient::~TipClient()
{
    if (auto* c = owner.getComponent())
        c->removeMouseListener (this);
}

bool TipClient::isOwnersTip (const juce::MouseEvent& event) const
{
    if (text.isEmpty())
        return false;

    // The event's own component counts too: a control that has its own tip
    // keeps it when its parent has one as well.
    for (auto* c = event.eventComponent; c != nullptr && c != owner.getComponent(); c = c->getParentComponent())
        if (auto* holder = dynamic_cast<TipClientHolder*> (c))
            if (holder->tipClient() != nullptr)
                return false;
    return true;
}

void TipClient::post (const juce::String& hint)
{
    // The editor domain's factory, looked up when used: it goes with the
    // editor domain.
    if (auto* factory = serviceProvider.getService<EventFactory> (ServiceDomain::editor))
        factory->postStringEvent (EventIds::hint, hint);
}

void TipClient::mouseEnter (const juce::MouseEvent& event)
{
    if (isOwnersTip (event))
        post (text);
}

void TipClient::mouseExit (const juce::MouseEvent& event)
{
    if (isOwnersTip (event))
        post ({});
}
