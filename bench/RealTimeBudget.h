#pragma once

#include "EngineScenarios.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <ctime>

// Measures the thread CPU time of the timed parts of a benchmark and reports
// it against the real-time budget of one block: "ns/sample" and "rt%", the
// share of the block's duration (block length / sample rate) spent
// processing it. Plain counters, so the console table shows them as numbers.
// The benchmark's thread only.
class RealTimeBudget
{
public:
    explicit RealTimeBudget (int blockSizeToUse, double sampleRateToUse = EngineScenarios::sampleRate)
        : blockSize (blockSizeToUse), sampleRate (sampleRateToUse) {}

    void start() noexcept { startedAt = now(); }
    void stop() noexcept { spent += now() - startedAt; }

    // The figures for state.iterations() blocks of blockSize samples.
    void publish (benchmark::State& state) const
    {
        const double blocks = (double) state.iterations();
        if (blocks <= 0.0)
            return;

        const double nsPerBlock = (double) spent / blocks;
        const double budgetNs = blockSize / sampleRate * 1.0e9;
        state.counters["ns/sample"] = nsPerBlock / blockSize;
        state.counters["rt%"] = 100.0 * nsPerBlock / budgetNs;
    }

private:
    static std::int64_t now() noexcept
    {
        timespec t {};
        clock_gettime (CLOCK_THREAD_CPUTIME_ID, &t);
        return (std::int64_t) t.tv_sec * 1000000000 + t.tv_nsec;
    }

    int blockSize;
    double sampleRate;
    std::int64_t startedAt = 0;
    std::int64_t spent = 0;
};
