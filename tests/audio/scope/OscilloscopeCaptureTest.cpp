/*
 * Checks how audio lands in the columns of a ScopeColumnBuffer, first with a layer alone and then
 * inside a whole processor. The fixture tests push a ramp through an OscilloscopeLayerProcessor,
 * so a column's minimum and maximum tell which samples it holds. The processor tests run
 * processBlock with a play head and read the buffers from SharedObjects. Two handshakes run
 * through them: a requested reset stays pending until the next fill carries it out, and an editor
 * flag set on the message copy of the document reaches the capture when the audio queue runs.
 */
#include "audio/math/AudioMath.h"
#include "audio/processor/AudioProcessor.h"
#include "audio/scope/OscilloscopeProcessor.h"
#include "framework/services/SharedObjects.h"
#include "framework/tasks/TaskQueue.h"
#include "plugin_state/document/PluginState.h"
#include "support/AudioThreadGuard.h"
#include "support/TestPlayHead.h"

#include <gtest/gtest.h>

#include <cmath>
#include <thread>
#include <vector>

namespace
{
// The fixture does not pass this rate on, so samplesPerLoop fits as long as a new AudioMath starts
// at 44100 Hz: 44100 / 2 loops per second = 22050 samples.
constexpr double sampleRate = 44100.0;
constexpr float loopRate = 2.0f;         // cycles per second
constexpr int samplesPerLoop = 22050;    // at that rate
constexpr int columns = ScopeColumnBuffer::maxColumns;

// A ramp that tells in which column each sample landed: sample i is i
// (right channel: -i).
struct Ramp
{
    // Floats hold whole numbers exactly up to 2^24, so even the longest ramp here (44100 samples)
    // has exact values and exact differences.
    explicit Ramp (int n) : left ((size_t) n), right ((size_t) n)
    {
        for (int i = 0; i < n; ++i)
        {
            left[(size_t) i] = (float) i;
            right[(size_t) i] = (float) -i;
        }
    }
    std::vector<float> left, right;
};

// Gives each test its own provider with an AudioMath in it, and short ways to build and fill a
// layer. Tests declare the buffer before the layer that refers to it, so the layer is destroyed
// first.
struct Capture : ::testing::Test
{
    // The provider is complete here although it is declared last, because members are built before
    // the constructor's body runs. It takes over ownership of the AudioMath.
    Capture() { provider.fillServiceOwned (ServiceDomain::instance, std::make_unique<AudioMath> (provider)); }

    std::unique_ptr<OscilloscopeLayerProcessor> makeLayer (ScopeColumnBuffer& buffer, float phase = 0.0f, int latency = 0)
    {
        auto layer = std::make_unique<OscilloscopeLayerProcessor> (provider, buffer);
        layer->setRate (loopRate);
        layer->setPhase (phase);
        layer->setLatency (latency);
        return layer;
    }

    // n may not exceed the ramp's length, since the layer gets bare pointers. Each call sends the
    // ramp from its start again, so a second fill repeats the values from 0.
    static void fill (OscilloscopeLayerProcessor& layer, const Ramp& ramp, int n, bool oneShot = false)
    {
        layer.fillStereo (ramp.left.data(), ramp.right.data(), n, oneShot);
    }

    ServiceProvider provider;
};
} // namespace

TEST_F (Capture, oneLoopSpreadsOver382ColumnsOfAbout58Samples)
{
    ScopeColumnBuffer buffer (true, 0.0f);
    auto layer = makeLayer (buffer);
    const Ramp ramp (samplesPerLoop);
    fill (*layer, ramp, samplesPerLoop);

    for (int c = 1; c < columns; ++c)
    {
        const auto left = buffer.readColumn (0, c);
        const auto right = buffer.readColumn (1, c);
        EXPECT_EQ (left.filled, 1.0f) << c;
        // About 57.7 samples per column, and each column closes with the first of the next.
        EXPECT_GE (left.maximum - left.minimum, 57.0f) << c;
        // The ramp climbs by 1 per sample, so the span counts steps: a column of 58 samples plus
        // the closing one spans 58. 22050 / 382 = 57.7 gives columns of 57 or 58; the bound leaves
        // one more for rounding of the position.
        EXPECT_LE (left.maximum - left.minimum, 59.0f) << c;
        // The right ramp is the left one negated, so this holds exactly if both channels fold the
        // same samples into the column.
        EXPECT_EQ (right.minimum, -left.maximum) << c;
        // Columns run left to right through the loop.
        if (c > 1)
        {
            EXPECT_GT (left.minimum, buffer.readColumn (0, c - 1).minimum) << c;
        }
    }
    EXPECT_EQ (buffer.readColumn (0, 0).filled, 1.0f);
    // The last sample is 22049; 60 is a little more than one column's width.
    EXPECT_NEAR (buffer.readColumn (0, columns - 1).maximum, (float) samplesPerLoop, 60.0f);
}

TEST_F (Capture, aLatencyOfHalfALoopShiftsThePictureBy191Columns)
{
    ScopeColumnBuffer plain (true, 0.0f), delayed (true, 0.0f), halfPhase (true, 0.0f);
    auto plainLayer = makeLayer (plain);
    // 11025 of 22050 samples is exactly half a loop, or 191 of 382 columns. At half a loop a shift
    // back and a shift forward end in the same place, which is why phase 0.5 can serve as the
    // comparison.
    auto delayedLayer = makeLayer (delayed, 0.0f, samplesPerLoop / 2);
    auto halfPhaseLayer = makeLayer (halfPhase, 0.5f);

    const Ramp ramp (samplesPerLoop);
    for (auto* layer : { plainLayer.get(), delayedLayer.get(), halfPhaseLayer.get() })
        fill (*layer, ramp, samplesPerLoop);

    EXPECT_EQ (delayedLayer->getPosition(), halfPhaseLayer->getPosition());
    for (int c = 0; c < columns; ++c)
    {
        // The modulo wraps the second half of the loop to the left edge: column 0 of the plain
        // picture is found at 191, column 200 at 391 - 382 = 9.
        const auto shifted = delayed.readColumn (0, (c + 191) % columns);
        EXPECT_EQ (shifted.minimum, halfPhase.readColumn (0, (c + 191) % columns).minimum) << c;
        // The column borders may fall a sample or so differently after the shift, so this is not
        // an exact match; a picture one column off would differ by about 58.
        EXPECT_NEAR (shifted.minimum, plain.readColumn (0, c).minimum, 2.0f) << c;
        EXPECT_NEAR (shifted.maximum, plain.readColumn (0, c).maximum, 2.0f) << c;
    }
}

TEST_F (Capture, aOneShotSweepStopsAtTheLastColumnUntilRestarted)
{
    ScopeColumnBuffer buffer (true, 0.0f);
    auto layer = makeLayer (buffer);
    const Ramp ramp (2 * samplesPerLoop);

    fill (*layer, ramp, 2 * samplesPerLoop, true);
    // One past the last index marks a finished sweep.
    EXPECT_EQ (buffer.getNextColumn(), columns);
    // Nothing of the second loop: the sweep did not wrap.
    EXPECT_LT (buffer.readColumn (0, 0).maximum, 60.0f);
    // A wrapped sweep would leave samples of the second loop here, with values near 44099 instead
    // of 22049.
    EXPECT_LT (buffer.readColumn (0, columns - 1).maximum, (float) samplesPerLoop + 60.0f);

    // Later pieces keep the picture.
    const Ramp later (512);
    fill (*layer, later, 512, true);
    EXPECT_LT (buffer.readColumn (0, columns - 1).maximum, (float) samplesPerLoop + 60.0f);
    EXPECT_GT (buffer.readColumn (0, columns - 1).maximum, 0.0f);

    // A retrigger sweeps again from the oscillator's phase on a cleared picture.
    layer->requestRestart();
    // The sweep position belongs to the layer and the picture to the buffer, so a retrigger has to
    // ask both. Both requests take effect in the next fill.
    buffer.requestReset();
    fill (*layer, later, 512, true);
    EXPECT_EQ (buffer.readColumn (0, columns - 1).filled, 0.0f);
    EXPECT_EQ (buffer.readColumn (0, 5).filled, 1.0f);
    // 512 samples at 57.7 per column reach about column 8, so column 5 is filled and the last
    // column is still empty.
    EXPECT_LT (buffer.getNextColumn(), 20);
}

TEST_F (Capture, theCaptureUsesTheRecordsColumnCountNeverMoreThanItHolds)
{
    ScopeColumnBuffer buffer (true, 0.0f);
    auto layer = makeLayer (buffer);
    const Ramp ramp (samplesPerLoop);

    // A view 100 pixels wide: the loop spreads over 100 columns.
    buffer.setColumnCount (100);
    // A new column count makes the old picture meaningless, so it asks for a reset; the fill below
    // carries it out and takes over the count.
    EXPECT_TRUE (buffer.isResetRequested());
    fill (*layer, ramp, samplesPerLoop);
    EXPECT_FALSE (buffer.isResetRequested());
    EXPECT_EQ (layer->getColumnCount(), 100);
    EXPECT_EQ (buffer.readColumn (0, 99).filled, 1.0f);
    // Column 50 of 100 begins at sample 11025. The tolerance is two columns of 220.5 samples each.
    EXPECT_NEAR (buffer.readColumn (0, 50).minimum, samplesPerLoop / 2.0f, 2.0f * samplesPerLoop / 100.0f);
    EXPECT_EQ (buffer.readColumn (0, 100).filled, 0.0f);

    // A view wider than the rings: still 382 columns.
    buffer.setColumnCount (1000);
    fill (*layer, ramp, samplesPerLoop);
    EXPECT_EQ (layer->getColumnCount(), columns);
    EXPECT_EQ (buffer.readColumn (0, columns - 1).filled, 1.0f);
    EXPECT_LE (buffer.getNextColumn(), columns);
}

TEST_F (Capture, aPieceSweepingSeveralTimesKeepsOnlyItsLastSweep)
{
    ScopeColumnBuffer buffer (true, 0.0f);
    auto layer = makeLayer (buffer);
    // Loops per second times columns, divided by the sample rate, gives columns per sample: 346.3
    // * 382 / 44100 = 3. One sweep then takes about 127.3 samples, so 512 samples sweep four
    // times.
    layer->setRate ((float) (3.0 * sampleRate / columns)); // three columns per sample
    const Ramp ramp (512);
    fill (*layer, ramp, 512);

    // 382 / 3 + 2 = 129 in whole numbers, so the last sweep can hold nothing older than sample
    // 383. An older value in a column would come from a sweep that should have been overwritten.
    const int lastSweep = 512 - (columns / 3 + 2);
    for (int c = 0; c < columns; ++c)
    {
        const auto column = buffer.readColumn (0, c);
        EXPECT_EQ (column.filled, 1.0f) << c;
        EXPECT_GE (column.minimum, (float) lastSweep - 1.0f) << c;
        EXPECT_EQ (column.minimum, column.maximum) << c; // one sample per column
    }
}

TEST_F (Capture, captureRunsOnlyWhileAnEditorIsOpenAndOpeningClearsThePictures)
{
    OscilloscopeProcessor scope (provider);
    ScopeColumnBuffer input (true, 0.0f), output (true, 0.0f), sideChain (false, 0.25f);
    // The order matters: feed() addresses a layer by its index, and the constants inputLayer,
    // outputLayer and sideChainLayer count in this order.
    for (auto* buffer : { &input, &output, &sideChain })
        scope.addLayer (*buffer);
    scope.setOscillatorState (loopRate, 0.0f, false);
    EXPECT_EQ (output.getRate(), loopRate);

    const std::vector<float> constant (512, 0.5f);
    scope.feed (OscilloscopeProcessor::inputLayer, constant.data(), constant.data(), 512);
    // While inactive, feed() drops the audio. If it did not, 512 samples would have filled column
    // 3, as they do below.
    EXPECT_EQ (input.readColumn (0, 3).filled, 0.0f);

    scope.setActive (true);
    EXPECT_TRUE (input.isResetRequested() && output.isResetRequested() && sideChain.isResetRequested());
    scope.feed (OscilloscopeProcessor::inputLayer, constant.data(), constant.data(), 512);
    EXPECT_EQ (input.readColumn (0, 3).minimum, 0.5f);
    EXPECT_EQ (input.readColumn (1, 3).maximum, 0.5f);

    // A mono buffer takes the left channel; its columns start at the initial value.
    scope.feed (OscilloscopeProcessor::sideChainLayer, constant.data(), nullptr, 512);
    EXPECT_EQ (sideChain.readColumn (0, 3).minimum, 0.5f);
    // The fed piece reaches about column 8, so column 300 still has the value that the reset
    // wrote, the buffer's own 0.25.
    EXPECT_EQ (sideChain.readColumn (0, 300).minimum, 0.25f);
    EXPECT_FALSE (sideChain.isStereo());
}

TEST_F (Capture, fillingNeitherAllocatesNorLocks)
{
    if (! AudioThreadGuard::isAvailable())
        GTEST_SKIP() << "the sanitizer owns the allocator";

    ScopeColumnBuffer buffer (true, 0.0f);
    auto slow = makeLayer (buffer);
    auto fast = makeLayer (buffer);
    // 5000 loops per second are 8.8 samples per loop, so each piece sweeps dozens of times and
    // takes the path for several columns per sample.
    fast->setRate (5000.0f);
    const Ramp ramp (512);

    // Counting starts here, so the layers and the ramp, whose vectors allocate, must exist before
    // this line.
    AudioThreadGuard::Scope scope;
    for (int piece = 0; piece < 100; ++piece)
    {
        // Regular resets bring the clearing of the picture into the count as well.
        if (piece % 10 == 0)
            buffer.requestReset();
        fill (*slow, ramp, 512, piece % 2 == 0);
        fill (*fast, ramp, 512);
    }
    EXPECT_EQ (scope.counts().allocations, 0);
    EXPECT_EQ (scope.counts().locks, 0);
}

namespace
{
class CapturingProcessor : public AudioProcessor
{
public:
    using AudioProcessor::getOscilloscope;
};

// Writes straight into the audio copy of the document, so the capture switches during the call,
// without a queue to run.
void setEditorOpen (AudioProcessor& processor, bool open)
{
    processor.getAudioDocument()->metaData.editorOpen.getSimpleModifier().set (open, StateUpdateContext::ofKind (StateUpdateContext::audioChange));
}

int filledColumns (const ScopeColumnBuffer& buffer)
{
    int filled = 0;
    for (int c = 0; c < columns; ++c)
        filled += buffer.readColumn (0, c).filled > 0.0f ? 1 : 0;
    return filled;
}
} // namespace

TEST (CaptureInProcessor, theSideChainLayerShowsWhileTheSideChainDiffersAndHidesAfterASecond)
{
    constexpr double processRate = 48000.0;
    constexpr int block = 480;

    CapturingProcessor processor;
    auto layout = processor.getBusesLayout();
    // Bus 1 is the side-chain. With it on, the block has four channels: 0 and 1 are the main
    // input, 2 and 3 the side-chain.
    layout.inputBuses.getReference (1) = juce::AudioChannelSet::stereo();
    ASSERT_TRUE (processor.setBusesLayout (layout));
    TestPlayHead head;
    processor.setPlayHead (&head);
    processor.prepareToPlay (processRate, block);
    head.play (120.0, 0.0);
    processor.getOscilloscope()->setActive (true);

    auto& shared = *processor.getProductFactory().getService<SharedObjects> (ServiceDomain::instance);
    auto& input = shared.getScopeBuffer (OscilloscopeProcessor::inputLayer);
    auto& sideChain = shared.getScopeBuffer (OscilloscopeProcessor::sideChainLayer);

    juce::MidiBuffer midi;
    double ppq = 0.0;
    auto run = [&] (int blocks, float sideChainLevel, bool sameAsInput)
    {
        juce::AudioBuffer<float> buffer (4, block);
        for (int b = 0; b < blocks; ++b)
        {
            for (int i = 0; i < block; ++i)
            {
                const float main = 0.4f * std::sin (0.05f * (float) i);
                for (int c = 0; c < 2; ++c)
                {
                    buffer.setSample (c, i, main);
                    buffer.setSample (2 + c, i, sameAsInput ? main : sideChainLevel);
                }
            }
            head.play (120.0, ppq);
            // At 120 BPM two beats pass per second, so a block of 480 samples at 48 kHz advances
            // the position by 0.02 beats.
            ppq += 2.0 * block / processRate;
            processor.processBlock (buffer, midi);
        }
    };

    // A silent side-chain is not shown.
    run (4, 0.0f, false);
    EXPECT_GT (filledColumns (input), 0);
    EXPECT_EQ (filledColumns (sideChain), 0);

    run (4, 0.3f, false);
    EXPECT_GT (filledColumns (sideChain), 0);
    EXPECT_EQ (sideChain.readColumn (0, sideChain.getNextColumn() - 1).maximum, 0.3f);

    // Equal to the input: still shown for just under a second, then hidden and cleared.
    run (99, 0.0f, true);
    EXPECT_FALSE (sideChain.isResetRequested());
    run (2, 0.0f, true);
    EXPECT_TRUE (sideChain.isResetRequested());
}

TEST (CaptureInProcessor, runsWhileTheDocumentSaysAnEditorIsOpen)
{
    CapturingProcessor processor;
    ASSERT_NE (processor.getAudioDocument(), nullptr);
    auto& scope = *processor.getOscilloscope();
    EXPECT_FALSE (scope.isActive());

    // The editor sets the message copy; the change reaches the capture when
    // the audio queue runs.
    auto* message = dynamic_cast<PluginState*> (processor.getProductFactory().getService<PluginStateBase> (ServiceDomain::message));
    ASSERT_NE (message, nullptr);
    message->metaData.editorOpen.getSimpleModifier().set (true, StateUpdateContext::ofKind (StateUpdateContext::messageChange));
    EXPECT_FALSE (scope.isActive());
    // The test drains the audio queue itself, in place of a running audio thread.
    processor.getProductFactory().getService<TaskQueue> (ServiceDomain::audio)->runPending();
    EXPECT_TRUE (scope.isActive());

    setEditorOpen (processor, false);
    EXPECT_FALSE (scope.isActive());
    setEditorOpen (processor, true);
    EXPECT_TRUE (scope.isActive());
}

// A load sent off the message thread (a host restoring from a thread of its
// own; in the VST3 wrapper the processor's very first state, sent before the
// plug-in's message manager exists) reaches the audio copy at the next block
// and the message copy only when the message queue runs. An editor opened in
// between still switches the capture on: the open flag is no part of the
// loaded document, so that load must not make the audio side drop it as
// older. (In a VST3 host the picture stayed a flat line.)
TEST (CaptureInProcessor, startsWhenTheEditorOpensWhileALoadFromAnotherThreadIsOnItsWay)
{
    constexpr int block = 512;
    CapturingProcessor processor;
    TestPlayHead head;
    processor.setPlayHead (&head);
    processor.prepareToPlay (sampleRate, block);
    head.play (120.0, 0.0);

    juce::MemoryBlock saved;
    processor.getStateInformation (saved);
    // The thread matters for its identity, not for timing: the load has to come from outside the
    // message thread. Joining at once keeps the order of steps fixed.
    std::thread restore ([&] { processor.setStateInformation (saved.getData(), (int) saved.getSize()); });
    restore.join();

    juce::AudioBuffer<float> buffer (2, block);
    juce::MidiBuffer midi;
    double ppq = 0.0;
    const auto run = [&] (int blocks)
    {
        for (int b = 0; b < blocks; ++b)
        {
            for (int c = 0; c < 2; ++c)
                for (int i = 0; i < block; ++i)
                    buffer.setSample (c, i, 0.5f * std::sin (0.01f * (float) (b * block + i)));
            head.play (120.0, ppq);
            ppq += 2.0 * block / sampleRate;
            processor.processBlock (buffer, midi);
        }
    };
    run (1);   // the audio copy takes the load; the message copy has not yet

    std::unique_ptr<juce::AudioProcessorEditor> editor (processor.createEditor());
    ASSERT_NE (editor, nullptr);
    // 40 blocks of 512 samples are about 0.46 s, or 0.93 beats at 120 BPM, enough to fill more
    // than half the columns.
    run (40);

    auto& shared = *processor.getProductFactory().getService<SharedObjects> (ServiceDomain::instance);
    EXPECT_TRUE (processor.getAudioDocument()->metaData.editorOpen.getValue());
    EXPECT_TRUE (processor.getOscilloscope()->isActive());
    for (int layer : { OscilloscopeProcessor::inputLayer, OscilloscopeProcessor::outputLayer })
    {
        SCOPED_TRACE (layer);
        EXPECT_FALSE (shared.getScopeBuffer (layer).isResetRequested());
        EXPECT_GT (filledColumns (shared.getScopeBuffer (layer)), columns / 2);
    }

    // The test plays the host's part: JUCE wants the processor told before its editor is
    // destroyed. The queue and one more block then carry the closed flag to the audio side.
    processor.editorBeingDeleted (editor.get());
    editor.reset();
    processor.getProductFactory().getService<TaskQueue> (ServiceDomain::message)->runPending();
    run (1);
    EXPECT_FALSE (processor.getOscilloscope()->isActive());
    processor.releaseResources();
}
