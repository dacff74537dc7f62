// Feeds any bytes to the wave JSON reader, as a clipboard file another
// instance (or anyone) wrote; a wave it accepts must be one the document can
// hold and must read back equal from what the writer makes of it.
#include "plugin_state/clipboard/WaveJson.h"
#include "plugin_state/wave/WaveStateModel.h"
#include "plugin_state/wave/WaveValidation.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    const auto read = WaveJson::fromBytes (data, size);

    if (! read.wasOk())
    {
        if (read.error.isEmpty())
            std::abort();
        return 0;
    }

    const auto& wave = *read.wave;
    if (wave.getNumPoints() > WaveStateModel::maxPoints)
        std::abort();

    for (auto& point : wave.getPoints())
        if (! WaveValidation::isValid (*point))
            std::abort();

    const auto again = WaveJson::fromString (WaveJson::toString (wave));
    if (! again.wasOk() || ! again.wave->equals (wave))
        std::abort();

    return 0;
}
