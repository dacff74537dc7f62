#pragma once

#include "state/describe/DescribedValue.h"
#include "state/describe/DiverseTypeDescriptor.h"

#include <functional>
#include <type_traits>

// A model walked as one primitive value U: the getter copies the model's
// value out (writing), the setter stores a read value (reading), both
// directly, without the model's modifier and without notification. Named
// after its primitive. Any thread.
template <typename Model, typename U>
class ProjectionTypeDescriptor : public DiverseTypeDescriptor
{
public:
    using Getter = std::function<void (Model*, U*)>;
    using Setter = std::function<void (U*, Model*)>;

    ProjectionTypeDescriptor (const TypeDescriptor& primitiveType, Getter g, Setter s)
        : DiverseTypeDescriptor (primitiveType.getName()), primitive (primitiveType),
          getter (std::move (g)), setter (std::move (s))
    {
    }

    const TypeDescriptor& getPrimitive() const { return primitive; }

    void acceptInner (TypeDescriptorVisitor& visitor) const override { visitor.visitProjected (primitive); }

    StateModel* getLeafModel (void* value) const override
    {
        // A state model travels as its StateModel base (DescribedValue.h).
        if constexpr (std::is_base_of_v<StateModel, Model>)
            return static_cast<StateModel*> (value);
        else
            return nullptr;
    }

    void visitInner (ValueVisitor& visitor, void* value, ValueVisitor* child) const override
    {
        auto* model = describedObject<Model> (value);
        U inner {};

        // A reader starts from the zero value, so a missing or mistyped
        // node leaves the model at zero.
        if (visitor.readsValues() || visitor.readsAndWrites())
            getter (model, &inner);

        if (child != nullptr)
            child->visitDiverse (primitive, &inner);

        if (visitor.writesValues() || visitor.readsAndWrites())
            setter (&inner, model);
    }

    bool copyInnerValue (void* value, void* inner) const override
    {
        getter (describedObject<Model> (value), static_cast<U*> (inner));
        return true;
    }

private:
    const TypeDescriptor& primitive;
    Getter getter;
    Setter setter;
};
