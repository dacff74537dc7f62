/*
 * Checks how a control's state is worked out from enablement, value and mouse, and how that state
 * picks a colour from its style. The fixture drives a ReactiveControl by calling its mouse methods
 * with synthetic events and by setting the index of the value it is bound to. When the style has
 * no colour for the current state, the lookup walks along a chain of fallback states. Further
 * tests cover passive elements, which answer through the control they are linked to, and mouse
 * callbacks that delete the control they are called from.
 */
#include "state/model/BoolState.h"
#include "support/SyntheticMouse.h"
#include "support/UiTestServices.h"
#include "ui/controls/ReactiveControl.h"
#include "ui/style/ElementAttributes.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{
// Groups the label's colour attributes by control state, so that indexing with a state gives the
// attribute that holds its colour.
const ColourStateValues& labelColours()
{
    using L = LabelElementAttributes;
    static const ColourStateValues values (L::NORMAL, L::OVER, L::DOWN, L::ON, L::ON_OVER, L::ON_DOWN, L::DISABLED);
    return values;
}

// A list giving only the named states' colours: state i gets colour 0xff0000(i + 1).
AttributeList coloursFor (std::initializer_list<ControlState> states)
{
    AttributeList list;
    for (auto s : states)
        list.set (labelColours()[s], juce::Colour (0xff000000u | (juce::uint32) ((int) s + 1)));
    return list;
}

// Must use the same formula as coloursFor(). Each state has a colour of its own, so the colour a
// lookup returns tells at which state it stopped.
juce::Colour colourOf (ControlState s)
{
    return juce::Colour (0xff000000u | (juce::uint32) ((int) s + 1));
}

struct ControlStateTest : ::testing::Test
{
    ControlStateTest()
    {
        toggle.setReflectsOn (true);
        parent.addChildComponent (toggle);
    }
    ~ControlStateTest() override { parent.removeChildComponent (&toggle); }

    void enter() { toggle.mouseEnter (syntheticMouseEvent (toggle)); }
    void press() { toggle.mouseDown (syntheticMouseEvent (toggle)); }
    void release() { toggle.mouseUp (syntheticMouseEvent (toggle)); }
    void leave() { toggle.mouseExit (syntheticMouseEvent (toggle)); }

    UiTestServices services;
    BoolState value;
    juce::Component parent;
    // Declared after the services and the value, so it is destroyed before them and never outlives
    // what it refers to.
    ReactiveControl toggle { services.provider, ValueAdapterCarrier (value) };
};
} // namespace

TEST_F (ControlStateTest, theStateFollowsEnablementValueAndMouse)
{
    struct Case
    {
        bool enabled, on;
        int mouse; // 0 away, 1 over, 2 pressed
        ControlState expected;
    };
    const Case cases[] = {
        { true, false, 0, ControlState::NORMAL },  { true, false, 1, ControlState::OVER },
        { true, false, 2, ControlState::DOWN },    { true, true, 0, ControlState::ON },
        { true, true, 1, ControlState::ON_OVER },  { true, true, 2, ControlState::ON_DOWN },
        { false, true, 0, ControlState::DISABLED }, { false, false, 0, ControlState::DISABLED },
    };
    for (const auto& c : cases)
    {
        // Clears the mouse state left by the case before. Value and enablement are then set before
        // the mouse moves again, so each case starts from the same point.
        leave(), release();
        value.setIndex (c.on ? 1 : 0, {});
        toggle.setEnabled (c.enabled);
        if (c.mouse >= 1)
            enter();
        // Pressed means entered and then pressed; cases with 2 have passed through the enter above
        // too.
        if (c.mouse == 2)
            press();
        EXPECT_EQ (toggle.controlState(), c.expected) << c.enabled << c.on << c.mouse;
    }
}

TEST_F (ControlStateTest, aDisabledParentDisablesTheControl)
{
    value.setIndex (1, {});
    EXPECT_EQ (toggle.controlState(), ControlState::ON);
    // The control's own flag is not touched: in JUCE a component counts as enabled only if its
    // parents are too. Enabling the parent again must bring back ON, as the value is still 1.
    parent.setEnabled (false);
    EXPECT_EQ (toggle.controlState(), ControlState::DISABLED);
    parent.setEnabled (true);
    EXPECT_EQ (toggle.controlState(), ControlState::ON);
}

TEST_F (ControlStateTest, withoutReflectsOnTheControlIsNeverOn)
{
    // The value is still set to 1, but the control ignores it for its state, so pressing gives
    // DOWN and not ON_DOWN.
    toggle.setReflectsOn (false);
    value.setIndex (1, {});
    enter(), press();
    EXPECT_FALSE (toggle.isOn());
    EXPECT_EQ (toggle.controlState(), ControlState::DOWN);
}

TEST_F (ControlStateTest, stateColoursFollowTheFallbackChain)
{
    struct Case
    {
        const char* what;
        AttributeList style;
        bool on;
        int mouse;
        juce::Colour expected;
    };
    // The first state on the chain with a colour wins. A pressed control that is on asks ON_DOWN,
    // ON_OVER and then ON, so with NORMAL and ON given it stops at ON. A hovered one with only
    // DISABLED given asks OVER and NORMAL, finds neither and ends up transparent.
    const Case cases[] = {
        { "ON_DOWN with NORMAL and ON only uses ON", coloursFor ({ ControlState::NORMAL, ControlState::ON }), true, 2,
          colourOf (ControlState::ON) },
        { "DOWN with NORMAL only uses NORMAL", coloursFor ({ ControlState::NORMAL }), false, 2, colourOf (ControlState::NORMAL) },
        { "DOWN uses OVER before NORMAL", coloursFor ({ ControlState::NORMAL, ControlState::OVER }), false, 2,
          colourOf (ControlState::OVER) },
        { "ON_OVER with its own colour", coloursFor ({ ControlState::ON_OVER, ControlState::ON }), true, 1,
          colourOf (ControlState::ON_OVER) },
        { "no NORMAL and no own attribute: transparent", coloursFor ({ ControlState::DISABLED }), false, 1,
          juce::Colours::transparentBlack },
        { "nothing at all: transparent", AttributeList(), true, 0, juce::Colours::transparentBlack },
    };
    for (const auto& c : cases)
    {
        toggle.applyConfig (c.style);
        leave(), release();
        value.setIndex (c.on ? 1 : 0, {});
        if (c.mouse >= 1)
            enter();
        if (c.mouse == 2)
            press();
        EXPECT_EQ (toggle.stateValue (labelColours()), c.expected) << c.what;
    }
}

TEST_F (ControlStateTest, theDisabledColourFallsBackToNormal)
{
    // ON has a colour and the value is on, yet a disabled control must skip it and take NORMAL.
    toggle.applyConfig (coloursFor ({ ControlState::NORMAL, ControlState::ON }));
    value.setIndex (1, {});
    toggle.setEnabled (false);
    EXPECT_EQ (toggle.stateValue (labelColours()), colourOf (ControlState::NORMAL));
}

TEST (ControlState, resolveEndsAtNormalOrAtAStateThatIsItsOwnFallback)
{
    int asked = 0;
    // Refuses every state, so the walk goes to its very end and the counter gives the length of
    // the chain.
    auto nothing = [&] (ControlState) { ++asked; return false; };
    EXPECT_FALSE (ControlElement::resolveAttributeState (ControlState::ON_DOWN, nothing).has_value());
    EXPECT_EQ (asked, 4); // ON_DOWN, ON_OVER, ON, NORMAL

    auto onlyNormal = [] (ControlState s) { return s == ControlState::NORMAL; };
    EXPECT_EQ (ControlElement::resolveAttributeState (ControlState::DISABLED, onlyNormal), ControlState::NORMAL);
}

TEST (ControlElement, aPassiveElementThatIsNotLinkedAnswersNeutrally)
{
    UiTestServices services;
    ControlElement element (services.provider);
    EXPECT_EQ (element.controlState(), ControlState::NORMAL);
    EXPECT_EQ (element.mouseState(), MouseState::away);
    EXPECT_FALSE (element.isOn());
    EXPECT_EQ (element.valueAdapter(), nullptr);
    EXPECT_FALSE (element.parameterIndex().has_value());
    EXPECT_TRUE (element.isVisible());
    // Both start as true, so the false values below must come from the element.
    bool self = true, children = true;
    element.getInterceptsMouseClicks (self, children);
    EXPECT_FALSE (self);
    EXPECT_FALSE (children);

    // Mouse events reach no handler and change nothing.
    element.mouseEnter (syntheticMouseEvent (element));
    EXPECT_EQ (element.mouseState(), MouseState::away);
}

TEST (ControlElement, aLinkedElementAnswersWithItsControl)
{
    UiTestServices services;
    BoolState value;
    ReactiveControl control (services.provider, ValueAdapterCarrier (value));
    control.setReflectsOn (true);
    ControlElement part (services.provider);
    // From here on the part has no state of its own to show: state, mouse and value adapter are
    // all read from the control.
    part.setLinkedElement (&control);

    value.setIndex (1, {});
    control.mouseEnter (syntheticMouseEvent (control));
    EXPECT_EQ (part.controlState(), ControlState::ON_OVER);
    EXPECT_EQ (part.mouseState(), MouseState::over);
    EXPECT_EQ (part.valueAdapter(), &value);
    EXPECT_FALSE (part.isOn()); // reflectsOn is the part's own
    part.setReflectsOn (true);
    EXPECT_TRUE (part.isOn());
}

TEST (ControlElement, aMouseStateCallbackThatDeletesTheControlEndsTheUpdate)
{
    UiTestServices services;
    auto* control = new ReactiveControl (services.provider, {});
    std::vector<MouseState> seen;
    // The last argument asks for an immediate call with the current state, which is why away is
    // seen before the mouse has done anything.
    control->setMouseStateCallback ([&] (MouseState s) { seen.push_back (s); }, true);
    EXPECT_EQ (seen, (std::vector<MouseState> { MouseState::away }));

    control->setMouseStateCallback ([&] (MouseState s) { seen.push_back (s); delete control; }, false);
    // The new state is reported from inside mouseEnter(), so the control is gone before this call
    // returns.
    control->mouseEnter (syntheticMouseEvent (*control)); // must not touch the deleted control (ASan)
    EXPECT_EQ (seen.back(), MouseState::over);
}

// What a callback captured must live until the callback returns, also when the
// callback deletes its control (and so the callback object the control held).
TEST (ControlElement, aMouseStateCallbackThatDeletesTheControlKeepsItsCapturesUntilItReturns)
{
    UiTestServices services;
    // Static, so the lambda can use them without capturing them. The token is then its only
    // capture, and reading them after the deletion does not go through the callback object.
    static ReactiveControl* victim = nullptr;
    static std::weak_ptr<int> probe;
    static bool capturesAlive = false;

    victim = new ReactiveControl (services.provider, {});
    auto token = std::make_shared<int> (1);
    probe = token;
    victim->setMouseStateCallback ([token] (MouseState)
    {
        delete victim;
        // Runs after the deletion: the probe has expired by now if the callback object died
        // together with its control.
        capturesAlive = ! probe.expired();
    }, false);
    // Drops the test's own reference, so that only the callback keeps the token alive; otherwise
    // the probe could never expire.
    token.reset();

    victim->mouseEnter (syntheticMouseEvent (*victim));
    EXPECT_TRUE (capturesAlive);
    EXPECT_TRUE (probe.expired()); // released once the call is over
}
