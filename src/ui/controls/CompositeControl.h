#pragma once

#include "ui/controls/ControlLayout.h"
#include "ui/controls/ReactiveControl.h"

#include <unordered_map>
#include <vector>

class StyleWrapper;

// A reactive control built from sub-elements (labels, pictures, backgrounds):
// it owns them as children, finds them by ElementId, links them to itself so
// that they show its state and value, and lays them out with its layout
// (every element fills the control when there is none). Its selected style
// index switches every element between its style variants at once (modulo the
// element's number of variants). Built in this order: construct, add the
// elements, set callbacks and flags, then addTo the parent, which lays the
// elements out. Message thread.
class CompositeControl : public ReactiveControl
{
public:
    CompositeControl (const ServiceProvider& provider, ValueAdapterCarrier value, std::unique_ptr<ControlLayout> layout = {});
    ~CompositeControl() override;

    // Enters the element under the id (an index table that only grows, or by
    // name, replacing an element of the same name), adds it as a child on top
    // and links it to this control. Returns the element.
    ControlElement* addElement (const ElementId& id, std::unique_ptr<ControlElement> element);

    // Configures the element with the wrapper, then adds it.
    template <typename Element>
    Element* addConfiguredElement (const ElementId& id, std::unique_ptr<Element> element, const StyleWrapper& style)
    {
        element->configure (style);
        return static_cast<Element*> (addElement (id, std::move (element)));
    }

    // The element under the id; null when there is none (or it was deleted).
    ControlElement* find (const ElementId& id) const;

    // Every element that is still this control's child gets its whole area.
    void fillElements();
    // The largest preferred width and height over the elements that are
    // still children and have one; none when none has one.
    std::optional<Size> elementsBounds() const;

    virtual void layout();
    virtual void relayout();
    // Called after each added element; nothing here.
    virtual void elementAdded (ControlElement& element);

    ControlLayout* getLayout() const { return controlLayout.get(); }
    // The elements still alive, in the order they were added.
    std::vector<ControlElement*> getElements() const;

    void setRelayoutOnValueChange (bool shouldRelayout) { relayoutOnValueChange = shouldRelayout; }
    void setRelayoutOnStateChange (bool shouldRelayout) { relayoutOnStateChange = shouldRelayout; }

    // Lays out once more when the placement left the size as it was (a new
    // size lays out through resized).
    void addTo (juce::Component& parent, const Placement& placement) override;
    std::optional<Size> preferredSize() override;
    void resized() override;
    void stateChanged() override;
    void valueChanged (ValueAdapter& adapter, StateUpdateContext context) override;
    void selectedStyleChanged() override;

private:
    // Calls the function for each living element while this control lives;
    // false when the control was deleted meanwhile.
    bool forEachElement (const std::function<void (ControlElement&)>& function);

    using ElementPointer = juce::Component::SafePointer<ControlElement>;

    std::unique_ptr<ControlLayout> controlLayout;
    std::unordered_map<juce::Identifier, ElementPointer, ServiceProvider::IdentifierHash> byName;
    std::vector<ElementPointer> byIndex;
    std::vector<ElementPointer> elements;
    bool relayoutOnValueChange = false;
    bool relayoutOnStateChange = false;
};
