#pragma once

#include "state/zones/ZoneContext.h"

#include <cstdint>

// The zone of a document attached to a domain's environment: zone 2 on the
// audio side, 3 on the message side, with the document's disposer (not
// owned). Owned by the domain's modification dispatcher; same thread as it.
class ActiveZoneContext : public ZoneContext
{
public:
    ActiveZoneContext (uint8_t zoneOfDomain, Disposer& disposerToUse) : zone (zoneOfDomain), disposer (&disposerToUse) {}

    int getZone() const override { return zone; }
    Disposer& getDisposer() override { return *disposer; }

private:
    uint8_t zone;
    Disposer* disposer;
};
