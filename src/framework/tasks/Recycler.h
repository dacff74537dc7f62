#pragma once

#include "framework/tasks/Fifo.h"

#include <atomic>

// Something that can be taken from a Recycler and given back to it. While it
// is out of its pool it remembers the pool; in the pool (and when it was made
// outside any pool) the back-pointer is null.
class Recyclable
{
public:
    // Where recycled elements go back to.
    class Pool
    {
    public:
        virtual ~Pool() = default;
        // False when the pool is full and may not grow; the caller then deletes the element.
        virtual bool giveBack (Recyclable& element) = 0;
    };

    virtual ~Recyclable() = default;

    // Hands over payloads that must not be freed by whoever recycles (none by default).
    virtual void releasePayload() {}

    // Returns the element to its pool, or deletes it when the pool is full.
    // Does nothing for an element that is not out of a pool (already
    // recycled, or made outside any pool). A Recycler takes it back without
    // a lock and decides on the next take, so an audio thread may recycle.
    void recycle()
    {
        auto* pool = recycler;
        if (pool == nullptr)
            return;
        recycler = nullptr;
        releasePayload();
        if (! pool->giveBack (*this))
            delete this;
    }

    bool isFromPool() const { return recycler != nullptr; }

private:
    template <typename>
    friend class Recycler;

    Pool* recycler = nullptr;
    Recyclable* nextReturned = nullptr;   // in a Recycler's list of returns
};

// A pool of reusable T (a class derived from Recyclable), filled at
// construction so that taking an element normally allocates nothing. Owned by
// the task factory whose tasks it holds; any thread may take elements and any
// thread may recycle them. Taking locks the pool's fifo; recycling only
// pushes onto a lock-free list of returns, which the next take (or emptiness
// test) moves into the fifo, deleting what a full fixed-size fifo refuses.
template <typename T>
class Recycler : public Recyclable::Pool
{
public:
    Recycler (int capacity, int step, bool fixedSize)
        : pool (capacity, step, fixedSize)
    {
        for (int i = 0; i < capacity; ++i)
        {
            auto* element = new T();
            if (! pool.push (element))
                delete element;
        }
    }

    ~Recycler() override
    {
        takeReturns();
        T* element = nullptr;
        while (pool.pop (element))
            delete element;
    }

    // A pooled element, or a new one when the pool is empty (which allocates).
    T* acquire()
    {
        takeReturns();
        T* element = nullptr;
        if (! pool.pop (element))
            element = new T();
        element->recycler = this;
        return element;
    }

    bool giveBack (Recyclable& element) override
    {
        auto* head = returns.load (std::memory_order_relaxed);
        do
            element.nextReturned = head;
        while (! returns.compare_exchange_weak (head, &element, std::memory_order_release, std::memory_order_relaxed));
        return true;
    }

    bool isEmpty()
    {
        takeReturns();
        return pool.isEmpty();
    }

private:
    // The whole list at once: pushes alone never meet a reused node (no ABA).
    void takeReturns()
    {
        auto* element = returns.exchange (nullptr, std::memory_order_acquire);
        while (element != nullptr)
        {
            auto* next = element->nextReturned;
            element->nextReturned = nullptr;
            auto* typed = static_cast<T*> (element);
            if (! pool.push (typed))
                delete typed;
            element = next;
        }
    }

    std::atomic<Recyclable*> returns { nullptr };

    MultiOutputFifo<T*> pool;
};
