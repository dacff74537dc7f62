/*
 * Counts one thread's heap allocations and mutex locks by defining the C functions for them in the
 * program itself. Each replacement counts the call if the calling thread has a Scope open, then
 * forwards to the real function. A Scope zeroes the thread-local counters and raises the flag the
 * replacements look at; counts() reads the counters back. Without glibc, or under an address or
 * thread sanitizer, the replacements are left out and the counters stay at 0.
 */
#include "support/AudioThreadGuard.h"

#include <cerrno>
#include <cstddef>

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
 #define TIDEWELL_GUARD_COUNTS 0
#elif defined(__has_feature)
 #if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
  // Tested in a nested #if because a preprocessor without __has_feature could not parse the call,
  // even after a false defined().
  #define TIDEWELL_GUARD_COUNTS 0
 #endif
#endif
#if ! defined(TIDEWELL_GUARD_COUNTS) && defined(__GLIBC__)
 // __GLIBC__ comes from the C library's headers, so the includes must stay above this test.
 #define TIDEWELL_GUARD_COUNTS 1
#endif
#ifndef TIDEWELL_GUARD_COUNTS
 #define TIDEWELL_GUARD_COUNTS 0
#endif

// Called for every counted allocation or lock: a breakpoint here
// (gdb: break audioThreadGuardCounted) shows where the audio thread did it.
extern "C" __attribute__ ((noinline)) void audioThreadGuardCounted() noexcept
{
    // The empty asm counts as a side effect, which keeps the compiler from dropping calls to an
    // otherwise empty function.
    asm volatile ("");
}

namespace
{
// Trivially initialised thread-locals: reading them allocates nothing.
thread_local bool counting = false;
thread_local std::int64_t allocationCount = 0;
thread_local std::int64_t lockCount = 0;

inline void countAllocation() noexcept
{
    if (counting)
    {
        ++allocationCount;
        audioThreadGuardCounted();
    }
}

inline void countLock() noexcept
{
    if (counting)
    {
        ++lockCount;
        audioThreadGuardCounted();
    }
}
} // namespace

#if TIDEWELL_GUARD_COUNTS

 #include <dlfcn.h>
 #include <pthread.h>

// glibc's allocator under its own names: the replacements below count and
// forward, so operator new (which calls malloc) is counted too.
extern "C"
{
void* __libc_malloc (size_t);
void* __libc_calloc (size_t, size_t);
void* __libc_realloc (void*, size_t);
void __libc_free (void*);
void* __libc_memalign (size_t, size_t);
void* __libc_valloc (size_t);
void* __libc_pvalloc (size_t);

void* malloc (size_t size)
{
    countAllocation();
    return __libc_malloc (size);
}

void* calloc (size_t count, size_t size)
{
    countAllocation();
    return __libc_calloc (count, size);
}

void* realloc (void* pointer, size_t size)
{
    countAllocation();
    return __libc_realloc (pointer, size);
}

void free (void* pointer)
{
    // Not counted: a scope that only frees memory reports no allocations.
    __libc_free (pointer);
}

void* memalign (size_t alignment, size_t size)
{
    countAllocation();
    return __libc_memalign (alignment, size);
}

void* aligned_alloc (size_t alignment, size_t size)
{
    countAllocation();
    return __libc_memalign (alignment, size);
}

int posix_memalign (void** result, size_t alignment, size_t size)
{
    // The alignment must be a power of two no smaller than a pointer. For 24, 24 & 23 is 16, so it
    // is refused; for 16, 16 & 15 is 0. A refused call is not counted and leaves *result alone.
    if (alignment < sizeof (void*) || (alignment & (alignment - 1)) != 0)
        return EINVAL;

    countAllocation();
    void* pointer = __libc_memalign (alignment, size);
    if (pointer == nullptr)
        return ENOMEM;
    *result = pointer;
    return 0;
}

void* valloc (size_t size)
{
    countAllocation();
    return __libc_valloc (size);
}

void* pvalloc (size_t size)
{
    countAllocation();
    return __libc_pvalloc (size);
}
}

namespace
{
using MutexFunction = int (*) (pthread_mutex_t*);

// Null until resolved. Constant initialisation sets these before any constructor runs, so an early
// lock finds null and not garbage.
MutexFunction realLock = nullptr;
MutexFunction realTryLock = nullptr;
bool resolving = false;

void resolveMutexFunctions() noexcept
{
    if (realLock != nullptr && realTryLock != nullptr)
        return;

    // dlsym may lock a mutex and so re-enter countAndForward before the real function is known;
    // the flag stops that from recursing.
    resolving = true;
    // RTLD_NEXT skips the definitions in this program and finds the library's own.
    realLock = reinterpret_cast<MutexFunction> (dlsym (RTLD_NEXT, "pthread_mutex_lock"));
    realTryLock = reinterpret_cast<MutexFunction> (dlsym (RTLD_NEXT, "pthread_mutex_trylock"));
    resolving = false;
}

// Resolved while the program starts, before any second thread exists.
[[maybe_unused]] const bool resolvedAtStart = (resolveMutexFunctions(), true);

int countAndForward (MutexFunction& real, pthread_mutex_t* mutex)
{
    // Counts the attempt, so a trylock that fails counts as well.
    countLock();
    if (real == nullptr)
    {
        // Only while dlsym itself runs at start-up, on the only thread.
        if (resolving)
            return 0;
        resolveMutexFunctions();
    }
    return real (mutex);
}
} // namespace

extern "C"
{
int pthread_mutex_lock (pthread_mutex_t* mutex)
{
    return countAndForward (realLock, mutex);
}

int pthread_mutex_trylock (pthread_mutex_t* mutex)
{
    return countAndForward (realTryLock, mutex);
}
}

#endif

bool AudioThreadGuard::isAvailable() noexcept
{
    return TIDEWELL_GUARD_COUNTS != 0;
}

AudioThreadGuard::Scope::Scope() noexcept
{
    // One scope at a time per thread: an inner one would zero the outer one's counts and, on
    // leaving, end its counting.
    allocationCount = 0;
    lockCount = 0;
    counting = true;
}

AudioThreadGuard::Scope::~Scope()
{
    counting = false;
}

AudioThreadGuard::Counts AudioThreadGuard::Scope::counts() const noexcept
{
    // Reads the calling thread's counters, so it must be called on the thread that opened the
    // scope.
    return { allocationCount, lockCount };
}
