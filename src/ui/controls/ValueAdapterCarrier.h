#pragma once

#include "state/model/ValueAdapter.h"

#include <memory>
#include <utility>

// The value binding handed to a reactive control: an adapter (usually a
// document member, which is its own adapter) and whether the control is to
// delete it. Moving it on leaves the source empty.
struct ValueAdapterCarrier
{
    ValueAdapterCarrier() = default;

    // A member of a document or another object that outlives the control.
    explicit ValueAdapterCarrier (ValueAdapter& borrowed) : adapter (&borrowed) {}

    // An adapter the control takes over.
    explicit ValueAdapterCarrier (std::unique_ptr<ValueAdapter> ownedAdapter)
        : adapter (ownedAdapter.release()), owned (adapter != nullptr)
    {
    }

    ValueAdapterCarrier (ValueAdapterCarrier&& other) noexcept
        : adapter (std::exchange (other.adapter, nullptr)), owned (std::exchange (other.owned, false))
    {
    }

    ValueAdapterCarrier& operator= (ValueAdapterCarrier&& other) noexcept
    {
        if (this != &other)
        {
            release();
            adapter = std::exchange (other.adapter, nullptr);
            owned = std::exchange (other.owned, false);
        }
        return *this;
    }

    ValueAdapterCarrier (const ValueAdapterCarrier&) = delete;
    ValueAdapterCarrier& operator= (const ValueAdapterCarrier&) = delete;

    ~ValueAdapterCarrier() { release(); }

    // Deletes an owned adapter; the carrier is empty afterwards.
    void release()
    {
        if (owned)
            delete adapter;
        adapter = nullptr;
        owned = false;
    }

    ValueAdapter* adapter = nullptr;
    bool owned = false;
};
