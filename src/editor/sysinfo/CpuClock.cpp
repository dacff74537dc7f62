/*
 * Spins while reading a cycle counter and a millisecond counter, and keeps the first result in a
 * function-local static.
 */
#include "editor/sysinfo/CpuClock.h"

#include "platform/CpuIdentity.h"

#include <juce_core/juce_core.h>

int CpuClock::megahertz()
{
    static const int figure = measureMegahertz();
    return figure;
}

int CpuClock::measureMegahertz()
{
    const auto cycles = CpuIdentity::timeStampCounter();
    if (cycles == 0)
        return 0;

    const auto millis = juce::Time::getMillisecondCounter();
    int lastResult = 0;

    for (;;)
    {
        for (volatile int n = 1000000; n > 0; n = n - 1) {}

        const auto millisElapsed = juce::Time::getMillisecondCounter() - millis;
        const auto cyclesNow = CpuIdentity::timeStampCounter();

        if (millisElapsed > 80)
        {
            // Cycles per millisecond are kHz, so a further 1000 gives MHz: 300,000,000 cycles in
            // 100 ms make 3,000,000, then 3000.
            const auto newResult = (int) (((cyclesNow - cycles) / millisElapsed) / 1000);
            if (millisElapsed > 500 || (lastResult == newResult && newResult > 100))
                return newResult;
            lastResult = newResult;
        }
    }
}
