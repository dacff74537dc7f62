#pragma once

#include "state/modify/DirectComplexStateModifier.h"
#include "state/model/StateModel.h"

#include <vector>

class ComplexStateModelDescriptorBase;

// A node with named child models, described by its class's descriptor. The
// children are members of the concrete class (not owned here) and are found
// through the descriptor once, in member order; the set is fixed for the
// node's life. Concrete classes implement getTypeDescriptor and
// createInstance. Same thread as its tree.
class ComplexStateModel : public StateModel
{
public:
    ComplexStateModel() = default;

    // {id, max(id, e)}: e the end of the last child's range, or id + 1.
    StateModelIdRange getIdRange() const override;

    StateModelModifier& getDirectModifier() override { return directModifier; }

    // Null for classes that are not cloned (the document roots).
    std::unique_ptr<StateModel> clone() const override;

    void visitChildren (StateModelVisitor& visitor) override;

    // A new default node of the concrete class, or null.
    virtual std::unique_ptr<ComplexStateModel> createInstance() const = 0;

    // The descriptor of the class (the current version's, for a versioned
    // type), found once; null when the type has none.
    virtual const ComplexStateModelDescriptorBase* getComplexDescriptor() const;

    const std::vector<StateModel*>& getChildren() const;

private:
    mutable const ComplexStateModelDescriptorBase* descriptorCache = nullptr;
    mutable bool childListBuilt = false;
    mutable std::vector<StateModel*> children;
    DirectComplexStateModifier directModifier { *this };
};
