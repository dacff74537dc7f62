/*
 * Polls the modifier keys and publishes them as five bool states. The task queue calls run() as a
 * pre-hook; it takes one sample from readSample and writes every state from it, and a listener on
 * winCtrlAlt shows or hides the components set. The constructor hooks into the queue and the
 * destructor unhooks.
 */
#include "ui/services/UiModifierState.h"

namespace
{
void setState (SimpleStateModel<bool>& state, bool value)
{
    state.getSimpleModifier().set (value, StateUpdateContext::ofKind (state.getDefaultChangeKind()));
}
} // namespace

UiModifierState::UiModifierState (const ServiceProvider& provider)
    : serviceProvider (provider), queue (provider.getService<TaskQueue> (ServiceDomain::message))
{
    if (queue != nullptr)
        queue->addPreHook (*this);

    // The value is read once, so all components in the set get the same visibility.
    auto showWhileHeld = [this] (const StateUpdateContext&, SimpleStateModel<bool>& state)
    {
        const bool visible = state.getValue();
        components.forEach ([visible] (juce::Component& c) { c.setVisible (visible); });
    };
    using Listener = SimpleStateModel<bool>::SimpleStateFunctionListener<decltype (showWhileHeld)>;
    auto listener = std::make_unique<Listener> (winCtrlAlt, showWhileHeld);
    winCtrlAlt.addListener (listener.get());
    winCtrlAltListener = std::move (listener);
}

UiModifierState::~UiModifierState()
{
    // The queue is looked up again: after the message domain was cleared it
    // is gone, and nothing is left to unhook from.
    if (queue != nullptr && serviceProvider.getService<TaskQueue> (ServiceDomain::message) == queue)
        queue->removePreHook (this, false);

    winCtrlAltListener.reset();
}

ModifierSample UiModifierState::sampleOf (const DmMouse::HeldKeys& keys)
{
    ModifierSample sample;
    if (keys.shift)
        sample.bits |= ModifierSample::shiftBit;
    if (keys.control)
        sample.bits |= ModifierSample::controlBit;
    if (keys.alt)
        sample.bits |= ModifierSample::altBit;
    sample.winCtrlAlt = keys.leftSuper && keys.control && keys.alt;
    return sample;
}

// Tries the editor base's source first, then DmMouse. A missing base needs no check of its own,
// since dynamic_cast of a null pointer gives null and the code falls through.
ModifierSample UiModifierState::readSample() const
{
    // The editor base registers itself only once the editor is set up, so it
    // is looked up on every run rather than kept.
    auto* editorBase = serviceProvider.getService<Service> (ServiceDomain::editor, ServiceKeys::audioEditorBase());
    if (auto* holder = dynamic_cast<ModifierSourceHolder*> (editorBase))
        if (auto* source = holder->getModifierSource())
            return source->sampleModifiers();

    if (auto* mouse = serviceProvider.getService<DmMouse> (ServiceDomain::editor))
        return sampleOf (mouse->getHeldKeys());

    // With neither source present, a default sample is returned.
    return {};
}

void UiModifierState::run()
{
    const auto sample = readSample();
    setState (shift, (sample.bits & ModifierSample::shiftBit) != 0);
    setState (control, (sample.bits & ModifierSample::controlBit) != 0);
    setState (alt, (sample.bits & ModifierSample::altBit) != 0);
    // command and control are set from the same bit, whichever source gave the sample.
    setState (command, (sample.bits & ModifierSample::controlBit) != 0);
    setState (winCtrlAlt, sample.winCtrlAlt);
}
