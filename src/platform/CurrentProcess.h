#pragma once

#include <cstdint>

// Facts about the process the plug-in is loaded into. Any thread.
struct CurrentProcess
{
    // The operating system's id of this process.
    static uint32_t id() noexcept;
};
