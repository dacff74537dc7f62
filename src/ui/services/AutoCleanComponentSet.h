#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <unordered_map>
#include <vector>

// A set of components that forgets a member when it is deleted: the set
// listens to every member. Message thread.
template <typename ComponentType>
class AutoCleanComponentSet : public juce::ComponentListener
{
public:
    AutoCleanComponentSet() = default;

    ~AutoCleanComponentSet() override
    {
        for (auto& entry : members)
            entry.first->removeComponentListener (this);
        members.clear();
    }

    AutoCleanComponentSet (const AutoCleanComponentSet&) = delete;
    AutoCleanComponentSet& operator= (const AutoCleanComponentSet&) = delete;

    void componentBeingDeleted (juce::Component& component) override
    {
        if (auto* member = find (component))
            remove (member);
    }

    virtual void add (ComponentType* component)
    {
        if (component == nullptr)
            return;
        members[component] = component;
        // JUCE's listener list takes a listener once.
        component->addComponentListener (this);
    }

    virtual void remove (ComponentType* component)
    {
        if (component == nullptr)
            return;
        component->removeComponentListener (this);
        members.erase (component);
    }

    bool contains (const ComponentType* component) const
    {
        return members.find (const_cast<ComponentType*> (component)) != members.end();
    }

    size_t size() const { return members.size(); }

    // Calls `function` with each member. A member that leaves the set while
    // this runs (deleted or removed by an earlier call) is not called.
    template <typename Function>
    void forEach (Function&& function)
    {
        std::vector<ComponentType*> snapshot;
        snapshot.reserve (members.size());
        for (auto& entry : members)
            snapshot.push_back (entry.first);

        for (auto* component : snapshot)
            if (contains (component))
                function (*component);
    }

private:
    ComponentType* find (juce::Component& component) const
    {
        for (auto& entry : members)
            if (static_cast<juce::Component*> (entry.first) == &component)
                return entry.first;
        return nullptr;
    }

    std::unordered_map<ComponentType*, ComponentType*> members;
};
