#pragma once

#include <juce_core/juce_core.h>

// How a stepped state's index maps to a host parameter's normalised value
// and back. Process-wide, immutable, any thread.
namespace ParameterQuantification
{
class AbstractQuantification
{
public:
    virtual ~AbstractQuantification() = default;

    virtual float normalisedFromIndex (int index, int numValues) const = 0;
    virtual int indexFromNormalised (float normalised, int numValues) const = 0;
};

// The mapping saved sessions and automation lanes were written with: index a
// of n values is a / n, except that the last is 1.0 (4 values give 0, 0.25,
// 0.5 and 1.0); a normalised x selects trunc((x + 0.00001) n), clamped to the
// last value, so 0.74 of four values is the third and 0.75 the fourth.
class Legacy final : public AbstractQuantification
{
public:
    float normalisedFromIndex (int index, int numValues) const override
    {
        if (numValues <= 1 || index >= numValues - 1)
            return numValues <= 1 ? 0.0f : 1.0f;
        return (float) juce::jmax (0, index) / (float) numValues;
    }

    int indexFromNormalised (float normalised, int numValues) const override
    {
        const int last = juce::jmax (0, numValues - 1);
        const float scaled = (normalised + 0.00001f) * (float) numValues;
        if (! (scaled > 0.0f)) // below zero and NaN
            return 0;
        if (scaled >= (float) last)
            return last;
        return (int) scaled;
    }
};

template <typename Q>
struct Provider
{
    static const Q& getInstance()
    {
        static const Q instance;
        return instance;
    }
};
} // namespace ParameterQuantification
