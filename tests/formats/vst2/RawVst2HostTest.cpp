// The built VST driven by the interface's numbers, as a VST host built
// against other headers would drive it.

#include "formats/vst2/RawVst2Host.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <thread>
#include <zlib.h>

namespace vst2raw
{
namespace
{

constexpr double sampleRate = 44100.0;
constexpr int blockSize = 512;

std::string pluginPath()
{
    if (const char* path = std::getenv ("TIDEWELL_VST2_PLUGIN"))
        return path;

    return TIDEWELL_VST2_PLUGIN_PATH;
}

// A steady 1 kHz tone: the default wave's dips show in it as gain changes.
std::vector<float> tone (int frames)
{
    std::vector<float> samples ((size_t) frames);

    for (size_t i = 0; i < samples.size(); ++i)
        samples[i] = 0.5f * (float) std::sin (2.0 * M_PI * 1000.0 * (double) i / sampleRate);

    return samples;
}

// Runs `input` through the host block by block; `beforeBlock` (block index)
// may dispatch to the plug-in between blocks.
template <typename BeforeBlock>
std::vector<float> render (RawVst2Host& host, const std::vector<float>& input, BeforeBlock&& beforeBlock)
{
    std::vector<float> left (input.size()), right (input.size());

    for (size_t start = 0, block = 0; start < input.size(); start += blockSize, ++block)
    {
        beforeBlock ((int) block);
        const auto frames = (int) std::min<size_t> (blockSize, input.size() - start);
        host.process (input.data() + start, input.data() + start, left.data() + start, right.data() + start, frames);
    }

    return left;
}

std::vector<float> render (RawVst2Host& host, const std::vector<float>& input)
{
    return render (host, input, [] (int) {});
}

float largestDifference (const std::vector<float>& a, const std::vector<float>& b, size_t from, size_t to)
{
    float largest = 0.0f;

    for (size_t i = from; i < to; ++i)
        largest = std::max (largest, std::abs (a[i] - b[i]));

    return largest;
}

// The plug-in's chunk ("#zip#", a NUL and a zlib stream of the document's
// binary value tree) with the loop mode set: the "speedType" member's "value"
// var is an int (size 5, marker 1) followed by four little-endian bytes.
std::vector<uint8_t> withSpeedType (const uint8_t* chunk, size_t size, int32_t speedType)
{
    static const char prefix[] = "#zip#";

    if (size < sizeof (prefix) || std::memcmp (chunk, prefix, sizeof (prefix)) != 0)
        return {};

    std::vector<uint8_t> tree (1 << 20);
    z_stream stream {};
    inflateInit (&stream);
    stream.next_in = const_cast<uint8_t*> (chunk + sizeof (prefix));
    stream.avail_in = (uInt) (size - sizeof (prefix));
    stream.next_out = tree.data();
    stream.avail_out = (uInt) tree.size();
    const auto inflated = inflate (&stream, Z_FINISH);
    tree.resize (stream.total_out);
    inflateEnd (&stream);

    if (inflated != Z_STREAM_END)
        return {};

    const std::string text (tree.begin(), tree.end());
    const auto member = text.find (std::string ("speedType", 10));
    const auto value = text.find (std::string ("value\0\x01\x05\x01", 9), member);

    if (member == std::string::npos || value == std::string::npos)
        return {};

    std::memcpy (tree.data() + value + 9, &speedType, 4);

    std::vector<uint8_t> result (prefix, prefix + sizeof (prefix));
    auto packedSize = compressBound ((uLong) tree.size());
    std::vector<uint8_t> packed (packedSize);
    compress (packed.data(), &packedSize, tree.data(), (uLong) tree.size());
    result.insert (result.end(), packed.begin(), packed.begin() + (long) packedSize);
    return result;
}

class RawVst2HostTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        host = std::make_unique<RawVst2Host> (pluginPath(), sampleRate, blockSize);
        ASSERT_EQ (host->error(), "");
    }

    // Whatever a test did, the plug-in only called the host with opcodes the
    // interface has.
    void TearDown() override
    {
        if (host != nullptr && host->error().empty())
        {
            EXPECT_EQ (host->unknownOpcodes(), std::vector<int32_t> {});
        }
    }

    std::unique_ptr<RawVst2Host> host;
};

TEST_F (RawVst2HostTest, EffectRecordAndAnswersFollowTheInterface)
{
    auto& fx = host->effect();
    EXPECT_EQ (fx.uniqueId, ('W' << 24) | ('q' << 16) | ('j' << 8) | '4');
    EXPECT_EQ (fx.numInputs, 4) << "stereo main input and stereo side-chain";
    EXPECT_EQ (fx.numOutputs, 2);
    EXPECT_EQ (fx.flags & (hasEditor | canReplacing | programChunks), hasEditor | canReplacing | programChunks);

    struct Case
    {
        const char* what;
        int32_t opcode;
        const char* text;
        intptr_t expected;
    };

    const Case cases[] {
        { "tail size: the infinite tail", getTailSize, nullptr, std::numeric_limits<int32_t>::max() },
        { "can do bypass", canDo, "bypass", 1 },
        { "can do receiveVstMidiEvent", canDo, "receiveVstMidiEvent", 1 },
        { "can do sendVstMidiEvent", canDo, "sendVstMidiEvent", -1 },
        { "MIDI input channels", getNumMidiInputChannels, nullptr, 16 },
        { "MIDI output channels", getNumMidiOutputChannels, nullptr, 0 },
    };

    for (const auto& c : cases)
        EXPECT_EQ (host->dispatch (c.opcode, 0, 0, const_cast<char*> (c.text)), c.expected) << c.what;
}

TEST_F (RawVst2HostTest, BypassCrossfadesToTheDrySignalAndBack)
{
    // Two seconds at 120 bpm: the default wave dips on every beat (22050
    // samples). A second instance that is never bypassed is the reference.
    const auto input = tone (2 * (int) sampleRate);
    RawVst2Host reference (pluginPath(), sampleRate, blockSize);
    ASSERT_EQ (reference.error(), "");
    const auto processed = render (reference, input);

    // Bypass from block 44 (sample 22528, inside the second beat's dip) to
    // block 64 (sample 32768); the third beat starts at 44100.
    constexpr int bypassOn = 44, bypassOff = 64;
    const auto output = render (*host, input, [this] (int block) {
        if (block == bypassOn)
        {
            EXPECT_EQ (host->dispatch (setBypass, 0, 1), 1);
        }
        else if (block == bypassOff)
        {
            EXPECT_EQ (host->dispatch (setBypass, 0, 0), 1);
        }
    });

    const size_t on = bypassOn * blockSize, off = bypassOff * blockSize;
    ASSERT_GT (largestDifference (processed, input, on, on + 88), 0.05f) << "no dip where the bypass starts";
    EXPECT_EQ (largestDifference (output, processed, 0, on), 0.0f) << "before the bypass";

    // A fade, not a jump: the share of the processed signal in the output
    // falls from 1 to 0 over the first 88 samples, half of it in the middle.
    std::vector<std::pair<size_t, float>> shares;

    for (size_t i = on; i < on + 88; ++i)
        if (std::abs (processed[i] - input[i]) > 0.02f)
            shares.emplace_back (i - on, (output[i] - input[i]) / (processed[i] - input[i]));

    ASSERT_GT (shares.size(), 40u);
    EXPECT_GT (shares.front().second, 0.99f);

    for (size_t k = 1; k < shares.size(); ++k)
        EXPECT_LE (shares[k].second, shares[k - 1].second + 1.0e-4f) << "sample " << shares[k].first;

    for (const auto& [offset, share] : shares)
    {
        if (offset >= 40 && offset <= 47)
        {
            EXPECT_NEAR (share, 0.5f, 0.2f) << "sample " << offset;
        }
    }

    EXPECT_LT (largestDifference (output, input, on + 88, off), 1.0e-6f) << "not dry 88 samples after the bypass";

    // Bypass off: processed again, dips included, after the 88-sample fade back.
    ASSERT_GT (largestDifference (processed, input, 44100, input.size()), 0.1f);
    EXPECT_LT (largestDifference (output, processed, off + 88, input.size()), 1.0e-4f) << "not processed again";
}

TEST_F (RawVst2HostTest, AudioModeStateReportsItsLatencyThroughIOChanged)
{
    const auto input = tone (blockSize * 8);
    render (*host, input);
    EXPECT_EQ (host->effect().initialDelay, 0) << "SYNC mode has no latency";
    EXPECT_EQ (host->callsWith (ioChanged), 0);

    void* chunk = nullptr;
    const auto size = host->dispatch (getChunk, 0, 0, &chunk);
    ASSERT_GT (size, 0);
    ASSERT_NE (chunk, nullptr);
    constexpr int32_t audioLooping = 3;
    auto state = withSpeedType (static_cast<const uint8_t*> (chunk), (size_t) size, audioLooping);
    ASSERT_FALSE (state.empty()) << "no speedType member in the plug-in's chunk";
    host->dispatch (setChunk, 0, (intptr_t) state.size(), state.data());

    // The restore reaches the audio side at the next block, the latency report
    // the block after; the wrapper tells the host from its message thread.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds (10);

    while (host->callsWith (ioChanged) == 0 && std::chrono::steady_clock::now() < deadline)
    {
        render (*host, tone (blockSize));
        std::this_thread::sleep_for (std::chrono::milliseconds (5));
    }

    EXPECT_GE (host->callsWith (ioChanged), 1) << "the host was not told about the latency change";
    EXPECT_EQ (host->effect().initialDelay, 706) << "ceil (44100 * 0.016)";
}

}
}

namespace vst2raw
{
namespace
{

// Runs `input` through the host in blocks of `frames`, whatever block size
// the host announced.
std::vector<float> renderInBlocks (RawVst2Host& host, const std::vector<float>& input, int frames)
{
    std::vector<float> left (input.size()), right (input.size());

    for (size_t start = 0; start < input.size(); start += (size_t) frames)
    {
        const auto n = (int) std::min<size_t> ((size_t) frames, input.size() - start);
        host.process (input.data() + start, input.data() + start, left.data() + start, right.data() + start, n);
    }

    return left;
}

std::vector<uint8_t> chunkOf (RawVst2Host& host)
{
    void* chunk = nullptr;
    const auto size = host.dispatch (getChunk, 0, 0, &chunk);

    if (size <= 0 || chunk == nullptr)
        return {};

    return { static_cast<const uint8_t*> (chunk), static_cast<const uint8_t*> (chunk) + size };
}

// Restores the audio-looping mode (latency 706 samples at 44100 Hz) and runs
// blocks until the host has been told.
void switchToAudioLooping (RawVst2Host& host)
{
    const auto saved = chunkOf (host);
    auto state = withSpeedType (saved.data(), saved.size(), 3);
    ASSERT_FALSE (state.empty());
    host.dispatch (setChunk, 0, (intptr_t) state.size(), state.data());

    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds (10);

    while (host.effect().initialDelay == 0 && std::chrono::steady_clock::now() < deadline)
    {
        renderInBlocks (host, tone (blockSize), blockSize);
        std::this_thread::sleep_for (std::chrono::milliseconds (5));
    }
}

constexpr int loopLengthSlot = 1, usedWaveSlot = 3, bandOnSlot = 8, bandFrequencySlot = 9, mixSlot = 11;

TEST_F (RawVst2HostTest, ParametersShowARestoreAsSoonAsSetChunkReturns)
{
    auto& fx = host->effect();
    ASSERT_EQ (fx.numParams, 12);
    renderInBlocks (*host, tone (blockSize * 4), blockSize);

    const std::pair<int, float> saved[] { { loopLengthSlot, 1.0f }, { usedWaveSlot, 0.25f }, { mixSlot, 0.25f } };
    for (const auto& [slot, value] : saved)
        fx.setParameter (&fx, slot, value);
    renderInBlocks (*host, tone (blockSize * 4), blockSize);
    const auto chunk = chunkOf (*host);
    ASSERT_FALSE (chunk.empty());

    for (const auto& [slot, value] : saved)
        fx.setParameter (&fx, slot, value == 1.0f ? 0.0f : 1.0f);
    renderInBlocks (*host, tone (blockSize * 4), blockSize);

    host->dispatch (setChunk, 0, (intptr_t) chunk.size(), const_cast<uint8_t*> (chunk.data()));
    for (const auto& [slot, value] : saved)
        EXPECT_EQ (fx.getParameter (&fx, slot), value) << "slot " << slot << " before the next block";

    renderInBlocks (*host, tone (blockSize * 4), blockSize);
    for (const auto& [slot, value] : saved)
        EXPECT_EQ (fx.getParameter (&fx, slot), value) << "slot " << slot << " after blocks";

    // A project opening: a new instance gets the chunk before any block.
    RawVst2Host opened (pluginPath(), sampleRate, blockSize);
    ASSERT_EQ (opened.error(), "");
    auto& openedFx = opened.effect();
    opened.dispatch (setChunk, 0, (intptr_t) chunk.size(), const_cast<uint8_t*> (chunk.data()));
    for (const auto& [slot, value] : saved)
        EXPECT_EQ (openedFx.getParameter (&openedFx, slot), value) << "slot " << slot << " of a new instance";
}

TEST_F (RawVst2HostTest, BlockSizesDoNotChangeTheSound)
{
    // The host announces 512 and may then send shorter or longer blocks.
    const auto input = tone (2 * (int) sampleRate);
    const auto reference = renderInBlocks (*host, input, blockSize);

    for (const int frames : { 300, 4096, 16384 })
    {
        RawVst2Host other (pluginPath(), sampleRate, blockSize);
        ASSERT_EQ (other.error(), "");
        EXPECT_EQ (largestDifference (renderInBlocks (other, input, frames), reference, 0, input.size()), 0.0f)
            << "blocks of " << frames;
    }
}

TEST_F (RawVst2HostTest, NewSampleRateGivesTheLatencyForIt)
{
    switchToAudioLooping (*host);
    ASSERT_EQ (host->effect().initialDelay, 706) << "ceil (44100 * 0.016)";

    host->dispatch (mainsChanged, 0, 0);
    host->dispatch (setSampleRate, 0, 0, nullptr, 96000.0f);
    host->dispatch (mainsChanged, 0, 1);
    EXPECT_EQ (host->effect().initialDelay, 1536) << "ceil (96000 * 0.016)";
}

TEST_F (RawVst2HostTest, BypassWithLatencyGivesTheDrySignalDelayedByIt)
{
    switchToAudioLooping (*host);
    ASSERT_EQ (host->effect().initialDelay, 706);
    constexpr size_t latency = 706;

    const auto input = tone (blockSize * 40);
    constexpr int bypassOn = 10, bypassOff = 30;
    const auto output = render (*host, input, [this] (int block) {
        if (block == bypassOn || block == bypassOff)
            host->dispatch (setBypass, 0, block == bypassOn ? 1 : 0);
    });

    // The fade runs on the audio that was playing when the bypass came.
    float worst = 0.0f;
    for (size_t i = bypassOn * blockSize + latency + 88; i < bypassOff * blockSize + latency; ++i)
        worst = std::max (worst, std::abs (output[i] - input[i - latency]));
    EXPECT_LT (worst, 1.0e-6f);
}

TEST_F (RawVst2HostTest, HostValuesThatAreNoNumberKeepTheOutputANumber)
{
    const float inf = std::numeric_limits<float>::infinity();

    for (const int slot : { loopLengthSlot, usedWaveSlot, bandOnSlot, bandFrequencySlot, mixSlot })
    {
        for (const float value : { std::numeric_limits<float>::quiet_NaN(), inf, -inf })
        {
            RawVst2Host other (pluginPath(), sampleRate, blockSize);
            ASSERT_EQ (other.error(), "");
            auto& fx = other.effect();
            fx.setParameter (&fx, bandOnSlot, 1.0f);
            renderInBlocks (other, tone (blockSize * 2), blockSize);

            fx.setParameter (&fx, slot, value);
            const auto output = renderInBlocks (other, tone (blockSize * 8), blockSize);
            EXPECT_TRUE (std::all_of (output.begin(), output.end(), [] (float s) { return std::isfinite (s); }))
                << "slot " << slot << " value " << value;
        }
    }
}

}
}
