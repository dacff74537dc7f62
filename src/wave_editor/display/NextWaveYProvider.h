#pragma once

// Where a wave's curve would read the level the following wave starts at, so
// that its end could lead into it. No wave of this product follows another:
// the wave control and its curve are built without one (a null provider),
// and the spline they draw ends in the wave's own start.
class NextWaveYProvider
{
public:
    virtual ~NextWaveYProvider() = default;
    virtual float nextWaveY() const = 0;
};
