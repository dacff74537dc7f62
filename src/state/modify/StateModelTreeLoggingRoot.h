#pragma once

#include "state/modify/StateModelTreeLoggingRootBase.h"

// A node of class Base that heads its own subtree and keeps Depth undo steps
// (0: none) on the message side.
template <typename Base, int32_t Depth>
class StateModelTreeLoggingRoot : public Base, public StateModelTreeLoggingRootBase
{
public:
    using Base::Base;

    int32_t getLogDepth() const override { return Depth; }
};
