#include "state/zones/ActiveZoneDisposer.h"

#include "state/zones/LocalZoneContext.h"
#include "state/describe/NullDescriptor.h"

void ActiveZoneDisposerDirectModifier::apply (const ModificationPayload& payload, const StateUpdateContext&)
{
    // A shared object is released by whoever drops the payload.
    delete payload.getRawObject();
}

void ActiveZoneDisposer::ModificationModifier::apply (const ModificationPayload& payload, const StateUpdateContext& context)
{
    if (auto* raw = payload.getRawObject())
    {
        // Allocates the owner's count; the system's own disposals come as
        // shared objects and allocate nothing.
        const ModificationPayload shared { std::shared_ptr<const Deletable> (raw) };
        getReceiver().change (context, *this, shared);
        return;
    }

    getReceiver().change (context, *this, payload);
}

std::unique_ptr<StateModelModifier> ActiveZoneDisposer::createModificationModifier (const ModificationBinding& binding)
{
    return std::make_unique<ModificationModifier> (*this, binding);
}

StateUpdateContext ActiveZoneDisposer::handOverContext() const
{
    auto context = StateUpdateContext::ofKind (getDefaultChangeKind());
    context.flags = StateUpdateContext::noDirty | StateUpdateContext::forceApply;
    return context;
}

void ActiveZoneDisposer::dispose (Deletable* object)
{
    if (object == nullptr)
        return;

    if (! isActive())
    {
        delete object;
        return;
    }

    getModifier()->apply (ModificationPayload (object), handOverContext());
}

void ActiveZoneDisposer::release (std::shared_ptr<const Deletable>& object)
{
    if (isActive() && object != nullptr)
    {
        // The payload takes this thread's reference; the receiving side takes
        // it from the payload, so the object is never freed here after the
        // receiving side has already let go of its reference.
        ModificationPayload payload (std::move (object));
        getModifier()->apply (payload, handOverContext());
    }

    object.reset();
}

const TypeDescriptor& ActiveZoneDisposer::getClassTypeDescriptor()
{
    static const NullDescriptor descriptor ("ActiveZoneDisposer");
    return descriptor;
}
