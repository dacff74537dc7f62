#pragma once

#include <cstdint>

// The machine's memory as the kernel reports it. Any thread.
struct PhysicalMemory
{
    // Total physical memory in bytes; 0 when it cannot be read.
    static uint64_t totalBytes() noexcept;
};
