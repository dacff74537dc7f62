/*
 * Tests the single upgrade steps directly on value trees, without a document or decoder. Each step
 * changes the tree behind its accessor, so the tests run a step and then look at the children of
 * the root. The steps have to run in ascending order, which the helper upgraded does from a given
 * starting version up to version 4. Starting from a bare root shows exactly what a step adds.
 */
#include "plugin_state/document/PluginStateTranslators.h"
#include "state/codec/ValueTreeAccessor.h"
#include "state/codec/ValueTreeIds.h"
#include "state/codec/ValueTreeTranscoderSettings.h"

#include <gtest/gtest.h>

namespace
{
// Returns the first child with this id, or an invalid tree if there is none, so isValid serves as
// the test for presence.
juce::ValueTree member (const juce::ValueTree& tree, const char* name)
{
    return tree.getChildWithProperty (ValueTreeIds::id(), name);
}

juce::var valueOf (const juce::ValueTree& node) { return node.getProperty (ValueTreeIds::value()); }

// Runs each step from the given version on: 1 runs all three, 3 only the last. The tree shares its
// data with the caller's, so the caller's tree is upgraded as well; pass a copy to keep the
// original.
juce::ValueTree upgraded (juce::ValueTree tree, int from)
{
    ValueTreeTranscoderSettings settings;
    ValueTreeAccessor accessor (tree, &settings);
    if (from <= 1)
        PluginStateTranslators::translate1to2 (accessor);
    if (from <= 2)
        PluginStateTranslators::translate2to3 (accessor);
    if (from <= 3)
        PluginStateTranslators::translate3to4 (accessor);
    return tree;
}
} // namespace

TEST (PluginStateTranslators, versionOneGainsEndPhasesAndBandDefaults)
{
    juce::ValueTree root ("PluginState");
    ValueTreeTranscoderSettings settings;
    ValueTreeAccessor accessor (root, &settings);
    PluginStateTranslators::translate1to2 (accessor);

    ASSERT_EQ (root.getNumChildren(), 4);
    const auto phases = root.getChild (0);
    EXPECT_EQ (phases.getType().toString(), "enumeration");
    EXPECT_EQ (phases.getProperty (ValueTreeIds::id()).toString(), "oneShotEndPhase");
    ASSERT_EQ (phases.getNumChildren(), 16);

    // 0.984375 is 63/64 and so exact as both float and double, which allows comparison without a
    // tolerance.
    const double expected[16] = { 0.984375, 0.984375, 0.984375, 0.984375, 0.984375, 0.984375, 0.984375, 0.984375,
                                  1.0, 1.0, 0.984375, 0.984375, 1.0, 1.0, 1.0, 0.984375 };
    for (int i = 0; i < 16; ++i)
    {
        EXPECT_EQ (phases.getChild (i).getType().toString(), "float");
        // The elements have no id, so only their position tells which slot they belong to.
        EXPECT_FALSE (phases.getChild (i).hasProperty (ValueTreeIds::id()));
        EXPECT_EQ ((double) valueOf (phases.getChild (i)), expected[i]) << i;
    }

    struct Value { const char* id; const char* type; juce::var value; };
    const Value values[] = { { "bandOn", "bool", false }, { "bandFrequency", "float", 0.5 }, { "bandSolo", "bool", false } };
    for (int i = 0; i < 3; ++i)
    {
        // Child 0 is the list of end phases, so the band members start at child 1.
        const auto node = root.getChild (i + 1);
        EXPECT_EQ (node.getProperty (ValueTreeIds::id()).toString(), values[i].id);
        EXPECT_EQ (node.getType().toString(), values[i].type);
        EXPECT_TRUE (valueOf (node) == values[i].value) << values[i].id;
        // Joining the two names checks that id is written before value.
        EXPECT_EQ (node.getPropertyName (0).toString() + node.getPropertyName (1).toString(), "idvalue");
    }
}

TEST (PluginStateTranslators, versionTwoGainsAudioTriggerSettingsThatFourDrops)
{
    juce::ValueTree root ("PluginState");
    ValueTreeTranscoderSettings settings;
    ValueTreeAccessor accessor (root, &settings);
    PluginStateTranslators::translate2to3 (accessor);

    const auto trigger = member (root, "audioTriggering");
    ASSERT_TRUE (trigger.isValid());
    EXPECT_EQ (trigger.getType().toString(), "AudioTriggerState");

    struct Value { const char* id; const char* type; juce::var value; };
    // The casts repeat the widening from float to double: 0.525f becomes 0.5249999761581421, which
    // is not equal to the double 0.525. Values such as 0.25 and 1.0 are exact and need no cast.
    const Value values[] = {
        { "active", "bool", false },          { "useSidechain", "bool", true },     { "inputGain", "float", (double) 0.525f },
        { "hpCutoff", "float", (double) 0.2f }, { "lpCutoff", "float", 1.0 },      { "threshold", "float", 0.25 },
        { "sensitivity", "float", (double) 0.72f }, { "minInterval", "float", 0.0 }, { "delay", "float", 0.0 },
        { "lookahead", "int", 0 },            { "algorithm", "int", 0 },            { "midiOut", "bool", false },
        { "midiOutNote", "int", 60 },
    };
    ASSERT_EQ (trigger.getNumChildren(), 13);
    for (int i = 0; i < 13; ++i)
    {
        const auto node = trigger.getChild (i);
        SCOPED_TRACE (values[i].id);
        EXPECT_EQ (node.getProperty (ValueTreeIds::id()).toString(), values[i].id);
        EXPECT_EQ (node.getType().toString(), values[i].type);
        EXPECT_TRUE (valueOf (node) == values[i].value);
    }
    // Written out as a literal so that the stored double is fixed without relying on the cast used
    // in the table.
    EXPECT_EQ ((double) valueOf (member (trigger, "inputGain")), 0.5249999761581421);

    PluginStateTranslators::translate3to4 (accessor);
    EXPECT_FALSE (member (root, "audioTriggering").isValid());
    // The step has to accept a tree without the node, since a version-3 tree may lack it.
    PluginStateTranslators::translate3to4 (accessor); // nothing left to remove
    EXPECT_EQ (root.getNumChildren(), 0);
}

TEST (PluginStateTranslators, upgradedTreesOfEachVersionHoldTheSameMembers)
{
    juce::ValueTree versionOne ("PluginState");
    versionOne.appendChild (ValueTreeAccessor::createFloatValue ("mix", 0.5f), nullptr);

    // upgraded writes into the tree it is given, so a copy keeps versionOne at its old shape.
    auto versionTwo = upgraded (versionOne.createCopy(), 1);
    EXPECT_EQ (member (versionTwo, "bandOn").isValid(), true);
    // Step 2 to 3 adds this node and step 3 to 4 removes it, so no trace of it is left after a
    // full upgrade.
    EXPECT_FALSE (member (versionTwo, "audioTriggering").isValid());

    // A version-2 tree upgraded is a version-1 tree upgraded.
    juce::ValueTree two ("PluginState");
    two.appendChild (ValueTreeAccessor::createFloatValue ("mix", 0.5f), nullptr);
    {
        // The block ends this accessor's life before upgraded makes its own for the same tree.
        ValueTreeTranscoderSettings settings;
        ValueTreeAccessor accessor (two, &settings);
        PluginStateTranslators::translate1to2 (accessor);
    }
    // isEquivalentTo compares types, properties and children in depth, so both routes must give
    // the same members in the same order.
    EXPECT_TRUE (upgraded (two, 2).isEquivalentTo (versionTwo));

    // A band member the old document already holds stays first.
    juce::ValueTree withBand ("PluginState");
    withBand.appendChild (ValueTreeAccessor::createBoolValue ("bandOn", true), nullptr);
    // true is the opposite of the default that step 1 to 2 brings, and member returns the first
    // match. A default placed before the old node would turn this false.
    EXPECT_TRUE ((bool) valueOf (member (upgraded (withBand, 1), "bandOn")));

    // The versions are listed from oldest to newest, in the order in which the steps run.
    EXPECT_EQ (PluginStateTranslators::getVersions(), juce::StringArray ({ "1", "2", "3", "4" }));
}
