#pragma once

#include "plugin_state/wave/WavePoint.h"

#include <juce_core/juce_core.h>

#include <vector>

// The rule for a wave that enters the document from outside (a loaded
// document, a preset, a pasted or imported wave): at most 10 points, each with
// x in 0..8192, a finite y in -1..1 and a factor of 1 to 3. The order of the
// points is not checked; the wave model sorts them. Loaders call this on the
// message thread (or the host's save/restore thread) before a wave goes live;
// it allocates and is not for the audio thread.
class WaveValidation
{
public:
    // A wave holds at most this many points; every producer keeps to it.
    static constexpr int maxPoints = 10;

    // What is wrong with one point, or an empty text when nothing is.
    static juce::String describeProblem (const WavePoint& point);

    static bool isValid (const WavePoint& point) { return describeProblem (point).isEmpty(); }

    // Ok for a wave the document can hold; otherwise a failure whose text
    // names the first problem and how many more there are.
    static juce::Result validatePoints (const std::vector<WavePoint>& points);

    struct Sanitised
    {
        std::vector<WavePoint> points;
        juce::StringArray warnings; // one text per point left out
    };

    // The wave cut to what the document can hold, the way the wave JSON
    // reader reads a file: only the first maxPoints points are looked at and
    // those with a problem are left out; the others are kept unchanged, in
    // the given order.
    static Sanitised sanitisePoints (const std::vector<WavePoint>& points);
};
