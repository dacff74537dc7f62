#pragma once

#include "state/describe/PrimitiveTypeDescriptor.h"
#include "state/describe/ProjectionTypeDescriptor.h"

template <typename T>
class SimpleStateModel;

// The descriptor of every simple leaf of value type T: a projection onto the
// primitive U (int for enumerations). One function-static instance per type.
template <typename T, typename U>
class SimpleStateModelDescriptor : public ProjectionTypeDescriptor<SimpleStateModel<T>, U>
{
public:
    static const SimpleStateModelDescriptor& getInstance()
    {
        static const SimpleStateModelDescriptor instance;
        return instance;
    }

    // A plain leaf holding the zero value.
    void* createInstance() const override { return describedValueOf (new SimpleStateModel<T>()); }

private:
    SimpleStateModelDescriptor()
        : ProjectionTypeDescriptor<SimpleStateModel<T>, U> (
              ConcretePrimitiveTypeDescriptor<U>::getInstance(),
              [] (SimpleStateModel<T>* model, U* out) { *out = static_cast<U> (model->value); },
              [] (U* in, SimpleStateModel<T>* model) { model->value = static_cast<T> (*in); })
    {
    }
};
