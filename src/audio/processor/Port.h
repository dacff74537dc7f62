#pragma once

#include <juce_core/juce_core.h>

#include <algorithm>
#include <cstring>

// A fixed block buffer through which nodes pass audio and control signals:
// Channels arrays of Size samples and the per-sample flag. With the flag
// clear the port is constant: only sample 0 of each channel is valid and
// stands for the whole piece, which lets consumers take a scalar path.
// Owned by AllPorts or by the node that uses it; audio thread only.
template <int Size, int Channels>
struct Port
{
    static_assert (Size > 0 && Channels > 0, "a port holds at least one sample");

    static constexpr int size = Size;
    static constexpr int numChannels = Channels;

    float* channel (int c) noexcept                { return samples[c]; }
    const float* channel (int c) const noexcept    { return samples[c]; }

    // Makes the port constant with one value per channel.
    void setConstant (float value) noexcept
    {
        for (auto& ch : samples)
            ch[0] = value;
        perSample = false;
    }

    // Expands a constant port to count per-sample values; a per-sample port
    // is left as it is.
    static void fillConstant (Port& port, int count) noexcept
    {
        if (port.perSample)
            return;

        count = clampCount (count);
        for (auto& ch : port.samples)
            std::fill (ch + 1, ch + std::max (1, count), ch[0]);
        port.perSample = true;
    }

    // Copies the flag and count samples (one per channel when constant).
    static void copyRange (Port& destination, const Port& source, int count) noexcept
    {
        if (&destination == &source)
            return;

        destination.perSample = source.perSample;
        const int n = source.perSample ? clampCount (count) : 1;
        for (int c = 0; c < Channels; ++c)
            std::memcpy (destination.samples[c], source.samples[c], sizeof (float) * (size_t) n);
    }

    alignas (16) float samples[Channels][Size] {};
    bool perSample = false;

private:
    static int clampCount (int count) noexcept
    {
        jassert (count >= 0 && count <= Size);
        return juce::jlimit (0, Size, count);
    }
};

// Every engine port holds one sub-block of the block loop.
constexpr int portSize = 512;
using StereoPort = Port<portSize, 2>;
using MonoPort = Port<portSize, 1>;
