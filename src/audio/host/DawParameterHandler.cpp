/*
 * Builds the ordered list of host parameters, binds some of them to document members and gives the
 * host the values of loaded documents. Bound, reserved and padding parameters share one numbering,
 * so the order of the add calls fixes their indices, and padding belongs at the end. documentSent
 * may show the host a load before the message copy takes it in; the generation it records lets the
 * parameters recognise that load later and leave the host's value alone.
 */
#include "audio/host/DawParameterHandler.h"

#include "audio/host/DawParameter.h"
#include "framework/services/ServiceProvider.h"
#include "state/model/StateModel.h"
#include "state/dispatch/StateModelTreeTargetProvider.h"
#include "state/dispatch/StateModelUpdateFactoryContext.h"
#include "state/model/ValueAdapter.h"

const juce::String& DawParameterHandler::reservedName()
{
    static const juce::String text ("X (Reserved)");
    return text;
}

DawParameterHandler::DawParameterHandler (DawParameterUpdateFactory* factory, int productParameterCount,
                                          const ParameterQuantification::AbstractQuantification& q,
                                          const MillisecondClock& clockToUse, const ServiceProvider* provider)
    : updateFactory (factory), parameterCount (productParameterCount), quantification (q), clock (clockToUse)
{
    // Without a provider both stay empty: parameters then watch the member they are given, and no
    // load counts as already shown.
    if (provider != nullptr)
    {
        provider->fillServiceDelayed (messageTargets, ServiceDomain::message);
        provider->fillServiceDelayed (messageContext, ServiceDomain::message);
    }
}

DawParameterHandler::~DawParameterHandler() = default;

void DawParameterHandler::add (std::unique_ptr<DawParameter> parameter)
{
    // The list holds plain pointers for lookup; ownership goes to the processor or, while there is
    // none, to `unadded`. The pointer is taken first because both branches empty `parameter`.
    parameters.push_back (parameter.get());
    if (processor != nullptr)
        processor->addParameter (parameter.release());
    else
        unadded.push_back (std::move (parameter));
}

DawParameter& DawParameterHandler::addBoundParameter (const juce::String& name, ValueAdapter& audioMember,
                                                      ValueAdapter* messageMember)
{
    // Members of a tree that is not attached yet have no id to be found by.
    const auto id = audioMember.getModel().getId();
    // If the lookup finds no value member the pointer stays null, and connectWith watches the
    // audio member instead.
    if (messageMember == nullptr && messageTargets != nullptr && id >= 0)
        messageMember = dynamic_cast<ValueAdapter*> (messageTargets->getModel (id));

    const int index = (int) parameters.size();
    auto parameter = std::make_unique<DawParameter> (index, name, updateFactory, clock);
    // Ownership moves on in add but the object stays where it is, so this reference remains valid.
    auto& created = *parameter;
    add (std::move (parameter));
    created.connectWith (quantification, audioMember, messageMember);
    // The message copy's listeners run while its context holds the
    // generation of the root update being taken in.
    created.setLoadWasShownTest ([this]
    {
        // With 5 shown, loads of generation 4 and 5 are skipped and 6 is passed on. The handler
        // must outlive calls to this test, which captures it.
        return messageContext != nullptr && messageContext->generation <= shownGeneration.load (std::memory_order_acquire);
    });

    // A member without an id is not entered, so documentSent and getParameterIndex do not find it.
    if (id >= 0)
        memberToIndex[id] = index;
    return created;
}

void DawParameterHandler::addReservedParameters (int count)
{
    for (int i = 0; i < count; ++i)
        add (std::make_unique<DawParameter> ((int) parameters.size(), reservedName(), updateFactory, clock));
}

void DawParameterHandler::padToParameterCount()
{
    // With more parameters than the count the difference is negative, and the loop adds nothing.
    addReservedParameters (parameterCount - (int) parameters.size());
}

void DawParameterHandler::takeDefaultsFromMembers()
{
    for (auto* parameter : parameters)
    {
        if (! parameter->isBound())
            continue;
        const float normalised = parameter->getMemberNormalised();
        parameter->setDefaultValue (normalised);
        // As a load of the start-up document would: the host sees the
        // member's value and no hold-back is in force.
        parameter->onMemberChanged (StateUpdateContext::ofKind (StateUpdateContext::loadChange), normalised);
    }
}

void DawParameterHandler::documentSent (const StateModelTreeTargetProvider& documentNodes, int32_t generation)
{
    const auto loaded = StateUpdateContext::ofKind (StateUpdateContext::loadChange);

    // The host gets the values before the generation is raised; the other way round, the message
    // copy could skip a load the host has not seen yet. A member the document lacks leaves its
    // parameter unchanged.
    for (const auto& [memberId, index] : memberToIndex)
    {
        auto* parameter = getParameter (index);
        auto* member = dynamic_cast<const ValueAdapter*> (documentNodes.getModel (memberId));
        if (parameter != nullptr && member != nullptr)
            parameter->onMemberChanged (loaded, parameter->normalisedOf (*member));
    }

    // Generations of the two routes may arrive out of order: keep the newest.
    auto shown = shownGeneration.load (std::memory_order_relaxed);
    // A failed exchange reloads `shown`, so the loop ends once another thread has stored an equal
    // or newer generation. With 7 shown, a late 5 changes nothing.
    while (shown < generation && ! shownGeneration.compare_exchange_weak (shown, generation, std::memory_order_acq_rel))
    {
    }
}

int DawParameterHandler::getParameterIndex (juce::int32 memberModelId) const
{
    const auto found = memberToIndex.find (memberModelId);
    return found != memberToIndex.end() ? found->second : -1;
}

DawParameter* DawParameterHandler::getParameter (int index) const
{
    // The -1 of getParameterIndex gives null here, so the two calls can be chained without a test
    // between them.
    return juce::isPositiveAndBelow (index, (int) parameters.size()) ? parameters[(size_t) index] : nullptr;
}
