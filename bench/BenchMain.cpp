#include "RatioReporter.h"

#include <benchmark/benchmark.h>

#include <unistd.h>

// The one entry point of tidewell_bench; every bench/*.cpp adds its cases.
// The console shows the tabular counters and, after the table, the ratios.
int main (int argc, char** argv)
{
    benchmark::Initialize (&argc, argv);
    if (benchmark::ReportUnrecognizedArguments (argc, argv))
        return 1;

    const auto options = isatty (STDOUT_FILENO) ? benchmark::ConsoleReporter::OO_ColorTabular
                                                : benchmark::ConsoleReporter::OO_Tabular;
    RatioReporter reporter (options);
    benchmark::RunSpecifiedBenchmarks (&reporter);
    benchmark::Shutdown();
    return 0;
}
