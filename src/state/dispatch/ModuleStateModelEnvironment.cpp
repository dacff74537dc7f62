/*
 * Walks a state tree and shows each node to every registered environment before going on to its
 * children. The visitor drives the walk and also serves as the context the environments query for
 * parent and member. An environment added after a walk has not seen that walk's nodes, so all must
 * be registered first.
 */
#include "state/dispatch/ModuleStateModelEnvironment.h"

#include "state/model/ComplexStateModel.h"
#include "state/describe/ComplexStateModelDescriptor.h"

namespace
{
// Walks a tree for an environment, keeping the chain of parents so that each
// visit knows where its node sits.
class StateModelEnvironmentVisitor : public StateModelVisitor, public StateModelEnvironment::Context
{
public:
    explicit StateModelEnvironmentVisitor (StateModelEnvironment& environmentToUse) : environment (environmentToUse)
    {
        // The null entry gives the root a parent to read, so back() is valid from the first visit.
        parents.push_back (nullptr);
    }

    bool enter (StateModel& node, const juce::String&) override
    {
        // Member and visit come before the push, so the top of the stack is still the parent: null
        // for root R, then R for its child.
        member = findMember (parents.back(), node);
        environment.visit (node, *this);
        parents.push_back (&node);
        return true;
    }

    void leave (StateModel&, const juce::String&) override { parents.pop_back(); }

    StateModel* getParent() const override { return parents.back(); }
    const VariableDescriptor* getMember() const override { return member; }

private:
    // The member of a complex parent that holds the node; array elements and
    // the root have none.
    static const VariableDescriptor* findMember (StateModel* parent, StateModel& node)
    {
        // The cast also yields null for a null parent, which covers the root.
        auto* complex = dynamic_cast<ComplexStateModel*> (parent);

        if (complex == nullptr)
            return nullptr;

        const auto* descriptor = complex->getComplexDescriptor();
        const auto& children = complex->getChildren();

        // Children and member providers are matched by position: the child at index 2 belongs to
        // provider 2. A child beyond the providers gets null.
        for (size_t i = 0; i < children.size(); ++i)
            if (children[i] == &node && descriptor != nullptr && i < descriptor->getMemberProviders().size())
                return &descriptor->getMemberProviders()[i]->getMember();

        return nullptr;
    }

    StateModelEnvironment& environment;
    std::vector<StateModel*> parents;
    const VariableDescriptor* member = nullptr;
};
} // namespace

ModuleStateModelEnvironment::ModuleStateModelEnvironment (std::unique_ptr<StateModelTreeTargetProvider> provider)
    : targetProvider (std::move (provider))
{
    // Reads the member, because the parameter is empty after the move.
    environments.push_back (targetProvider.get());
}

void ModuleStateModelEnvironment::addEnvironment (std::unique_ptr<StateModelModifierEnvironment> environment)
{
    if (environment == nullptr)
        return;

    // The raw pointer is taken before ownership moves; it stays valid when the owning vector
    // grows.
    environments.push_back (environment.get());
    modifierEnvironments.push_back (std::move (environment));
}

void ModuleStateModelEnvironment::visitModelTree (StateModel& model, const juce::String& memberName)
{
    StateModelEnvironmentVisitor visitor (*this);
    model.visitTree (visitor, memberName);
}

void ModuleStateModelEnvironment::visit (StateModel& model, Context& context)
{
    // Order matters: the target provider sets the id that later environments may look up, and a
    // parent's modifier is installed before its children ask for its data.
    for (auto* environment : environments)
        environment->visit (model, context);
}
