#pragma once

#include <cstdint>

// Wall-clock time in milliseconds since 1970-01-01 UTC, the time base other
// processes on the machine share (heartbeats and expiry times of shared
// tables). An interface so that tests can set the time; `system()` is the real
// clock. Any thread.
class SystemClock
{
public:
    virtual ~SystemClock() = default;

    virtual int64_t millisecondsSince1970() const = 0;

    // The operating system's clock; lives for the whole process.
    static const SystemClock& system();
};
