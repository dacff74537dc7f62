/*
 * Checks the switch between OpenGL and buffered component images, and the component set that
 * forgets its deleted members. Turning OpenGL on makes the handler switch buffering off in the
 * BufferedImageHandler it finds through the provider, which applies this to its registered
 * components; turning it off reverses that. Components are tracked without being owned, so a
 * deleted one has to drop out before the next switch walks over the rest.
 */
#include "support/UiTestServices.h"

#include <gtest/gtest.h>

namespace
{
// Reads the effect on the component itself, because the handler's own flag could change without
// reaching it.
bool isBuffered (const juce::Component& c)
{
    return c.getCachedComponentImage() != nullptr;
}
} // namespace

TEST (OpenGlHandler, switchingOpenGlTurnsBufferingOffForEveryLivingComponentAndBackOn)
{
    UiTestServices services;
    auto& images = *services.provider.getService<BufferedImageHandler> (ServiceDomain::editor);
    auto& openGl = *services.provider.getService<OpenGlHandler> (ServiceDomain::editor);

    juce::Component a, b;
    images.registerComponent (a);
    images.registerComponent (b);
    auto doomed = std::make_unique<juce::Component>();
    images.registerComponent (*doomed);
    doomed.reset(); // forgotten at once; no switch touches it
    // Three were registered and one has been deleted.
    EXPECT_EQ (images.components.size(), 2u);

    openGl.setOpenGlActive (true);
    EXPECT_TRUE (openGl.isOpenGlActive());
    EXPECT_FALSE (images.isBuffered());
    EXPECT_FALSE (isBuffered (a));
    EXPECT_FALSE (isBuffered (b));

    openGl.setOpenGlActive (false);
    EXPECT_TRUE (images.isBuffered());
    EXPECT_TRUE (isBuffered (a));
    EXPECT_TRUE (isBuffered (b));

    // A component registered later takes the buffering in force.
    juce::Component late;
    images.registerComponent (late);
    EXPECT_TRUE (isBuffered (late));
}

TEST (OpenGlHandler, withoutABufferedImageHandlerOnlyTheFlagChanges)
{
    // Nothing is registered here, so the handler finds no one to pass the switch on to.
    ServiceProvider provider;
    OpenGlHandler openGl (provider);
    openGl.setOpenGlActive (true);
    EXPECT_TRUE (openGl.isOpenGlActive());
    EXPECT_FALSE (openGl.isOpenGlOffered());
}

TEST (AutoCleanComponentSet, forgetsDeletedMembersAndLetsGoOfTheSurvivorsWhenItGoes)
{
    juce::Component survivor;
    {
        // The inner block ends the set while survivor still lives, the reverse of the deletion
        // above.
        AutoCleanComponentSet<juce::Component> set;
        auto doomed = std::make_unique<juce::Component>();
        set.add (doomed.get());
        set.add (&survivor);
        set.add (&survivor); // once only
        EXPECT_EQ (set.size(), 2u);

        doomed.reset();
        EXPECT_EQ (set.size(), 1u);
        EXPECT_TRUE (set.contains (&survivor));

        set.remove (&survivor);
        EXPECT_FALSE (set.contains (&survivor));
        // Put back so that the set still holds a member when it is destroyed; otherwise it would
        // have nothing to let go of.
        set.add (&survivor);
    }
    // The set is gone: deleting the survivor must not call into it.
    survivor.setBounds (1, 1, 2, 2);
}

TEST (AutoCleanComponentSet, aMemberDeletedByAnEarlierCallIsSkipped)
{
    AutoCleanComponentSet<juce::Component> set;
    auto first = std::make_unique<juce::Component>();
    auto second = std::make_unique<juce::Component>();
    set.add (first.get());
    set.add (second.get());

    int calls = 0;
    // The callback deletes both members during the walk, so forEach has to check that a member
    // still exists before each call. The count is 1 whichever member is visited first.
    set.forEach ([&] (juce::Component&)
    {
        ++calls;
        first.reset(), second.reset(); // whichever comes second is gone
    });
    EXPECT_EQ (calls, 1);
    EXPECT_EQ (set.size(), 0u);
}
