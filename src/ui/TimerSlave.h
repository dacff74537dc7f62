#pragma once

// Something the editor's shared timer advances on every tick.
class TimerSlave
{
public:
    virtual ~TimerSlave() = default;
    virtual void tick() = 0;
};
