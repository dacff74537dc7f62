#pragma once

namespace Defs
{
// The oscilloscope's three layers, in the order the audio engine captures
// them and the view draws them.
enum class OscilloscopeLayer : int
{
    input = 0,
    output = 1,
    sidechain = 2
};
} // namespace Defs
