#pragma once

#include <cstdint>
#include <limits>

// Marks a node as the root of its own change log: the modification
// environments attach it and the message side keeps an undo log of getLogDepth
// steps for it (none at depth 0). The document's waves, its meta data and its
// disposer are such roots. Only the queries live here; the logs themselves
// belong to the modification dispatchers. Same thread as the node's tree.
class StateModelTreeLoggingRootBase
{
public:
    virtual ~StateModelTreeLoggingRootBase() = default;

    virtual bool acceptsEnvironment() const { return true; }
    virtual bool keepsEchoData() const { return true; }
    virtual int32_t getLogDepth() const { return std::numeric_limits<int32_t>::max(); }
    virtual bool isLogSuspended() const { return false; }
};

// A node of class Base that is a logging root keeping Depth undo steps.
template <typename Base, int32_t Depth>
class StateModelTreeLoggingRoot : public Base, public StateModelTreeLoggingRootBase
{
public:
    using Base::Base;

    int32_t getLogDepth() const override { return Depth; }
};
