/*
 * Checks the catalogue of user-visible texts: its file must be embedded as a resource, its entries
 * must load without errors and without leftover escapes, ids must be unique, and dialog messages
 * must start with a title line. The tests work on the one Texts singleton, so a source set in one
 * of them stays set for those that run after it in the same process.
 */
#include "editor/text/Texts.h"

#include <TidewellResources.h>

#include <gtest/gtest.h>

#include <set>

TEST (Texts, theBuiltInTextsFileIsEmbeddedAsTextsTxt)
{
    int size = 0;
    const auto* data = TidewellResources::getNamedResource ("texts_txt", size);
    ASSERT_NE (data, nullptr);
    EXPECT_GT (size, 0);
    EXPECT_STREQ (TidewellResources::getNamedResourceOriginalFilename ("texts_txt"), "texts.txt");
}

TEST (Texts, theBuiltInTextsFileDefinesEveryTextWithItsPlaceholders)
{
    auto& texts = Texts::getInstance();
    texts.setSource ({ TextSource::BuiltIn, {} }, false);

    EXPECT_TRUE (texts.validate()) << texts.getErrors().joinIntoString ("\n").toStdString();
    EXPECT_TRUE (texts.getErrors().isEmpty()) << texts.getErrors().joinIntoString ("\n").toStdString();

    for (const auto* text : texts.getTexts())
    {
        SCOPED_TRACE (text->getId());
        EXPECT_TRUE (text->isDefined());
        EXPECT_TRUE (text->get().isNotEmpty());
        EXPECT_FALSE (text->get().containsAnyOf ("\\")); // no escape left unresolved
    }
    // Validation reports stay in the list until the next read.
    texts.setSource ({ TextSource::BuiltIn, {} }, false);
}

TEST (Texts, membersAreNamedAsTheirIdsAndRegisterInDeclarationOrder)
{
    auto& texts = Texts::getInstance();
    const auto registered = texts.getTexts();
    ASSERT_FALSE (registered.empty());
    // The first and last members are pinned by address, so a text declared before or after them in
    // the class needs a change here.
    EXPECT_EQ (registered.front(), &texts.mainMenuButton);
    EXPECT_EQ (registered.back(), &texts.tidewellTriggerHintAudioDialogButton);
    EXPECT_EQ (texts.waveTooManyPoints.getId(), "waveTooManyPoints");
    EXPECT_EQ (texts.wavePosition.getDeclaredNames(), (std::unordered_set<juce::String> { "yLabel", "xValue", "yValue" }));

    // insert() reports false for a value already in the set, so two members sharing an id fail
    // here with that id.
    std::set<juce::String> ids;
    for (const auto* text : registered)
        EXPECT_TRUE (ids.insert (text->getId()).second) << text->getId();
}

TEST (Texts, messagesShownAsDialogsHaveATitleLine)
{
    // A message event's first line is its dialog's title.
    auto& texts = Texts::getInstance();
    for (const auto* text : { &texts.fxpLoadFileNotAccessible, &texts.fxpSaveCannotCreateFile,
                              &texts.openGlActivated, &texts.openGlTimeout })
    {
        SCOPED_TRACE (text->getId());
        EXPECT_TRUE (text->get().containsChar ('\n'));
        // The title is the part before the first line feed. It may hold no braces, because a
        // placeholder there would put a variable value into the dialog's title.
        EXPECT_FALSE (text->get().upToFirstOccurrenceOf ("\n", false, false).containsAnyOf ("{}"));
    }
    EXPECT_EQ (texts.waveTooManyPoints.format ({ { "maxPoints", "10" } }), "A wave holds at most 10 points.");
}
