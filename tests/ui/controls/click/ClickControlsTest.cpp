/*
 * Checks when a press and a release make a click, and how the set and flip controls turn a click
 * into a new index. Mouse events are made by hand and passed straight to mouseDown and mouseUp,
 * while services.mouse->over tells what the pointer is over, so a test has to set it before the
 * release. The set and flip controls are driven through click and through outside changes of the
 * value, because their state has to follow the adapter in both cases.
 */
#include "state/model/IntBasedState.h"
#include "support/SyntheticMouseEvents.h"
#include "support/UiTestServices.h"
#include "ui/controls/click/FlipControl.h"
#include "ui/controls/click/SetControl.h"

#include <gtest/gtest.h>

namespace
{
// A click control of 40 x 20 inside a parent, the pointer over it unless the
// test moves it away.
struct ClickRig
{
    ClickRig()
    {
        parent.setBounds (0, 0, 200, 100);
        control = std::make_unique<ClickControl> (services.provider, ValueAdapterCarrier (value));
        control->setBounds (10, 10, 40, 20);
        parent.addAndMakeVisible (*control);
        // Keeps the modifiers of each click, so the size of the list is the number of clicks.
        control->setOnClick ([this] (juce::ModifierKeys mods) { clicks.push_back (mods); });
        services.mouse->over = control.get();
    }

    ~ClickRig()
    {
        // A test may already have deleted the control.
        if (control != nullptr)
            parent.removeChildComponent (control.get());
    }

    void press (juce::ModifierKeys mods = SyntheticMouseEvents::left())
    {
        control->mouseDown (SyntheticMouseEvents (*control).at ({ 5, 5 }, mods));
    }

    void release (juce::ModifierKeys mods = SyntheticMouseEvents::left())
    {
        control->mouseUp (SyntheticMouseEvents (*control).at ({ 5, 5 }, mods));
    }

    // The control is declared after the services, the parent and the value, so it is destroyed
    // before the things it uses.
    UiTestServices services;
    juce::Component parent;
    IntState<4> value;
    std::unique_ptr<ClickControl> control;
    std::vector<juce::ModifierKeys> clicks;
};
} // namespace

TEST (ClickControl, clicksOnceOnReleaseOverTheControlOnly)
{
    ClickRig rig;
    rig.press();
    // The release event still lies at (5, 5), inside the control, so it is this field and not the
    // event's position that rules the click out.
    rig.services.mouse->over = nullptr; // released outside
    rig.release();
    EXPECT_TRUE (rig.clicks.empty());

    rig.services.mouse->over = rig.control.get();
    rig.press();
    EXPECT_TRUE (rig.clicks.empty()); // not on the press
    // Shift is held only for the release, which shows that the click carries the modifiers of the
    // release and not of the press.
    rig.release (SyntheticMouseEvents::left (juce::ModifierKeys::shiftModifier));
    ASSERT_EQ (rig.clicks.size(), 1u);
    EXPECT_TRUE (rig.clicks[0].isShiftDown());
}

TEST (ClickControl, clickOnPressClicksAtThePressAndNotAgainOnRelease)
{
    ClickRig rig;
    rig.control->setClickOnMouseDown (true);
    rig.press();
    EXPECT_EQ (rig.clicks.size(), 1u);
    rig.release();
    EXPECT_EQ (rig.clicks.size(), 1u);
}

TEST (ClickControl, ctrlAltAndDisabledControlsOrParentsNeverClick)
{
    const auto ctrlAlt = SyntheticMouseEvents::left (juce::ModifierKeys::ctrlModifier | juce::ModifierKeys::altModifier);
    for (bool onPress : { false, true })
    {
        ClickRig rig;
        rig.control->setClickOnMouseDown (onPress);
        rig.press (ctrlAlt);
        rig.release (ctrlAlt);
        EXPECT_TRUE (rig.clicks.empty()) << onPress;

        rig.control->setEnabled (false);
        rig.press();
        rig.release();
        // Enabled again, so that the disabled parent alone has to stop the next clicks.
        rig.control->setEnabled (true);
        rig.parent.setEnabled (false);
        rig.press();
        rig.release();
        EXPECT_TRUE (rig.clicks.empty()) << onPress;
        // A direct call obeys the disabled parent as well, not only the mouse path.
        rig.control->click ({});
        EXPECT_TRUE (rig.clicks.empty()) << onPress;
    }
}

TEST (ClickControl, aCallbackThatDeletesTheControlEndsTheClick)
{
    ClickRig rig;
    // The control is destroyed while its own mouseUp is still running, so nothing may touch it
    // once the callback returns.
    rig.control->setOnClick ([&rig] { rig.parent.removeChildComponent (rig.control.get()); rig.control.reset(); });
    rig.press();
    rig.release();
    EXPECT_EQ (rig.control, nullptr);
}

TEST (SetControl, showsOnWhileTheValueHasItsIndexAndSetsItWhenClicked)
{
    UiTestServices services;
    IntState<4> value;
    SetControl control (services.provider, ValueAdapterCarrier (value), 2);
    EXPECT_FALSE (control.isOn());
    EXPECT_EQ (control.controlState(), ControlState::NORMAL);

    value.setIndex (2, {});
    EXPECT_TRUE (control.isOn());
    EXPECT_EQ (control.controlState(), ControlState::ON);

    // Moved off index 2 first, so that the click has something to change.
    value.setIndex (0, {});
    control.click ({});
    EXPECT_EQ (value.getIndex(), 2);
}

TEST (FlipControl, stepsAndDisablesItselfAtTheEndWithoutWrap)
{
    struct Case
    {
        const char* name;
        // 0 steps up and 1 steps down.
        int direction;
        bool wrap;
        // The first limit is the lowest index reached and the second is one past the highest: with
        // { 0, 3 } a forward step stops at 2, with { 1, 0 } a backward step stops at 1.
        std::optional<std::pair<int, int>> limits;
        int index;
        bool enabled;
        int afterClick; // -1: the click does nothing (disabled)
    };
    const Case cases[] = {
        { "forward wraps", 0, true, {}, 3, true, 0 },
        { "backward wraps", 1, true, {}, 0, true, 3 },
        { "forward at the end", 0, false, {}, 3, false, -1 },
        { "forward before the end", 0, false, {}, 2, true, 3 },
        { "forward at the high limit", 0, false, std::pair { 0, 3 }, 2, false, -1 },
        { "forward below the high limit", 0, false, std::pair { 0, 3 }, 1, true, 2 },
        { "backward at the start", 1, false, {}, 0, false, -1 },
        { "backward at the low limit", 1, false, std::pair { 1, 0 }, 1, false, -1 },
        { "backward above the low limit", 1, false, std::pair { 1, 0 }, 2, true, 1 },
    };
    for (const auto& c : cases)
    {
        UiTestServices services;
        IntState<4> value;
        FlipControl control (services.provider, ValueAdapterCarrier (value));
        control.setDirection (c.direction);
        control.setWrap (c.wrap);
        if (c.limits)
            control.setLimits (c.limits->first, c.limits->second);
        value.setIndex (c.index, {});
        EXPECT_EQ (control.isEnabled(), c.enabled) << c.name;
        control.click ({});
        // For -1 the index must stay where the case put it.
        EXPECT_EQ (value.getIndex(), c.afterClick < 0 ? c.index : c.afterClick) << c.name;
    }
}

TEST (FlipControl, enablesItselfAgainWhenTheValueMovesAwayFromTheEnd)
{
    UiTestServices services;
    IntState<4> value;
    FlipControl control (services.provider, ValueAdapterCarrier (value));
    control.setWrap (false);
    value.setIndex (3, {});
    EXPECT_FALSE (control.isEnabled());
    value.setIndex (2, {});
    EXPECT_TRUE (control.isEnabled());
    control.click ({});
    EXPECT_EQ (value.getIndex(), 3);
    // The control's own click brought the value to the end, and that change disables it just as an
    // outside one does.
    EXPECT_FALSE (control.isEnabled());
}
