#pragma once

#include "audio/delays/AlignedFloatBuffer.h"
#include "audio/processor/Port.h"

#include <cmath>

// Delays the wave port by the trigger-smoothing look-ahead, so that at a
// retrigger the old curve still plays for 6 ms while the smoother already
// knows where the new one starts. A constant port whose delayed samples are
// all equal stays constant. Owned by the modulation chain; prepared where the
// processor is prepared, processed on the audio thread.
class TriggerLookAheadDelay
{
public:
    static constexpr double lookAheadSeconds = 0.006;

    // The look-ahead at this rate in whole samples: 265 at 44100 Hz, 288 at 48000 Hz.
    static int lookAheadSamples (double sampleRate) { return (int) std::ceil (sampleRate * lookAheadSeconds); }

    TriggerLookAheadDelay() = default;

    // A zeroed ring that holds the look-ahead at this rate (rounded up to a
    // power of two).
    void prepare (double sampleRate) { ring.resize (lookAheadSamples (sampleRate)); }

    // Zeroes the history.
    void clear() noexcept { ring.clear(); }

    // Delays count samples of the port in place by delay samples.
    void process (MonoPort& port, int delay, int count) noexcept;

    int getRingSize() const noexcept { return ring.getSize(); }

private:
    AlignedFloatBuffer ring;

    JUCE_DECLARE_NON_COPYABLE (TriggerLookAheadDelay)
};
