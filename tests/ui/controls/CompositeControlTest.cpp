/*
 * Checks a control that is assembled from separate elements: how they are found, how value, mouse
 * state and style index are passed on to them, and how they are laid out and measured. A fixture
 * helper adds Part elements, which count the calls they get and may prefer a size; the control is
 * their linked element, so they answer with its state. Layout runs either through a lambda layout
 * given at construction or by the default of filling the control. The last test deletes the
 * control from inside its own value callback.
 */
#include "state/model/BoolState.h"
#include "support/SyntheticMouse.h"
#include "support/UiTestServices.h"
#include "ui/controls/CompositeControl.h"
#include "ui/controls/LambdaControlLayout.h"
#include "ui/layout/Placement.h"
#include "ui/style/ElementAttributes.h"
#include "ui/style/ElementNames.h"

#include <gtest/gtest.h>

namespace
{
// A passive part that counts what its control tells it and may prefer a size.
struct Part : public ControlElement
{
    explicit Part (const ServiceProvider& p, std::optional<Size> size = {}) : ControlElement (p), preferred (size) {}

    // controlState() goes through the link to the control, so seenState is what the control showed
    // at the moment of the call, not a state of the part itself.
    void stateChanged() override { ++stateChanges, seenState = controlState(); }
    // Counts first and then lets the base class do its own handling, which an override without
    // this call would cut off.
    void valueChanged (ValueAdapter& a, StateUpdateContext c) override { ++valueChanges, ControlElement::valueChanged (a, c); }
    void selectedStyleChanged() override { ++selectionChanges; }
    void restyle() override { ++restyles; }
    std::optional<Size> preferredSize() override { return preferred; }

    std::optional<Size> preferred;
    int stateChanges = 0, valueChanges = 0, selectionChanges = 0, restyles = 0;
    ControlState seenState = ControlState::NORMAL;
};

struct CompositeControlTest : ::testing::Test
{
    std::unique_ptr<CompositeControl> control (std::unique_ptr<ControlLayout> layout = {})
    {
        return std::make_unique<CompositeControl> (services.provider, ValueAdapterCarrier (value), std::move (layout));
    }

    // Ownership moves into the control. The returned pointer is only for looking at the part and
    // is valid as long as the control keeps it.
    Part* add (CompositeControl& c, const ElementId& id, std::optional<Size> size = {})
    {
        return static_cast<Part*> (c.addElement (id, std::make_unique<Part> (services.provider, size)));
    }

    UiTestServices services;
    // A fixture member, so it outlives the controls that the tests hold as locals and that listen
    // to it.
    BoolState value;
};
} // namespace

TEST_F (CompositeControlTest, findsElementsByIndexAndByName)
{
    auto c = control();
    auto* back = add (*c, ElementNames::BACK);
    auto* second = add (*c, 2);
    auto* zeroth = add (*c, 0); // a lower index after a higher one keeps the higher one findable

    EXPECT_EQ (c->find (ElementNames::BACK), back);
    EXPECT_EQ (c->find (2), second);
    EXPECT_EQ (c->find (0), zeroth);
    EXPECT_EQ (c->find (1), nullptr);
    EXPECT_EQ (c->find (5), nullptr);
    EXPECT_EQ (c->find (ElementNames::LABEL), nullptr);

    // Adding under a name already taken does not remove the earlier element: find() now gives the
    // newer one, but both stay, which makes four elements in total and puts the newest at child
    // index 3.
    auto* replacement = add (*c, ElementNames::BACK);
    EXPECT_EQ (c->find (ElementNames::BACK), replacement);
    EXPECT_EQ (c->getElements().size(), 4u);

    // Every element is a child on top, linked to the control.
    EXPECT_EQ (c->getIndexOfChildComponent (replacement), 3);
    EXPECT_EQ (replacement->getLinkedElement(), c.get());
}

TEST_F (CompositeControlTest, anElementDeletedBySomeoneElseIsNoLongerFound)
{
    auto c = control();
    auto* label = add (*c, ElementNames::LABEL);
    // Once removed as a child, the element belongs to the caller, who deletes it here. The control
    // must notice this by itself, as nothing else tells it.
    c->removeChildComponent (label);
    delete label;
    EXPECT_EQ (c->find (ElementNames::LABEL), nullptr);
    EXPECT_TRUE (c->getElements().empty());
    // Passing on a state change must cope with the element that has gone.
    c->stateChanged();
}

TEST_F (CompositeControlTest, theElementsShowTheControlsStateAndHearItsValue)
{
    auto c = control();
    c->setReflectsOn (true);
    auto* part = add (*c, ElementNames::FRONT);
    // Cleared after the adding and linking, so that only the two changes below are counted.
    part->stateChanges = 0;

    value.setIndex (1, StateUpdateContext::ofKind (StateUpdateContext::messageChange));
    EXPECT_EQ (part->valueChanges, 1);
    EXPECT_EQ (part->seenState, ControlState::ON);
    EXPECT_EQ (part->controlState(), ControlState::ON);

    c->mouseEnter (syntheticMouseEvent (*c));
    EXPECT_EQ (part->seenState, ControlState::ON_OVER);
    // One change came from the value (NORMAL to ON), one from the mouse (ON to ON_OVER).
    EXPECT_EQ (part->stateChanges, 2);
}

TEST_F (CompositeControlTest, theStyleIndexSwitchesElementsModuloTheirVariants)
{
    auto c = control();
    auto* two = add (*c, 0);
    auto* three = add (*c, 1);
    auto* one = add (*c, 2);
    two->setStyles (AttributeListSet (2), 0);
    three->setStyles (AttributeListSet (3), 0);
    for (auto* p : { two, three, one })
        p->selectionChanges = p->restyles = 0;

    // Index 3 is reduced for each element by its own number of lists: 3 % 2 = 1 and 3 % 3 = 0. The
    // element without lists stays at 0, so an empty set must not lead to a division by zero.
    c->setStyles (AttributeListSet (4), 3);
    EXPECT_EQ (two->getSelectedStyle(), 1);
    EXPECT_EQ (three->getSelectedStyle(), 0);
    EXPECT_EQ (one->getSelectedStyle(), 0);
    EXPECT_EQ (two->selectionChanges, 1);
    EXPECT_EQ (two->restyles, 1);
    EXPECT_EQ (three->selectionChanges, 0); // unchanged index: left alone
    EXPECT_EQ (three->restyles, 0);
}

TEST_F (CompositeControlTest, withoutLayoutElementsFillTheControlAndTheLargestPreferredSizeIsItsOwn)
{
    juce::Component parent;
    auto c = control();
    auto* a = add (*c, 0, Size { 30, 5 });
    auto* b = add (*c, 1, Size { 10, 12 });
    add (*c, 2);
    // Width and height are maximised separately, 30 from the first element and 12 from the second,
    // so the result need not be the size of one element. The third states no preference and adds
    // nothing.
    EXPECT_EQ (c->preferredSize(), (std::optional<Size> (Size { 30, 12 })));

    c->addTo (parent, TopLeft (4, 4));
    EXPECT_EQ (c->getBounds(), juce::Rectangle<int> (4, 4, 30, 12));
    EXPECT_EQ (a->getBounds(), juce::Rectangle<int> (0, 0, 30, 12));
    EXPECT_EQ (b->getBounds(), juce::Rectangle<int> (0, 0, 30, 12));
    parent.removeChildComponent (c.get());
}

TEST_F (CompositeControlTest, addToLaysOutOnceEvenWhenTheSizeStaysTheSame)
{
    juce::Component parent;
    int layouts = 0;
    auto c = control (std::make_unique<LambdaControlLayout> ([&] (ControlLayout& l)
    {
        ++layouts;
        // ownerBounds() starts at the control's own origin: 20 x 10 reduced by 2 on each side
        // gives (2, 2, 16, 6).
        l.setElementBounds (ElementNames::LABEL, l.ownerBounds().reduced (2));
    }));
    auto* label = add (*c, ElementNames::LABEL);
    c->setSize (20, 10);
    // setSize() has already laid out once, so the count restarts here.
    layouts = 0;

    c->addTo (parent, TopLeft (0, 0)); // same size: no resized()
    EXPECT_EQ (layouts, 1);
    EXPECT_EQ (label->getBounds(), juce::Rectangle<int> (2, 2, 16, 6));

    c->addTo (parent, Bounds (0, 0, 30, 30)); // a new size lays out through resized()
    EXPECT_EQ (layouts, 2);
    parent.removeChildComponent (c.get());
}

TEST_F (CompositeControlTest, layoutHelpersAndRelayoutFlags)
{
    int layouts = 0;
    auto c = control (std::make_unique<LambdaControlLayout> ([&] (ControlLayout&) { ++layouts; },
                                                             [] (ControlLayout& l) -> std::optional<Size>
                                                             {
                                                                 // Measures the label's 25 x 9 and adds 10 to the
                                                                 // width, giving 35 x 9. The 1 x 1 would stand in if
                                                                 // there were no label or it had no preference.
                                                                 const auto label = l.preferredSizeOr (ElementNames::LABEL, { 1, 1 });
                                                                 return Size { label.width + 10, label.height };
                                                             }));
    add (*c, ElementNames::LABEL, Size { 25, 9 });
    EXPECT_EQ (c->preferredSize(), (std::optional<Size> (Size { 35, 9 })));

    auto& layout = *c->getLayout();
    EXPECT_EQ (layout.getOwner(), c.get());
    // No element has this name, so the queries give an empty optional and the caller's fallback is
    // used.
    EXPECT_FALSE (layout.elementBounds (ElementNames::VALUE).has_value());
    EXPECT_FALSE (layout.preferredSizeOf (ElementNames::VALUE).has_value());
    EXPECT_EQ (layout.preferredSizeOr (ElementNames::VALUE, { 3, 4 }), (Size { 3, 4 }));
    layout.setElementBounds (ElementNames::VALUE, { 1, 1, 1, 1 }); // nothing there: nothing happens

    layouts = 0;
    // By default a value change leaves the layout alone; it takes the flag set below to make the
    // next change count.
    value.setIndex (1, {});
    EXPECT_EQ (layouts, 0);
    c->setRelayoutOnValueChange (true);
    // Goes back to 0 so that this is a real change again.
    value.setIndex (0, {});
    EXPECT_EQ (layouts, 1);
    c->setRelayoutOnStateChange (true);
    // Entering with the mouse changes the control state, which lays out once more now that the
    // second flag is set.
    c->mouseEnter (syntheticMouseEvent (*c));
    EXPECT_EQ (layouts, 2);
}

TEST_F (CompositeControlTest, aLambdaLayoutWithoutFunctionsFillsAndMeasuresLikeNoLayout)
{
    auto c = control (std::make_unique<LambdaControlLayout> (nullptr, nullptr));
    auto* a = add (*c, 0, Size { 8, 3 });
    c->setSize (12, 6);
    EXPECT_EQ (a->getBounds(), juce::Rectangle<int> (0, 0, 12, 6));
    EXPECT_EQ (c->preferredSize(), (std::optional<Size> (Size { 8, 3 })));

    // A layout that no control has taken over has no owner. It must report empty bounds and no
    // size, and laying out must simply do nothing.
    LambdaControlLayout orphan (nullptr, nullptr);
    EXPECT_EQ (orphan.ownerBounds(), juce::Rectangle<int>());
    EXPECT_FALSE (orphan.preferredSize().has_value());
    orphan.layoutElements();
}

TEST_F (CompositeControlTest, addConfiguredElementConfiguresBeforeAdding)
{
    auto c = control();
    const auto style = services.style ({ AttributeList::fromEntries ({ { BoxAttributes::BACK, juce::Colour (0xff112233) } }) });
    auto* part = c->addConfiguredElement (ElementNames::BACK, std::make_unique<Part> (services.provider), style);
    EXPECT_EQ (*part->selectedStyle().find (BoxAttributes::BACK), juce::Colour (0xff112233));
    EXPECT_EQ (c->find (ElementNames::BACK), part);
}

TEST_F (CompositeControlTest, aValueCallbackThatDeletesTheControlStopsTheWalk)
{
    // Released from the unique_ptr because the callback below deletes the control; a second owner
    // would delete it twice.
    auto* c = control().release();
    auto* first = add (*c, 0);
    add (*c, 1);
    (void) first;
    c->setValueChangedCallback ([&] (ValueAdapter&, StateUpdateContext context)
    {
        // Contexts with a change kind of 0 are let through without deleting, so the deletion is
        // tied to the message change sent below.
        if (context.changeKind != 0)
            delete c;
    });
    value.setIndex (1, StateUpdateContext::ofKind (StateUpdateContext::messageChange));
    // Changes the value once more after the deletion: the control must have unregistered itself,
    // or this call would reach freed memory.
    value.setIndex (0, {});
    SUCCEED();
}
