#pragma once

#include "wave_editor/points/WavePointListener.h"

#include <memory>

class WaveStateModel;

// A weak reference to a point of a wave. It follows replacements broadcast by
// its owner and reads as null once the point is no longer one of the wave's
// points (undo, a host load, another edit), or was freed. Message thread.
class WaveControlSafePoint : public AbstractBroadcaster<WavePointListener>::Listener
{
public:
    WaveControlSafePoint (WavePointsOwner& owner, WaveStateModel& wave);

    // The held point while it is still in the wave (by identity); otherwise
    // the reference is cleared and null is returned.
    const WavePoint* get();

    // Holds the point when it is one of the wave's points, else none.
    void hold (const WavePoint* point);
    void clear();

    void pointReplaced (const WavePoint* oldPoint, const WavePoint* newPoint) override;

private:
    WaveStateModel& wave;
    const WavePoint* point = nullptr;
    // Tells a freed point from a new one at the same address.
    std::weak_ptr<const WavePoint> alive;
};
