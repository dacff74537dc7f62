/*
 * Wraps getpid, whose positive result fits uint32_t without loss.
 */
#include "platform/CurrentProcess.h"

#include <unistd.h>

uint32_t CurrentProcess::id() noexcept
{
    return (uint32_t) getpid();
}
