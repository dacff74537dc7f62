#include "support/SyntheticMouseEvents.h"
#include "support/UiTestServices.h"
#include "ui/lookandfeel/DmLookAndFeel.h"
#include "ui/menus/PopupCloseClickAbsorber.h"

#include <gtest/gtest.h>

namespace
{
// A screen of 300 x 200 with the absorber as its child and a target on it;
// the look-and-feel carries the close listener to a stand-in menu window, as
// it does for a real one.
struct AbsorberRig
{
    AbsorberRig()
    {
        auto owned = std::make_unique<DmLookAndFeel> (services.provider);
        lookAndFeel = owned.get();
        services.provider.fillServiceOwned (ServiceDomain::editor, std::move (owned));
        screen.setBounds (0, 0, 300, 200);
        screen.addChildComponent (absorber);
        target = std::make_unique<juce::Component>();
        target->setBounds (10, 10, 50, 20);
        screen.addAndMakeVisible (*target);
    }

    ~AbsorberRig()
    {
        window.reset();
        target.reset();
        screen.removeAllChildren();
    }

    void open()
    {
        absorber.openFor (*target, [this] { order.push_back ("closed"); }, [this] { order.push_back ("finished"); });
    }

    // What JUCE does while it opens the menu for the target.
    void showMenuWindow()
    {
        lookAndFeel->shouldPopupMenuScaleWithTargetComponent (juce::PopupMenu::Options().withTargetComponent (target.get()));
        window = std::make_unique<juce::Component>();
        lookAndFeel->preparePopupMenuWindow (*window);
    }

    bool targetCarriesListener() const
    {
        return target->getProperties().contains (lookAndFeel->getMenuStyle().closeListenerProperty);
    }

    juce::MouseEvent event() { return SyntheticMouseEvents (absorber).at ({ 30, 20 }, SyntheticMouseEvents::left()); }

    UiTestServices services;
    DmLookAndFeel* lookAndFeel = nullptr;
    juce::Component screen;
    PopupCloseClickAbsorber absorber { services.provider };
    std::unique_ptr<juce::Component> target;
    std::unique_ptr<juce::Component> window;
    std::vector<std::string> order;
};
} // namespace

TEST (PopupCloseClickAbsorber, theDismissingPressKeepsTheCoverUntilTheRelease)
{
    AbsorberRig rig;
    rig.open();
    EXPECT_TRUE (rig.absorber.isVisible());
    EXPECT_EQ (rig.absorber.getBounds(), rig.screen.getLocalBounds());
    EXPECT_TRUE (rig.targetCarriesListener());
    EXPECT_FALSE (rig.absorber.isArmed());

    rig.showMenuWindow();
    EXPECT_TRUE (rig.absorber.isArmed());

    rig.absorber.mouseDown (rig.event()); // the press that dismisses the menu
    EXPECT_TRUE (rig.absorber.isPressed());
    rig.window.reset();
    pumpMessages();
    EXPECT_EQ (rig.order, (std::vector<std::string> { "closed" }));
    EXPECT_TRUE (rig.absorber.isVisible()); // still covering the control beneath

    rig.absorber.mouseUp (rig.event());
    EXPECT_FALSE (rig.targetCarriesListener());
    pumpMessages();
    EXPECT_EQ (rig.order, (std::vector<std::string> { "closed", "finished" }));
    EXPECT_FALSE (rig.absorber.isVisible());
    EXPECT_TRUE (rig.absorber.getBounds().isEmpty());
}

TEST (PopupCloseClickAbsorber, aMenuClosedWithoutAPressTakesTheCoverDownAtOnce)
{
    AbsorberRig rig;
    rig.open();
    rig.absorber.mouseDown (rig.event()); // before the window shows: not armed, not pressed
    EXPECT_FALSE (rig.absorber.isPressed());
    rig.showMenuWindow();
    rig.window.reset();
    EXPECT_EQ (rig.order, (std::vector<std::string> { "closed" }));
    pumpMessages();
    EXPECT_EQ (rig.order, (std::vector<std::string> { "closed", "finished" }));
    EXPECT_FALSE (rig.absorber.isVisible());

    // Re-opened for the next menu, with fresh flags.
    rig.order.clear();
    rig.open();
    EXPECT_FALSE (rig.absorber.isArmed());
    EXPECT_TRUE (rig.absorber.isVisible());
}

// A menu's action may open the next menu at once, before the first menu's
// posted close step has run: that step must leave the new cover standing.
TEST (PopupCloseClickAbsorber, aMenuOpenedBeforeThePreviousCloseStepRanKeepsItsCover)
{
    AbsorberRig rig;
    rig.open();
    rig.showMenuWindow();
    rig.window.reset(); // the first menu closes: its close step is posted

    rig.absorber.openFor (*rig.target, [&rig] { rig.order.push_back ("closed 2"); },
                          [&rig] { rig.order.push_back ("finished 2"); });
    rig.showMenuWindow();
    pumpMessages();
    EXPECT_EQ (rig.order, (std::vector<std::string> { "closed", "finished" }));
    EXPECT_TRUE (rig.absorber.isVisible());
    EXPECT_EQ (rig.absorber.getBounds(), rig.screen.getLocalBounds());
    EXPECT_TRUE (rig.absorber.isArmed());

    // The second menu still takes its cover down when it closes.
    rig.window.reset();
    pumpMessages();
    EXPECT_EQ (rig.order, (std::vector<std::string> { "closed", "finished", "closed 2", "finished 2" }));
    EXPECT_FALSE (rig.absorber.isVisible());
}

TEST (PopupCloseClickAbsorber, aTargetDeletedWhileTheMenuIsOpenIsLetGo)
{
    AbsorberRig rig;
    rig.open();
    rig.showMenuWindow();
    rig.target.reset();
    EXPECT_EQ (rig.absorber.getTarget(), nullptr);
    rig.window.reset();
    pumpMessages();
    EXPECT_EQ (rig.order, (std::vector<std::string> { "closed", "finished" }));
}

TEST (PopupCloseClickAbsorber, aTargetDeletedBeforeTheMenuShowedTakesTheCoverDown)
{
    AbsorberRig rig;
    rig.open();
    rig.target.reset();
    pumpMessages();
    EXPECT_EQ (rig.order, (std::vector<std::string> { "finished" }));
    EXPECT_FALSE (rig.absorber.isVisible());
}
