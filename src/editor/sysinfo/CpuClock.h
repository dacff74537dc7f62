#pragma once

// The processor's clock, measured by its time-stamp counter against the
// millisecond counter in a busy loop: more than 80 ms and two successive
// results that agree above 100 MHz, or 500 ms at most. That blocks its caller,
// so the figure is measured once per process and kept. Any thread.
struct CpuClock
{
    // In MHz; 0 when the processor has no time-stamp counter.
    static int megahertz();

    // One fresh measurement.
    static int measureMegahertz();
};
