/*
 * Checks how mouse events, the reported pointer position, enablement, visibility and modal
 * components together decide whether a control is away, over or pressed. The fixture keeps the
 * mouse service's idea of the pointer in step with the enter and exit events it sends. Tests may
 * also move the pointer or change a condition without an event, and then call update() or
 * refreshOver() to have the state worked out anew.
 */
#include "support/SyntheticMouse.h"
#include "support/UiTestServices.h"
#include "ui/controls/MouseStateHandler.h"
#include "ui/controls/ReactiveControl.h"

#include <gtest/gtest.h>

namespace
{
struct MouseStateHandlerTest : ::testing::Test
{
    MouseStateHandlerTest()
    {
        control.setSize (20, 20);
        parent.addChildComponent (control);
    }
    ~MouseStateHandlerTest() override { parent.removeChildComponent (&control); }

    MouseStateHandler& handler() { return *control.getMouseStateHandler(); }
    MouseState state() const { return control.mouseState(); }

    // The pointer over the control or not, as the DmMouse reports it.
    void pointerOver (bool isOver) { services.mouse->over = isOver ? &control : nullptr; }

    // The pointer is moved before the event is sent, so that the service and the event already
    // agree when the handler runs.
    void enter() { pointerOver (true), control.mouseEnter (syntheticMouseEvent (control)); }
    void exit() { pointerOver (false), control.mouseExit (syntheticMouseEvent (control)); }
    void press() { control.mouseDown (syntheticMouseEvent (control)); }
    void drag() { control.mouseDrag (syntheticMouseEvent (control)); }
    void release() { control.mouseUp (syntheticMouseEvent (control)); }

    UiTestServices services;
    juce::Component parent;
    ReactiveControl control { services.provider, {} };
};
} // namespace

TEST_F (MouseStateHandlerTest, enterPressReleaseAndLeave)
{
    std::vector<MouseState> seen;
    control.setMouseStateCallback ([&] (MouseState s) { seen.push_back (s); }, false);

    enter();
    press();
    // Ends at over and not at away, because no exit has been sent and the service still reports
    // the control.
    release(); // the pointer is still over it
    exit();
    EXPECT_EQ (seen, (std::vector<MouseState> { MouseState::over, MouseState::pressed, MouseState::over, MouseState::away }));
}

TEST_F (MouseStateHandlerTest, releasingOutsideAfterPressingInsideEndsAway)
{
    enter();
    press();
    pointerOver (false);
    drag();
    EXPECT_EQ (state(), MouseState::away); // dragged off: not over, still down
    EXPECT_TRUE (handler().isDown());
    release();
    // The release must clear the button flag even though it happens off the control, or the next
    // enter would look like a press.
    EXPECT_FALSE (handler().isOver());
    EXPECT_FALSE (handler().isDown());
    EXPECT_EQ (state(), MouseState::away);
}

TEST_F (MouseStateHandlerTest, keepOverWhileDraggingStaysPressedOffTheControl)
{
    // The same steps as in the test before, but with this option leaving the control keeps it
    // pressed until the button is released.
    handler().setKeepOverWhileDragging (true);
    enter();
    press();
    pointerOver (false);
    drag();
    EXPECT_EQ (state(), MouseState::pressed);
}

TEST_F (MouseStateHandlerTest, aDisabledControlReactsOnlyWhenAskedTo)
{
    control.setEnabled (false);
    enter();
    EXPECT_EQ (state(), MouseState::away);
    EXPECT_EQ (control.controlState(), ControlState::DISABLED);

    handler().setReactsWhenDisabled (true);
    // No new mouse event is needed: with the option on, working the state out again gives over.
    // The control state stays DISABLED, since enablement goes before the mouse.
    handler().update();
    EXPECT_EQ (state(), MouseState::over);
    EXPECT_EQ (control.controlState(), ControlState::DISABLED);
}

TEST_F (MouseStateHandlerTest, aControlHiddenWhilePressedIsAwayAtTheNextUpdate)
{
    enter();
    press();
    control.setVisible (false);
    // Hiding is not followed by an exit or a release here, so the pressed state has to be dropped
    // by the update itself.
    handler().update();
    EXPECT_EQ (state(), MouseState::away);
}

TEST_F (MouseStateHandlerTest, aModalComponentElsewhereBlocksTheControl)
{
    juce::Component modal;
    // The control is neither this component nor inside it, so JUCE treats it as blocked while the
    // modal state lasts.
    modal.enterModalState (false);
    enter();
    EXPECT_EQ (state(), MouseState::away);
    modal.exitModalState (0);
    // The pointer has been over the control all along, so once the block is lifted an update alone
    // gives over.
    handler().update();
    EXPECT_EQ (state(), MouseState::over);
}

TEST_F (MouseStateHandlerTest, refreshOverReadsWhereThePointerIsNow)
{
    enter();
    pointerOver (false); // the program moved the pointer away
    // No exit event was sent; the handler has to ask the mouse service, and the same holds for the
    // way back to over.
    handler().refreshOver();
    EXPECT_EQ (state(), MouseState::away);
    pointerOver (true);
    handler().refreshOver();
    EXPECT_EQ (state(), MouseState::over);
}
