#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

// juce::AudioProcessor keeps its bus description type protected; the product
// factory builds and keeps one before the processor exists.
namespace detail
{
struct BusesPropertiesAccess : juce::AudioProcessor
{
    using juce::AudioProcessor::BusesProperties;
};
} // namespace detail

using BusesProperties = detail::BusesPropertiesAccess::BusesProperties;
