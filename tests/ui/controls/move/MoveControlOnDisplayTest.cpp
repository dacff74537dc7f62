#include "state/model/FloatState.h"
#include "support/DisplayRig.h"
#include "ui/controls/move/MoveControl.h"

#include <gtest/gtest.h>

// A move control dragged through the window system with the real pointer:
// the pointer jumps back to the anchor when the value reaches its end, and
// reappears where it was pressed when the button goes up.
TEST (MoveControlOnDisplay, aRealDragWarpsThePointerBackToThePress)
{
    if (! DesktopMouse::hasDisplay())
        GTEST_SKIP() << "needs a display (run under xvfb-run)";

    DisplayRig rig;
    FloatState value (0.5f, 0.5f);
    MoveControl control (rig.services.provider, ValueAdapterCarrier (value));
    control.setBounds (100, 50, 60, 60);
    rig.window.addAndMakeVisible (control);
    rig.show();
    ASSERT_TRUE (rig.window.isShowing());

    const juce::ModifierKeys left (juce::ModifierKeys::leftButtonModifier);
    const juce::Point<int> press (130, 80);
    const auto pressOnScreen = rig.window.localPointToGlobal (press).toFloat();
    rig.send (press, left);
    rig.send ({ 130, 79 }, left); // the drag starts here
    rig.send ({ 130, 59 }, left); // 20 px up: +0.1
    EXPECT_NEAR (value.getNormalised(), 0.6f, 1e-4);

    rig.send ({ 130, -30 }, left); // 109 px up: the value ends at 1 and the pointer goes back to the anchor
    EXPECT_FLOAT_EQ (value.getNormalised(), 1.0f);
    // The jump is posted: wait until the pointer has made it.
    const auto anchor = control.getMouseListener().getAnchor();
    EXPECT_TRUE (DisplayRig::waitFor ([&] { return DesktopMouse::shared().getScreenPosition().roundToInt() == anchor; }, 5000))
        << "the pointer is at " << DesktopMouse::shared().getScreenPosition().toString() << ", not at the anchor "
        << anchor.toString();

    rig.send (rig.window.getLocalPoint (nullptr, anchor), juce::ModifierKeys());
    EXPECT_EQ (DesktopMouse::shared().getScreenPosition(), pressOnScreen);
    EXPECT_FLOAT_EQ (value.getNormalised(), 1.0f);
    rig.window.removeAllChildren();
}
