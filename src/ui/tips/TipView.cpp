/*
 * Turns a stream of hint events into at most one text change per run of the task queue.
 * handleEvent stores the newest text and counts arrivals; run, called as the queue's post-hook,
 * takes the text over, resets the count and lays the line out again. Either service may be
 * missing, and then its registration is skipped.
 */
#include "ui/tips/TipView.h"

#include "framework/events/AbstractEventDispatcher.h"
#include "framework/events/Event.h"
#include "ui/style/StyleWrapper.h"
#include "ui/text/TextElement.h"
#include "ui/tips/TipViewLayout.h"

TipView::TipView (const ServiceProvider& provider, const StyleWrapper& style)
    : TipView (provider, style, std::make_unique<TipViewLayout>())
{
}

TipView::TipView (const ServiceProvider& provider, const StyleWrapper& style, std::unique_ptr<TipViewLayout> layout)
    : CompositeControl (provider, ValueAdapterCarrier(), std::move (layout))
{
    tipLayout = dynamic_cast<TipViewLayout*> (getLayout());
    jassert (tipLayout != nullptr);
    setInterceptsMouseClicks (false, false);

    dispatcher = provider.getService<AbstractEventDispatcher> (ServiceDomain::editor);
    if (dispatcher != nullptr)
        dispatcher->addListener (this, EventIds::hint);
    queue = provider.getService<TaskQueue> (ServiceDomain::message);
    if (queue != nullptr)
        queue->addPostHook (*this);

    configure (style);
}

TipView::~TipView()
{
    // Both registrations hold this object, so they must end before it is gone.
    if (queue != nullptr)
        queue->removePostHook (this, false);
    if (dispatcher != nullptr)
        dispatcher->removeListener (this);
}

const ElementKind& TipView::kind() const
{
    static const ElementKind merged = TipViewAttributes::kind().withAttributesOf (Configurable::baseKind());
    return merged;
}

void TipView::handleEvent (const Event& event)
{
    if (event.id != EventIds::hint)
        return;
    latest = event.getText();
    ++received;
}

void TipView::run()
{
    if (received == 0)
        return;
    received = 0;

    // A hint equal to the one shown costs no new layout.
    if (latest == shown)
        return;
    shown = latest;

    // Carriage return and line feed are replaced one by one, so a pair of them becomes two spaces.
    const auto oneLine = shown.replaceCharacter ('\n', ' ').replaceCharacter ('\r', ' ');
    if (auto* text = dynamic_cast<TextElement*> (find (ElementId ("TEXT_ELEMENT"))))
        text->setText (oneLine);
    setVisible (oneLine.isNotEmpty());
    layout();
}
