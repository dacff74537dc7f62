/*
 * Links a dialog's lifetime to the two components it listens to, the shade and the parent, and
 * keeps the links between parent and child dialogs consistent. Deleting the shade is the way down:
 * componentBeingDeleted then tells the subclass and deletes the dialog. build works from the
 * outside in, and a dialog's afterBuild follows the builds of its children.
 */
#include "ui/dialogs/AbstractDialog.h"

#include "ui/components/Box.h"

#include <algorithm>

AbstractDialog::~AbstractDialog()
{
    if (parentDialog != nullptr)
    {
        auto& siblings = parentDialog->childDialogs;
        siblings.erase (std::remove (siblings.begin(), siblings.end(), this), siblings.end());
    }
    // Children are not owned: they stay alive and merely lose their link upward.
    for (auto* child : childDialogs)
        child->parentDialog = nullptr;
    if (shade != nullptr)
        shade->removeComponentListener (this);
    if (parentComponent != nullptr)
        parentComponent->removeComponentListener (this);
}

void AbstractDialog::componentBeingDeleted (juce::Component& component)
{
    if (&component == shade)
    {
        component.removeComponentListener (this);
        // Cleared before the delete, so that the destructor does not reach for a shade already on
        // its way out.
        shade = nullptr;
        shadeBeingDeleted();
        delete this;
        return;
    }

    if (&component == parentComponent.getComponent())
    {
        component.removeComponentListener (this);
        parentComponent = nullptr;
        if (shade != nullptr)
            delete shade; // deletes this dialog too
    }
}

void AbstractDialog::createUi (const ServiceProvider&, juce::Component*) {}

void AbstractDialog::destroyUi() {}

void AbstractDialog::afterBuild() {}

void AbstractDialog::build (const ServiceProvider& provider, juce::Component* parent)
{
    createUi (provider, parent);
    // Loops over a copy, so a build that adds or removes child dialogs does not invalidate the
    // iteration.
    for (auto* child : std::vector<AbstractDialog*> (childDialogs))
        child->build (provider, parent);
    afterBuild();
}

void AbstractDialog::layoutContent (juce::Point<int> delta)
{
    for (auto* child : childDialogs)
        child->layoutContent (delta);
}

void AbstractDialog::addChildDialog (AbstractDialog& child)
{
    if (child.parentDialog == this || &child == this)
        return;
    // A child has at most one parent, so it leaves its former one first.
    if (child.parentDialog != nullptr)
    {
        auto& siblings = child.parentDialog->childDialogs;
        siblings.erase (std::remove (siblings.begin(), siblings.end(), &child), siblings.end());
    }
    child.parentDialog = this;
    childDialogs.push_back (&child);
}

void AbstractDialog::attachShade (Box& newShade, juce::Component& parent)
{
    shade = &newShade;
    newShade.addComponentListener (this);
    if (parentComponent.getComponent() != &parent)
    {
        if (parentComponent != nullptr)
            parentComponent->removeComponentListener (this);
        parentComponent = &parent;
        parent.addComponentListener (this);
    }
}
