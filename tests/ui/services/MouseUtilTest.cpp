/*
 * Checks that a cursor change reaches both the component itself and the pointer service of the
 * editor around it. The service is found by walking up the parents, so a plain component belongs
 * to an editor as soon as a DmComponent above it carries the provider; with no such parent the
 * shared desktop pointer is used.
 */
#include "support/UiTestServices.h"
#include "ui/components/DmComponent.h"
#include "ui/services/DesktopMouse.h"
#include "ui/services/MouseUtil.h"

#include <gtest/gtest.h>

TEST (MouseUtil, cursorsGoOnTheComponentAndThroughTheEditorsPointer)
{
    UiTestServices services;
    DmComponent parent (services.provider);
    juce::Component child; // no service provider of its own: found through the parent
    parent.addChildComponent (child);

    MouseUtil::hideCursor (child);
    EXPECT_EQ (child.getMouseCursor(), juce::MouseCursor (juce::MouseCursor::NoCursor));
    EXPECT_TRUE (services.mouse->cursorHidden);

    MouseUtil::setCursor (child, juce::MouseCursor::NormalCursor);
    EXPECT_EQ (child.getMouseCursor(), juce::MouseCursor (juce::MouseCursor::NormalCursor));
    EXPECT_FALSE (services.mouse->cursorHidden);
    EXPECT_EQ (services.mouse->shownCursor, juce::MouseCursor (juce::MouseCursor::NormalCursor));
    // Exactly one call for each step: setCursor arrives as a show, without a second hide.
    EXPECT_EQ (services.mouse->calls, (std::vector<RecordingMouse::Call> { RecordingMouse::Call::hide, RecordingMouse::Call::show }));

    parent.removeChildComponent (&child);
}

TEST (MouseUtil, aComponentOutsideAnyEditorUsesTheDesktopPointer)
{
    juce::Component loose;
    EXPECT_EQ (&MouseUtil::mouseFor (loose), &DesktopMouse::shared());
    MouseUtil::hideCursor (loose);
    // Undoes the hide, since the shared pointer lives on after this test.
    MouseUtil::setCursor (loose, juce::MouseCursor::NormalCursor);
}

// Headless, the desktop pointer answers without calling into the window
// system; under a display it answers from it.
TEST (DesktopMouse, answersWithoutADisplay)
{
    DesktopMouse mouse;
    juce::Component component;
    if (DesktopMouse::hasDisplay())
    {
        EXPECT_TRUE (mouse.displayAreaContaining ({ 0, 0 }).has_value());
        // The component was never put on screen, so no pointer position can be over it.
        EXPECT_FALSE (mouse.isPointerOver (component));
        return;
    }
    EXPECT_EQ (mouse.getHeldKeys(), DmMouse::HeldKeys {});
    EXPECT_EQ (mouse.getScreenPosition(), juce::Point<float>());
    EXPECT_FALSE (mouse.isPointerOver (component));
    EXPECT_FALSE (mouse.displayAreaContaining ({ 10, 10 }).has_value());
    // The last three calls return nothing to check; the test passes if they come back without a
    // display.
    mouse.setScreenPosition ({ 5.0f, 5.0f });
    mouse.hideCursor();
    mouse.showCursor (juce::MouseCursor::NormalCursor);
}
