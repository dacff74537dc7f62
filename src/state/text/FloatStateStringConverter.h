#pragma once

#include "state/text/SimpleStateStringConverter.h"

#include <memory>

// The converter of float states: the default writes the plain number (6
// significant digits); converters made by StringConverterFactory write a
// display text instead. Reading always takes a plain number, whatever the
// display ("50%" reads as 50). Immutable; any thread.
class FloatStateStringConverter : public SimpleStateStringConverter<float>
{
public:
    static std::shared_ptr<const FloatStateStringConverter> getShared();

    juce::String toString (const float& value) const override;
    float fromString (const juce::String& text) const override;
};
