#pragma once

// Handle to a listener that a listener factory made for its caller. The caller
// owns the handle; deleting it destroys the whole listener, which detaches it
// from every broadcaster it was attached to. Used on the thread that owns the
// broadcasters.
class StateListener
{
public:
    virtual ~StateListener() = default;
};
