/*
 * While a menu is open, this component covers its parent, and a listener stored in the target's
 * properties reports when the menu is shown and closed. openFor sets up the cover, the listener
 * and the tip; closeInternal detaches the target at once, and close also posts a message that
 * hides the cover and runs onFinished. The menu's close ends the cover unless a press is held on
 * it, in which case the release or the pointer's exit does.
 */
#include "ui/menus/PopupCloseClickAbsorber.h"

#include "framework/events/EventFactory.h"
#include "ui/controls/TipClientHolder.h"
#include "ui/lookandfeel/DmLookAndFeel.h"
#include "ui/tips/TipClient.h"

#include <utility>

namespace
{
constexpr int hintEventId = 1;

const juce::Identifier& closeListenerProperty (const ServiceProvider& provider)
{
    static const DmLookAndFeel::MenuStyle defaults;
    auto* lookAndFeel = provider.getService<DmLookAndFeel> (ServiceDomain::editor);
    return (lookAndFeel != nullptr ? lookAndFeel->getMenuStyle() : defaults).closeListenerProperty;
}

void postHint (const ServiceProvider& provider, const juce::String& text)
{
    if (auto* events = provider.getService<EventFactory> (ServiceDomain::editor))
        events->postStringEvent (hintEventId, text);
}

TipClient* tipOf (juce::Component& component)
{
    auto* holder = dynamic_cast<TipClientHolder*> (&component);
    return holder != nullptr ? holder->tipClient() : nullptr;
}
} // namespace

PopupCloseClickAbsorber::PopupCloseClickAbsorber (const ServiceProvider& provider) : ServiceProviderCarrier (provider)
{
    setVisible (false);
    setAlwaysOnTop (true);
    setInterceptsMouseClicks (true, false);
}

PopupCloseClickAbsorber::~PopupCloseClickAbsorber()
{
    // Detaches from a target that may live on. Steps already posted find the absorber gone and end
    // without running onFinished.
    closeInternal();
}

void PopupCloseClickAbsorber::openFor (juce::Component& newTarget, std::function<void()> onMenuClosed,
                                       std::function<void()> onFinished)
{
    closeInternal();
    // A close step still waiting from opening 4 sees 5 here and leaves the new cover alone, though
    // it still runs its own onFinished.
    ++openings;
    armed = false;
    pressed = false;
    finished = std::move (onFinished);
    target = &newTarget;

    if (auto* parent = getParentComponent())
        setBounds (0, 0, parent->getWidth(), parent->getHeight());
    toFront (false);
    setVisible (true);

    // The tip stays shown while the menu is open.
    if (auto* tip = tipOf (newTarget))
    {
        // The tip stops hearing the target's mouse events until closeInternal adds it back.
        newTarget.removeMouseListener (tip);
        postHint (*serviceProvider, tip->getText());
    }

    juce::Component::SafePointer<PopupCloseClickAbsorber> self (this);
    auto onShown = [self]
    {
        if (self != nullptr)
            self->armed = true;
    };
    auto onClosed = [self, onMenuClosed]
    {
        if (self == nullptr)
            return;
        if (onMenuClosed)
            onMenuClosed();
        // Checked again because onMenuClosed may have deleted the absorber. With a press held,
        // closing is left to mouseUp or mouseExit.
        if (self != nullptr && ! self->pressed)
            self->close();
    };
    closeListener = new DmLookAndFeel::MenuCloseListener (onShown, onClosed);
    newTarget.getProperties().set (closeListenerProperty (*serviceProvider), juce::var (closeListener.get()));
    newTarget.addComponentListener (this);
}

void PopupCloseClickAbsorber::mouseDown (const juce::MouseEvent&)
{
    // A press counts only once the menu has reported itself shown; an earlier one doesn't hold the
    // cover.
    pressed = armed;
}

void PopupCloseClickAbsorber::mouseUp (const juce::MouseEvent&)
{
    if (pressed)
        close();
}

void PopupCloseClickAbsorber::mouseExit (const juce::MouseEvent&)
{
    if (pressed)
        close();
}

void PopupCloseClickAbsorber::componentBeingDeleted (juce::Component& component)
{
    // The target is half destroyed by now: only the listener and the property
    // are undone, its tip goes with it.
    if (&component != target.getComponent())
        return;
    // Cleared first, so that closeInternal, when reached through close() below, returns early and
    // doesn't touch the dying component's tip.
    target = nullptr;
    component.removeComponentListener (this);
    component.getProperties().remove (closeListenerProperty (*serviceProvider));

    // The cover must not outlive the menu: a shown menu still reports its
    // close through the listener kept here; one that never showed will not.
    if (! armed)
        close();
}

void PopupCloseClickAbsorber::close()
{
    closeInternal();
    pressed = false;
    juce::Component::SafePointer<PopupCloseClickAbsorber> self (this);
    // This menu's finish, taken now: the absorber may be opened for the next
    // menu before the step runs, and then the cover is that menu's.
    const auto opening = openings;
    // Emptying the member means that a second close() for the same opening can't run this callback
    // again.
    auto onFinished = std::exchange (finished, {});
    // Hiding waits for a later message, so the cover is still in place while the current mouse or
    // menu event is handled.
    juce::MessageManager::callAsync ([self, opening, onFinished]
    {
        if (self == nullptr)
            return;
        if (self->openings == opening)
        {
            self->setBounds (0, 0, 0, 0);
            self->setVisible (false);
            self->closeListener = nullptr;
        }
        if (onFinished)
            onFinished();
    });
}

void PopupCloseClickAbsorber::closeInternal()
{
    auto* attached = target.getComponent();
    // With the target cleared, a repeated call returns early and the tip isn't added as a mouse
    // listener twice.
    target = nullptr;
    if (attached == nullptr)
        return;

    if (auto* tip = tipOf (*attached))
    {
        attached->addMouseListener (tip, true);
        postHint (*serviceProvider, {});
    }
    attached->removeComponentListener (this);
    attached->getProperties().remove (closeListenerProperty (*serviceProvider));
}
