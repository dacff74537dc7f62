/*
 * Checks who deletes a component's children and in which order, how a component is placed and
 * added to a parent, and how a container is fitted around its children. The helper types record
 * what cannot be seen afterwards: the order of the destructor calls, and the parent a component
 * had while it was being moved.
 */
#include "support/UiTestServices.h"
#include "ui/components/DmComponent.h"
#include "ui/layout/FitSizeToChildren.h"
#include "ui/layout/Placement.h"

#include <gtest/gtest.h>

namespace
{
// Writes its name into the log when it is deleted.
struct LoggingChild : public juce::Component
{
    LoggingChild (std::vector<int>& logToUse, int nameToUse) : log (logToUse), name (nameToUse) {}
    ~LoggingChild() override { log.push_back (name); }

    std::vector<int>& log;
    int name;
};

// Remembers the bounds and parent it had when it was placed.
struct PlacementProbe : public DmComponent
{
    using DmComponent::DmComponent;
    void moved() override { parentWhenMoved = getParentComponent(); }
    // Starts as a value that no real parent can have, so a null here proves that moved() ran while
    // there was no parent, and not that it never ran.
    juce::Component* parentWhenMoved = reinterpret_cast<juce::Component*> (1);
};
} // namespace

TEST (DmComponent, deletesTheChildrenStillAttachedLastFirst)
{
    UiTestServices services;
    std::vector<int> log;
    // Lives outside the inner block, so its 0 would show up in the log only if the parent wrongly
    // deleted it.
    LoggingChild detached (log, 0);
    {
        DmComponent parent (services.provider);
        for (int name = 1; name <= 3; ++name)
            parent.addChildComponent (new LoggingChild (log, name));
        parent.addChildComponent (detached);
        parent.removeChildComponent (&detached); // belongs to whoever removed it
    }
    EXPECT_EQ (log, (std::vector<int> { 3, 2, 1 }));
}

TEST (DmComponent, addToPlacesBeforeAddingAndPutsTheComponentOnTopVisible)
{
    UiTestServices services;
    juce::Component parent;
    juce::Component below;
    parent.addChildComponent (below);

    PlacementProbe probe (services.provider);
    probe.setSize (20, 10);
    // TopRight gives the right edge, so x depends on the width set before: 100 - 20 = 80.
    probe.addTo (parent, TopRight (100, 5));

    EXPECT_EQ (probe.getBounds(), juce::Rectangle<int> (80, 5, 20, 10));
    EXPECT_EQ (probe.parentWhenMoved, nullptr);
    EXPECT_TRUE (probe.isVisible());
    EXPECT_EQ (parent.getIndexOfChildComponent (&probe), 1);
    parent.removeChildComponent (&probe);
}

TEST (DmComponent, fitSizeToChildrenCoversThemAll)
{
    UiTestServices services;
    DmComponent container (services.provider);
    container.setTopLeftPosition (3, 4);
    auto* a = new DmComponent (services.provider);
    auto* b = new DmComponent (services.provider);
    a->addTo (container, Bounds (0, 0, 40, 10));
    b->addTo (container, Bounds (35, 12, 10, 10));

    // The second child reaches furthest both ways: 35 + 10 = 45 wide and 12 + 10 = 22 high. The
    // container's own position must not move.
    fitSizeToChildren (container);
    EXPECT_EQ (container.getBounds(), juce::Rectangle<int> (3, 4, 45, 22));
}
