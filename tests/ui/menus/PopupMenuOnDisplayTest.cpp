/*
 * Plays a real popup menu against synthetic pointer events and watches who receives the click that
 * closes it. The look-and-feel and the absorber are registered as editor services before the menu
 * is built, and the window is on screen before the menu opens. The click is sent only after the
 * absorber reports itself armed. Press and release go out as separate events, because the test
 * checks the state between them as well as at the end.
 */
#include "support/DisplayRig.h"
#include "ui/controls/click/ClickControl.h"
#include "ui/lookandfeel/DmLookAndFeel.h"
#include "ui/menus/CallbackPopupMenu.h"
#include "ui/menus/PopupCloseClickAbsorber.h"
#include "ui/pictures/UiCache.h"

#include <gtest/gtest.h>

// A real menu opened over the absorber: the click that dismisses it lands on
// the absorber, so the control under the pointer is never pressed, and the
// close callbacks run in order once the button is up.
TEST (PopupMenuOnDisplay, theDismissingClickPressesNoControlBehindTheMenu)
{
    if (! DesktopMouse::hasDisplay())
        GTEST_SKIP() << "needs a display (run under xvfb-run)";

    DisplayRig rig;
    auto& provider = rig.services.provider;
    provider.fillServiceOwned (ServiceDomain::editor, std::make_unique<UiCache>());
    auto ownedLookAndFeel = std::make_unique<DmLookAndFeel> (provider);
    // Taken before the move below, which leaves the unique_ptr empty; the provider then owns the
    // object.
    auto* lookAndFeel = ownedLookAndFeel.get();
    provider.fillServiceOwned (ServiceDomain::editor, std::move (ownedLookAndFeel));
    lookAndFeel->applyColourScheme (juce::Colour (0xffffe12e));

    PopupCloseClickAbsorber absorber (provider);
    // Added without being made visible, so the later visibility check shows that opening the menu
    // brought it up.
    rig.window.addChildComponent (absorber);
    provider.fillService (ServiceDomain::editor, &absorber);

    juce::Component button;
    button.setBounds (10, 10, 60, 20);
    rig.window.addAndMakeVisible (button);
    ClickControl behind (provider, {});
    behind.setBounds (150, 120, 100, 40);
    rig.window.addAndMakeVisible (behind);
    int behindClicks = 0;
    behind.setOnClick ([&] { ++behindClicks; });

    rig.show();
    ASSERT_TRUE (rig.window.isShowing());

    // Both outlive the inner block, since the callbacks write to them after the menu object is
    // gone.
    std::vector<std::string> order;
    bool actionRan = false;
    {
        CallbackPopupMenu menu (provider, lookAndFeel);
        menu.addItem ([&] { actionRan = true; }, "Only item");
        menu.showMenuAsync (juce::PopupMenu::Options().withTargetComponent (&button),
                            [&] { order.push_back ("closed"); }, [&] { order.push_back ("finished"); });
    } // the menu object may go at once
    ASSERT_TRUE (DisplayRig::waitFor ([&] { return absorber.isArmed(); }, 3000));
    EXPECT_TRUE (absorber.isVisible());

    // The centre of the control behind: 150 + 100 / 2 = 200 and 120 + 40 / 2 = 140.
    const juce::Point<int> behindCentre (200, 140);
    rig.send (behindCentre, juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier));
    EXPECT_TRUE (DisplayRig::waitFor ([&] { return ! order.empty(); }, 2000));
    EXPECT_TRUE (absorber.isPressed());
    // No modifiers at the same point means the button is let go.
    rig.send (behindCentre, juce::ModifierKeys());
    EXPECT_TRUE (DisplayRig::waitFor ([&] { return order.size() == 2; }, 2000));

    EXPECT_EQ (order, (std::vector<std::string> { "closed", "finished" }));
    EXPECT_EQ (behindClicks, 0);
    EXPECT_FALSE (actionRan);
    EXPECT_FALSE (absorber.isVisible());
    rig.window.removeAllChildren();
}
