#pragma once

#include <juce_core/juce_core.h>

#include <cstddef>
#include <memory>

// A block of memory that processes of the same user on this machine share
// under a name. Opening one either creates it (zero-filled) or maps the one
// that exists; a region of another user or of another size is refused. The
// mapping lives as long as this object; the named object itself stays until
// the system removes it, so that later openers find what earlier ones wrote.
//
// Owned by whoever opened it; open and close on any one thread. Concurrent
// access to the memory is the users' business (atomics on the shared words).
class SharedMemoryRegion
{
public:
    virtual ~SharedMemoryRegion() = default;

    // The mapped memory, or nullptr when opening failed.
    virtual void* getData() const noexcept = 0;
    virtual size_t getSize() const noexcept = 0;

    // True when this open created the object (it did not exist before).
    virtual bool wasCreated() const noexcept = 0;

    // Why opening failed; empty when it succeeded.
    virtual const juce::String& getErrorText() const noexcept = 0;

    bool isOpen() const noexcept { return getData() != nullptr; }

    // Opens the region called `name` of exactly `size` bytes, creating it when
    // there is none. Never null: a failed open has no data and an error text.
    static std::unique_ptr<SharedMemoryRegion> openOrCreate (const juce::String& name, size_t size);

    // The name of the stem's region in the current user's namespace.
    static juce::String localName (const juce::String& stem);
};
