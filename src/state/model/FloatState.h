#pragma once

#include "state/text/FloatStateStringConverter.h"
#include "state/model/SimpleStateModelWithDefault.h"

#include <limits>

// The ValueAdapter of float leaves: continuous, two steps (index 0 below 0.5,
// 1 from 0.5 up), values stored exactly as given (no clamping, no
// tolerance), display text from the converter. Gestures are announced to the
// listeners through the current modifier.
template <typename T>
class FloatBasedState : public SimpleStateModelWithDefault<T, FloatStateStringConverter>
{
public:
    using SimpleStateModelWithDefault<T, FloatStateStringConverter>::SimpleStateModelWithDefault;

    bool isContinuous() const override { return true; }
    int getNumSteps() const override { return 2; }
    float getDefaultNormalised() const override { return this->getDefaultValue(); }
    float getNormalised() const override { return this->getValue(); }

    void setNormalised (float normalised, const StateUpdateContext& context) override
    {
        this->getSimpleModifier().set (normalised, this->resolveContext (context));
    }

    juce::String getTextForNormalised (float normalised) const override { return this->getConverter().toString (normalised); }

    int getDefaultIndex() const override { return indexOf (getDefaultNormalised()); }
    int getIndex() const override { return indexOf (getNormalised()); }

    void setIndex (int index, const StateUpdateContext& context) override
    {
        setNormalised (normalisedOfIndex (index), context);
    }

    int getNextIndex() const override { return ValueAdapter::wrapIndex (getIndex(), 1, getNumSteps()); }
    int getPreviousIndex() const override { return ValueAdapter::wrapIndex (getIndex(), -1, getNumSteps()); }

    juce::String getTextForIndex (int index) const override { return getTextForNormalised (normalisedOfIndex (index)); }

    void beginChangeGesture() override
    {
        this->getModifier()->inform (StateUpdateContext::ofKind (StateUpdateContext::unspecified, StateUpdateContext::gestureBegin));
    }

    void endChangeGesture() override
    {
        this->getModifier()->inform (StateUpdateContext::ofKind (StateUpdateContext::unspecified, StateUpdateContext::gestureEnd));
    }

    juce::String getText() const override { return getTextForNormalised (getNormalised()); }

private:
    // min(1, trunc(x + 0.5)), without an overflowing conversion.
    static int indexOf (float normalised)
    {
        return ValueAdapter::truncateToStep (normalised + 0.5f, std::numeric_limits<int>::min(), 1);
    }

    float normalisedOfIndex (int index) const
    {
        const auto steps = getNumSteps();
        return steps > 1 ? (float) index / (float) (steps - 1) : 0.0f;
    }
};

// A float leaf holding a normalised value (0 to 1 by convention); its
// converter maps it to display units.
class FloatState : public FloatBasedState<float>
{
public:
    explicit FloatState (float initialValue = 0.0f, float defaultToUse = 0.0f,
                         std::shared_ptr<const FloatStateStringConverter> converterToUse = FloatStateStringConverter::getShared())
        : FloatBasedState<float> (initialValue, defaultToUse, std::move (converterToUse))
    {
    }
};
