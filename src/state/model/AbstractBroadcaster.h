#pragma once

#include <juce_core/juce_core.h>

#include <algorithm>
#include <vector>

// A listener list of listener interface L that stays consistent while it is
// being walked: a callback may add or remove listeners, start a nested
// notification of the same broadcaster, or destroy the broadcaster, and the
// running loops neither skip, repeat nor touch freed memory. Each running loop
// registers the address of its position variable, so attach and detach can
// shift the positions of the loops in progress, and destruction can tell them
// to stop.
//
// Nothing is owned either way: whoever creates a listener owns it, unless it
// set deleteWhenDetached, in which case the listener deletes itself when its
// last broadcaster lets it go. A listener knows the broadcasters it is
// attached to, so destroying either side detaches both.
//
// A broadcaster and its listeners belong to one thread (no locks); the
// position stack is for reentrancy, not for threads. Derived broadcasters
// notify through callListenersWith with their own callback arguments.
template <typename L>
class AbstractBroadcaster
{
public:
    // Base of every listener of this broadcaster kind: L's callback plus the
    // bookkeeping of which broadcasters it is attached to.
    class AbstractListener : public L
    {
    public:
        AbstractListener() = default;
        virtual ~AbstractListener() = default;

        virtual std::vector<AbstractBroadcaster*> getBroadcasters() const = 0;
        virtual void addedTo (AbstractBroadcaster& broadcaster) = 0;
        virtual void removedFrom (AbstractBroadcaster& broadcaster) = 0;

    protected:
        // Detaches from every broadcaster in the list getBroadcasters gives at
        // the start (the list changes while this runs).
        void detachFromAll()
        {
            const auto attached = getBroadcasters();

            for (auto* broadcaster : attached)
            {
                broadcaster->detach (*this);
                removedFrom (*broadcaster);
            }
        }

        // Kept out of line: inlined into code that owns a listener as a local
        // or member, the compiler would flag the (never taken) deletion path.
       #if JUCE_GCC || JUCE_CLANG
        __attribute__ ((noinline))
       #endif
        void deleteSelf() { delete this; }

    private:
        JUCE_DECLARE_NON_COPYABLE (AbstractListener)
    };

    // A listener that may be attached to any number of broadcasters.
    class Listener : public AbstractListener
    {
    public:
        Listener() = default;

        ~Listener() override
        {
            // Already being destroyed: the detach must not delete again.
            detachingFromAll = true;
            this->detachFromAll();
        }

        std::vector<AbstractBroadcaster*> getBroadcasters() const override { return broadcasters; }

        void addedTo (AbstractBroadcaster& broadcaster) override
        {
            if (std::find (broadcasters.begin(), broadcasters.end(), &broadcaster) == broadcasters.end())
                broadcasters.push_back (&broadcaster);
        }

        void removedFrom (AbstractBroadcaster& broadcaster) override
        {
            broadcasters.erase (std::remove (broadcasters.begin(), broadcasters.end(), &broadcaster),
                                broadcasters.end());

            if (deleteWhenDetached && broadcasters.empty() && ! detachingFromAll)
                this->deleteSelf();
        }

        void removeFromAllBroadcasters()
        {
            // Self-deletion waits until the whole list is done, so the loop
            // never runs on a freed listener.
            detachingFromAll = true;
            this->detachFromAll();
            detachingFromAll = false;

            if (deleteWhenDetached && broadcasters.empty())
                this->deleteSelf();
        }

        // Set by the creator of a listener that nobody else owns.
        bool deleteWhenDetached = false;

    private:
        std::vector<AbstractBroadcaster*> broadcasters;
        bool detachingFromAll = false;
    };

    // A listener attached to at most one broadcaster at a time.
    class SingleListener : public AbstractListener
    {
    public:
        SingleListener() = default;

        ~SingleListener() override
        {
            detachingFromAll = true;
            this->detachFromAll();
        }

        std::vector<AbstractBroadcaster*> getBroadcasters() const override
        {
            if (broadcaster != nullptr)
                return { broadcaster };

            return {};
        }

        void addedTo (AbstractBroadcaster& newBroadcaster) override
        {
            // Attaching elsewhere moves the listener: the previous broadcaster
            // must not keep a pointer it would later call or detach.
            if (broadcaster != nullptr && broadcaster != &newBroadcaster)
                broadcaster->detach (*this);

            broadcaster = &newBroadcaster;
        }

        void removedFrom (AbstractBroadcaster& oldBroadcaster) override
        {
            if (&oldBroadcaster != broadcaster)
                return;

            broadcaster = nullptr;

            if (deleteWhenDetached && ! detachingFromAll)
                this->deleteSelf();
        }

        void removeFromAllBroadcasters()
        {
            detachingFromAll = true;
            this->detachFromAll();
            detachingFromAll = false;

            if (deleteWhenDetached && broadcaster == nullptr)
                this->deleteSelf();
        }

        AbstractBroadcaster* getBroadcaster() const { return broadcaster; }

        bool deleteWhenDetached = false;

    private:
        AbstractBroadcaster* broadcaster = nullptr;
        bool detachingFromAll = false;
    };

    AbstractBroadcaster() = default;

    virtual ~AbstractBroadcaster()
    {
        // Detach first to last; a self-owning listener may delete itself in
        // its removedFrom, which is why this goes through the position stack
        // like a notification.
        int position = 0;
        iterationPositions.add (&position);

        while (position != destroyedMarker && position < numListeners)
        {
            removeListener (listeners.getUnchecked (position));
            ++position;
        }

        iterationPositions.removeFirstMatchingValue (&position);

        // Loops still running further out on the call stack stop at once.
        numListeners = destroyedMarker;
        for (auto* runningPosition : iterationPositions)
            *runningPosition = destroyedMarker;

        listeners.clear();
        iterationPositions.clear();
    }

    void addListener (AbstractListener* listener)
    {
        jassert (listener != nullptr);

        if (! listeners.contains (listener))
        {
            const auto oldCount = numListeners;
            listeners.add (listener);
            ++numListeners;

            for (auto* position : iterationPositions)
                if (*position >= oldCount)
                    ++*position;
        }

        listener->addedTo (*this);
    }

    void removeListener (AbstractListener* listener)
    {
        jassert (listener != nullptr);
        detach (*listener);
        listener->removedFrom (*this);
    }

    int getNumListeners() const { return numListeners; }

    // The notification loop: calls `call (listener)` for every listener,
    // first to last, with the bound re-read after every call. Returns false
    // when a callback destroyed the broadcaster; the caller must then not
    // touch it again.
    template <typename Call>
    bool callListenersWith (Call&& call)
    {
        if (iterationPositions.isEmpty())
            iterationPositions.ensureStorageAllocated (initialNestingRoom);

        int position = 0;
        const PositionGuard guard { *this, position };

        while (position < numListeners)
        {
            call (static_cast<L&> (*listeners.getUnchecked (position)));

            if (position == destroyedMarker)
                return false;

            ++position;
        }

        return true;
    }

private:
    static constexpr int destroyedMarker = -1000;
    static constexpr int initialNestingRoom = 8;

    // Keeps the loop's position on the stack for exactly as long as the loop
    // runs, also when a callback throws.
    struct PositionGuard
    {
        PositionGuard (AbstractBroadcaster& b, int& p) : broadcaster (b), position (p)
        {
            broadcaster.iterationPositions.add (&position);
        }

        ~PositionGuard()
        {
            // A destroyed broadcaster already discarded the entry.
            if (position == destroyedMarker)
                return;

            jassert (broadcaster.iterationPositions.getLast() == &position);
            broadcaster.iterationPositions.removeLast();
        }

        AbstractBroadcaster& broadcaster;
        int& position;
    };

    // Takes the listener out of the list, order kept, and moves the running
    // positions at or after its index back by one. Does not tell the listener.
    bool detach (AbstractListener& listener)
    {
        const auto index = listeners.indexOf (&listener);

        if (index < 0)
            return false;

        listeners.remove (index);
        --numListeners;

        for (auto* position : iterationPositions)
            if (*position >= index)
                --*position;

        return true;
    }

    int numListeners = 0;
    juce::Array<AbstractListener*> listeners;
    juce::Array<int*, juce::DummyCriticalSection, initialNestingRoom> iterationPositions;

    JUCE_DECLARE_NON_COPYABLE (AbstractBroadcaster)
};
