#pragma once

#include "plugin_state/wave/WavePoint.h"
#include "state/model/AbstractBroadcaster.h"

// Told when the wave editor replaced a point by a new point object (a moved
// point, a changed factor) or deleted it (newPoint null), so that references
// to points can follow. Message thread.
class WavePointListener
{
public:
    virtual ~WavePointListener() = default;
    virtual void pointReplaced (const WavePoint* oldPoint, const WavePoint* newPoint) = 0;
};

// The broadcaster of point replacements.
class WavePointsOwner : public AbstractBroadcaster<WavePointListener>
{
public:
    ~WavePointsOwner() override = default;
};
