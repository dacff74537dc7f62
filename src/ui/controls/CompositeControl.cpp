/*
 * Keeps a control's sub-elements and passes state, value and style changes on to them. addElement
 * enters each one in the ordered list and in one lookup table; these hold safe pointers, while the
 * component tree owns the elements, so one deleted elsewhere reads as null. Changes go out through
 * forEachElement, which notices when a callback deletes the control, and layout runs afterwards if
 * the matching flag is set.
 */
#include "ui/controls/CompositeControl.h"

CompositeControl::CompositeControl (const ServiceProvider& provider, ValueAdapterCarrier value,
                                    std::unique_ptr<ControlLayout> layoutToUse)
    : ReactiveControl (provider, std::move (value)), controlLayout (std::move (layoutToUse))
{
    if (controlLayout != nullptr)
        controlLayout->setOwner (this);
}

CompositeControl::~CompositeControl()
{
    // The layout goes while its owner and the elements still exist. Clearing the tables deletes no
    // element; DmComponent's destructor does that for those still attached.
    controlLayout.reset();
    byName.clear();
    byIndex.clear();
    elements.clear();
}

ControlElement* CompositeControl::addElement (const ElementId& id, std::unique_ptr<ControlElement> owned)
{
    if (owned == nullptr)
        return nullptr;
    auto* element = owned.release();

    if (id.isIndexed())
    {
        // The table only grows: a lower index after a higher one must not cut
        // off the elements entered under the higher ones.
        if ((size_t) id.index >= byIndex.size())
            byIndex.resize ((size_t) id.index + 1);
        // Index 3 in an empty table makes four entries; 0 to 2 stay null, and find returns null
        // for them.
        byIndex[(size_t) id.index] = element;
    }
    else
    {
        // An element replaced under its name stays a child and in the ordered list; only find
        // stops returning it.
        byName[id.name] = element;
    }

    elements.emplace_back (element);
    addChildComponent (element, -1);
    element->setLinkedElement (this);
    // Called last, so an override can already find the element, attached and linked.
    elementAdded (*element);
    return element;
}

ControlElement* CompositeControl::find (const ElementId& id) const
{
    if (id.isIndexed())
        return (size_t) id.index < byIndex.size() ? byIndex[(size_t) id.index].getComponent() : nullptr;

    auto found = byName.find (id.name);
    return found != byName.end() ? found->second.getComponent() : nullptr;
}

std::vector<ControlElement*> CompositeControl::getElements() const
{
    std::vector<ControlElement*> living;
    for (auto& element : elements)
        if (auto* e = element.getComponent())
            living.push_back (e);
    return living;
}

void CompositeControl::fillElements()
{
    for (auto* element : getElements())
        if (element->getParentComponent() == this)
            element->setBounds (getLocalBounds());
}

std::optional<Size> CompositeControl::elementsBounds() const
{
    std::optional<Size> largest;
    for (auto* element : getElements())
    {
        if (element->getParentComponent() != this)
            continue;
        if (const auto size = element->preferredSize())
        {
            // The first size seeds the result, then each side grows on its own: 40 x 10 and 20 x
            // 30 give 40 x 30.
            if (! largest)
                largest = *size;
            largest->width = juce::jmax (largest->width, size->width);
            largest->height = juce::jmax (largest->height, size->height);
        }
    }
    return largest;
}

void CompositeControl::layout()
{
    if (controlLayout != nullptr)
        controlLayout->layoutElements();
    else
        fillElements();
}

void CompositeControl::relayout()
{
    layout();
}

void CompositeControl::elementAdded (ControlElement&)
{
}

void CompositeControl::addTo (juce::Component& parent, const Placement& placement)
{
    const Size before { getWidth(), getHeight() };
    ReactiveControl::addTo (parent, placement);
    if (Size { getWidth(), getHeight() } == before)
        layout();
}

std::optional<Size> CompositeControl::preferredSize()
{
    return controlLayout != nullptr ? controlLayout->preferredSize() : elementsBounds();
}

void CompositeControl::resized()
{
    layout();
}

bool CompositeControl::forEachElement (const std::function<void (ControlElement&)>& function)
{
    const SafePointer<CompositeControl> alive (this);
    // Iterating over a local copy keeps the loop valid when a callback adds elements or deletes
    // this control; elements added meanwhile are not visited.
    const auto snapshot = elements;
    for (auto& element : snapshot)
    {
        if (alive == nullptr)
            return false;
        if (auto* e = element.getComponent())
            function (*e);
    }
    return alive != nullptr;
}

void CompositeControl::stateChanged()
{
    ReactiveControl::stateChanged();
    // False means this object is gone, so no member may be touched, not even the flag below.
    if (! forEachElement ([] (ControlElement& e) { e.stateChanged(); }))
        return;
    if (relayoutOnStateChange)
        layout();
}

void CompositeControl::valueChanged (ValueAdapter& adapter, StateUpdateContext context)
{
    if (! forEachElement ([&adapter, context] (ControlElement& e) { e.valueChanged (adapter, context); }))
        return;

    // The guard inside forEachElement has ended, and the base call may delete the control too, so
    // it is watched again.
    const SafePointer<CompositeControl> alive (this);
    ReactiveControl::valueChanged (adapter, context);
    if (alive != nullptr && relayoutOnValueChange)
        layout();
}

void CompositeControl::selectedStyleChanged()
{
    const int selected = getSelectedStyle();
    forEachElement ([selected] (ControlElement& element)
    {
        const int count = (int) element.getStyles().size();
        // Without variants the modulo below would divide by zero.
        if (count <= 0)
            return;
        // Selected index 3 on an element with two variants picks variant 1; an element already on
        // its variant is not styled again.
        const int index = selected % count;
        if (index != element.getSelectedStyle())
            element.setStyles (element.getStyles(), index); // selectedStyleChanged, then restyle
    });
}
