#include "state/model/FloatState.h"
#include "support/DisplayRig.h"
#include "support/XTestPointer.h"
#include "ui/controls/move/MoveControl.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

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

namespace
{
// Keeps every value the movable sets.
struct ValueRecordingMoveControl : public MoveControl
{
    using MoveControl::MoveControl;
    using CompositeControl::valueChanged;
    void valueChanged() override
    {
        MoveControlBase::valueChanged();
        values.push_back (MoveControlBase::getValue());
    }
    std::vector<float> values;
};
} // namespace

// An endless drag with the display's own pointer, moved as a mouse moves it
// (by distances; the server stops it at the screen's edge), and only the
// program's own message loop taking the window system's events: each time the
// pointer nears the top of the screen it jumps back to the anchor, and the
// value goes on growing by the sensitivity per pixel moved, without a jump at
// the edge and without stalling there.
TEST (MoveControlOnDisplay, anEndlessDragPastTheScreenEdgeMovesTheValueSmoothly)
{
    if (! DesktopMouse::hasDisplay())
        GTEST_SKIP() << "needs a display (run under xvfb-run)";

    XTestPointer pointer;
    if (! pointer.ok())
        GTEST_SKIP() << "needs the XTEST extension";

    DisplayRig rig;
    FloatState value (0.0f, 0.0f);
    ValueRecordingMoveControl control (rig.services.provider, ValueAdapterCarrier (value));
    constexpr float sensitivity = 0.001f; // several trips to the edge before the value ends
    control.setSensitivity (sensitivity, sensitivity);
    control.setBounds (100, 50, 60, 60);
    rig.window.addAndMakeVisible (control);
    rig.show();
    ASSERT_TRUE (rig.window.isShowing());
    pointer.watch (rig.window);

    pointer.moveTo (control.localPointToGlobal (juce::Point<int> (30, 30)));
    pointer.setButton (true);

    constexpr int step = 5, steps = 80;
    const auto pump = [] (int milliseconds) { juce::MessageManager::getInstance()->runDispatchLoopUntil (milliseconds); };
    pointer.moveBy ({ 0, -step }); // the drag starts here
    pump (20);
    ASSERT_TRUE (control.getMouseListener().isDragStarted());
    const auto anchor = control.getMouseListener().getAnchor();
    const auto area = control.getMouseListener().getArea();
    ASSERT_GT ((anchor.y - area.getY()) * 2, steps * step / 2) << "the drag would not reach the edge twice";
    control.values.clear();

    for (int i = 0; i < steps; ++i)
    {
        pointer.moveBy ({ 0, -step });
        pump (10);
    }
    // Until the program has taken in every move.
    for (int quiet = 0, waited = 0; quiet < 300 && waited < 5000; waited += 10)
    {
        const auto before = control.values.size();
        pump (10);
        quiet = control.values.size() == before ? quiet + 10 : 0;
    }

    float largest = 0.0f, previous = 0.0f;
    for (const auto v : control.values)
    {
        largest = std::max (largest, v - previous);
        previous = v;
    }
    EXPECT_NEAR (value.getNormalised(), (float) (steps * step) * sensitivity, 4.0f * step * sensitivity)
        << "the pointer moved " << steps * step << " px up; anchor " << anchor.toString() << ", area " << area.toString();
    EXPECT_LE (largest, 2.0f * step * sensitivity) << "the value jumped by " << largest;

    pointer.setButton (false);
    rig.window.removeAllChildren();
}
