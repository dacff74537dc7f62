#pragma once

#include "framework/services/Deletable.h"

#include <memory>

// Frees what a change replaced, where its zone says: at once for the local
// zone, on the message side for the audio zone.
class Disposer
{
public:
    virtual ~Disposer() = default;
    virtual void dispose (Deletable* object) = 0;
    // Always empties the caller's pointer.
    virtual void release (std::shared_ptr<const Deletable>& object) = 0;
};

// Where a change runs: zone 1 local, 2 audio, 3 message; and who frees what
// it replaces.
class ZoneContext
{
public:
    static constexpr int localZone = 1;
    static constexpr int audioZone = 2;
    static constexpr int messageZone = 3;

    virtual ~ZoneContext() = default;
    virtual int getZone() const = 0;
    virtual Disposer& getDisposer() = 0;
};
