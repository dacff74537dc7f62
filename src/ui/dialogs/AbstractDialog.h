#pragma once

#include "framework/services/ServiceProvider.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <vector>

class Box;

// Base of the editor's overlay dialogs. A dialog is not a window: it builds
// its components over a parent component, under a shade that the parent owns,
// and deletes itself when the shade goes (after a button press, or with the
// editor's component tree). It may have child dialogs, which build and lay out
// with it; they are not owned. Created with new; from its opening on it owns
// itself. Message thread.
class AbstractDialog : public juce::ComponentListener
{
public:
    using LinkHandler = std::function<void (const juce::String&)>;

    AbstractDialog() = default;
    // Leaves its parent dialog and the components it listens to.
    ~AbstractDialog() override;

    AbstractDialog (const AbstractDialog&) = delete;
    AbstractDialog& operator= (const AbstractDialog&) = delete;

    // The shade went: the dialog deletes itself. The parent component went
    // with the shade still in it (a parent that does not delete its
    // children): the shade is deleted, and with it the dialog.
    void componentBeingDeleted (juce::Component& component) override;

    virtual void createUi (const ServiceProvider& provider, juce::Component* parent);
    virtual void destroyUi();
    virtual void afterBuild();
    // createUi, then build of every child dialog, then afterBuild.
    virtual void build (const ServiceProvider& provider, juce::Component* parent);
    // The content grew (or shrank) by delta; here only the children follow.
    virtual void layoutContent (juce::Point<int> delta);
    virtual AbstractDialog* getParentDialog() const { return parentDialog; }

    // Enters a child dialog (not owned); it leaves again when destroyed.
    void addChildDialog (AbstractDialog& child);
    const std::vector<AbstractDialog*>& getChildDialogs() const { return childDialogs; }

    // Called with the target of a link clicked in any of the dialog's texts.
    void setLinkHandler (LinkHandler handler) { linkHandler = std::move (handler); }
    const LinkHandler& getLinkHandler() const { return linkHandler; }

    bool isResultDelivered() const { return resultDelivered; }

    // The shade over the parent; null before createUi and once it is gone.
    Box* getShade() const { return shade; }

protected:
    // The shade's deletion has begun; the dialog is deleted right after.
    virtual void shadeBeingDeleted() {}

    // Makes the shade the one this dialog lives and dies with, and listens
    // to the parent so that the shade never outlives it.
    void attachShade (Box& newShade, juce::Component& parent);

    bool resultDelivered = false;
    Box* shade = nullptr; // owned by the component it was added to

private:
    AbstractDialog* parentDialog = nullptr;
    std::vector<AbstractDialog*> childDialogs;
    LinkHandler linkHandler;
    juce::Component::SafePointer<juce::Component> parentComponent;

    JUCE_DECLARE_WEAK_REFERENCEABLE (AbstractDialog)
};
