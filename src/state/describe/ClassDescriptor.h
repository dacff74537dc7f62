#pragma once

#include "state/describe/ComplexTypeDescriptor.h"
#include "state/describe/DescribedValue.h"

#include <type_traits>

// The descriptor of a class T with described members. Its objects travel as
// described values (DescribedValue.h). Built once by ClassDescriptorBuilder;
// immutable afterwards; any thread.
template <typename T>
class ClassDescriptor : public ComplexTypeDescriptor
{
public:
    // A plain field of type M.
    template <typename M>
    class Member : public VariableDescriptor
    {
    public:
        Member (const juce::String& memberName, const TypeDescriptor& memberType, M T::*field)
            : VariableDescriptor (memberName, memberType, [field] (void* object)
              {
                  return describedValueOf (&(describedObject<T> (object)->*field));
              })
        {
        }
    };

    // A member reached through a getter and a setter of the object: visits
    // a copy, handed back when the visitor writes values. A checked setter
    // may refuse the copy; the visitor is told why.
    template <typename V>
    class AccessorMember : public VariableDescriptor
    {
    public:
        using Getter = std::function<V (const T&)>;
        using Setter = std::function<void (T&, const V&)>;
        using CheckedSetter = std::function<juce::Result (T&, const V&)>;

        AccessorMember (const juce::String& memberName, const TypeDescriptor& memberType, Getter g, Setter s)
            : AccessorMember (memberName, memberType, std::move (g), CheckedSetter ([s = std::move (s)] (T& owner, const V& value)
              {
                  s (owner, value);
                  return juce::Result::ok();
              }))
        {
        }

        AccessorMember (const juce::String& memberName, const TypeDescriptor& memberType, Getter g, CheckedSetter s)
            : VariableDescriptor (memberName, memberType, {}), getter (std::move (g)), setter (std::move (s))
        {
        }

        void visit (ValueVisitor& visitor, void* object) const override
        {
            auto& owner = *describedObject<T> (convert (object));
            V copy = getter (owner);
            visitor.visitMember (*this, describedValueOf (&copy));

            if (visitor.writesValues() || visitor.readsAndWrites())
                if (const auto written = setter (owner, copy); written.failed())
                    visitor.refuseMember (*this, written.getErrorMessage());
        }

        // A heap copy that releaseValue deletes.
        void* getValue (void* object) const override
        {
            return describedValueOf (new V (getter (*describedObject<T> (convert (object)))));
        }

        void releaseValue (void* value) const override { delete describedObject<V> (value); }

    protected:
        void onObjectConversion (const std::function<void* (void*)>& conversion) override
        {
            objectConversion = [inner = objectConversion, conversion] (void* object)
            {
                return inner ? inner (conversion (object)) : conversion (object);
            };
        }

    private:
        void* convert (void* object) const { return objectConversion ? objectConversion (object) : object; }

        Getter getter;
        CheckedSetter setter;
        std::function<void* (void*)> objectConversion;
    };

    explicit ClassDescriptor (const juce::String& className = {}) : ComplexTypeDescriptor (className) {}

    // Null for classes that are not created through their descriptor.
    void* createInstance() const override
    {
        if constexpr (std::is_default_constructible_v<T> && ! std::is_abstract_v<T>)
            if (createsInstances)
                return describedValueOf (new T());

        return nullptr;
    }

    void setCreatesInstances (bool shouldCreate) { createsInstances = shouldCreate; }

    // Moves every member into a new descriptor D of the subclass S.
    template <typename D, typename S>
    std::unique_ptr<D> consumeToSubclassDescriptor()
    {
        static_assert (std::is_base_of_v<T, S>, "S must derive from T");
        auto subclass = std::make_unique<D>();
        moveMembersTo<S> (*subclass);
        return subclass;
    }

protected:
    template <typename S>
    void moveMembersTo (ComplexTypeDescriptor& target)
    {
        for (auto& member : this->takeMembers())
        {
            member->prependObjectConversion ([] (void* object)
            {
                return describedValueOf (static_cast<T*> (describedObject<S> (object)));
            });
            target.addVariable (std::move (member));
        }
    }

private:
    bool createsInstances = true;
};
