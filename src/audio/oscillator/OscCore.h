#pragma once

// The oscillator as its controller, the processor and the oscilloscope drive
// it: rate and phase in, one rendered piece of the gain curve out. Audio
// thread only.
class OscCore
{
public:
    virtual ~OscCore() = default;

    // Cycles per second.
    virtual void setRate (double rate) = 0;
    virtual double getRate() const = 0;

    // Sets the phase and the phase since the last restart (cycles).
    virtual void setPhase (double phase) = 0;
    // Readers use its fractional part.
    virtual double getPhase() const = 0;
    // The fractional part of the phase at the start of the last render.
    virtual double getWrappedPhase() const = 0;
    virtual void wrapPhase() = 0;

    // The phase to show: the end phase while stopped, else the phase's
    // fractional part.
    virtual float getDisplayPhase() const = 0;
    // The phase since the last restart, 0 to 1.
    virtual float getOneShotPhase() const = 0;

    virtual void setOneShot (bool oneShot) = 0;
    virtual bool isOneShot() const = 0;

    virtual void start() = 0;
    virtual bool isStopped() const = 0;
    virtual float getLastValue() const = 0;

    // Renders the next count (1 to 512) samples of the gain curve.
    virtual void render (int count) = 0;

    // Stopped at phase 0.
    virtual void stop() = 0;
};
