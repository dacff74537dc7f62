/*
 * Parses the wave source from JSON, checks it and loads it into a document. parse works through
 * readWave and readPoint and stops at the first failure; getBuiltIn caches its result for the
 * embedded text, and applyTo copies points and end phases into the document by index.
 */
#include "plugin_state/wave/FactoryWaves.h"

#include "plugin_state/document/PluginState.h"
#include "plugin_state/wave/WaveValidation.h"

#include <TidewellResources.h>

#include <cmath>

namespace
{
// Checks that the three members exist, not their types: the conversions below turn the text "12"
// into 12.
juce::Result readPoint (const juce::var& entry, WavePoint& point)
{
    if (! entry.isObject() || ! entry.hasProperty ("x") || ! entry.hasProperty ("y") || ! entry.hasProperty ("f"))
        return juce::Result::fail ("a point needs \"x\", \"y\" and \"f\"");

    point.x = (int) entry["x"];
    point.y = (float) (double) entry["y"];
    point.factor = (int) entry["f"];
    return juce::Result::ok();
}

juce::Result readWave (const juce::var& entry, FactoryWaves::Wave& wave)
{
    const auto* points = entry["points"].getArray();

    if (! entry.isObject() || points == nullptr)
        return juce::Result::fail ("a wave needs a \"points\" list");

    wave.name = entry["name"].toString();
    // A missing end phase means the full cycle, 1.0.
    wave.endPhase = (float) (double) entry.getProperty ("endPhase", 1.0);

    // The finite test is needed for NaN, which would pass both range comparisons because each is
    // false for it.
    if (! std::isfinite (wave.endPhase) || wave.endPhase < 0.0f || wave.endPhase > 1.0f)
        return juce::Result::fail ("the end phase is outside 0 to 1");

    for (auto& p : *points)
    {
        WavePoint point;
        const auto read = readPoint (p, point);

        if (read.failed())
            return read;

        wave.points.push_back (point);
    }

    // The points are checked as a whole, once the list is complete.
    return WaveValidation::validatePoints (wave.points);
}
} // namespace

juce::Result FactoryWaves::parse (const juce::String& json, std::vector<Wave>& waves)
{
    juce::var root;
    const auto parsed = juce::JSON::parse (json, root);

    if (parsed.failed())
        return juce::Result::fail ("Factory waves: " + parsed.getErrorMessage());

    const auto* list = root["waves"].getArray();

    if (list == nullptr || list->size() != numWaves)
        return juce::Result::fail ("Factory waves: expected a list of " + juce::String (numWaves) + " waves.");

    // Reading into a local list keeps the caller's waves untouched when a later wave fails.
    std::vector<Wave> read ((size_t) numWaves);

    for (int i = 0; i < numWaves; ++i)
    {
        const auto result = readWave (list->getReference (i), read[(size_t) i]);

        if (result.failed())
            return juce::Result::fail ("Factory wave " + juce::String (i) + ": " + result.getErrorMessage());
    }

    waves = std::move (read);
    return juce::Result::ok();
}

const std::vector<FactoryWaves::Wave>& FactoryWaves::getBuiltIn()
{
    // Runs on the first call. A failed parse is cached as an empty list, which applyTo refuses by
    // its size.
    static const std::vector<Wave> waves = []
    {
        std::vector<Wave> result;
        const auto text = juce::String::fromUTF8 (TidewellResources::factorywaves_json,
                                                  TidewellResources::factorywaves_jsonSize);
        const auto parsed = parse (text, result);
        jassertquiet (parsed.wasOk()); // the tests read the same source
        return result;
    }();

    return waves;
}

juce::Result FactoryWaves::applyTo (PluginState& document, const std::vector<Wave>& waves)
{
    if ((int) waves.size() != numWaves)
        return juce::Result::fail ("Factory waves: the built-in source could not be read.");

    for (int i = 0; i < numWaves; ++i)
    {
        const auto& wave = waves[(size_t) i];
        const auto loaded = document.waves.getElement (i)->loadPoints (wave.points);

        // Stops at the first refused wave; the ones before it are already loaded by then.
        if (loaded.failed())
            return loaded;

        auto* phase = document.oneShotEndPhase.getElement (i);
        phase->getSimpleModifier().set (wave.endPhase, StateUpdateContext::ofKind (phase->getDefaultChangeKind()));
    }

    return juce::Result::ok();
}
