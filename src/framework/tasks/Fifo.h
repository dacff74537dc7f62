#pragma once

#include <algorithm>
#include <atomic>
#include <mutex>

// The fifo family that carries task pointers between threads.
//
// Fifo<T>            the interface.
// DynamicFifo<T>     a ring of linked nodes that grows in steps when it is
//                    full and gives surplus nodes back once it has grown well
//                    beyond its nominal size; unlocked, one producer and one
//                    consumer.
// ClearableFifo<T>   stamps each stored element with a generation; clear()
//                    makes everything stored so far stale in constant time and
//                    the consumer skips (and disposes of) stale elements.
// MultiInputFifo<T>  many producers (push and the generation increment are
//                    locked), one lock-free consumer: the queue of a TaskQueue.
// MultiOutputFifo<T> many consumers: the pool of a Recycler. Every operation
//                    is locked, returns to the pool included, so that a pool
//                    may be refilled from whichever thread disposes of a task.
//
// One node always stays empty: the ring is empty when the read node is the
// write node and full when the write node's successor is the read node. The
// side that runs without the lock only ever touches nodes the other side has
// published through the atomic index node it owns (release on store, acquire
// on load). Steady-state push and pop allocate nothing; growth allocates
// `step` nodes at a time and trimming frees at most `step` nodes per push.
template <typename T>
class Fifo
{
public:
    virtual ~Fifo() = default;

    // Stores a copy; false when the ring is full and may not grow.
    virtual bool push (const T& element) = 0;
    // Moves the oldest current element into `out`; false (out untouched) when there is none.
    virtual bool pop (T& out) = 0;
    virtual bool isEmpty() = 0;
};

template <typename T>
class DynamicFifo : public Fifo<T>
{
public:
    DynamicFifo (int nominalCapacity, int growthStep, bool isFixedSize)
        : capacity (std::max (1, nominalCapacity)), step (std::max (1, growthStep)), fixedSize (isFixedSize)
    {
        auto* first = new Node();
        auto* second = new Node();
        first->next = second;
        second->next = first;
        slotCount = 1;
        writeNode.store (first, std::memory_order_relaxed);
        readNode.store (first, std::memory_order_relaxed);
        insertAfter (first, capacity);
    }

    ~DynamicFifo() override { freeNodes(); }

    DynamicFifo (const DynamicFifo&) = delete;
    DynamicFifo& operator= (const DynamicFifo&) = delete;

    bool push (const T& element) override { return pushUnlocked (element); }
    bool pop (T& out) override { return popUnlocked (out); }
    bool isEmpty() override { return peek() == nullptr; }

    // Usable slots (nodes in the ring minus one). Read by the producer side only.
    int getSlotCount() const { return slotCount; }
    int getCapacity() const { return capacity; }
    int getStep() const { return step; }
    bool isFixedSize() const { return fixedSize; }

protected:
    struct Node
    {
        T element {};
        Node* next = nullptr;
        int generation = 0;
    };

    bool pushUnlocked (const T& element)
    {
        auto* write = writeNode.load (std::memory_order_relaxed);
        auto* read = readNode.load (std::memory_order_acquire);
        auto* next = write->next;

        if (next != read)
        {
            if (slotCount > capacity + step)
                trimAfter (next, read);
            if (slotCount < capacity)
                insertAfter (write, step);
        }
        else if (! fixedSize || slotCount < capacity)
        {
            insertAfter (write, step);
        }

        next = write->next;
        if (next == read)
            return false;

        store (*write, element);
        writeNode.store (next, std::memory_order_release);
        return true;
    }

    bool popUnlocked (T& out)
    {
        auto* node = peek();
        if (node == nullptr)
            return false;
        out = node->element;
        advance (node);
        return true;
    }

    // The oldest current node, or null. Consumer side.
    virtual Node* peek()
    {
        auto* read = readNode.load (std::memory_order_relaxed);
        return read != writeNode.load (std::memory_order_acquire) ? read : nullptr;
    }

    virtual void store (Node& node, const T& element) { node.element = element; }

    void advance (Node* node) { readNode.store (node->next, std::memory_order_release); }

    Node* loadReadNode() const { return readNode.load (std::memory_order_relaxed); }
    Node* loadWriteNode() const { return writeNode.load (std::memory_order_acquire); }

private:
    void insertAfter (Node* node, int count)
    {
        for (int i = 0; i < count; ++i)
        {
            auto* fresh = new Node();
            fresh->next = node->next;
            node->next = fresh;
            ++slotCount;
        }
    }

    // Removes up to `step` free nodes that follow `keep`, stopping before `read`.
    void trimAfter (Node* keep, Node* read)
    {
        for (int i = 0; i < step && slotCount > capacity + step; ++i)
        {
            auto* victim = keep->next;
            if (victim == read)
                break;
            keep->next = victim->next;
            delete victim;
            --slotCount;
        }
    }

    void freeNodes()
    {
        auto* start = writeNode.load (std::memory_order_relaxed);
        auto* node = start->next;
        while (node != start)
        {
            auto* next = node->next;
            delete node;
            node = next;
        }
        delete start;
    }

    std::atomic<Node*> writeNode { nullptr };
    std::atomic<Node*> readNode { nullptr };
    const int capacity;
    const int step;
    int slotCount = 0;
    const bool fixedSize;
};

template <typename T>
class ClearableFifo : public DynamicFifo<T>
{
    using Base = DynamicFifo<T>;

public:
    using typename Base::Node;

    using Base::Base;

    ~ClearableFifo() override { drainAll(); }

    // Makes every element stored so far stale and drains what this thread can
    // see. Elements stored afterwards stay. Consumer side.
    void clear()
    {
        bumpGeneration();
        peek();
    }

    int getGeneration() const { return generation.load (std::memory_order_acquire); }

protected:
    void store (Node& node, const T& element) override
    {
        node.element = element;
        node.generation = generation.load (std::memory_order_relaxed);
    }

    Node* peek() override
    {
        for (;;)
        {
            auto* read = Base::loadReadNode();
            if (read == Base::loadWriteNode())
                return nullptr;
            if (read->generation == generation.load (std::memory_order_acquire))
                return read;

            disposeStale (read->element);
            Base::advance (read);
        }
    }

    // Called for each stale element the consumer passes.
    virtual void disposeStale (T&) {}

    virtual void bumpGeneration() { generation.fetch_add (1, std::memory_order_acq_rel); }

    // Makes everything stale and drains it through the disposal in force.
    void drainAll()
    {
        generation.fetch_add (1, std::memory_order_acq_rel);
        ClearableFifo::peek();
    }

    std::atomic<int> generation { 0 };
};

template <typename T>
class MultiInputFifo : public ClearableFifo<T>
{
    using Base = ClearableFifo<T>;

public:
    using Base::Base;

    bool push (const T& element) override
    {
        const std::lock_guard<std::mutex> guard (lock);
        return Base::pushUnlocked (element);
    }

protected:
    void bumpGeneration() override
    {
        const std::lock_guard<std::mutex> guard (lock);
        Base::generation.fetch_add (1, std::memory_order_acq_rel);
    }

    std::mutex lock;
};

template <typename T>
class MultiOutputFifo : public ClearableFifo<T>
{
    using Base = ClearableFifo<T>;

public:
    using Base::Base;

    bool push (const T& element) override
    {
        const std::lock_guard<std::mutex> guard (lock);
        return Base::pushUnlocked (element);
    }

    bool pop (T& out) override
    {
        const std::lock_guard<std::mutex> guard (lock);
        return Base::popUnlocked (out);
    }

    bool isEmpty() override
    {
        const std::lock_guard<std::mutex> guard (lock);
        return Base::peek() == nullptr;
    }

private:
    std::mutex lock;
};
