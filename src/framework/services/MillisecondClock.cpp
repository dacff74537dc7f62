/*
 * Wraps JUCE's approximate counter in one stateless object, built on first use and shared by all
 * callers.
 */
#include "framework/services/MillisecondClock.h"

namespace
{
class ApproximateMillisecondClock final : public MillisecondClock
{
public:
    juce::uint32 now() const override { return juce::Time::getApproximateMillisecondCounter(); }
};
} // namespace

const MillisecondClock& MillisecondClock::approximate()
{
    static const ApproximateMillisecondClock clock;
    return clock;
}
