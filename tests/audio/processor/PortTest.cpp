/*
 * Checks the two forms of a stereo port: constant, where only sample 0 of each channel counts, and
 * per-sample, where every sample does. The perSample flag tells them apart, and both fillConstant
 * and copyRange act on it.
 */
#include "audio/processor/Port.h"

#include <gtest/gtest.h>

TEST (Port, fillConstantExpandsOnlyConstantPorts)
{
    StereoPort port;
    port.setConstant (0.0f);
    port.channel (0)[0] = 0.25f;
    port.channel (1)[0] = -0.5f;
    // Lies past the count of 5 used below, so a fill that runs too far would overwrite it.
    port.channel (0)[7] = 9.0f;

    StereoPort::fillConstant (port, 5);
    EXPECT_TRUE (port.perSample);
    for (int i = 0; i < 5; ++i)
    {
        EXPECT_EQ (port.channel (0)[i], 0.25f);
        EXPECT_EQ (port.channel (1)[i], -0.5f);
    }
    EXPECT_EQ (port.channel (0)[7], 9.0f) << "samples past the count stay";

    port.channel (0)[2] = 3.0f;
    // The port is per-sample now, so a second fill with sample 0 would destroy real audio such as
    // the 3.0 at index 2.
    StereoPort::fillConstant (port, 5);
    EXPECT_EQ (port.channel (0)[2], 3.0f) << "a per-sample port is left alone";
}

TEST (Port, copyRangeCopiesTheFlagAndOneValuePerChannelWhenConstant)
{
    StereoPort source, destination;
    // Fills the destination with a value the source never has, to reveal which samples the copy
    // touches.
    for (int i = 0; i < portSize; ++i)
        destination.channel (0)[i] = destination.channel (1)[i] = 7.0f;
    destination.perSample = true;

    source.setConstant (0.0f);
    source.channel (0)[0] = 0.1f;
    source.channel (1)[0] = 0.9f;
    StereoPort::copyRange (destination, source, 64);

    EXPECT_FALSE (destination.perSample);
    EXPECT_EQ (destination.channel (0)[0], 0.1f);
    EXPECT_EQ (destination.channel (1)[0], 0.9f);
    EXPECT_EQ (destination.channel (0)[1], 7.0f) << "a constant copy writes sample 0 only";

    for (int i = 0; i < portSize; ++i)
        source.channel (1)[i] = (float) i;
    source.perSample = true;
    StereoPort::copyRange (destination, source, portSize);
    EXPECT_TRUE (destination.perSample);
    EXPECT_EQ (destination.channel (1)[portSize - 1], (float) (portSize - 1));

    // Copying a port onto itself must leave its samples intact.
    StereoPort::copyRange (destination, destination, portSize);
    EXPECT_EQ (destination.channel (1)[3], 3.0f);
}
