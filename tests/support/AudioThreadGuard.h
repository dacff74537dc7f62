#pragma once

#include <cstdint>

// Counts the heap allocations and mutex acquisitions made by one thread
// while a Scope is alive on it, so tests can show that the audio thread
// neither allocates nor locks. The test program replaces malloc and its
// siblings and interposes pthread_mutex_lock and pthread_mutex_trylock (the
// locks under juce::CriticalSection and std::mutex); other threads are not
// counted. Under a sanitizer, which owns the allocator, nothing is counted
// and isAvailable() is false.
class AudioThreadGuard
{
public:
    struct Counts
    {
        std::int64_t allocations = 0;
        std::int64_t locks = 0;
    };

    static bool isAvailable() noexcept;

    // Counting is active on the constructing thread until destruction.
    class Scope
    {
    public:
        Scope() noexcept;
        ~Scope();

        Scope (const Scope&) = delete;
        Scope& operator= (const Scope&) = delete;

        // What this thread did since the scope began.
        Counts counts() const noexcept;
    };
};
