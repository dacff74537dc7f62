#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

// The pens the wave can be drawn with: ready-made shapes given to the wave
// control by the editor. A shape's points run in x from 0 to 1 with y in pen
// units (0 at the anchor, 1 a full pen height); the table samples the shape
// for painting. Read-only after it is built; message thread.
struct PenProvider
{
    struct ShapePoint
    {
        float x = 0.0f;
        float y = 0.0f;
        int factor = 1;
    };

    struct Pen
    {
        // Set: the pen may be zero cells wide.
        uint8_t flag = 0;
        std::vector<ShapePoint> shape;
        std::array<float, 256> table {};
    };

    std::vector<Pen> pens;

    // The pen an edit mode chooses: number max(editMode - 1, 0); null when
    // the list has no such pen.
    const Pen* penFor (int editMode) const
    {
        const auto index = editMode > 1 ? (size_t) (editMode - 1) : 0;
        return index < pens.size() ? &pens[index] : nullptr;
    }
};
