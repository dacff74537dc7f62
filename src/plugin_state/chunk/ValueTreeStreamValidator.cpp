#include "plugin_state/chunk/ValueTreeStreamValidator.h"

#include "framework/text/Utf8Sequence.h"

#include <cstring>
#include <limits>

namespace
{
// The markers juce::var writes before a value.
enum Marker : int
{
    intMarker = 1,
    trueMarker = 2,
    falseMarker = 3,
    doubleMarker = 4,
    stringMarker = 5,
    int64Marker = 6,
    arrayMarker = 7,
    binaryMarker = 8
};

class Reader
{
public:
    Reader (const void* data, size_t size) : bytes (static_cast<const juce::uint8*> (data)), end (size) {}

    bool node (int depth)
    {
        if (depth > ValueTreeStreamValidator::maxDepth || ! name())
            return false;

        int numProperties = 0;
        // A property takes at least a one-letter name, its NUL and a size.
        if (! count (numProperties, 3))
            return false;

        for (int i = 0; i < numProperties; ++i)
            if (! name() || ! value (depth))
                return false;

        int numChildren = 0;
        // A child takes at least a one-letter type, its NUL and two counts.
        if (! count (numChildren, 4))
            return false;

        for (int i = 0; i < numChildren; ++i)
            if (! node (depth + 1))
                return false;

        return true;
    }

private:
    size_t remaining() const { return end - pos; }

    bool skip (size_t n)
    {
        if (n > remaining())
            return false;

        pos += n;
        return true;
    }

    // A NUL-terminated text that is not empty (the reader drops empty names).
    bool name()
    {
        const auto start = pos;

        while (pos < end && bytes[pos] != 0)
            ++pos;

        if (pos == end || pos == start || ! isText (start, pos - start))
            return false;

        ++pos;
        return true;
    }

    // OutputStream::writeCompressedInt: a size byte (sign in bit 7), then up
    // to four little-endian bytes.
    bool compressedInt (int& out)
    {
        if (remaining() < 1)
            return false;

        const auto sizeByte = bytes[pos++];
        const int numBytes = sizeByte & 0x7f;

        if (numBytes > 4 || (size_t) numBytes > remaining())
            return false;

        juce::uint32 magnitude = 0;
        for (int i = 0; i < numBytes; ++i)
            magnitude |= (juce::uint32) bytes[pos++] << (8 * i);

        if (magnitude > (juce::uint32) std::numeric_limits<int>::max())
            return false;

        out = (sizeByte & 0x80) != 0 ? -(int) magnitude : (int) magnitude;
        return true;
    }

    // A count that the remaining bytes can hold, each item taking at least
    // minBytesEach.
    bool count (int& out, size_t minBytesEach)
    {
        return compressedInt (out) && out >= 0 && (size_t) out <= remaining() / minBytesEach;
    }

    bool value (int depth)
    {
        int numBytes = 0;

        if (! compressedInt (numBytes) || numBytes < 0)
            return false;

        if (numBytes == 0)
            return true;

        if (remaining() < 1)
            return false;

        const auto marker = bytes[pos++];
        const auto payload = (size_t) numBytes - 1;

        switch (marker)
        {
            case intMarker:    return skip (4);
            case int64Marker:  return skip (8);
            case doubleMarker: return skip (8);
            case trueMarker:
            case falseMarker:  return true;

            case arrayMarker:
            {
                if (depth + 1 > ValueTreeStreamValidator::maxDepth)
                    return false;

                int numElements = 0;
                if (! count (numElements, 1))
                    return false;

                for (int i = 0; i < numElements; ++i)
                    if (! value (depth + 1))
                        return false;

                return true;
            }

            case stringMarker:
            {
                // UTF-8, ending at its NUL: juce::String reads the whole
                // payload and must not step past it.
                if (payload > remaining())
                    return false;

                auto length = payload;
                if (length > 0 && bytes[pos + length - 1] == 0)
                    --length;

                if (std::memchr (bytes + pos, 0, length) != nullptr || ! isText (pos, length))
                    return false;

                return skip (payload);
            }

            case binaryMarker:
            default:           return skip (payload);
        }
    }

    // Strict UTF-8: JUCE's own check lets overlong forms and surrogates
    // through, and juce::String then misjudges where such a sequence ends.
    bool isText (size_t start, size_t length) const { return Utf8Sequence::isWellFormed (bytes + start, length); }

    const juce::uint8* bytes;
    size_t end;
    size_t pos = 0;
};
} // namespace

bool ValueTreeStreamValidator::isValid (const void* data, size_t size)
{
    if (data == nullptr || size == 0)
        return false;

    Reader reader (data, size);
    return reader.node (0);
}
