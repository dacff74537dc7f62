#pragma once

#include "framework/services/Deletable.h"

#include <cstdint>
#include <memory>
#include <variant>

// A tagged value handed to a modifier or a receiver for a simple change:
// alternative 1 an int (int, bool as 0 or 1, enum index), 2 a float, 3 a raw
// object pointer and 4 a shared pointer (both for disposal). Destroying a
// payload releases only the shared pointer. Lives on the stack of the caller.
class ModificationPayload
{
public:
    enum Alternative
    {
        none = 0,
        intValue = 1,
        floatValue = 2,
        rawObject = 3,
        sharedObject = 4
    };

    ModificationPayload() = default;
    explicit ModificationPayload (int32_t v) : value (v) {}
    explicit ModificationPayload (float v) : value (v) {}
    explicit ModificationPayload (Deletable* object) : value (object) {}
    explicit ModificationPayload (std::shared_ptr<const Deletable> object) : value (std::move (object)) {}

    Alternative getAlternative() const { return (Alternative) value.index(); }

    const int32_t* getInt() const { return std::get_if<int32_t> (&value); }
    const float* getFloat() const { return std::get_if<float> (&value); }
    Deletable* getRawObject() const
    {
        auto* object = std::get_if<Deletable*> (&value);
        return object != nullptr ? *object : nullptr;
    }
    const std::shared_ptr<const Deletable>* getSharedObject() const
    {
        return std::get_if<std::shared_ptr<const Deletable>> (&value);
    }

    // Moves a shared object out, leaving an empty payload; empty when the
    // payload holds no shared object.
    std::shared_ptr<const Deletable> takeSharedObject()
    {
        std::shared_ptr<const Deletable> taken;

        if (auto* object = std::get_if<std::shared_ptr<const Deletable>> (&value))
        {
            taken = std::move (*object);
            value = std::monostate {};
        }

        return taken;
    }

private:
    std::variant<std::monostate, int32_t, float, Deletable*, std::shared_ptr<const Deletable>> value;
};
