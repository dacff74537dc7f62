#pragma once

#include "ui/pictures/EmbeddedFile.h"
#include "ui/pictures/Svg.h"

#include <array>
#include <memory>

class ServiceProvider;

// Where one state's picture comes from: a built-in file and the colour space
// it is recoloured in. Message thread.
struct SvgSource
{
    const EmbeddedFile* file = nullptr;
    const Svg::IndexedColourSpace* colourSpace = &Svg::IndexedColourSpace::EMPTY();

    SvgSource() = default;
    SvgSource (const EmbeddedFile& f, const Svg::IndexedColourSpace& space) : file (&f), colourSpace (&space) {}

    // A new picture from the editor domain's UiCache (the caller owns it);
    // an empty one when there is no cache or no file.
    std::unique_ptr<Svg> create (const ServiceProvider& provider) const;
};

// The sources of the seven control states, in ControlState order.
struct SvgStateSources
{
    std::array<SvgSource, 7> sources;

    // Every state the same file, in the colour space its name asks for.
    static SvgStateSources forAllStates (const EmbeddedFile& file);
};
