#pragma once

#include "ui/controls/ControlState.h"
#include "ui/style/ConfigurableAttribute.h"

#include <array>

// The seven attributes of one value type that give a value per control
// state, in ControlState order (for example the colours "NORMAL" ...
// "DISABLED" of the kind "LabelElement").
template <int N>
class ControlStateValuesProvider
{
public:
    using Attribute = ConfigurableAttribute<N>;

    ControlStateValuesProvider (const Attribute& normal, const Attribute& over, const Attribute& down, const Attribute& on,
                                const Attribute& onOver, const Attribute& onDown, const Attribute& disabled)
        : attributes { &normal, &over, &down, &on, &onOver, &onDown, &disabled }
    {
    }

    const Attribute& operator[] (ControlState state) const { return *attributes[(size_t) state]; }

private:
    std::array<const Attribute*, numControlStates> attributes;
};

using ColourStateValues = ControlStateValuesProvider<4>;
using PaletteStateValues = ControlStateValuesProvider<5>;
using FloatStateValues = ControlStateValuesProvider<3>;
