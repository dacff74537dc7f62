#pragma once

#include "framework/services/ServiceProviderCarrier.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <list>
#include <map>

class StateModel;

// The components bound to each state model ("StateControls", editor
// domain). A deleted component leaves every list it is in, and a model whose
// list became empty leaves the map. Message thread.
class StateControls : public ServiceProviderCarrier, public juce::ComponentListener, public Service
{
public:
    static const juce::Identifier& serviceKey() { return ServiceKeys::stateControls(); }

    explicit StateControls (const ServiceProvider& provider) : ServiceProviderCarrier (provider) {}
    ~StateControls() override;

    // Enters the component under the model (once) and follows its deletion.
    void add (StateModel& model, juce::Component& component);

    // The components entered under the model, in the order they came.
    std::list<juce::Component*> controlsOf (StateModel& model) const;

    void componentBeingDeleted (juce::Component& component) override;

private:
    std::map<StateModel*, std::list<juce::Component*>> controls;
};
