/*
 * Reads identification texts and the cycle counter straight from x86 instructions; builds for
 * other processors compile the fallbacks that return empty texts and 0.
 */
#include "platform/CpuIdentity.h"

#if defined(__x86_64__) || defined(__i386__)
 #include <cpuid.h>
 #include <x86intrin.h>
 #define TIDEWELL_HAS_CPUID 1
#else
 #define TIDEWELL_HAS_CPUID 0
#endif

#include <cstring>

juce::String CpuIdentity::brand()
{
#if TIDEWELL_HAS_CPUID
    // The highest extended leaf is checked first, because the brand leaves hold meaningful data
    // only where the processor reports them.
    if (__get_cpuid_max (0x80000000u, nullptr) < 0x80000004u)
        return {};

    // Three leaves of four 4-byte registers give 48 characters, plus one byte for the terminator.
    char text[49] = {};
    for (unsigned int leaf = 0; leaf < 3; ++leaf)
    {
        unsigned int registers[4] = {};
        __cpuid (0x80000002u + leaf, registers[0], registers[1], registers[2], registers[3]);
        std::memcpy (text + 16 * leaf, registers, sizeof (registers));
    }
    return juce::String (text).trim();
#else
    return {};
#endif
}

juce::String CpuIdentity::vendor()
{
#if TIDEWELL_HAS_CPUID
    unsigned int highest = 0, ebx = 0, ecx = 0, edx = 0;
    if (__get_cpuid (0, &highest, &ebx, &ecx, &edx) == 0)
        return {};

    // The text runs through ebx, edx, ecx, not in register order; the 13th byte stays zero and
    // ends it.
    char text[13] = {};
    std::memcpy (text, &ebx, 4);
    std::memcpy (text + 4, &edx, 4);
    std::memcpy (text + 8, &ecx, 4);
    return juce::String (text).trim();
#else
    return {};
#endif
}

uint64_t CpuIdentity::timeStampCounter() noexcept
{
#if TIDEWELL_HAS_CPUID
    return (uint64_t) __rdtsc();
#else
    return 0;
#endif
}
