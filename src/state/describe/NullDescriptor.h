#pragma once

#include "state/describe/TypeDescriptor.h"

// The descriptor of a type that is never written, read or signed (rendered
// tables): every walk over it does nothing. Any thread.
class NullDescriptor : public TypeDescriptor
{
public:
    explicit NullDescriptor (const juce::String& typeName) : TypeDescriptor (typeName) {}

    void* createInstance() const override { return nullptr; }
    void visit (ValueVisitor&, void*) const override {}
    void accept (TypeDescriptorVisitor&) const override {}
};
