/*
 * Runs HostInfo through a table of host types and executable paths and compares the flags it
 * derives from each pair.
 */
#include "framework/services/HostInfo.h"

#include <gtest/gtest.h>

TEST (HostInfo, flagsFollowTheHostAndTheExecutablesOwnName)
{
    using H = juce::PluginHostType;
    struct Case
    {
        H::HostType type;
        const char* path;
        int flStudioMode;
        bool refreshesBusLayouts;
        bool needsDelayCompensationFix;
    };

    // For an unknown host the file name decides, regardless of case: "Maschine 2" and "MASCHINE"
    // match, but "/home/u/maschine/Studio" has the word only in a folder and does not.
    const Case cases[] = {
        { H::FruityLoops, "/opt/fl/FL64", 1, true, false },
        { H::UnknownHost, "/opt/Native Instruments/Maschine 2", 0, true, false },
        { H::UnknownHost, "/home/u/maschine/Studio", 0, false, false },
        { H::UnknownHost, "MASCHINE", 0, true, false },
        { H::AbletonLive11, "/opt/live/Live", 0, false, true },
        { H::AbletonLiveGeneric, "/opt/live/Live", 0, false, true },
        { H::Reaper, "/usr/bin/reaper", 0, false, false },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.path);
        const HostInfo info (c.type, c.path);
        EXPECT_EQ (info.flStudioMode, c.flStudioMode);
        EXPECT_EQ (info.isFlStudio, c.flStudioMode == 1);
        EXPECT_EQ (info.refreshesBusLayouts, c.refreshesBusLayouts);
        EXPECT_EQ (info.needsDelayCompensationFix, c.needsDelayCompensationFix);
    }
}
