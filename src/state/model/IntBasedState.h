#pragma once

#include "state/model/EnumStateTraits.h"
#include "state/text/IntBasedStateStringConverter.h"
#include "state/model/SimpleStateModelWithDefault.h"

#include <cstdint>
#include <limits>

// The ValueAdapter of leaves whose values are small integers (int, bool,
// enumerations): index = value, normalised = index / (steps - 1), text = the
// decimal index. The step count comes from the rung above.
template <typename T>
class AbstractIntBasedState : public SimpleStateModelWithDefault<T, IntBasedStateStringConverter>
{
public:
    AbstractIntBasedState (const T& initialValue, const T& defaultToUse)
        : SimpleStateModelWithDefault<T, IntBasedStateStringConverter> (initialValue, defaultToUse,
                                                                       IntBasedStateStringConverter::getShared())
    {
    }

    bool isContinuous() const override { return false; }

    float getDefaultNormalised() const override { return normalisedOf (getDefaultIndex()); }
    float getNormalised() const override { return normalisedOf (getIndex()); }

    void setNormalised (float normalised, const StateUpdateContext& context) override
    {
        setIndex (indexForNormalised (normalised), context);
    }

    juce::String getTextForNormalised (float normalised) const override
    {
        return getTextForIndex (indexForNormalised (normalised));
    }

    int getDefaultIndex() const override { return toIndex (this->getDefaultValue()); }
    int getIndex() const override { return toIndex (this->getValue()); }

    // An index outside the steps is refused (see canHold); the adapter's own
    // computations stay in range.
    void setIndex (int index, const StateUpdateContext& context) override
    {
        this->getSimpleModifier().set (fromIndex (index), this->resolveContext (context));
    }

    int getNextIndex() const override { return ValueAdapter::wrapIndex (getIndex(), 1, this->getNumSteps()); }
    int getPreviousIndex() const override { return ValueAdapter::wrapIndex (getIndex(), -1, this->getNumSteps()); }

    juce::String getTextForIndex (int index) const override { return this->getConverter().toString (index); }
    juce::String getText() const override { return getTextForIndex (getIndex()); }

    void beginChangeGesture() override {}
    void endChangeGesture() override {}

private:
    static int toIndex (const T& v)
    {
        if constexpr (std::is_same_v<T, bool>)
            return v ? 1 : 0;
        else
            return static_cast<int> (v);
    }

    static T fromIndex (int index)
    {
        if constexpr (std::is_same_v<T, bool>)
            return index != 0;
        else
            return static_cast<T> (index);
    }

    float normalisedOf (int index) const
    {
        const auto steps = this->getNumSteps();
        return steps > 1 ? (float) index / (float) (steps - 1) : 0.0f;
    }

    // min(steps - 1, trunc((steps - 1) * x + 0.5)) in single precision;
    // inputs below 0 select index 0.
    int indexForNormalised (float normalised) const
    {
        const auto last = this->getNumSteps() - 1;
        return ValueAdapter::truncateToStep ((float) last * normalised + 0.5f, 0, juce::jmax (0, last));
    }
};

// Supplies the step count N.
template <int N, typename T>
class HelperIntBasedState
{
public:
    static constexpr int numSteps = N;
    virtual ~HelperIntBasedState() = default;
};

template <typename T, int N>
class IntBasedState : public AbstractIntBasedState<T>, public HelperIntBasedState<N, T>
{
public:
    static_assert (N >= 1, "an integer-based state has at least one step");

    IntBasedState (const T& initialValue, const T& defaultToUse) : AbstractIntBasedState<T> (initialValue, defaultToUse) {}

    int getNumSteps() const override { return HelperIntBasedState<N, T>::numSteps; }

    // Values 0 to N - 1 only.
    bool canHold (const T& v) const override
    {
        if constexpr (std::is_same_v<T, bool>)
            return true;
        else
            return static_cast<int> (v) >= 0 && static_cast<int> (v) < N;
    }
};

// A leaf holding one of the N values of the enumeration E (EnumStateTraits).
template <typename E>
class EnumState : public IntBasedState<E, EnumStateTraits<E>::numValues>
{
public:
    EnumState() : EnumState (EnumStateTraits<E>::defaultValue) {}

    // Value and default both.
    explicit EnumState (E valueAndDefault)
        : IntBasedState<E, EnumStateTraits<E>::numValues> (valueAndDefault, valueAndDefault)
    {
    }
};

// An integer leaf of N steps (0 to N - 1), value and default 0.
template <int N>
class IntState : public IntBasedState<int, N>
{
public:
    IntState() : IntBasedState<int, N> (0, 0) {}
};
