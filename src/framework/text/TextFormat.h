#pragma once

#include <juce_core/juce_core.h>

#include <cstdint>
#include <ios>
#include <ostream>

// A small positional formatter for the text catalogue's messages: "{N}" and
// "{}" placeholders filled with integer and text arguments, with an optional
// specification after a colon: base (x, d, o), alignment (>, <), a fill
// character followed by "_", width, "." precision and a trailing e or f, in
// that order, e.g. {0:x}, {0:>0_8}, {1:<*_12}. "{{" and "}}" stand for braces.
// Malformed or out-of-range placeholders are copied as text; no pattern is an
// error. Pure functions, any thread.

struct FormatSpec
{
    int32_t index = 0;
    int64_t precision = 6;
    int64_t width = 0;
    char fill = ' ';
    std::ios_base::fmtflags streamFlags = std::ios_base::dec | std::ios_base::boolalpha | std::ios_base::skipws;
    bool hasIndex = false;
    bool hasSpec = false;
};

namespace Internal
{
class ArgumentBase
{
public:
    virtual ~ArgumentBase() = default;
    virtual void writeFormatted (std::ostream& out, const FormatSpec& spec) const = 0;
    virtual void write (std::ostream& out) const = 0;
};

template <typename T>
class Argument;

template <>
class Argument<int> : public ArgumentBase
{
public:
    explicit Argument (const int& v) : value (&v) {}
    void writeFormatted (std::ostream& out, const FormatSpec& spec) const override;
    void write (std::ostream& out) const override;

private:
    const int* value;
};

// Written as UTF-8 bytes; width and fill count bytes.
template <>
class Argument<juce::String> : public ArgumentBase
{
public:
    explicit Argument (const juce::String& v) : value (&v) {}
    void writeFormatted (std::ostream& out, const FormatSpec& spec) const override;
    void write (std::ostream& out) const override;

private:
    const juce::String* value;
};
} // namespace Internal

juce::String format (const char* pattern, int value);
juce::String format (const char* pattern, int value, juce::String text);
juce::String format (const char* pattern, juce::String text);
