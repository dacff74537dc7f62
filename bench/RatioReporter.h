#pragma once

#include <benchmark/benchmark.h>

#include <map>
#include <string>

// The console table of Google Benchmark, followed by the ratios the engine is
// read by, each against its target: the tempo-synced and MIDI loops against
// the scalar reference of the same band mode, the audio-triggered loop (two
// bands, the product's detector) against the real peer, and the eight-band
// detector against the two-band one. Ratios of rows of one run, from their
// ns/sample; rows that did not run (a filter, a missing peer) leave theirs
// out. The benchmark's main thread.
class RatioReporter : public benchmark::ConsoleReporter
{
public:
    using benchmark::ConsoleReporter::ConsoleReporter;

    void ReportRuns (const std::vector<Run>& runs) override;
    void Finalize() override;

private:
    struct Figure
    {
        double sum = 0.0;
        int count = 0;
    };

    bool find (const std::string& name, double& nsPerSample) const;
    std::string findPeer (const std::string& blockSuffix) const;

    std::map<std::string, Figure> figures;
};
