#pragma once

#include "state/model/StateListener.h"
#include "state/modify/StateUpdateContext.h"

#include <juce_core/juce_core.h>

#include <functional>
#include <memory>

class StateModel;

// The stepped, normalised and textual view of a simple state that controls
// and host parameters use. It is a base of the state itself, so an adapter
// reference handed to a control refers into the node. Every set goes through
// the state's current modifier. Same thread as the state's tree.
class ValueAdapter
{
public:
    using AdapterFunction = std::function<void (ValueAdapter&, StateUpdateContext)>;

    virtual ~ValueAdapter() = default;

    virtual bool isContinuous() const = 0;

    // Calls `function` on every change of the state, and once at once when
    // callNow is set. The caller owns the returned handle; deleting it
    // detaches the listener.
    virtual std::unique_ptr<StateListener> createValueAdapterListener (bool callNow, AdapterFunction function) = 0;
    virtual std::unique_ptr<StateListener> createAdapterListener (bool callNow, std::function<void (ValueAdapter&)> function)
    {
        return createValueAdapterListener (callNow, [function] (ValueAdapter& adapter, StateUpdateContext)
        {
            function (adapter);
        });
    }

    virtual int getNumSteps() const = 0;
    virtual float getDefaultNormalised() const = 0;
    virtual float getNormalised() const = 0;
    virtual void setNormalised (float normalised, const StateUpdateContext& context) = 0;
    virtual juce::String getTextForNormalised (float normalised) const = 0;
    virtual int getDefaultIndex() const = 0;
    virtual int getIndex() const = 0;
    virtual void setIndex (int index, const StateUpdateContext& context) = 0;
    virtual int getNextIndex() const = 0;
    virtual int getPreviousIndex() const = 0;
    virtual juce::String getTextForIndex (int index) const = 0;
    virtual void beginChangeGesture() = 0;
    virtual void endChangeGesture() = 0;
    virtual juce::String getText() const = 0;
    virtual StateModel& getModel() = 0;

    // The step of a scaled value, computed in single precision and truncated
    // towards zero, bounded to lowest..highest (and 0 for NaN) so that no
    // conversion can overflow.
    static int truncateToStep (float scaled, int lowest, int highest)
    {
        if (! (scaled > (float) lowest))
            return scaled == scaled ? lowest : juce::jmax (lowest, 0);

        if (scaled >= (float) highest)
            return highest;

        return (int) scaled;
    }

    // (index + offset) mod steps, always in 0..steps - 1, without overflow.
    static int wrapIndex (int index, int offset, int steps)
    {
        if (steps <= 0)
            return 0;

        const auto wrapped = ((int64_t) index + offset) % steps;
        return (int) (wrapped < 0 ? wrapped + steps : wrapped);
    }
};
