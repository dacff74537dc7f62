/*
 * Loads documents of older versions: a current document is encoded, its tree is edited back to an
 * older shape, and the tree is decoded into a fresh document. Decoding upgrades that same tree, so
 * the tests check the loaded values and also what the tree holds afterwards. An empty message list
 * from decode means that nothing was reported.
 */
#include "plugin_state/DocumentRegistry.h"

#include "state/codec/ValueTreeAccessor.h"
#include "state/codec/ValueTreeDecoder.h"
#include "state/codec/ValueTreeEncoder.h"
#include "state/codec/ValueTreeIds.h"
#include "state/codec/ValueTreeTranscoderSettings.h"

#include <gtest/gtest.h>

namespace
{
juce::ValueTree encode (PluginState& document)
{
    ValueTreeTranscoderSettings settings;
    ValueTreeEncoder encoder (&settings);
    juce::ValueTree tree;
    encoder.encode (tree, describedValueOf (&document), PluginState::getClassTypeDescriptor());
    return tree;
}

// The tree is passed by value, but a juce::ValueTree copy refers to the same data, so the caller
// sees the changes decoding makes.
juce::StringArray decode (juce::ValueTree tree, PluginState& document)
{
    ValueTreeTranscoderSettings settings;
    ValueTreeDecoder decoder (&settings);
    decoder.decode (tree, describedValueOf (&document), PluginState::getClassTypeDescriptor());
    return settings.getMessages();
}

// A name that is not found gives an invalid child, and removing that leaves the tree as it was.
void removeMember (juce::ValueTree& tree, const char* name)
{
    tree.removeChild (tree.getChildWithProperty (ValueTreeIds::id(), name), nullptr);
}
} // namespace

TEST (DocumentUpgrade, versionOneLoadsWithBandDefaultsAndItsEndPhases)
{
    DocumentRegistry registry;
    auto saved = registry.createDocument();
    auto tree = encode (*saved);
    EXPECT_EQ (tree.getProperty (ValueTreeIds::version()).toString(), "4");

    // A version-1 document: no end phases, no band members, no version.
    for (auto* name : { "oneShotEndPhase", "bandOn", "bandFrequency", "bandSolo" })
        removeMember (tree, name);
    // A tree without this property counts as version 1.
    tree.removeProperty (ValueTreeIds::version(), nullptr);

    auto loaded = registry.createDocument();
    // Set to the opposite of the expected value, so that false below must come from the decoded
    // tree and not from the fresh document.
    loaded->bandOn.getSimpleModifier().set (true, {});
    EXPECT_TRUE (decode (tree, *loaded).isEmpty());

    EXPECT_FALSE (loaded->bandOn.getValue());
    EXPECT_EQ (loaded->bandFrequency.getValue(), 0.5f);
    EXPECT_FALSE (loaded->bandSolo.getValue());
    // Elements 8 and 9 become 1.0 here, while a new document has 0.895 and 0.79 as their defaults,
    // so the upgrade must bring its own values.
    const float expected[16] = { 0.984375f, 0.984375f, 0.984375f, 0.984375f, 0.984375f, 0.984375f, 0.984375f, 0.984375f,
                                 1.0f, 1.0f, 0.984375f, 0.984375f, 1.0f, 1.0f, 1.0f, 0.984375f };
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ (loaded->oneShotEndPhase.getElement (i)->getValue(), expected[i]) << i;
    // The property was removed above, so decoding has written the current version into the tree.
    EXPECT_EQ (tree.getProperty (ValueTreeIds::version()).toString(), "4");
}

TEST (DocumentUpgrade, versionThreeAudioTriggerNodeIsDropped)
{
    DocumentRegistry registry;
    auto saved = registry.createDocument();
    // Differs from the default of 1.0, so the check after loading shows that the value survived
    // the upgrade.
    saved->mix.getSimpleModifier().set (0.25f, {});
    auto tree = encode (*saved);
    tree.setProperty (ValueTreeIds::version(), "3", nullptr);
    tree.appendChild (ValueTreeAccessor::createNode ("AudioTriggerState", "audioTriggering",
                                                     { ValueTreeAccessor::createBoolValue ("active", true) }),
                      nullptr);

    auto loaded = registry.createDocument();
    EXPECT_TRUE (decode (tree, *loaded).isEmpty());
    EXPECT_FALSE (tree.getChildWithProperty (ValueTreeIds::id(), "audioTriggering").isValid());
    EXPECT_EQ (loaded->mix.getValue(), 0.25f);

    // A version-2 tree of the same members loads the same.
    auto two = encode (*saved);
    two.setProperty (ValueTreeIds::version(), "2", nullptr);
    auto fromTwo = registry.createDocument();
    EXPECT_TRUE (decode (two, *fromTwo).isEmpty());
    // Comparing the encoded trees covers all the members that are saved, without naming them one
    // by one.
    EXPECT_TRUE (encode (*fromTwo).isEquivalentTo (encode (*loaded)));
}
