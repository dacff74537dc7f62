#pragma once

#include "platform/SharedMemoryRegion.h"

#include <sys/types.h>

// SharedMemoryRegion on POSIX shared memory (shm_open and mmap). The object is
// created with owner-only permissions; an existing object is used only when it
// belongs to `requiredOwner` (normally the effective user) and has the
// expected size. Opening happens in the constructor.
class PosixSharedMemoryRegion final : public SharedMemoryRegion
{
public:
    PosixSharedMemoryRegion (const juce::String& name, size_t size, uid_t requiredOwner);
    ~PosixSharedMemoryRegion() override;

    void* getData() const noexcept override { return data; }
    size_t getSize() const noexcept override { return data != nullptr ? size : 0; }
    bool wasCreated() const noexcept override { return created; }
    const juce::String& getErrorText() const noexcept override { return errorText; }

    // How often, and how long apart, an opener looks again at an object that
    // another process has created but not yet sized.
    static constexpr int unsizedRetries = 50;
    static constexpr int unsizedRetryDelayMs = 2;

private:
    // One attempt; false with the error text set when it failed, `retry` set
    // when the failure may be a creator that has not finished yet.
    bool tryOpen (bool& retry);
    bool fail (const juce::String& what, int error);

    const juce::String name;
    const size_t size;
    const uid_t requiredOwner;

    void* data = nullptr;
    bool created = false;
    juce::String errorText;

    JUCE_DECLARE_NON_COPYABLE (PosixSharedMemoryRegion)
};
