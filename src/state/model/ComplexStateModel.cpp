/*
 * Derives a node's id range, tree walk and copying from one child list, found through the type's
 * descriptor. The first getChildren call asks each member provider for its model and keeps the
 * pointers; later calls return the same list. Cloning creates a new node and assigns this one to
 * it, which pairs children by position and descends into them.
 */
#include "state/model/ComplexStateModel.h"

#include "state/describe/ComplexStateModelDescriptor.h"
#include "state/zones/LocalZoneContext.h"
#include "state/describe/VersionedTypeDescriptor.h"

#include <algorithm>

StateModelIdRange ComplexStateModel::getIdRange() const
{
    const auto id = getId();
    const auto& list = getChildren();
    // Ids run in pre-order, so the last child's end closes the subtree: id 4 with a last child
    // ending at 9 gives {4, 9}, without children {4, 5}.
    const auto end = list.empty() ? nextStateModelId (id) : list.back()->getIdRange().end;
    return { id, std::max (id, end) };
}

std::unique_ptr<StateModel> ComplexStateModel::clone() const
{
    auto copy = createInstance();

    if (copy == nullptr)
        return {};

    copy->getModifier()->assignFrom (*this, StateUpdateContext {});
    return copy;
}

void ComplexStateModel::visitChildren (StateModelVisitor& visitor)
{
    const auto& list = getChildren();
    const auto* descriptor = getComplexDescriptor();

    for (size_t i = 0; i < list.size(); ++i)
    {
        const auto& memberName = descriptor->getMemberProviders()[i]->getMember().getName();
        list[i]->visitTree (visitor, memberName);
    }
}

const ComplexStateModelDescriptorBase* ComplexStateModel::getComplexDescriptor() const
{
    if (descriptorCache != nullptr)
        return descriptorCache;

    const TypeDescriptor* type = &getTypeDescriptor();

    if (auto* versioned = dynamic_cast<const VersionedTypeDescriptor*> (type))
        type = &versioned->getCurrentDescriptor();

    // A null result leaves the cache empty, so the next call searches again.
    descriptorCache = dynamic_cast<const ComplexStateModelDescriptorBase*> (type);
    return descriptorCache;
}

const std::vector<StateModel*>& ComplexStateModel::getChildren() const
{
    if (childListBuilt)
        return children;

    childListBuilt = true;

    if (const auto* descriptor = getComplexDescriptor())
    {
        const auto& providers = descriptor->getMemberProviders();
        children.reserve (providers.size());

        // The providers locate the members from this node as a described
        // value; reading them does not change the node.
        auto* self = describedValueOf (const_cast<ComplexStateModel*> (this));

        for (auto& provider : providers)
            children.push_back (provider->getModel (self));
    }

    return children;
}

// --- DirectComplexStateModifier ---------------------------------------------

void DirectComplexStateModifier::assignFrom (const StateModel& source, const StateUpdateContext& context)
{
    // Resolved before descending, so an unspecified kind reaches the children as this node's
    // default, not their own.
    const auto resolved = model.resolveContext (context);

    if (auto* complexSource = dynamic_cast<const ComplexStateModel*> (&source))
    {
        const auto& targets = model.getChildren();
        const auto& sources = complexSource->getChildren();
        const auto common = std::min (targets.size(), sources.size());

        for (size_t i = 0; i < common; ++i)
            targets[i]->getDirectModifier().assignFrom (*sources[i], resolved);
    }

    // Called after the children are assigned, so listeners on this node find the copying done; it
    // runs even if no value changed.
    model.callListeners (resolved);
}

