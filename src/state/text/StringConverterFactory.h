#pragma once

#include "state/text/FloatStateStringConverter.h"

#include <functional>

// Makes float converters around a display function (percent, dB, time,
// frequency). The converter owns the function and lives as long as the last
// state holding it.
namespace StringConverterFactory
{
std::shared_ptr<const FloatStateStringConverter> createForFloat (std::function<juce::String (float)> format);
}
