/*
 * Keeps, for each model, the components that show it, and listens to them so that a deleted
 * component drops out of every list.
 */
#include "ui/services/StateControls.h"

#include <algorithm>

StateControls::~StateControls()
{
    for (auto& entry : controls)
        for (auto* component : entry.second)
            component->removeComponentListener (this);
}

void StateControls::add (StateModel& model, juce::Component& component)
{
    auto& list = controls[&model];
    if (std::find (list.begin(), list.end(), &component) == list.end())
        list.push_back (&component);
    component.addComponentListener (this);
}

// Returns a copy, so the caller's loop survives changes to the stored list; looking up an unknown
// model adds no entry.
std::list<juce::Component*> StateControls::controlsOf (StateModel& model) const
{
    auto found = controls.find (&model);
    return found != controls.end() ? found->second : std::list<juce::Component*> {};
}

void StateControls::componentBeingDeleted (juce::Component& component)
{
    component.removeComponentListener (this);
    for (auto it = controls.begin(); it != controls.end();)
    {
        it->second.remove (&component);
        // erase returns the next valid iterator, so models left without components go during the
        // walk.
        it = it->second.empty() ? controls.erase (it) : std::next (it);
    }
}
