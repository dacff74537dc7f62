#pragma once

#include <cstdlib>
#include <memory>

// A float ring of a power-of-two size with its index mask and write index,
// in 16-byte-aligned storage. The delays, the bypass gain histories and the
// trigger look-ahead keep their history in one. Sized (and so allocated) on
// the thread that prepares the processor; pushing, reading and delaying run
// on the audio thread and never allocate.
class AlignedFloatBuffer
{
public:
    // One zeroed sample until it is resized.
    AlignedFloatBuffer();
    explicit AlignedFloatBuffer (int minimumSize);

    // Makes the ring the smallest power of two >= minimumSize (at least 1),
    // zeroed, write index 0. The storage is kept when the size is unchanged.
    void resize (int minimumSize);

    // Every sample to value; the write index stays.
    void fill (float value) noexcept;
    void clear() noexcept { fill (0.0f); }

    int getSize() const noexcept { return size; }
    int getMask() const noexcept { return mask; }
    int getWriteIndex() const noexcept { return writeIndex; }
    const float* data() const noexcept { return storage.get(); }

    // Writes one sample and moves the write index on.
    void push (float value) noexcept
    {
        storage.get()[writeIndex] = value;
        writeIndex = (writeIndex + 1) & mask;
    }

    // The sample written `back` pushes ago: 1 is the latest one.
    float read (int back) const noexcept { return storage.get()[(writeIndex - back) & mask]; }

    // Pushes count samples, of which the newest `size` stay.
    void write (const float* samples, int count) noexcept;

    // Delays count samples in place by d samples through the ring. With d = 0
    // the samples pass unchanged and only enter the history. A d beyond the
    // size wraps; callers keep it within.
    void delay (float* samples, int d, int count) noexcept;

private:
    // Copies count (<= size) samples in at the write index and moves it on.
    void writeSpan (const float* samples, int count) noexcept;
    // Copies count (<= size) samples out, starting at ring index `from`.
    void readSpan (float* samples, int from, int count) const noexcept;

    struct Free
    {
        void operator() (float* p) const noexcept { std::free (p); }
    };

    std::unique_ptr<float, Free> storage;
    int size = 0;
    int mask = 0;
    int writeIndex = 0;
};
