#pragma once

#include "framework/events/EventResponder.h"
#include "framework/tasks/TaskQueue.h"
#include "ui/controls/CompositeControl.h"
#include "ui/style/ElementAttributes.h"

class AbstractEventDispatcher;
class StyleWrapper;
class TipViewLayout;

// The editor's tip line: shows the latest hint (event id 1) on one line. A
// burst of hints shows only the last one: they are taken when the message
// domain's task queue has run (a post-hook of it). An empty hint hides the
// line. Its creator adds the elements "BACK_ELEMENT", "TEXT_ELEMENT" (a
// TextElement), "LEFT_GRADIENT_ELEMENT" and "RIGHT_GRADIENT_ELEMENT". Takes
// no clicks. Message thread.
class TipView : public CompositeControl, public EventResponder, public TaskQueue::Task, public TipViewAttributes
{
public:
    TipView (const ServiceProvider& provider, const StyleWrapper& style);
    TipView (const ServiceProvider& provider, const StyleWrapper& style, std::unique_ptr<TipViewLayout> layout);
    ~TipView() override;

    const ElementKind& kind() const override;

    void handleEvent (const Event& event) override;
    void run() override; // the post-hook

    const juce::String& shownText() const noexcept { return shown; }
    TipViewLayout& getTipLayout() const noexcept { return *tipLayout; }

private:
    AbstractEventDispatcher* dispatcher = nullptr;
    TaskQueue* queue = nullptr;
    TipViewLayout* tipLayout = nullptr;
    juce::String shown;
    int received = 0;
    juce::String latest;
};
