/*
 * Frees what a document gives up, either on the spot or as a payload applied to this model's
 * current modifier, as the active flag decides.
 */
#include "plugin_state/ActiveZoneDisposer.h"

#include "state/LocalZoneContext.h"
#include "state/NullDescriptor.h"

StateUpdateContext ActiveZoneDisposer::disposalContext() const
{
    auto context = StateUpdateContext::ofKind (getDefaultChangeKind());
    context.flags = StateUpdateContext::noDirty | StateUpdateContext::forceApply;
    return context;
}

void ActiveZoneDisposer::dispose (Deletable* object)
{
    if (object == nullptr)
        return;

    if (! active)
    {
        delete object;
        return;
    }

    getModifier()->apply (ModificationPayload (object), disposalContext());
}

void ActiveZoneDisposer::release (std::shared_ptr<const Deletable>& object)
{
    // The payload is made from the pointer before the reset below drops the caller's reference,
    // which happens in both states.
    if (active && object != nullptr)
        getModifier()->apply (ModificationPayload (object), disposalContext());

    object.reset();
}

const TypeDescriptor& ActiveZoneDisposer::getClassTypeDescriptor()
{
    // Never saved, loaded or signed.
    static const NullDescriptor descriptor ("ActiveZoneDisposer");
    return descriptor;
}

ZoneContext& ActiveZoneDisposer::DirectModifier::getZoneContext()
{
    // While this modifier is itself the current one, asking it again would recurse without end,
    // hence the local context.
    auto* current = model.getModifier();
    return current != this ? current->getZoneContext() : LocalZoneContext::getInstance();
}
