#pragma once

#include "state/zones/ZoneContext.h"

// The zone of trees attached to no environment: replaced objects are freed at
// once, on the calling thread. One process-wide instance, created on first use
// under thread-safe static initialisation and never replaced; any thread.
class LocalZoneContext : public ZoneContext
{
public:
    static LocalZoneContext& getInstance();

    int getZone() const override { return localZone; }
    Disposer& getDisposer() override { return disposer; }

private:
    struct ImmediateDisposer : public Disposer
    {
        void dispose (Deletable* object) override { delete object; }
        void release (std::shared_ptr<const Deletable>& object) override { object.reset(); }
    };

    LocalZoneContext() = default;
    ImmediateDisposer disposer;
};
