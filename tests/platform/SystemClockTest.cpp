/*
 * Compares SystemClock's milliseconds with std::chrono::system_clock read just before, allowing
 * five seconds of difference, so a wrong unit or epoch fails.
 */
#include "platform/SystemClock.h"

#include <gtest/gtest.h>

#include <chrono>

TEST (SystemClock, countsMillisecondsSince1970)
{
    const auto expected = std::chrono::duration_cast<std::chrono::milliseconds> (
                              std::chrono::system_clock::now().time_since_epoch())
                              .count();
    const auto now = SystemClock::system().millisecondsSince1970();
    EXPECT_NEAR ((double) now, (double) expected, 5000.0);
}
