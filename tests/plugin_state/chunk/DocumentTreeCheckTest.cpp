/*
 * Checks the version rules for a document tree, the reading of texts from its root, and the layout
 * of load reports. The version is held twice: in the meta data, where it is required, and on the
 * root, where it may be absent but must otherwise agree. Trees are built in memory by withMetaData
 * or sampleDocumentTree and handed to DocumentTreeCheck, which answers with an error text, empty
 * when the document can be loaded.
 */
#include "plugin_state/ChunkTestData.h"

#include "plugin_state/chunk/DocumentTreeCheck.h"
#include "plugin_state/transmit/StateLoadReport.h"

#include <gtest/gtest.h>

#include <limits>

namespace
{
const juce::StringArray loadable { "1", "2", "3", "4" };

// Builds a root whose meta data holds one "string" node per pair. The root gets no version
// property, so each test decides whether to add one.
juce::ValueTree withMetaData (std::initializer_list<std::pair<const char*, const char*>> members)
{
    juce::Array<juce::ValueTree> nodes;
    for (auto& [id, value] : members)
        nodes.add (juce::ValueTree ("string").setProperty ("id", id, nullptr).setProperty ("value", value, nullptr));

    auto tree = ValueTreeAccessor::createNode ("PluginState", {}, { ValueTreeAccessor::createNode ("PluginStateMetaData", "metaData", nodes) });
    return tree;
}
} // namespace

TEST (DocumentTreeCheck, versionErrors)
{
    struct Case
    {
        const char* name;
        juce::ValueTree tree;
        // Null leaves the root without a version.
        const char* rootVersion;
        juce::String error;
    };

    // In the "newer" case 5 is not among the loadable versions 1 to 4, so the message is put
    // together from the product name and version. In the last case 4 is loadable, but the root's 7
    // contradicts it.
    const Case cases[] = {
        { "current", withMetaData ({ { "version", "4" } }), "4", {} },
        { "old, no root version", withMetaData ({ { "version", "1" } }), nullptr, {} },
        { "current, no root version", withMetaData ({ { "version", "4" } }), nullptr, {} },
        { "newer", withMetaData ({ { "version", "5" }, { "productName", "Tidewell 3" }, { "productVersion", "3.0.1" } }), "5",
          "Document was created with Tidewell 3 3.0.1." },
        { "no meta data", juce::ValueTree ("PluginState"), "4", "Document version not found." },
        { "meta data without version", withMetaData ({ { "productName", "x" } }), "4", "Document version not found." },
        { "versions disagree", withMetaData ({ { "version", "4" } }), "7", "Document version 4 does not match its tree version 7." },
    };

    // The cases are const, so each is copied to get a tree that can be changed. A copied ValueTree
    // still refers to the same node, which works because each case has a tree of its own.
    for (auto c : cases)
    {
        if (c.rootVersion != nullptr)
            c.tree.setProperty ("version", c.rootVersion, nullptr);
        EXPECT_EQ (DocumentTreeCheck::versionError (c.tree, loadable), c.error) << c.name;
    }
}

// Versions and names that are NaNs are never turned into text (JUCE's text of
// a NaN is undefined behaviour): they read as absent or unreadable.
TEST (DocumentTreeCheck, notANumberVersionsAndNamesReadAsAbsent)
{
    const auto nan = std::numeric_limits<double>::quiet_NaN();
    auto setMember = [] (juce::ValueTree& tree, const char* id, const juce::var& value)
    {
        // Finds the member by its id below the meta data node and replaces its value, so the
        // member must already exist.
        tree.getChildWithProperty ("id", "metaData").getChildWithProperty ("id", id).setProperty ("value", value, nullptr);
    };

    auto tree = withMetaData ({ { "version", "4" }, { "productName", "x" }, { "productVersion", "y" } });
    setMember (tree, "version", nan);
    EXPECT_EQ (DocumentTreeCheck::versionError (tree, loadable), "Document version not found.");

    setMember (tree, "version", 5);
    setMember (tree, "productName", nan);
    setMember (tree, "productVersion", std::numeric_limits<double>::infinity());
    // Both names read as empty, infinity just like NaN, which leaves only the two separating
    // spaces before the full stop.
    EXPECT_EQ (DocumentTreeCheck::versionError (tree, loadable), "Document was created with  .");

    setMember (tree, "version", 4); // an int reads as its text
    tree.setProperty ("version", nan, nullptr);
    // A root version that is present but unreadable is an error, unlike a missing one, which is
    // accepted.
    EXPECT_EQ (DocumentTreeCheck::versionError (tree, loadable),
               "Document version 4 does not match its tree version, which cannot be read.");
    tree.setProperty ("version", 4, nullptr);
    // The root now holds the number 4, which agrees with the meta data's 4.
    EXPECT_EQ (DocumentTreeCheck::versionError (tree, loadable), "");

    tree.setProperty ("ProgramName", nan, nullptr);
    EXPECT_EQ (DocumentTreeCheck::takeRootText (tree, "ProgramName"), "");
    // The property is removed even though its value could not be read.
    EXPECT_FALSE (tree.hasProperty ("ProgramName"));
}

TEST (DocumentTreeCheck, rootTextsAreTakenOutOfTheTree)
{
    auto tree = sampleDocumentTree();
    EXPECT_EQ (DocumentTreeCheck::takeRootText (tree, "ProgramName"), "Init");
    EXPECT_FALSE (tree.hasProperty ("ProgramName"));
    // A text that the root does not have comes back empty.
    EXPECT_EQ (DocumentTreeCheck::takeRootText (tree, "ProgramTag"), "");
    EXPECT_EQ (DocumentTreeCheck::metaDataVersion (tree), "4");
}

TEST (StateLoadReport, layout)
{
    // A section without entries is left out with its heading, and each one present ends with a
    // blank line. Errors come before warnings.
    EXPECT_EQ (StateLoadReport::format ({}, {}), "");
    EXPECT_EQ (StateLoadReport::format ({ "a", "b" }, {}), "Errors:\n- a\n- b\n\n");
    EXPECT_EQ (StateLoadReport::format ({}, { "w" }), "Warnings:\n- w\n\n");
    EXPECT_EQ (StateLoadReport::format ({ "e" }, { "w" }), "Errors:\n- e\n\nWarnings:\n- w\n\n");
}
