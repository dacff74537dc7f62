#include <benchmark/benchmark.h>

// The one entry point of tidewell_bench; every bench/*.cpp adds its cases.
BENCHMARK_MAIN();
