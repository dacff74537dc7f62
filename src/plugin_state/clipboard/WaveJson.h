#pragma once

#include "plugin_state/wave/WavePoint.h"

#include <juce_core/juce_core.h>

#include <memory>

class WaveStateModel;

// The JSON form of one wave, the form the wave clipboard file holds:
// {"version": 1, "waveSize": 8192, "points": [{"x", "y", "f"}, ...]}, x in
// 1/waveSize of a cycle. The writer writes JUCE's multi-line JSON with "\r\n"
// line breaks as UTF-8 without byte-order mark. The reader refuses a text
// or object that breaks a rule of the whole wave with an error text; a point
// that breaks a rule of its own is dropped, and only the first 10 points are
// looked at. Stateless; used on the message thread (it allocates).
class WaveJson
{
public:
    static constexpr int formatVersion = 1;
    static constexpr int writtenWaveSize = WavePoint::maxX;
    static constexpr int maxWaveSize = 65536;

    static juce::var pointToJson (const WavePoint& point);
    // The wave's points in x order.
    static juce::var toJson (const WaveStateModel& wave);
    static juce::String toString (const WaveStateModel& wave);

    struct PointRead
    {
        int x = 0;
        float y = 0.0f;
        int factor = 1;
        bool valid = false;
    };

    // A point of a file whose x positions are in 1/waveSize of a cycle,
    // rescaled to 1/8192.
    static PointRead pointFromJson (const juce::var& value, int waveSize);

    struct Read
    {
        std::unique_ptr<WaveStateModel> wave; // none when the text is refused
        juce::String error;                   // why, when it is

        bool wasOk() const { return wave != nullptr; }
    };

    // A wave (possibly empty) or the reason there is none.
    static Read fromJson (const juce::var& value);
    static Read fromString (const juce::String& text);
    // Bytes as a file holds them: UTF-8 text without NUL characters.
    static Read fromBytes (const void* data, size_t size);
};
