#pragma once

#include "framework/services/ServiceProviderCarrier.h"
#include "ui/TimerSlave.h"

#include <vector>

// The editor's shared timer: the processor's 50 ms timer ticks it while an
// editor is set up, and it ticks every registered slave in order unless it is
// paused. Editor domain, message thread.
class TimerSlaves : public Service, public ServiceProviderCarrier
{
public:
    static const juce::Identifier& serviceKey() { return ServiceKeys::timerSlaves(); }

    explicit TimerSlaves (const ServiceProvider& provider) : ServiceProviderCarrier (provider) {}

    void add (TimerSlave& slave) { slaves.push_back (&slave); }
    void remove (TimerSlave& slave) { slaves.erase (std::remove (slaves.begin(), slaves.end(), &slave), slaves.end()); }

    void setPaused (bool shouldPause) { paused = shouldPause; }
    bool isPaused() const { return paused; }

    void tick()
    {
        if (paused)
            return;
        for (size_t i = 0; i < slaves.size(); ++i)
            slaves[i]->tick();
    }

private:
    std::vector<TimerSlave*> slaves;
    bool paused = false;
};
