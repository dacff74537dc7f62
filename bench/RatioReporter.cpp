/*
 * Gathers the ns/sample counter of each finished run while the console table prints, then adds a
 * table of ratios between rows, each held against a target. ReportRuns fills the shared map of
 * figures, keyed by benchmark name, and Finalize reads it through find and findPeer once the runs
 * are over. Rows are matched by text alone, so the names built here must equal the registered
 * ones, down to the "/block:" suffix.
 */
#include "RatioReporter.h"

#include "EngineScenarios.h"

#include <cstdio>
#include <vector>

void RatioReporter::ReportRuns (const std::vector<Run>& runs)
{
    for (const auto& run : runs)
    {
        // Aggregates such as a mean are derived from the repetitions already summed here, and a
        // failed run has no usable figure.
        if (run.run_type != Run::RT_Iteration || run.error_occurred)
            continue;
        const auto counter = run.counters.find ("ns/sample");
        if (counter == run.counters.end())
            continue;
        // Repetitions of a row are averaged.
        auto& figure = figures[run.benchmark_name()];
        figure.sum += counter->second.value;
        ++figure.count;
    }
    benchmark::ConsoleReporter::ReportRuns (runs);
}

bool RatioReporter::find (const std::string& name, double& nsPerSample) const
{
    const auto figure = figures.find (name);
    if (figure == figures.end() || figure->second.count == 0)
        return false;
    nsPerSample = figure->second.sum / figure->second.count;
    // A zero average counts as not found, which keeps Finalize from dividing by it.
    return nsPerSample > 0.0;
}

std::string RatioReporter::findPeer (const std::string& blockSuffix) const
{
    // The length test comes first because the unsigned subtraction after it would wrap on a
    // shorter name.
    for (const auto& [name, figure] : figures)
        if (name.rfind ("Peer/", 0) == 0 && name.size() > blockSuffix.size()
            && name.compare (name.size() - blockSuffix.size(), blockSuffix.size(), blockSuffix) == 0)
            return name;
    return {};
}

void RatioReporter::Finalize()
{
    benchmark::ConsoleReporter::Finalize();

    struct Ratio
    {
        std::string row, reference;
        double target;
    };

    std::vector<Ratio> ratios;
    bool peerRan = false, twoBandsRan = false;
    for (const auto& [name, figure] : figures)
    {
        // Searching backwards from position 0 can match only there, so this tests for a prefix.
        peerRan = peerRan || name.rfind ("Peer/", 0) == 0;
        twoBandsRan = twoBandsRan || name.rfind ("Engine/audio-loop:2band/", 0) == 0;
    }
    for (int size : EngineScenarios::blockSizes)
    {
        const std::string block = "/block:" + std::to_string (size);
        for (const auto& band : EngineScenarios::bandModes)
        {
            const std::string bandName = std::string ("/") + band.name;
            for (const char* speed : { "synced", "midi-loop", "midi-shot" })
                ratios.push_back (
                    { std::string ("Engine/") + speed + bandName + block, "Reference/scalar" + bandName + block, 2.0 });

            const std::string twoBands = "Engine/audio-loop:2band" + bandName + block;
            const std::string peer = findPeer (block);
            if (! peer.empty())
                ratios.push_back ({ twoBands, peer, 1.0 });
            ratios.push_back ({ "Engine/audio-loop:8band" + bandName + block, twoBands, 3.0 });
        }
    }

    auto& out = GetOutputStream();
    char line[512];
    std::snprintf (line, sizeof (line), "\n%-46s %-40s %8s %7s\n", "Ratio of ns/sample: row", "to", "ratio", "target");
    out << line;
    int shown = 0;
    for (const auto& ratio : ratios)
    {
        double row = 0.0, reference = 0.0;
        if (! find (ratio.row, row) || ! find (ratio.reference, reference))
            continue;
        const double value = row / reference;
        // The verdict uses the unrounded ratio: 25 ns against 10 ns gives 2.50, OVER a target of
        // 2, and 2.004 prints as 2.00 yet is OVER too. A fractional target would print rounded.
        std::snprintf (line, sizeof (line), "%-46s %-40s %8.2f %5s %.0f %s\n", ratio.row.c_str(), ratio.reference.c_str(), value,
                       "<=", ratio.target, value <= ratio.target ? "met" : "OVER");
        out << line;
        ++shown;
    }
    if (shown == 0)
        out << "(no ratio: the rows it needs did not run)\n";
    if (twoBandsRan && ! peerRan)
        out << "(no peer row ran: the filter left it out, lsp-plugins-vst is not installed, or TIDEWELL_BENCH_PEER "
               "names no VST 2.4 library)\n";
}
