/*
 * Checks how a control and its value adapter live together: when the value callback is called,
 * which state the control shows, who owns the adapter, and what holds when a callback deletes its
 * own control. Each test first builds services, since the controls are constructed from their
 * provider, then passes an adapter in a ValueAdapterCarrier, changes it with setIndex and looks at
 * the control. Other tests cover hit testing and tips, whose hint events reach the log when the
 * queue runs its pending tasks. The last test binds a control to a member of a processor's
 * document instead of a local state.
 */
#include "audio/processor/AudioProcessor.h"
#include "framework/events/AbstractEventDispatcher.h"
#include "framework/events/Event.h"
#include "framework/events/EventFactory.h"
#include "plugin_state/document/PluginState.h"
#include "state/model/BoolState.h"
#include "state/model/IntBasedState.h"
#include "support/SyntheticMouse.h"
#include "support/UiTestServices.h"
#include "ui/controls/Control.h"
#include "ui/controls/ReactiveControl.h"
#include "ui/tips/TipClient.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{
// An adapter the control owns; it says when it is deleted.
struct OwnedBool : public BoolState
{
    // The flag is held by reference and written by the destructor, so it must outlive the adapter.
    explicit OwnedBool (bool& deletedFlag) : deleted (deletedFlag) {}
    ~OwnedBool() override { deleted = true; }
    bool& deleted;
};

// A control that is not an element, as the wave selection is.
struct PlainControl : public juce::Component, public Control
{
    explicit PlainControl (const ServiceProvider& p) : Control (p) {}
};
} // namespace

TEST (ReactiveControl, aValueChangeRepaintsUpdatesTheStateAndCallsTheCallbackWithTheContext)
{
    UiTestServices services;
    BoolState value;
    // Declared after the value it borrows, so it is destroyed first and can still leave the
    // adapter cleanly.
    ReactiveControl control (services.provider, ValueAdapterCarrier (value));
    control.setReflectsOn (true);

    std::vector<uint8_t> kinds;
    control.setValueChangedCallback ([&] (ValueAdapter& adapter, StateUpdateContext context)
    {
        // Compared by address: the callback must get the bound adapter itself, not a copy.
        EXPECT_EQ (&adapter, &value);
        kinds.push_back (context.changeKind);
    });
    EXPECT_EQ (kinds, (std::vector<uint8_t> { 0 })); // called at once with all zeros

    value.setIndex (1, StateUpdateContext::ofKind (StateUpdateContext::messageChange));
    EXPECT_EQ (kinds, (std::vector<uint8_t> { 0, StateUpdateContext::messageChange }));
    EXPECT_EQ (control.controlState(), ControlState::ON);
    EXPECT_EQ (control.valueAdapter(), &value);
}

TEST (ReactiveControl, withoutAnAdapterTheCallbackWaits)
{
    UiTestServices services;
    // An empty carrier: there is no adapter to pass by reference, so registering a callback cannot
    // call it.
    ReactiveControl control (services.provider, {});
    int calls = 0;
    control.setValueChangedCallback ([&] (ValueAdapter&, StateUpdateContext) { ++calls; });
    EXPECT_EQ (calls, 0);
    EXPECT_EQ (control.valueAdapter(), nullptr);
}

TEST (ReactiveControl, anOwnedAdapterGoesWithTheControlABorrowedOneStays)
{
    UiTestServices services;
    bool deleted = false;
    {
        // The inner scope ends the control's life before the flag is read; the unique_ptr in the
        // carrier hands over ownership.
        ReactiveControl control (services.provider, ValueAdapterCarrier (std::make_unique<OwnedBool> (deleted)));
    }
    EXPECT_TRUE (deleted);

    BoolState borrowed;
    {
        ReactiveControl control (services.provider, ValueAdapterCarrier (borrowed));
    }
    borrowed.setIndex (1, {}); // no listener of the dead control is left on it
    EXPECT_EQ (borrowed.getIndex(), 1);
}

TEST (ReactiveControl, aCallbackThatDeletesTheControlOnAChangeIsTheLastThingThatRuns)
{
    UiTestServices services;
    BoolState value;
    // On the heap, because the value callback deletes it.
    auto* control = new ReactiveControl (services.provider, ValueAdapterCarrier (value));
    int calls = 0;
    // The count must still be 0 at the end, so neither this registration nor a state change after
    // the deletion may reach the callback.
    control->setMouseStateCallback ([&] (MouseState) { ++calls; }, false);
    control->setValueChangedCallback ([&] (ValueAdapter&, StateUpdateContext context)
    {
        // The call at registration has kind 0 and must not delete: setValueChangedCallback is
        // still running on the control then.
        if (context.changeKind != 0)
            delete control;
    });
    value.setIndex (1, StateUpdateContext::ofKind (StateUpdateContext::messageChange));
    value.setIndex (0, {}); // the dead control's listener is gone
    EXPECT_EQ (calls, 0);
}

TEST (ReactiveControl, aValueCallbackThatDeletesTheControlKeepsItsCapturesUntilItReturns)
{
    UiTestServices services;
    BoolState value;
    // Static, so that the lambda uses them without capturing them. After the delete it still reads
    // probe and writes capturesAlive, and must not depend for that on the captures whose lifetime
    // is being tested.
    static ReactiveControl* victim = nullptr;
    static std::weak_ptr<int> probe;
    static bool capturesAlive = false;

    victim = new ReactiveControl (services.provider, ValueAdapterCarrier (value));
    auto token = std::make_shared<int> (1);
    probe = token;
    victim->setValueChangedCallback ([token] (ValueAdapter& adapter, StateUpdateContext)
    {
        // The value starts at index 0, so the call at registration returns here and the change to
        // 1 goes on to the delete.
        if (adapter.getIndex() == 0)
            return; // the call at registration
        delete victim;
        capturesAlive = ! probe.expired();
    });
    // Drops the test's own reference, so that only the callback's capture keeps the int alive and
    // probe tells whether the capture still exists.
    token.reset();

    value.setIndex (1, {});
    EXPECT_TRUE (capturesAlive);
    // Once setIndex has returned, the callback must be gone too, or its captures would leak.
    EXPECT_TRUE (probe.expired());
}

TEST (ReactiveControl, aHitPathNarrowsTheClicks)
{
    UiTestServices services;
    ReactiveControl control (services.provider, {});
    control.setSize (20, 20);
    EXPECT_TRUE (control.hitTest (0, 0));

    auto circle = std::make_shared<juce::Path>();
    // The circle has radius 10 around (10, 10). The corner (0, 0) is about 14.1 from the centre
    // and (19, 19) about 12.7, so both lie in the bounds but outside the path.
    circle->addEllipse (0.0f, 0.0f, 20.0f, 20.0f);
    control.setHitPath (circle);
    EXPECT_FALSE (control.hitTest (0, 0));
    EXPECT_FALSE (control.hitTest (19, 19));
    EXPECT_TRUE (control.hitTest (10, 10));

    control.setHitPath (std::make_shared<juce::Path>()); // empty: the whole control again
    EXPECT_TRUE (control.hitTest (0, 0));
}

TEST (ReactiveControl, aTipIsCreatedOnFirstUseEvenEmpty)
{
    UiTestServices services;
    ReactiveControl control (services.provider, {});
    EXPECT_EQ (control.tipClient(), nullptr);
    // An empty text is enough to create the client here, unlike for the plain Control in the next
    // test.
    control.setTip ({});
    ASSERT_NE (control.tipClient(), nullptr);
    control.setTip ("Loop length");
    EXPECT_EQ (control.tipClient()->getText(), "Loop length");
}

TEST (Control, anEmptyTipCreatesNoClientButClearsAnExistingOne)
{
    UiTestServices services;
    PlainControl control (services.provider);
    control.setTip ({});
    EXPECT_EQ (control.tipClient(), nullptr);
    control.setTip ("Drag the handles");
    ASSERT_NE (control.tipClient(), nullptr);
    // The client stays and only its text is emptied.
    control.setTip ({});
    EXPECT_EQ (control.tipClient()->getText(), juce::String());
}

// The tip line hears of the control's tip through hint events.
TEST (TipClient, entryPostsTheTipAndExitClearsItUnlessAnInnerControlHasItsOwn)
{
    struct HintLog : public EventResponder
    {
        void handleEvent (const Event& event) override { hints.add (event.getText()); }
        juce::StringArray hints;
    };
    // The dispatcher and the log are declared before the services, so they outlive the factory
    // that the queue comes to own.
    AbstractEventDispatcher dispatcher;
    HintLog log;
    UiTestServices services;
    auto ownedFactory = std::make_unique<EventFactory> (dispatcher);
    // Taken before the move: afterwards the queue owns the factory, and this pointer is what the
    // provider hands out.
    auto* factory = ownedFactory.get();
    services.queue->addTaskFactory (std::move (ownedFactory));
    services.provider.fillService (ServiceDomain::editor, factory);
    dispatcher.addListener (&log, EventIds::hint);

    juce::Component parent;
    ReactiveControl outer (services.provider, {}), inner (services.provider, {});
    juce::Component plainChild;
    parent.addChildComponent (outer);
    outer.addChildComponent (inner);
    outer.addChildComponent (plainChild);
    outer.setTip ("outer");
    inner.setTip ("inner");

    outer.tipClient()->mouseEnter (syntheticMouseEvent (outer));
    services.queue->runPending();
    EXPECT_EQ (log.hints, juce::StringArray ("outer"));

    log.hints.clear();
    // The event's component is the child while the handler called is the outer control's client,
    // as when a listener also hears of nested components.
    auto onPlain = syntheticMouseEvent (plainChild);
    outer.tipClient()->mouseEnter (onPlain); // a plain child shows the outer tip
    auto onInner = syntheticMouseEvent (inner);
    inner.tipClient()->mouseEnter (onInner);
    outer.tipClient()->mouseEnter (onInner); // the inner control keeps its own tip
    outer.tipClient()->mouseExit (onPlain);
    services.queue->runPending();
    // Four calls give three hints: the outer client posts "outer" for the plain child, the inner
    // one posts "inner", the outer one posts nothing for the inner control, and the exit posts an
    // empty text.
    EXPECT_EQ (log.hints, juce::StringArray ({ "outer", "inner", "" }));

    // Parents do not own these stack objects, so they are detached from the innermost level
    // outwards.
    outer.removeChildComponent (&inner);
    outer.removeChildComponent (&plainChild);
    parent.removeChildComponent (&outer);
}

// A control bound to a member of the plug-in document follows it.
TEST (ReactiveControl, boundToADocumentMemberItFollowsTheDocument)
{
    AudioProcessor processor;
    const auto& provider = processor.getServiceProvider();
    // The cast is unchecked and relies on the service of the message domain being a PluginState.
    auto& document = *static_cast<PluginState*> (provider.getService<PluginStateBase> (ServiceDomain::message));

    ReactiveControl band (provider, ValueAdapterCarrier (document.bandOn));
    band.setReflectsOn (true);
    int changes = 0;
    band.setValueChangedCallback ([&] (ValueAdapter&, StateUpdateContext) { ++changes; });

    document.bandOn.setIndex (1, StateUpdateContext::ofKind (StateUpdateContext::messageChange));
    EXPECT_TRUE (document.bandOn.getValue());
    EXPECT_EQ (band.controlState(), ControlState::ON);
    // One call came at registration and one from the change.
    EXPECT_EQ (changes, 2);

    // A control changes the member through its adapter.
    band.valueAdapter()->setIndex (0, StateUpdateContext::ofKind (StateUpdateContext::messageChange));
    // The adapter is the document's member itself, so a write through the control shows in the
    // document at once.
    EXPECT_FALSE (document.bandOn.getValue());
    EXPECT_EQ (band.controlState(), ControlState::NORMAL);
}
