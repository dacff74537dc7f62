/*
 * Provides the real clock by forwarding to JUCE's current time.
 */
#include "platform/SystemClock.h"

#include <juce_core/juce_core.h>

namespace
{
class OperatingSystemClock final : public SystemClock
{
public:
    int64_t millisecondsSince1970() const override
    {
        return (int64_t) juce::Time::currentTimeMillis();
    }
};
} // namespace

const SystemClock& SystemClock::system()
{
    // Built on the first call; C++ makes this initialisation thread-safe.
    static const OperatingSystemClock clock;
    return clock;
}
