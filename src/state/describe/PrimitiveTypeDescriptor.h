#pragma once

#include "state/text/NumberText.h"
#include "state/describe/TypeDescriptor.h"
#include "state/describe/TypeDescriptorVisitor.h"
#include "state/describe/ValueVisitor.h"

#include <limits>

// A value without parts: bool, int, float or text, with its conversions to and
// from text and juce::var. Immutable singletons; any thread.
class PrimitiveTypeDescriptor : public TypeDescriptor
{
public:
    using TypeDescriptor::TypeDescriptor;

    virtual void fromString (const juce::String& text, void* value) const = 0;
    virtual juce::String toString (const void* value) const = 0;
    virtual void fromVar (const juce::var& v, void* value) const = 0;
    virtual juce::var toVar (const void* value) const = 0;

    void visit (ValueVisitor& visitor, void* value) const override { visitor.visitPrimitive (*this, value); }
    void accept (TypeDescriptorVisitor& visitor) const override { visitor.visitPrimitive (*this); }
};

// T = bool, int, float or juce::String; names "bool", "int", "float", "string".
template <typename T>
class ConcretePrimitiveTypeDescriptor : public PrimitiveTypeDescriptor
{
public:
    static const ConcretePrimitiveTypeDescriptor& getInstance()
    {
        static const ConcretePrimitiveTypeDescriptor instance;
        return instance;
    }

    void* createInstance() const override { return new T {}; }

    void fromString (const juce::String& text, void* value) const override
    {
        auto& target = *static_cast<T*> (value);

        if constexpr (std::is_same_v<T, bool>)
        {
            const auto c = text[0];
            target = c == 't' || c == 'T' || c == 'y' || c == 'Y' || c == '1';
        }
        else if constexpr (std::is_same_v<T, int>)
            target = NumberText::parseInt (text);
        else if constexpr (std::is_same_v<T, float>)
            target = (float) NumberText::parseDouble (text);
        else
            target = text;
    }

    juce::String toString (const void* value) const override
    {
        const auto& source = *static_cast<const T*> (value);

        if constexpr (std::is_same_v<T, bool>)
            return source ? "t" : "f";
        else if constexpr (std::is_same_v<T, int>)
            return juce::String (source);
        else if constexpr (std::is_same_v<T, float>)
            return NumberText::general ((double) source);
        else
            return source;
    }

    void fromVar (const juce::var& v, void* value) const override
    {
        auto& target = *static_cast<T*> (value);

        if constexpr (std::is_same_v<T, bool>)
            target = (bool) v;
        else if constexpr (std::is_same_v<T, int>)
            target = toInt (v);
        else if constexpr (std::is_same_v<T, float>)
            target = toFloat ((double) v);
        else
            target = v.toString();
    }

    juce::var toVar (const void* value) const override
    {
        const auto& source = *static_cast<const T*> (value);

        if constexpr (std::is_same_v<T, float>)
            return juce::var ((double) source);
        else
            return juce::var (source);
    }

private:
    // Loaded values come from outside: numbers beyond int are bounded, text
    // is read as the C library reads it (juce::var's own conversions
    // overflow there).
    static int toInt (const juce::var& v)
    {
        if (v.isString())
            return NumberText::parseInt (v.toString());

        if (v.isDouble())
        {
            const auto d = (double) v;
            return d != d ? 0 : (int) juce::jlimit (-2147483648.0, 2147483647.0, d);
        }

        if (v.isInt64())
            return (int) juce::jlimit ((juce::int64) std::numeric_limits<int>::min(),
                                       (juce::int64) std::numeric_limits<int>::max(), (juce::int64) v);

        return (int) v;
    }

    // A finite double beyond the float range becomes an infinity, which the
    // decoder refuses, rather than an undefined conversion.
    static float toFloat (double d)
    {
        if (d > (double) std::numeric_limits<float>::max())
            return std::numeric_limits<float>::infinity();

        if (d < -(double) std::numeric_limits<float>::max())
            return -std::numeric_limits<float>::infinity();

        return (float) d;
    }

    static const char* typeName()
    {
        if constexpr (std::is_same_v<T, bool>)
            return "bool";
        else if constexpr (std::is_same_v<T, int>)
            return "int";
        else if constexpr (std::is_same_v<T, float>)
            return "float";
        else
        {
            static_assert (std::is_same_v<T, juce::String>, "primitives are bool, int, float and text");
            return "string";
        }
    }

    ConcretePrimitiveTypeDescriptor() : PrimitiveTypeDescriptor (typeName()) {}
};
