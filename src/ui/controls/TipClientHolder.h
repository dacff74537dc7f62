#pragma once

class TipClient;

// Something that may own a tip client: a control with a tip.
class TipClientHolder
{
public:
    virtual ~TipClientHolder() = default;

    // The owned client, or null while the holder has no tip.
    virtual TipClient* tipClient() const = 0;
};
