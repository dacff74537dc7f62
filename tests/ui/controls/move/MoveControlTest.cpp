/*
 * Drives a MoveControl through its mouse listener with handmade events and checks the value that
 * results in the adapter. In normal mode 200 px cover the whole range, so 20 px are 0.1, measured
 * from the first drag event, which is the anchor. When the value reaches its end, or the mode or
 * axis changes, the listener restarts the drag by a posted jump of the pointer to the anchor and
 * drops events stamped before it. A test therefore has to call settle after such a drag and before
 * the next one. The mouse service records the pointer's moves instead of a real pointer making
 * them.
 */
#include "state/model/FloatState.h"
#include "support/SyntheticMouseEvents.h"
#include "support/UiTestServices.h"
#include "ui/controls/move/MousePositioning.h"
#include "ui/controls/move/MoveControl.h"

#include <gtest/gtest.h>

namespace
{
using Mods = juce::ModifierKeys;

// A 40 x 40 move control at (100, 100) of a 1920 x 1080 display (no parent,
// so its coordinates plus 100 are screen coordinates), pressed at its centre
// (120, 120 on the screen). Drag positions are screen points.
struct MoveRig
{
    explicit MoveRig (float start = 0.5f)
    {
        // Set before the control is made, so the control starts from it; the default stays at
        // 0.25.
        value.setNormalised (start, {});
        control = std::make_unique<MoveControl> (services.provider, ValueAdapterCarrier (value));
        control->setBounds (100, 100, 40, 40);
        events = std::make_unique<SyntheticMouseEvents> (*control);
        events->downPosition = { 20, 20 };
    }

    MouseMovable::MouseListener& listener() { return control->getMouseListener(); }

    void press (Mods mods = SyntheticMouseEvents::left(), juce::Point<int> screen = { 120, 120 })
    {
        // The service and the event agree on the position at the press. Later drags carry their
        // position in the event only.
        services.mouse->position = screen.toFloat();
        listener().mouseDown (events->at (local (screen), mods, now));
    }

    void drag (juce::Point<int> screen, Mods mods = SyntheticMouseEvents::left())
    {
        // Each drag gets a later stamp than the event before it.
        now += 1;
        listener().mouseDrag (events->at (local (screen), mods, now));
    }

    void release (Mods mods = {}) { listener().mouseUp (events->at ({ 20, 20 }, mods, ++now)); }

    void wheel (float deltaY, Mods mods = {}, bool reversed = false)
    {
        // The last two flags say that the wheel is neither smooth nor inertial.
        juce::MouseWheelDetails details { 0.0f, deltaY, reversed, false, false };
        listener().mouseWheelMove (events->at ({ 20, 20 }, mods, ++now), details);
    }

    // Runs the posted restarts; later events are stamped after the jump.
    void settle()
    {
        pumpMessages();
        // Stamps count from events->base. If the base were 1000 and the clock 1250, now would
        // become 260, which is 10 ms after the present and so later than the jump.
        now = juce::Time::currentTimeMillis() + 10 - events->base;
    }

    // The screen point (120, 119) becomes (20, 19) in the control.
    juce::Point<float> local (juce::Point<int> screen) const { return (screen - juce::Point<int> (100, 100)).toFloat(); }

    // Order matters: the control uses the services and the value, and the events refer to the
    // control, so each is destroyed before what it needs.
    UiTestServices services;
    FloatState value { 0.0f, 0.25f };
    std::unique_ptr<MoveControl> control;
    std::unique_ptr<SyntheticMouseEvents> events;
    juce::int64 now = 0;
};
} // namespace

TEST (MoveControl, startsAtTheAdapterAndFollowsOutsideChangesButNotGestureMarkers)
{
    MoveRig rig (0.5f);
    EXPECT_FLOAT_EQ (rig.control->getValue(), 0.5f);
    EXPECT_FLOAT_EQ (rig.control->getDefault(), 0.25f);
    rig.value.setNormalised (0.75f, {});
    EXPECT_FLOAT_EQ (rig.control->getValue(), 0.75f);

    // A gesture marker carries no value: the movable keeps its own.
    rig.control->setValue (0.1f);
    rig.value.beginChangeGesture();
    rig.value.endChangeGesture();
    EXPECT_FLOAT_EQ (rig.control->getValue(), 0.1f);

    rig.control->setInverted (true);
    rig.value.setNormalised (0.6f, StateUpdateContext::ofKind (StateUpdateContext::hostChange));
    // Inside, the value is mirrored, 1 - 0.6 = 0.4, while getValue gives the outside value.
    EXPECT_FLOAT_EQ (rig.control->internalValue(), 0.4f);
    EXPECT_FLOAT_EQ (rig.control->getValue(), 0.6f);
}

TEST (MoveControl, aDragIsMeasuredFromItsFirstEventInNormalAndFineMode)
{
    {
        MoveRig rig (0.5f);
        rig.press();
        // The anchor becomes (120, 119), not the pressed point, so the next drag to 79 counts 40
        // px and adds 0.2.
        rig.drag ({ 120, 119 }); // starts the drag: no change yet
        EXPECT_FLOAT_EQ (rig.value.getNormalised(), 0.5f);
        rig.drag ({ 120, 79 }); // 40 px up from the first drag event
        EXPECT_NEAR (rig.value.getNormalised(), 0.7f, 1e-6);
        EXPECT_TRUE (rig.services.mouse->cursorHidden);
        rig.release();
        EXPECT_FALSE (rig.services.mouse->cursorHidden);
        ASSERT_FALSE (rig.services.mouse->moves.empty());
        // Release goes to the pressed point, one pixel below the anchor.
        EXPECT_EQ (rig.services.mouse->moves.back(), juce::Point<float> (120, 120)); // back where it was pressed
    }
    {
        MoveRig rig (0.5f);
        const Mods shift = SyntheticMouseEvents::left (Mods::shiftModifier);
        rig.press (shift);
        rig.drag ({ 120, 119 }, shift); // starts and switches to fine mode, with a restart
        // Without this the posted restart would not have run, and the next drag would be stamped
        // before the jump.
        rig.settle();
        EXPECT_TRUE (rig.listener().isFineMode());
        EXPECT_EQ (rig.services.mouse->moves.back(), juce::Point<float> (120, 119)); // to the anchor
        rig.drag ({ 120, 79 }, shift);
        // The same 40 px add 0.01 here, a twentieth of the normal 0.2.
        EXPECT_NEAR (rig.value.getNormalised(), 0.51f, 1e-6);
    }
}

TEST (MoveControl, theWheelStepsNormalCoarseAndFine)
{
    struct Case
    {
        const char* name;
        float deltaY;
        int mods;
        bool reversed;
        float change;
    };
    // A coarse step is five times the normal one and a fine step a twentieth of it.
    const Case cases[] = {
        { "normal", 1.0f, 0, false, 0.025f },
        { "down", -1.0f, 0, false, -0.025f },
        { "reversed", 1.0f, 0, true, -0.025f },
        { "coarse", 1.0f, Mods::ctrlModifier, false, 0.125f },
        { "fine", 1.0f, Mods::shiftModifier, false, 0.00125f },
        { "Ctrl wins over Shift", 1.0f, Mods::ctrlModifier | Mods::shiftModifier, false, 0.125f },
    };
    for (const auto& c : cases)
    {
        MoveRig rig (0.5f);
        rig.wheel (c.deltaY, Mods (c.mods), c.reversed);
        EXPECT_NEAR (rig.value.getNormalised(), 0.5f + c.change, 1e-6) << c.name;
    }

    MoveRig off (0.5f);
    off.control->setWheelEnabled (false);
    off.wheel (1.0f);
    EXPECT_FLOAT_EQ (off.value.getNormalised(), 0.5f);
}

TEST (MoveControl, snapsToTheNearestValueWithATieGoingUp)
{
    MoveRig rig;
    // Given out of order on purpose: the result must not depend on how the values are listed.
    rig.control->setSnapValues ({ 1.0f, 0.0f, 0.5f });
    struct Case
    {
        float x;
        int direction;
        float snapped;
    };
    // Direction 0 takes the nearest value, so 0.25, halfway between 0 and 0.5, gives 0.5.
    // Direction 1 or -1 takes the next value that way, even from a snap value, and stays at the
    // last one. Input outside the range ends at the nearest end.
    const Case cases[] = { { 0.3f, 0, 0.5f }, { 0.2f, 0, 0.0f }, { 0.25f, 0, 0.5f }, { 0.5f, 1, 1.0f }, { 1.0f, 1, 1.0f },
                           { 0.5f, -1, 0.0f }, { 0.0f, -1, 0.0f }, { 1.7f, 0, 1.0f }, { -0.2f, 0, 0.0f } };
    for (const auto& c : cases)
        EXPECT_FLOAT_EQ (rig.control->snap (c.x, c.direction), c.snapped) << c.x << " " << c.direction;

    // A drag result of 0.3 (from 0.5, 40 px down) applies 0.5 with Alt held.
    rig.control->setValue (0.5f);
    const Mods alt = SyntheticMouseEvents::left (Mods::altModifier);
    rig.press (alt);
    rig.drag ({ 120, 121 }, alt);
    rig.drag ({ 120, 161 }, alt);
    EXPECT_FLOAT_EQ (rig.value.getNormalised(), 0.5f);
    // 60 px below the anchor at 121 gives 0.5 - 0.3 = 0.2, which snaps to 0. Counted from the
    // snapped 0.5 of the previous event, the last 20 px would give 0.4 and snap back to 0.5, so
    // the distance must be kept unsnapped.
    rig.drag ({ 120, 181 }, alt); // 0.2
    EXPECT_FLOAT_EQ (rig.value.getNormalised(), 0.0f);
    rig.release();

    // With snapping on, a wheel step up from 0.5 applies 1.
    rig.control->setSnapEnabled (true);
    rig.control->setValue (0.5f);
    // So small a step would fall back to 0.5 if the nearest value were taken, so the wheel snaps
    // in its direction instead.
    rig.wheel (0.1f);
    EXPECT_FLOAT_EQ (rig.value.getNormalised(), 1.0f);
}

TEST (MoveControl, ctrlPressAndDoubleClickSetTheDefault)
{
    // Also on an inverted control: inverting mirrors the default it holds.
    for (const bool inverted : { false, true })
    {
        SCOPED_TRACE (inverted ? "inverted" : "plain");
        MoveRig rig (0.9f);
        rig.control->setInverted (inverted);
        rig.press (SyntheticMouseEvents::left (Mods::ctrlModifier));
        // Inverted, the default held inside is 0.75, which is again 0.25 outside.
        EXPECT_FLOAT_EQ (rig.value.getNormalised(), 0.25f);
        rig.release();

        // Moved away again, so that the double click has something to reset.
        rig.value.setNormalised (0.9f, {});
        rig.listener().mouseDoubleClick (rig.events->at ({ 20, 20 }, SyntheticMouseEvents::left(), 0, 2));
        EXPECT_FLOAT_EQ (rig.value.getNormalised(), 0.25f);
    }
}

TEST (MoveControl, ctrlAltChangesNothingAndMovesNoPointer)
{
    MoveRig rig (0.5f);
    const Mods ctrlAlt = SyntheticMouseEvents::left (Mods::ctrlModifier | Mods::altModifier);
    rig.press (ctrlAlt);
    rig.drag ({ 120, 119 }, ctrlAlt);
    rig.drag ({ 120, 60 }, ctrlAlt);
    rig.release (ctrlAlt);
    // Runs whatever was posted before the calls are checked, so a late pointer jump would be
    // noticed.
    rig.settle();
    EXPECT_FLOAT_EQ (rig.value.getNormalised(), 0.5f);
    EXPECT_TRUE (rig.services.mouse->calls.empty());

    // The next gesture works again.
    rig.press();
    rig.drag ({ 120, 119 });
    rig.drag ({ 120, 99 });
    // 20 px from a new anchor add 0.1, so the refused gesture has left nothing behind.
    EXPECT_NEAR (rig.value.getNormalised(), 0.6f, 1e-6);
}

TEST (MoveControl, anInvertedControlMovesItsValueTheOtherWay)
{
    MoveRig rig (0.5f);
    rig.control->setInverted (true);
    rig.value.setNormalised (0.75f, {});
    EXPECT_FLOAT_EQ (rig.control->internalValue(), 0.25f);
    rig.press();
    rig.drag ({ 120, 119 });
    rig.drag ({ 120, 99 }); // up 20 px: internal +0.1
    EXPECT_NEAR (rig.control->internalValue(), 0.35f, 1e-6);
    // The outside value mirrors the inner one: 1 - 0.35 = 0.65.
    EXPECT_NEAR (rig.value.getNormalised(), 0.65f, 1e-6);
}

// Inverting mirrors the value at once, not only from the next change of the
// adapter on; inverting back gives the plain control again.
TEST (MoveControl, anInvertedControlMirrorsItsValueFromTheStart)
{
    MoveRig rig (0.75f);
    rig.control->setInverted (true);
    EXPECT_FLOAT_EQ (rig.control->internalValue(), 0.25f);
    EXPECT_FLOAT_EQ (rig.control->getValue(), 0.75f);

    // Mirroring a second time would turn 0.25 back into 0.75.
    rig.control->setInverted (true); // no change
    EXPECT_FLOAT_EQ (rig.control->internalValue(), 0.25f);
    rig.control->setInverted (false);
    EXPECT_FLOAT_EQ (rig.control->internalValue(), 0.75f);
    EXPECT_FLOAT_EQ (rig.control->getDefault(), 0.25f);
}

TEST (MoveControl, aDragThatReachesTheEndRestartsAtTheAnchorAndDropsOlderEvents)
{
    MoveRig rig (0.9f);
    rig.press();
    rig.drag ({ 120, 119 });
    // 0.9 plus 40 px, or 0.2, is past the end: the value is held at 1 and a restart is posted.
    rig.drag ({ 120, 79 }); // would be 1.1
    EXPECT_FLOAT_EQ (rig.value.getNormalised(), 1.0f);
    const juce::int64 stale = 0; // stamped at the press, before the jump
    rig.settle();
    ASSERT_FALSE (rig.services.mouse->moves.empty());
    EXPECT_EQ (rig.services.mouse->moves.back(), juce::Point<float> (120, 119));

    // An event made before the jump is dropped.
    rig.listener().mouseDrag (rig.events->at (rig.local ({ 120, 200 }), SyntheticMouseEvents::left(), stale));
    EXPECT_FLOAT_EQ (rig.value.getNormalised(), 1.0f);

    // The drag goes on from 1 without a jump.
    rig.drag ({ 120, 139 });
    EXPECT_NEAR (rig.value.getNormalised(), 0.9f, 1e-6);
}

TEST (MoveControl, aFreeDragFollowsTheDirectionAndSwitchesWithARestart)
{
    MoveRig rig (0.5f);
    rig.control->setMode (MouseMovable::free);
    rig.press();
    rig.drag ({ 121, 120 });
    rig.drag ({ 122, 120 }); // horizontal movement pulls the axis over
    // Changing the axis posts a restart too, so it has to run before the next drag.
    rig.settle();
    EXPECT_TRUE (rig.listener().isHorizontal());
    const auto movesAfterFirstSwitch = rig.services.mouse->moves.size();
    EXPECT_GE (movesAfterFirstSwitch, 1u);

    // The anchor is the first drag event at x 121, and moving right raises the value as moving up
    // does.
    rig.drag ({ 141, 120 }); // 20 px right of the anchor
    EXPECT_NEAR (rig.value.getNormalised(), 0.6f, 1e-6);

    // Sustained vertical movement switches back, again with a restart.
    for (int y = 119; y > 100 && rig.listener().isHorizontal(); --y)
    {
        rig.drag ({ 141, y });
        rig.settle();
    }
    EXPECT_FALSE (rig.listener().isHorizontal());
    EXPECT_GT (rig.services.mouse->moves.size(), movesAfterFirstSwitch);
}

TEST (MoveControl, withoutADisplayTheControlsOwnAreaBoundsTheDrag)
{
    MoveRig rig (0.5f);
    rig.services.mouse->displays.clear();
    rig.press();
    // The control covers 100 to 140 on both axes, and the area leaves out 10 px on each side.
    EXPECT_EQ (rig.listener().getArea(), juce::Rectangle<int> (110, 110, 20, 20));
    rig.drag ({ 120, 119 });
    // This point is above the area's top edge at 110, and only the direction of the change is
    // checked.
    rig.drag ({ 120, 100 });
    rig.settle();
    rig.release();
    EXPECT_GT (rig.value.getNormalised(), 0.5f);
}

TEST (MousePositioning, thePointerReappearsOnTheHandleItWasPressedOn)
{
    for (bool onHandle : { true, false })
    {
        MoveRig rig (0.5f);
        // The control owns the element; the returned pointer is used to move it.
        auto* handle = rig.control->addElement (ElementId (juce::Identifier ("FRONT")),
                                                std::make_unique<ControlElement> (rig.services.provider));
        handle->setBounds (10, 10, 10, 10);
        std::vector<float> started;
        // Has to be set up before the press, where the starting point is taken.
        MousePositioning::viaHandle (*rig.control, ElementId (juce::Identifier ("FRONT")), juce::BorderSize<int> (1),
                                     [&] (juce::Point<int>, float v) { started.push_back (v); });

        // The handle covers 110 to 120 on the screen, so (112, 112) is 2 px inside its corner and
        // (130, 130) is clear of it.
        const juce::Point<int> pressAt = onHandle ? juce::Point<int> (112, 112) : juce::Point<int> (130, 130);
        rig.press (SyntheticMouseEvents::left(), pressAt);
        handle->setTopLeftPosition (10, 30); // the value moved the handle
        rig.release();
        // The callback gets the starting value once per gesture, on the handle or off it.
        EXPECT_EQ (started, std::vector<float> { 0.5f });
        // The handle went down 20 px, so the pointer returns to the same spot on it, 112 + 20 =
        // 132. A press beside the handle returns to where it was made.
        const auto expected = onHandle ? juce::Point<float> (112, 132) : pressAt.toFloat();
        EXPECT_EQ (rig.services.mouse->moves.back(), expected) << onHandle;
    }
}
