/*
 * Converts bool, int, float and text values to and from text and juce::var, and ends a walk by
 * handing the value to the visitor. The visitor gets the base class, so it can convert without
 * knowing T. One template serves the four types, with if constexpr picking the branch at compile
 * time. Reading a var reports failure; reading text has no such result.
 */
#pragma once

#include "state/describe/TypeDescriptor.h"
#include "state/describe/TypeDescriptorVisitor.h"
#include "state/describe/ValueVisitor.h"
#include "state/text/LoadedVar.h"
#include "state/text/NumberText.h"

#include <limits>

// A value without parts: bool, int, float or text, with its conversions to and
// from text and juce::var. Immutable singletons; any thread.
class PrimitiveTypeDescriptor : public TypeDescriptor
{
public:
    using TypeDescriptor::TypeDescriptor;

    // The pointer must address an object of the subclass's own type, because it is cast without a
    // check.
    virtual void fromString (const juce::String& text, void* value) const = 0;
    virtual juce::String toString (const void* value) const = 0;
    // Reads a loaded var into the value; false, with the value unchanged,
    // when the var cannot be read as this type.
    virtual bool fromVar (const juce::var& v, void* value) const = 0;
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

    // Starts as false, 0, 0.0f or empty text. The caller owns it and must delete it as a T, since
    // a void pointer carries no type.
    void* createInstance() const override { return new T {}; }

    void fromString (const juce::String& text, void* value) const override
    {
        auto& target = *static_cast<T*> (value);

        if constexpr (std::is_same_v<T, bool>)
        {
            // The first character alone decides: "true", "Yes" and "1" give true, while "on", "
            // true" and empty text give false.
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

        // One letter is enough, as fromString looks only at the first character.
        if constexpr (std::is_same_v<T, bool>)
            return source ? "t" : "f";
        else if constexpr (std::is_same_v<T, int>)
            return juce::String (source);
        else if constexpr (std::is_same_v<T, float>)
            return NumberText::general ((double) source);
        else
            return source;
    }

    bool fromVar (const juce::var& v, void* value) const override
    {
        auto& target = *static_cast<T*> (value);

        if constexpr (std::is_same_v<T, bool>)
            return assign (LoadedVar::toBool (v), target);
        else if constexpr (std::is_same_v<T, int>)
            return assign (LoadedVar::toInt (v), target);
        else if constexpr (std::is_same_v<T, float>)
        {
            // Float does not go through assign because the number must be narrowed between the
            // check and the store.
            const auto number = LoadedVar::toDouble (v);
            if (! number)
                return false;

            target = toFloat (*number);
            return true;
        }
        else
            return assign (LoadedVar::toText (v), target);
    }

    juce::var toVar (const void* value) const override
    {
        const auto& source = *static_cast<const T*> (value);

        // A double holds every finite float exactly, so casting back gives the same number.
        if constexpr (std::is_same_v<T, float>)
            return juce::var ((double) source);
        else
            return juce::var (source);
    }

private:
    // Read is deduced apart from T, so the optional may hold another type that converts to T.
    template <typename Read>
    static bool assign (const std::optional<Read>& read, T& target)
    {
        if (! read)
            return false;

        target = *read;
        return true;
    }

    // A finite double beyond the float range becomes an infinity, which the
    // decoder refuses, rather than an undefined conversion.
    static float toFloat (double d)
    {
        // The limit is about 3.4e38: 1e39 becomes infinity, 1e38 is cast. NaN fails both
        // comparisons and stays NaN through the cast.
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
            // The constructor calls typeName, so a descriptor built for a fifth type stops the
            // compiler here instead of being treated as text.
            static_assert (std::is_same_v<T, juce::String>, "primitives are bool, int, float and text");
            return "string";
        }
    }

    ConcretePrimitiveTypeDescriptor() : PrimitiveTypeDescriptor (typeName()) {}
};
