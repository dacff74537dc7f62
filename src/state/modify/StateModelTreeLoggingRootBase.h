#pragma once

#include <cstdint>

// Second base of the nodes that head a subtree of their own for the
// environments: the waves, the document's meta data, the disposer. The
// audio side keeps one echo counter per such root, the message side one
// undo log of the root's depth. Queried when a tree is attached.
class StateModelTreeLoggingRootBase
{
public:
    static constexpr int32_t unlimitedLogDepth = 2147483647;

    virtual ~StateModelTreeLoggingRootBase() = default;

    virtual bool acceptsEnvironment() const { return true; }
    // Whether the audio side counts pending echoes for this root.
    virtual bool keepsEchoData() const { return true; }
    // The number of undo steps kept for this root on the message side.
    virtual int32_t getLogDepth() const { return unlimitedLogDepth; }
};
