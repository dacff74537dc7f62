#pragma once

#include <atomic>
#include <functional>
#include <thread>
#include <vector>

// Runs `body (i)` for i in [0, count) on `count` threads released together,
// so that they contend as hard as they can, and waits for all of them.
inline void runConcurrently (int count, const std::function<void (int)>& body)
{
    std::atomic<bool> go { false };
    std::vector<std::thread> threads;
    for (int i = 0; i < count; ++i)
        threads.emplace_back ([&go, &body, i]
        {
            while (! go.load())
                std::this_thread::yield();
            body (i);
        });
    go = true;
    for (auto& thread : threads)
        thread.join();
}
