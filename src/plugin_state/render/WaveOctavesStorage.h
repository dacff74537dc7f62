#pragma once

#include "framework/services/Deletable.h"

#include <array>
#include <cstddef>
#include <cstdint>

// The rendered tables of one wave: 8192 entries (samples or cubic segments),
// zero when allocated, and the octave view readers go through. Held by shared
// ownership between the document copies; written only by the renderer of the
// domain that owns the wave (on the audio thread for the live document), read
// by the oscillator on the same thread. Never copied: the view points into
// the object itself. A Deletable so that a replaced storage can travel to a
// zone's disposer and be freed away from the audio thread.
template <typename T>
class WaveOctavesStorage : public Deletable
{
public:
    static constexpr int size = 8192;

    struct Octave
    {
        T* entries;
        int64_t count;
    };

    WaveOctavesStorage() noexcept : octaves { { { entries.data(), (int64_t) size } } } {}

    WaveOctavesStorage (const WaveOctavesStorage&) = delete;
    WaveOctavesStorage& operator= (const WaveOctavesStorage&) = delete;

    const Octave& octave() const noexcept { return octaves[0]; }

    T* data() noexcept { return entries.data(); }
    const T* data() const noexcept { return entries.data(); }

    T& operator[] (int index) noexcept { return entries[(size_t) index]; }
    const T& operator[] (int index) const noexcept { return entries[(size_t) index]; }

private:
    std::array<T, size> entries {};
    std::array<Octave, 1> octaves;
};
