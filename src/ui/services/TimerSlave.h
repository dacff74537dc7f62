#pragma once

class ServiceProvider;

// Periodic work on the editor's shared 50 ms tick. A slave enters the editor
// domain's TimerSlaves when it is constructed and leaves it when it is
// destroyed, so it is ticked exactly while it lives; without an editor domain
// it enters nothing. Message thread.
class TimerSlave
{
public:
    explicit TimerSlave (const ServiceProvider& provider);
    virtual ~TimerSlave();

    TimerSlave (const TimerSlave&) = delete;
    TimerSlave& operator= (const TimerSlave&) = delete;

    virtual void timerCallback() = 0;

private:
    const ServiceProvider& serviceProvider;
};
