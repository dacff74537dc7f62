#pragma once

#include "platform/SystemClock.h"

#include <atomic>

// A SystemClock that stands still until a test sets or advances it. Any thread.
class ManualClock final : public SystemClock
{
public:
    explicit ManualClock (int64_t start = 1'700'000'000'000) : now (start) {}

    int64_t millisecondsSince1970() const override { return now.load(); }

    void set (int64_t ms) { now.store (ms); }
    void advance (int64_t ms) { now.fetch_add (ms); }

private:
    std::atomic<int64_t> now;
};
