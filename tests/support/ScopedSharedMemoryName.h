#pragma once

#include <juce_core/juce_core.h>

#include <atomic>
#include <sys/mman.h>
#include <unistd.h>

// A shared-memory name that no other test (nor the product) uses, removed
// again when the test ends.
class ScopedSharedMemoryName
{
public:
    ScopedSharedMemoryName()
        : name ("/TidewellTest-" + juce::String ((int) getpid()) + "-" + juce::String (counter()++))
    {
        shm_unlink (name.toRawUTF8());
    }

    ~ScopedSharedMemoryName() { shm_unlink (name.toRawUTF8()); }

    const juce::String name;

private:
    static std::atomic<int>& counter()
    {
        static std::atomic<int> next { 0 };
        return next;
    }

    JUCE_DECLARE_NON_COPYABLE (ScopedSharedMemoryName)
};
