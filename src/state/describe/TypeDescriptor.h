#pragma once

#include <juce_core/juce_core.h>

class ValueVisitor;
class TypeDescriptorVisitor;

// Reflection of a type that is saved, loaded, copied or signed: its name, a
// default instance, a walk over a value (ValueVisitor) and a walk over the
// type itself (TypeDescriptorVisitor). Descriptors are process-wide objects
// built once on first use by function-static getters (thread-safe
// initialisation) and immutable afterwards, so any thread may use them.
class TypeDescriptor
{
public:
    // Marks carried by members; singletons compared by identity.
    class Flag
    {
    public:
        virtual ~Flag() = default;
    };

    explicit TypeDescriptor (const juce::String& typeName = {}) : name (typeName) {}
    virtual ~TypeDescriptor() = default;

    // A new default value of the type, or null where the type is not created
    // through its descriptor. The caller owns it.
    virtual void* createInstance() const = 0;
    virtual void visit (ValueVisitor& visitor, void* value) const = 0;
    virtual bool isEmpty (void*) const { return false; }
    virtual void accept (TypeDescriptorVisitor& visitor) const = 0;
    virtual bool hasFlag (const Flag&) const { return false; }

    const juce::String& getName() const { return name; }
    void setName (const juce::String& newName) { name = newName; }

private:
    juce::String name;

    JUCE_DECLARE_NON_COPYABLE (TypeDescriptor)
};

// A member carrying it is neither saved, loaded nor signed, and its changes do
// not mark the document dirty.
class TransientFlag : public TypeDescriptor::Flag
{
public:
    static const TransientFlag& getInstance()
    {
        static const TransientFlag instance;
        return instance;
    }

private:
    TransientFlag() = default;
};

// A member carrying it does not mark the document dirty when it changes.
class NoDirtyFlag : public TypeDescriptor::Flag
{
public:
    static const NoDirtyFlag& getInstance()
    {
        static const NoDirtyFlag instance;
        return instance;
    }

private:
    NoDirtyFlag() = default;
};
