#pragma once

#include "state/describe/DescribedValue.h"
#include "state/describe/TypeDescriptor.h"

#include <atomic>
#include <functional>
#include <memory>
#include <vector>

// One concrete type a pointer slot may hold: how to recognise it and how to
// convert between the slot's base type and the type's described value. The
// type's descriptor is fetched through a binding on first use, so that
// descriptors can refer to each other before all are built. Any thread.
class SubtypeDescriptor
{
public:
    using TypeGetter = std::function<const TypeDescriptor&()>;

    explicit SubtypeDescriptor (TypeGetter getter) : typeGetter (std::move (getter)) {}
    virtual ~SubtypeDescriptor() = default;

    virtual bool matches (const void* object) const = 0;
    virtual void* toBase (void* derived) const = 0;
    virtual void* toDerived (void* base) const = 0;

    // Both threads may get here first; they store the same pointer.
    const TypeDescriptor& getType() const
    {
        auto* type = cached.load (std::memory_order_acquire);

        if (type == nullptr)
        {
            type = &typeGetter();
            cached.store (type, std::memory_order_release);
        }

        return *type;
    }

private:
    TypeGetter typeGetter;
    mutable std::atomic<const TypeDescriptor*> cached { nullptr };
};

// Base and derived are the same type T: any object matches. Slots hold T*;
// the described value of the object is what the type's descriptor walks.
template <typename Base, typename Derived>
class ActualSubtypeDescriptor : public SubtypeDescriptor
{
public:
    using SubtypeDescriptor::SubtypeDescriptor;

    bool matches (const void* object) const override { return object != nullptr; }
    void* toBase (void* derived) const override { return derived; }
    void* toDerived (void* base) const override { return base; }
};

// The subtypes a pointer slot may hold: a default one and further ones (none
// in this program).
class SubtypeDescriptorList
{
public:
    explicit SubtypeDescriptorList (std::unique_ptr<SubtypeDescriptor> defaultType)
        : defaultSubtype (std::move (defaultType))
    {
    }

    const SubtypeDescriptor& getDefault() const { return *defaultSubtype; }
    const std::vector<std::unique_ptr<SubtypeDescriptor>>& getFurther() const { return further; }
    void addFurther (std::unique_ptr<SubtypeDescriptor> subtype) { further.push_back (std::move (subtype)); }

private:
    std::unique_ptr<SubtypeDescriptor> defaultSubtype;
    std::vector<std::unique_ptr<SubtypeDescriptor>> further;
};

// Picks the subtype of an object: the default for null, else the first
// further subtype that matches, else the default.
class SubtypeDescriptorDetector
{
public:
    static const SubtypeDescriptor& detect (const SubtypeDescriptorList& list, const void* object)
    {
        if (object != nullptr)
            for (auto& subtype : list.getFurther())
                if (subtype->matches (object))
                    return *subtype;

        return list.getDefault();
    }
};
