#pragma once

#include "framework/services/ServiceProvider.h"
#include "framework/tasks/TaskQueue.h"
#include "state/model/SimpleStateModel.h"
#include "ui/services/AutoCleanComponentSet.h"
#include "ui/services/DmMouse.h"
#include "ui/services/ModifierSource.h"

#include <memory>

// The modifier keys as bool states ("UiModifierState", editor domain). It
// runs as a pre-hook of the message domain's task queue, so it refreshes
// before each run of that queue (every tick of the processor's 50 ms timer).
// The keys come from the editor base's modifier source when it has one,
// otherwise from the editor's DmMouse. Components in `components` are shown
// only while the left Windows key is held with control and alt. Message
// thread.
class UiModifierState : public TaskQueue::Task, public Service
{
public:
    static const juce::Identifier& serviceKey() { return ServiceKeys::uiModifierState(); }

    explicit UiModifierState (const ServiceProvider& provider);
    ~UiModifierState() override;

    // Reads the keys and sets the five states, in declaration order.
    void run() override;

    // The sample the keyboard gives for these held keys: command follows
    // control; winCtrlAlt needs the left Windows key with control and alt.
    static ModifierSample sampleOf (const DmMouse::HeldKeys& keys);

    SimpleStateModel<bool> shift, control, alt, command, winCtrlAlt;
    AutoCleanComponentSet<juce::Component> components;

private:
    ModifierSample readSample() const;

    const ServiceProvider& serviceProvider;
    TaskQueue* queue;
    std::unique_ptr<StateListener> winCtrlAltListener;
};
