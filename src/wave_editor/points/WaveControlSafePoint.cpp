/*
 * Keeps a point as a raw address plus a weak pointer and tests both, along with membership in the
 * wave, on every get(). The address serves comparison; nothing here keeps the point alive.
 */
#include "wave_editor/points/WaveControlSafePoint.h"

#include "plugin_state/wave/WaveStateModel.h"

namespace
{
WaveStateModel::PointPtr findShared (const WaveStateModel& wave, const WavePoint* point)
{
    if (point == nullptr)
        return {};

    for (auto& p : wave.getPoints())
        if (p.get() == point)
            return p;

    return {};
}
} // namespace

WaveControlSafePoint::WaveControlSafePoint (WavePointsOwner& owner, WaveStateModel& waveToWatch) : wave (waveToWatch)
{
    owner.addListener (this);
}

const WavePoint* WaveControlSafePoint::get()
{
    if (point == nullptr)
        return nullptr;

    auto shared = alive.lock();

    // The lifetime test comes first; a live point can still have left the wave.
    if (shared == nullptr || shared.get() != point || findShared (wave, point) == nullptr)
        clear();

    return point;
}

void WaveControlSafePoint::hold (const WavePoint* newPoint)
{
    auto shared = findShared (wave, newPoint);
    point = shared.get();
    alive = shared;
}

void WaveControlSafePoint::clear()
{
    point = nullptr;
    alive.reset();
}

void WaveControlSafePoint::pointReplaced (const WavePoint* oldPoint, const WavePoint* newPoint)
{
    // Without the null test, an empty reference would match a null old point and adopt the new
    // one.
    if (oldPoint == nullptr || oldPoint != point)
        return;

    // The replacing point is in the wave by now; a point that is not reads
    // as none.
    hold (newPoint);
}
