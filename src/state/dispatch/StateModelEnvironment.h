#pragma once

#include <cstdint>

class StateModel;
class VariableDescriptor;

// Something that looks at every node of a state tree when the tree is
// attached to a domain's module environment: it numbers the node, resolves
// it, or installs its modifier. Parents are visited before their children.
// Message thread, during the domain set-up.
class StateModelEnvironment
{
public:
    // Where in the tree the visited node sits.
    class Context
    {
    public:
        virtual ~Context() = default;
        // The node's parent, null for the root.
        virtual StateModel* getParent() const = 0;
        // The member the node is held in, null for the root and array elements.
        virtual const VariableDescriptor* getMember() const = 0;
    };

    virtual ~StateModelEnvironment() = default;
    virtual void visit (StateModel& model, Context& context) = 0;
};
