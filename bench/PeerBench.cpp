#include "BlockRunner.h"
#include "EngineScenarios.h"
#include "RealTimeBudget.h"
#include "Vst2PeerProcessor.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

// A real peer beside the engine rows: Debian's LSP side-chain compressor
// (stereo, package lsp-plugins-vst, which scripts/bench.sh installs) through
// the same runner, loop and block lengths, keyed by the same loop on its
// side-chain. TIDEWELL_BENCH_PEER names another VST 2.4 library to measure in
// its place. Without the library the row is missing and the ratio table says
// so.

namespace
{
juce::File peerFile()
{
    if (const char* path = std::getenv ("TIDEWELL_BENCH_PEER"); path != nullptr && *path != 0)
        return juce::File (path);
    return juce::File ("/usr/lib/vst/lsp-plugins/sc-compressor-stereo.so");
}

void BM_Peer (benchmark::State& state)
{
    juce::String error;
    auto peer = Vst2PeerProcessor::open (peerFile(), error);
    if (peer == nullptr)
    {
        state.SkipWithError (error.toRawUTF8());
        return;
    }

    const int blockSize = (int) state.range (0);
    BlockRunner runner (blockSize, false);
    runner.prepare (*peer);
    RealTimeBudget budget (blockSize);

    budget.start();
    for (auto _ : state)
        runner.process (*peer);
    budget.stop();

    budget.publish (state);
}

[[maybe_unused]] const bool registered = []
{
    if (! peerFile().existsAsFile())
        return false;
    auto* bench = benchmark::RegisterBenchmark (("Peer/" + peerFile().getFileNameWithoutExtension().toStdString()).c_str(),
                                                BM_Peer);
    bench->ArgName ("block");
    for (int size : EngineScenarios::blockSizes)
        bench->Arg (size);
    return true;
}();
} // namespace
