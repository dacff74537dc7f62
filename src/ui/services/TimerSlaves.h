#pragma once

#include "framework/services/ServiceProviderCarrier.h"

#include <cstdint>
#include <vector>

class TimerSlave;

// The editor's shared timer ("TimerSlaves", editor domain): the processor's
// 50 ms timer ticks it while an editor is set up, and it calls every slave in
// registration order unless it is paused. A slave may create or destroy
// slaves (itself included) from inside its callback: the tick walks the list
// as it was when the tick began and skips every slave that left it meanwhile;
// slaves added during a tick are first called by the next one. Message
// thread.
class TimerSlaves : public ServiceProviderCarrier, public Service
{
public:
    static const juce::Identifier& serviceKey() { return ServiceKeys::timerSlaves(); }

    explicit TimerSlaves (const ServiceProvider& provider) : ServiceProviderCarrier (provider) {}
    ~TimerSlaves() override;

    void add (TimerSlave& slave);
    // Unlinks every entry of the slave; `removing` is set meanwhile.
    void remove (TimerSlave& slave);

    void tick();

    void setPaused (bool shouldPause) { paused = shouldPause; }
    bool isPaused() const { return paused; }
    bool isRemoving() const { return removing; }
    size_t size() const { return slaves.size(); }

private:
    struct Entry
    {
        TimerSlave* slave;
        uint64_t serial; // tells a new slave from a dead one at the same address
    };

    bool isLinked (const Entry& entry) const;

    std::vector<Entry> slaves;
    uint64_t nextSerial = 0;
    bool removing = false;
    bool* destroyedDuringTick = nullptr;
    bool paused = false;
};
