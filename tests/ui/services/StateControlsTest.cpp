/*
 * Registers components under two models and checks that deleting one takes it out of both lists
 * and leaves the other component where it was.
 */
#include "state/model/BoolState.h"
#include "ui/services/StateControls.h"

#include <gtest/gtest.h>

TEST (StateControls, aDeletedComponentLeavesEveryListAndEmptyEntriesGo)
{
    ServiceProvider provider;
    StateControls controls (provider);
    BoolState first, second;
    juce::Component kept;
    // Held by pointer so that it can die while controls still lists it.
    auto doomed = std::make_unique<juce::Component>();

    controls.add (first, *doomed);
    controls.add (first, kept);
    controls.add (second, *doomed);
    controls.add (second, *doomed); // once per model

    doomed.reset();
    EXPECT_EQ (controls.controlsOf (first), (std::list<juce::Component*> { &kept }));
    EXPECT_TRUE (controls.controlsOf (second).empty());
}
