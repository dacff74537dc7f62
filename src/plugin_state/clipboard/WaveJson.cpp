/*
 * Converts a wave to JSON and back. Reading narrows step by step: bytes must be UTF-8, the text
 * must pass a check before JUCE parses it, the parsed object must have the right version, wave
 * size and list, and then the points are taken one at a time. A step that fails ends the read with
 * an error text, whereas a bad point is merely left out. Writing uses the fixed wave size, so only
 * reading has to rescale x.
 */
#include "plugin_state/clipboard/WaveJson.h"

#include "framework/text/Utf8Sequence.h"
#include "plugin_state/chunk/JsonTextCheck.h"
#include "plugin_state/wave/WaveStateModel.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <vector>

namespace
{
// The keys are built on first use and then kept, so that lookups do not search JUCE's string pool
// for the name each time.
const juce::Identifier& versionKey()
{
    static const juce::Identifier key { "version" };
    return key;
}

const juce::Identifier& waveSizeKey()
{
    static const juce::Identifier key { "waveSize" };
    return key;
}

const juce::Identifier& pointsKey()
{
    static const juce::Identifier key { "points" };
    return key;
}

const juce::Identifier& xKey()
{
    static const juce::Identifier key { "x" };
    return key;
}

const juce::Identifier& yKey()
{
    static const juce::Identifier key { "y" };
    return key;
}

const juce::Identifier& factorKey()
{
    static const juce::Identifier key { "f" };
    return key;
}

// Only what JUCE's reader returns as a 32-bit integer: 1.0, true and numbers
// beyond 32 bits are not integers here.
bool readInteger (const juce::var& value, int low, int high, int& result)
{
    if (! value.isInt())
        return false;

    // The result is set even when it lies outside the range (both ends included), so callers must
    // go by the return value.
    result = (int) value;
    return result >= low && result <= high;
}

// Leaves the wave null, which is what wasOk tests. The reason is given without a full stop, as one
// is added here.
WaveJson::Read refused (const juce::String& why)
{
    WaveJson::Read read;
    read.error = "The wave cannot be read: " + why + ".";
    return read;
}
} // namespace

juce::var WaveJson::pointToJson (const WavePoint& point)
{
    // Owned here until release passes the object to the var, whose reference count keeps it from
    // then on.
    auto object = std::make_unique<juce::DynamicObject>();
    object->setProperty (xKey(), point.x);
    object->setProperty (yKey(), (double) point.y);
    object->setProperty (factorKey(), point.factor);
    return juce::var (object.release());
}

juce::var WaveJson::toJson (const WaveStateModel& wave)
{
    juce::Array<juce::var> points;
    for (auto& point : wave.getPoints())
        points.add (pointToJson (*point));

    auto object = std::make_unique<juce::DynamicObject>();
    object->setProperty (versionKey(), formatVersion);
    object->setProperty (waveSizeKey(), writtenWaveSize);
    object->setProperty (pointsKey(), points);
    return juce::var (object.release());
}

juce::String WaveJson::toString (const WaveStateModel& wave)
{
    // JUCE's multi-line form breaks lines with "\r\n".
    return juce::JSON::toString (toJson (wave), false, 15);
}

// Each early return leaves valid false, and x may then hold a refused number. Rescaling comes
// after the checks and cuts off the fraction: x 333 at waveSize 1000 becomes 333 * 8192 / 1000 =
// 2727.
WaveJson::PointRead WaveJson::pointFromJson (const juce::var& value, int waveSize)
{
    PointRead point;

    if (! value.isObject())
        return point;

    // A missing key gives a void var, which fails the type tests below. Integers are accepted for
    // y because JUCE parses a plain 1 as an int, not a double.
    const auto& y = value[yKey()];
    if (! readInteger (value[xKey()], 0, waveSize, point.x) || ! (y.isInt() || y.isDouble())
        || ! readInteger (value[factorKey()], WavePoint::minFactor, WavePoint::maxFactor, point.factor))
        return point;

    point.y = (float) (double) y;
    // Written as a negated range so that NaN, for which both comparisons are false, is refused
    // too.
    if (! (point.y >= WavePoint::minY && point.y <= WavePoint::maxY))
        return point;

    // waveSize is at most 65536, so x * 8192 stays within 32 bits.
    if (waveSize != writtenWaveSize)
        point.x = std::clamp ((point.x * writtenWaveSize) / waveSize, WavePoint::minX, WavePoint::maxX);

    point.valid = true;
    return point;
}

WaveJson::Read WaveJson::fromJson (const juce::var& value)
{
    if (! value.isObject())
        return refused ("the text is not a JSON object");

    int version = 0;
    if (! readInteger (value[versionKey()], formatVersion, formatVersion, version))
        return refused ("\"version\" must be the integer " + juce::String (formatVersion));

    int waveSize = 0;
    // The lower bound of 1 matters beyond the format: pointFromJson divides by this number.
    if (! readInteger (value[waveSizeKey()], 1, maxWaveSize, waveSize))
        return refused ("\"waveSize\" must be an integer from 1 to " + juce::String (maxWaveSize));

    const auto* list = value[pointsKey()].getArray();
    if (list == nullptr)
        return refused ("\"points\" must be a list");

    // Elements past the tenth are never looked at, valid or not.
    std::vector<WavePoint> points;
    // The limit counts elements looked at, not points kept: with 12 elements and two bad ones
    // among the first ten, the wave gets 8 points, not 10.
    const int considered = std::min (list->size(), (int) WaveStateModel::maxPoints);

    for (int i = 0; i < considered; ++i)
        if (const auto point = pointFromJson (list->getReference (i), waveSize); point.valid)
            points.push_back ({ point.x, point.y, point.factor });

    Read read;
    read.wave = std::make_unique<WaveStateModel>();

    // The points passed one by one, but the wave may still refuse them as a set; its error text is
    // then handed on and the new wave is dropped.
    if (const auto loaded = read.wave->loadPoints (points); loaded.failed())
        return refused (loaded.getErrorMessage());

    return read;
}

WaveJson::Read WaveJson::fromString (const juce::String& text)
{
    // Has to come before the parse, because JUCE's parser recurses into nested lists and objects.
    if (! JsonTextCheck::isSafeToParse (text, JsonTextCheck::maxDepth))
        return refused ("the text nests too deeply or holds a number out of all range");

    juce::var parsed;
    if (const auto result = juce::JSON::parse (text, parsed); result.failed())
        return refused ("the text is not JSON (" + result.getErrorMessage() + ")");

    return fromJson (parsed);
}

WaveJson::Read WaveJson::fromBytes (const void* data, size_t size)
{
    const auto* text = static_cast<const char*> (data);

    // Checked before the size is cast to int for fromUTF8 below; a larger size would not survive
    // the cast.
    if (size > (size_t) std::numeric_limits<int>::max())
        return refused ("the text is too long");

    // Strict UTF-8 (no NUL either): JUCE's own check lets overlong forms and
    // surrogates through, and juce::String then misjudges where such a
    // sequence ends.
    if (! Utf8Sequence::isWellFormed (text, size))
        return refused ("the text is not UTF-8");

    // The length is passed because the bytes need not end in a NUL.
    return fromString (juce::String::fromUTF8 (text, (int) size));
}
