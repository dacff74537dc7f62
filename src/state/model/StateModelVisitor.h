#pragma once

#include <juce_core/juce_core.h>

class StateModel;

// Walks a state tree: enter is called for a node before its children (true
// descends into them), leave after them, whether or not it descended.
class StateModelVisitor
{
public:
    virtual ~StateModelVisitor() = default;
    virtual bool enter (StateModel& node, const juce::String& memberName) = 0;
    virtual void leave (StateModel& node, const juce::String& memberName) = 0;
};
