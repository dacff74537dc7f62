/*
 * A tick walks a copy of the list and checks each copied entry against the live list just before
 * its call, so callbacks may change or destroy the list.
 */
#include "ui/services/TimerSlaves.h"

#include "ui/services/TimerSlave.h"

#include <algorithm>

void TimerSlaves::add (TimerSlave& slave)
{
    slaves.push_back ({ &slave, nextSerial++ });
}

void TimerSlaves::remove (TimerSlave& slave)
{
    removing = true;
    slaves.erase (std::remove_if (slaves.begin(), slaves.end(), [&slave] (const Entry& e) { return e.slave == &slave; }),
                  slaves.end());
    removing = false;
}

// If serial 3 dies and a new slave with serial 7 takes its address, the copied entry no longer
// matches.
bool TimerSlaves::isLinked (const Entry& entry) const
{
    return std::any_of (slaves.begin(), slaves.end(), [&entry] (const Entry& e)
    {
        return e.slave == entry.slave && e.serial == entry.serial;
    });
}

TimerSlaves::~TimerSlaves()
{
    if (destroyedDuringTick != nullptr)
        *destroyedDuringTick = true;
}

void TimerSlaves::tick()
{
    if (paused || removing)
        return;

    // A slave may close the editor, and this list with it.
    bool destroyed = false;
    auto* const outerFlag = destroyedDuringTick;
    destroyedDuringTick = &destroyed;

    const auto snapshot = slaves;
    for (const auto& entry : snapshot)
    {
        if (isLinked (entry))
            entry.slave->timerCallback();
        if (destroyed)
            break;
    }

    if (destroyed)
    {
        // The members are gone by now, so only locals are used to tell an enclosing tick.
        if (outerFlag != nullptr)
            *outerFlag = true;
        return;
    }
    destroyedDuringTick = outerFlag;
}
