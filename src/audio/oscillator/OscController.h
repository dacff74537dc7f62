#pragma once

class OscCore;

// Decides where the oscillator is in its loop: before each piece it sets the
// oscillator's rate (and phase, where the mode asks for it) and lets it
// render. Owned by the modulation chain; audio thread only.
class OscController
{
public:
    virtual ~OscController() = default;

    virtual void setRate (OscCore& osc) = 0;
    // latency: samples by which the position is read back, so the curve
    // lines up with the delayed audio.
    virtual void setRateAndPhase (OscCore& osc, int latency) = 0;
    virtual void process (OscCore& osc, int count, int latency) = 0;
    // Whether trigger events restart the oscillator.
    virtual bool isRetriggered() const = 0;
    virtual void reset() = 0;
};
