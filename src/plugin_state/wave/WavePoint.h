#pragma once

class TypeDescriptor;

// One point of a wave: where it sits in the cycle, its level and its hardness.
// A plain immutable value; waves share points by shared ownership and the
// editor names a point by its address. Safe to read on any thread.
struct WavePoint
{
    // Positions are in 1/8192 of a cycle; 8192 is the cycle's end.
    static constexpr int minX = 0;
    static constexpr int maxX = 8192;
    static constexpr float minY = -1.0f;
    static constexpr float maxY = 1.0f;
    // 1 soft, 2 medium, 3 hard: how often the spline repeats the point.
    static constexpr int minFactor = 1;
    static constexpr int maxFactor = 3;

    int x = 0;
    float y = 0.0f;
    int factor = 1;

    // Exact comparison, y as floats: an edit that changes nothing is no edit.
    bool operator== (const WavePoint& other) const noexcept
    {
        return x == other.x && y == other.y && factor == other.factor;
    }

    bool operator!= (const WavePoint& other) const noexcept { return ! operator== (other); }

    // The "Point" record of saved documents: members "x", "y" and "factor".
    static const TypeDescriptor& getClassTypeDescriptor();
};
