/*
 * Reads total memory through sysinfo.
 */
#include "platform/PhysicalMemory.h"

#include <sys/sysinfo.h>

uint64_t PhysicalMemory::totalBytes() noexcept
{
    struct sysinfo info {};
    if (sysinfo (&info) != 0)
        return 0;
    // totalram counts units of mem_unit bytes; widening first keeps the product in 64 bits.
    return (uint64_t) info.totalram * (uint64_t) info.mem_unit;
}
