#pragma once

namespace Math
{
// The interpolation polynomial between two neighbouring table samples. The
// oscillator evaluates it on the audio thread; the renderer fills it.
struct CubicSegment
{
    float a = 0.0f;
    float b = 0.0f;
    float c = 0.0f;
    float d = 0.0f;

    // f is the fraction of the sample step, 0 <= f < 1.
    float valueAt (float f) const noexcept { return ((a * f + b) * f + c) * f + d; }
};
} // namespace Math
