#pragma once

#include <juce_core/juce_core.h>

// Root of the string converters that turn a simple state's value into the
// text a control, a tooltip or a host shows, and text back into a value.
class SimpleStateStringConverterBase
{
public:
    virtual ~SimpleStateStringConverterBase() = default;
};

// Converters are immutable and shared through pointers to const; any thread.
template <typename T>
class SimpleStateStringConverter : public SimpleStateStringConverterBase
{
public:
    virtual juce::String toString (const T& value) const = 0;
    virtual T fromString (const juce::String& text) const = 0;
};
