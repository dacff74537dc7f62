/*
 * Carries values both ways between the host and one document member without letting them echo. A
 * host value is stored and posted by setValue and applied later by applyFromHost; the member
 * change this causes is marked `hostChange`, and onMemberChanged drops it. Other changes pass
 * through onMemberChanged to the stored value and the host. Until connectWith has run there is no
 * member to apply to or listen to.
 */
#include "audio/host/DawParameter.h"

#include "audio/host/DawParameterUpdateFactory.h"
#include "state/model/StateModel.h"
#include "state/model/ValueAdapter.h"

#include <cmath>

DawParameter::DawParameter (int slotIndex, const juce::String& parameterName, DawParameterUpdateFactory* factory,
                            const MillisecondClock& clockToUse)
    : slot (slotIndex), name (parameterName), updateFactory (factory), clock (clockToUse)
{
}

DawParameter::~DawParameter() = default;

void DawParameter::connectWith (const ParameterQuantification::AbstractQuantification& q,
                                ValueAdapter& audioMember, ValueAdapter* messageMember)
{
    // The quantification and both members are kept as plain pointers, here and in the lambdas
    // below, so they must outlive their use by this parameter.
    quantification = &q;
    hostTarget = &audioMember;
    watchedMember = messageMember != nullptr ? messageMember : &audioMember;
    boundMember = &audioMember.getModel();
    automatable = true;

    auto* target = hostTarget;
    auto* watched = watchedMember;
    const auto* quant = quantification;

    if (! audioMember.isContinuous())
    {
        discrete = true;
        stepCount = audioMember.getNumSteps();

        applyValue = [target, quant] (float normalised)
        {
            target->setIndex (quant->indexFromNormalised (normalised, target->getNumSteps()),
                              StateUpdateContext::ofKind (StateUpdateContext::hostChange));
        };

        nonZeroTest = [watched, quant] (float normalised)
        {
            // A value on another step than the watched member's is replaced by the member's own,
            // so the answer then follows the member.
            const int steps = watched->getNumSteps();
            if (quant->indexFromNormalised (normalised, steps) != watched->getIndex())
                normalised = quant->normalisedFromIndex (watched->getIndex(), steps);
            return normalised != 0.0f;
        };
    }
    else
    {
        discrete = false;
        // getNumSteps turns anything below 1 into 2147483647, which the host sees for a continuous
        // member.
        stepCount = -1;

        applyValue = [target] (float normalised)
        {
            // Infinity and NaN are no value of a float member (a mix of NaN
            // turns the output into NaN): the member keeps its value.
            if (! std::isfinite (normalised))
                return;
            target->setNormalised (normalised, StateUpdateContext::ofKind (StateUpdateContext::hostChange));
        };

        nonZeroTest = [] (float normalised) { return normalised != 0.0f; };
    }

    memberListener = watched->createValueAdapterListener (false, [this] (ValueAdapter&, StateUpdateContext context)
    {
        if (context.changeKind == StateUpdateContext::loadChange && loadShown && loadShown())
        {
            // The host has had this load's value since it was sent. Host
            // automation after it must not be undone here; only the load's
            // end of the hold-back remains.
            holdBack.store (0, std::memory_order_relaxed);
            return;
        }
        onMemberChanged (context, getMemberNormalised());
    });
}

float DawParameter::getMemberNormalised() const
{
    return watchedMember != nullptr ? normalisedOf (*watchedMember) : 0.0f;
}

float DawParameter::normalisedOf (const ValueAdapter& member) const
{
    if (quantification == nullptr)
        return 0.0f;
    if (discrete)
        return quantification->normalisedFromIndex (member.getIndex(), member.getNumSteps());
    return member.getNormalised();
}

void DawParameter::setValue (float newValue)
{
    const float old = value.load (std::memory_order_relaxed);
    if (newValue == old) // NaN never equals: it counts as a change
        return;

    // Stored before posting, so the update finds it. applyFromHost reads the value current when it
    // runs, so after several quick changes the latest is applied.
    value.store (newValue, std::memory_order_relaxed);
    if (notifying && updateFactory != nullptr)
        updateFactory->postParameterUpdate (*this);
}

void DawParameter::markUserEdit()
{
    // The sum may wrap: 4294967000 + 1200 gives 904. Bit 32 marks the hold-back as set even when
    // the end is 0, and sharing one atomic keeps flag and end consistent.
    const auto end = (juce::uint32) (clock.now() + holdBackMs);
    holdBack.store ((juce::uint64 (1) << 32) | end, std::memory_order_relaxed);
}

bool DawParameter::isDue (juce::uint32 now) const noexcept
{
    const auto hold = holdBack.load (std::memory_order_relaxed);
    if ((hold >> 32) == 0)
        return true;

    // Held while the end lies 1 to 1200 ms ahead. Once it has passed, the
    // distance wraps to a huge value, so a hold-back across the counter's
    // wrap ends on time and an old one never comes back into force.
    const auto remaining = (juce::uint32) hold - now;
    // With the end at 904, a now of 4294967000 leaves 1200 and is held; 904 leaves 0 and 905
    // leaves 4294967295, so both are due.
    return remaining == 0 || remaining > holdBackMs;
}

void DawParameter::applyFromHost()
{
    if (applyValue)
        applyValue (value.load (std::memory_order_relaxed));
}

void DawParameter::onMemberChanged (const StateUpdateContext& context, float normalised)
{
    // Must come before any markUserEdit, or host automation would hold itself back for 1200 ms.
    if (context.changeKind == StateUpdateContext::hostChange)
        return;

    const bool isLoad = context.changeKind == StateUpdateContext::loadChange;
    // Done before the comparison with the stored value, so a load that changes nothing still ends
    // the hold-back.
    if (isLoad)
        holdBack.store (0, std::memory_order_relaxed);

    if (context.gesture == StateUpdateContext::gestureBegin)
    {
        if (! isLoad)
            markUserEdit();
        if (notifying)
        {
            // Gestures may nest, and the host sees only the outermost: begin, begin, end, end
            // sends one begin and one end.
            if (gestureCount == 0)
                beginChangeGesture();
            ++gestureCount;
        }
        return;
    }

    if (context.gesture == StateUpdateContext::gestureEnd || context.gesture == StateUpdateContext::otherGestureEnd)
    {
        // An end whose begin was not counted, for example while notifying was off, is dropped.
        if (notifying && gestureCount > 0)
        {
            if (gestureCount == 1)
                endChangeGesture();
            --gestureCount;
        }
        return;
    }

    // An unchanged value neither notifies the host nor starts a hold-back.
    if (normalised == value.load (std::memory_order_relaxed))
        return;

    if (isLoad)
    {
        storeAndNotify (normalised);
    }
    else if (gestureCount > 0)
    {
        // Restarts the 1200 ms at each change, so a long drag stays protected until after its last
        // movement.
        markUserEdit();
        storeAndNotify (normalised);
    }
    else
    {
        markUserEdit();
        if (notifying)
            beginChangeGesture();
        storeAndNotify (normalised);
        if (notifying)
            endChangeGesture();
    }
}

void DawParameter::storeAndNotify (float normalised)
{
    // With notifying off the stored value stays as it was too, so later changes are compared with
    // the older one.
    if (! notifying)
        return;

    // Must precede setValue, which would otherwise see a change and post the member's own value
    // back as a host value.
    value.store (normalised, std::memory_order_relaxed);
    setValue (normalised); // finds no change: posts nothing
    sendValueChangedMessageToListeners (normalised);
}
