/*
 * Expands a message pattern in one left-to-right pass. The format overloads wrap their arguments
 * in stack objects and pass an array of pointers to formatWith, which copies plain text, parses
 * placeholders with the help of readSpec and lets the chosen argument write itself into one string
 * stream. Specifications reach that stream through writeUnderSpec, so the flags and fill of one
 * placeholder do not leak into the text after it.
 */
#include "framework/text/TextFormat.h"

#include <algorithm>
#include <climits>
#include <sstream>

namespace
{
bool isDigit (char c) { return c >= '0' && c <= '9'; }

// Leaves p on the first character that is not a digit; without digits the result is 0. Once n
// reaches 2^40 it stops growing, which keeps it below about 1.1e13 and clear of overflow, but the
// remaining digits are still consumed.
int64_t readNumber (const char*& p)
{
    int64_t n = 0;
    while (isDigit (*p))
    {
        if (n < (int64_t { 1 } << 40))
            n = n * 10 + (*p - '0');
        ++p;
    }
    return n;
}

// Reads the format specifier that follows a ":"; `p` ends on the first
// character after it.
void readSpec (const char*& p, FormatSpec& spec)
{
    spec.hasSpec = true;

    if (*p == 'x')
    {
        spec.streamFlags |= std::ios_base::hex;
        ++p;
    }
    else if (*p == 'o')
    {
        spec.streamFlags |= std::ios_base::oct;
        ++p;
    }
    else if (*p == 'd')
    {
        ++p;
    }

    if (*p == '>')
    {
        spec.streamFlags |= std::ios_base::right;
        ++p;
    }
    else if (*p == '<')
    {
        spec.streamFlags |= std::ios_base::left;
        ++p;
    }

    // The fill is tested before the width because it may itself be a digit: in >0_8 the 0 is the
    // fill and 8 the width, so 42 comes out as 00000042. Testing *p first keeps p[1] inside the
    // string.
    if (*p != 0 && p[1] == '_')
    {
        spec.fill = *p;
        p += 2;
    }

    if (isDigit (*p))
        spec.width = readNumber (p);

    if (*p == '.')
    {
        ++p;
        spec.precision = readNumber (p);
    }

    // Precision and these letters change nothing for integers and text; they are consumed so that
    // the closing brace is found.
    if (*p == 'e')
    {
        spec.streamFlags |= std::ios_base::scientific;
        ++p;
    }
    else if (*p == 'f')
    {
        ++p;
    }
}

// Applies the format specifier around one write and restores the stream afterwards.
template <typename Write>
void writeUnderSpec (std::ostream& out, const FormatSpec& spec, Write&& write)
{
    const auto savedFlags = out.flags();
    const auto savedPrecision = out.precision();
    const auto savedWidth = out.width();
    const auto savedFill = out.fill();

    auto flags = spec.streamFlags;
    // The default flags contain dec, and a stream with two base flags set prints decimal. Clearing
    // dec in the stream and in the flags leaves a single base, so 255 under x gives ff.
    if ((flags & (std::ios_base::hex | std::ios_base::oct)) != 0)
    {
        out.unsetf (std::ios_base::basefield);
        flags &= ~std::ios_base::dec;
    }
    out.setf (flags);
    out.precision ((std::streamsize) spec.precision);
    out.width ((std::streamsize) spec.width);
    out.fill (spec.fill);

    write();

    out.flags (savedFlags);
    out.precision (savedPrecision);
    out.width (savedWidth);
    out.fill (savedFill);
}

juce::String formatWith (const char* pattern, const Internal::ArgumentBase* const* arguments, int numArguments)
{
    std::ostringstream out;
    int nextAutomaticIndex = 0;
    const char* p = pattern != nullptr ? pattern : "";

    while (*p != 0)
    {
        if (*p == '{' && p[1] == '{')
        {
            out << '{';
            p += 2;
            continue;
        }
        if (*p == '}' && p[1] == '}')
        {
            out << '}';
            p += 2;
            continue;
        }
        if (*p != '{')
        {
            out << *p++;
            continue;
        }

        // q looks ahead while p stays on the brace, so a failed parse can resume right after it:
        // {0:x! is copied unchanged.
        const char* start = p;
        const char* q = p + 1;
        FormatSpec spec;

        if (isDigit (*q))
        {
            spec.hasIndex = true;
            // An index too large for 32 bits stays out of range instead of wrapping.
            spec.index = (int32_t) std::min (readNumber (q), (int64_t) INT32_MAX);
        }
        if (*q == ':')
        {
            ++q;
            readSpec (q, spec);
        }

        if (*q != '}')
        {
            // Not a placeholder: the brace is text, and so is what follows it.
            out << '{';
            ++p;
            continue;
        }

        // An explicit index does not advance the automatic counter: with two arguments, {} {0} {}
        // gives the first, the first again, then the second.
        const int index = spec.hasIndex ? spec.index : nextAutomaticIndex++;
        p = q + 1;

        if (index < 0 || index >= numArguments)
            out.write (start, p - start);
        else if (spec.hasSpec)
            arguments[index]->writeFormatted (out, spec);
        else
            arguments[index]->write (out);
    }

    // Decoding waits until the end because the pattern is copied byte by byte, and a multi-byte
    // character is whole only when all its bytes are in.
    const auto bytes = out.str();
    return juce::String::fromUTF8 (bytes.data(), (int) bytes.size());
}
} // namespace

namespace Internal
{
void Argument<int>::writeFormatted (std::ostream& out, const FormatSpec& spec) const
{
    writeUnderSpec (out, spec, [&] { out << *value; });
}

void Argument<int>::write (std::ostream& out) const
{
    out << *value;
}

void Argument<juce::String>::writeFormatted (std::ostream& out, const FormatSpec& spec) const
{
    writeUnderSpec (out, spec, [&] { out << value->toStdString(); });
}

void Argument<juce::String>::write (std::ostream& out) const
{
    out << value->toStdString();
}
} // namespace Internal

juce::String format (const char* pattern, int value)
{
    const Internal::Argument<int> a (value);
    const Internal::ArgumentBase* arguments[] = { &a };
    return formatWith (pattern, arguments, 1);
}

juce::String format (const char* pattern, int value, juce::String text)
{
    // The wrappers keep pointers to the parameters, which live until formatWith returns. Array
    // order sets the numbering: {0} is value, {1} is text.
    const Internal::Argument<int> a (value);
    const Internal::Argument<juce::String> b (text);
    const Internal::ArgumentBase* arguments[] = { &a, &b };
    return formatWith (pattern, arguments, 2);
}

juce::String format (const char* pattern, juce::String text)
{
    const Internal::Argument<juce::String> a (text);
    const Internal::ArgumentBase* arguments[] = { &a };
    return formatWith (pattern, arguments, 1);
}
