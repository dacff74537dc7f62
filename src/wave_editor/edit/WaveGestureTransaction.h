#pragma once

#include "plugin_state/wave/WaveStateModel.h"

#include <memory>

// Makes one mouse gesture one undo step. A drag commits on every mouse event;
// while the transaction is open the wave's undo log records none of those
// commits, and closing it adds exactly one step from the wave as it was when
// the transaction opened to the wave as it is, or none when the two are
// equal. The step is added without applying anything: the wave already holds
// the result. Held by a gesture (one per gesture); a gesture that opened a
// transaction closes it when it is destroyed, so a drag cut short still ends
// with at most one step. Message thread.
class WaveGestureTransaction
{
public:
    explicit WaveGestureTransaction (WaveStateModel& waveToEdit) : wave (waveToEdit) {}
    ~WaveGestureTransaction()
    {
        if (open)
            end();
    }

    WaveGestureTransaction (const WaveGestureTransaction&) = delete;
    WaveGestureTransaction& operator= (const WaveGestureTransaction&) = delete;

    // Takes a snapshot of the wave (replacing an earlier one) and stops the
    // log recording. Without a log only the snapshot is taken.
    void begin();

    // Adds the one step when the wave differs from the snapshot and lets the
    // log record again; nothing when no transaction of this log is pending.
    void end();

    const WaveStateModel* getSnapshot() const { return snapshot.get(); }
    bool isOpen() const { return open; }

private:
    WaveStateModel& wave;
    std::unique_ptr<WaveStateModel> snapshot;
    bool open = false;
};
