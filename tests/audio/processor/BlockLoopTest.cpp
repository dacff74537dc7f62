/*
 * Drives the product processor through a recording subclass and checks how one host block is cut
 * up: first into sub-blocks of at most 512 samples, then into pieces at the positions of note
 * events. Each test fills the fixture's buffer and MIDI, calls processBlock and compares what the
 * overridden hooks stored, or what the ports, the transport clock and the output buffer hold
 * afterwards. The recorded sub-blocks, pieces and notes pile up over successive blocks until
 * forget() empties them. Posted events are kept apart from that, because some tests count them
 * over several blocks.
 */
#include "audio/processor/AllPorts.h"
#include "audio/math/AudioMath.h"
#include "audio/processor/AudioProcessor.h"
#include "support/DocumentEdits.h"
#include "support/TestPlayHead.h"

#include <gtest/gtest.h>

namespace
{
// The product processor with its block-loop hooks recorded.
class RecordingProcessor : public AudioProcessor
{
public:
    struct Piece
    {
        int offset, length;
        // ppq is the transport position at the start of the piece; rampFirst and rampLast are the
        // ramp's values for its first and last sample.
        double ppq, rampFirst = 0.0, rampLast = 0.0;
        // Position and length alone decide equality, so expected pieces can be written without a
        // transport position. The ppq values are compared separately, with a tolerance.
        bool operator== (const Piece& o) const { return offset == o.offset && length == o.length; }
    };

    struct Note
    {
        // position counts from the start of the sub-block, so the place in the host block is
        // subBlockOffset + position: an event at 600 is recorded as 512 and 88.
        int subBlockOffset, position, note;
    };

    AudioMath& math() { return *audioMath; }
    AllPorts& allPorts() { return *ports; }
    using NoteReactiveProcessor::getEvents;

    std::vector<std::pair<int, int>> subBlocks;
    std::vector<Piece> pieces;
    std::vector<Note> notes;
    std::vector<int> postedEvents;

protected:
    void preProcessSubBlock (juce::AudioBuffer<float>&, juce::MidiBuffer&, int offset, int length) override
    {
        subBlocks.emplace_back (offset, length);
        // Remembered here because a note event carries only its position within the sub-block;
        // handleNoteEvent pairs it with this offset, which works because this hook runs before the
        // sub-block's events are dispatched.
        currentSubBlock = offset;
    }

    void processPiece (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi, int offset, int length) override
    {
        // The ramp is read before the base class processes the piece, so the values are those the
        // piece starts with. Index 0 is the first sample of the piece, not of the block, and
        // length must be at least 1 for length - 1 to be a valid index.
        const auto& ramp = audioMath->getPpqRamp();
        pieces.push_back ({ offset, length, audioMath->getPpq(), ramp.valueAt (0), ramp.valueAt (length - 1) });
        AudioProcessor::processPiece (buffer, midi, offset, length);
    }

    void handleNoteEvent (const NoteEvent& event) override
    {
        notes.push_back ({ currentSubBlock, event.position, event.note });
        AudioProcessor::handleNoteEvent (event);
    }

    // Stores the id instead of passing it on, so in these tests the events end in this vector.
    void postDirectActionEvent (int id) override { postedEvents.push_back (id); }

private:
    int currentSubBlock = 0;
};

constexpr double rate = 48000.0;

struct BlockLoopFixture : ::testing::Test
{
    // The used wave is flat at 1: the modulation hands the loop its input back.
    BlockLoopFixture()
    {
        // A fatal assertion cannot be used in a constructor, hence EXPECT. The tests that compare
        // output with input depend on this edit.
        EXPECT_TRUE (DocumentEdits::makeWaveFlat (*processor.getAudioDocument(), 0));
        processor.setPlayHead (&head);
        processor.prepareToPlay (rate, 512);
        // Drops whatever preparing may have posted, so that a test sees the events of its own
        // blocks only.
        processor.postedEvents.clear();
    }

    // Runs one block of n samples of a ramp signal with these note-ons.
    void run (int n, std::initializer_list<std::pair<int, int>> noteOns = {})
    {
        // The last argument lets the buffer keep its allocation when the block gets smaller.
        buffer.setSize (2, n, false, false, true);
        for (int ch = 0; ch < 2; ++ch)
            for (int i = 0; i < n; ++i)
                buffer.setSample (ch, i, (float) (ch + 1) * 0.001f * (float) (i % 997));
        // processBlock works in place, so the input has to be kept before the call.
        input.makeCopyOf (buffer);

        midi.clear();
        for (auto [position, note] : noteOns)
            midi.addEvent (juce::MidiMessage::noteOn (1, note, (juce::uint8) 100), position);

        processor.processBlock (buffer, midi);
    }

    // Leaves postedEvents alone; a test that needs those empty clears them itself.
    void forget()
    {
        processor.subBlocks.clear();
        processor.pieces.clear();
        processor.notes.clear();
    }

    using Pieces = std::vector<RecordingProcessor::Piece>;
    // Builds an expected piece; the ppq of 0.0 is a filler that the comparison ignores.
    static RecordingProcessor::Piece piece (int offset, int length) { return { offset, length, 0.0 }; }

    // Declared before the processor and therefore destroyed after it, since the processor holds a
    // pointer to the play head.
    TestPlayHead head;
    RecordingProcessor processor;
    juce::AudioBuffer<float> buffer, input;
    juce::MidiBuffer midi;
};
} // namespace

TEST_F (BlockLoopFixture, blocksRunInSubBlocksOfAtMost512)
{
    struct Case
    {
        int n;
        std::vector<std::pair<int, int>> subBlocks;
    };
    // Covers a full split with a remainder (1300 = 512 + 512 + 276), an exact fit, one sample too
    // many and the smallest block. The exact fit must not add an empty second sub-block.
    const Case cases[] = {
        { 1300, { { 0, 512 }, { 512, 512 }, { 1024, 276 } } },
        { 512, { { 0, 512 } } },
        { 513, { { 0, 512 }, { 512, 1 } } },
        { 1, { { 0, 1 } } },
    };

    for (const auto& c : cases)
    {
        forget();
        run (c.n);
        EXPECT_EQ (processor.subBlocks, c.subBlocks) << c.n;
        ASSERT_EQ (processor.pieces.size(), c.subBlocks.size()) << "no events, one piece per sub-block";
    }
}

TEST_F (BlockLoopFixture, subBlocksAreCutAtNoteEvents)
{
    struct Case
    {
        const char* name;
        int n;
        std::vector<std::pair<int, int>> noteOns; // position, note
        Pieces pieces;
        std::vector<std::pair<int, int>> dispatched; // sub-block offset, position in it
    };
    // In the fourth case the event at 600 lies 88 samples into the second sub-block, which is cut
    // into 88 and 424 samples. The event at 1299 is 275 into the third and leaves a piece of one
    // sample.
    const Case cases[] = {
        { "an event at 0 gives no empty piece", 512, { { 0, 60 } }, { piece (0, 512) }, { { 0, 0 } } },
        { "an event inside cuts there", 512, { { 100, 60 } }, { piece (0, 100), piece (100, 412) }, { { 0, 100 } } },
        { "equal positions give no piece between them", 512, { { 100, 60 }, { 100, 61 } },
          { piece (0, 100), piece (100, 412) }, { { 0, 100 }, { 0, 100 } } },
        { "an event past a sub-block arrives reduced", 1300, { { 600, 60 }, { 1299, 62 } },
          { piece (0, 512), piece (512, 88), piece (600, 424), piece (1024, 275), piece (1299, 1) },
          { { 512, 88 }, { 1024, 275 } } },
        { "an event at the sub-block edge opens the next", 1024, { { 512, 60 } },
          { piece (0, 512), piece (512, 512) }, { { 512, 0 } } },
    };

    for (const auto& c : cases)
    {
        forget();
        midi.clear();
        buffer.setSize (2, c.n);
        buffer.clear();
        for (auto [position, note] : c.noteOns)
            midi.addEvent (juce::MidiMessage::noteOn (1, note, (juce::uint8) 100), position);
        processor.processBlock (buffer, midi);

        EXPECT_EQ (processor.pieces, c.pieces) << c.name;
        // Fatal, because the loop below indexes both lists by the expected count.
        ASSERT_EQ (processor.notes.size(), c.dispatched.size()) << c.name;
        for (size_t i = 0; i < c.dispatched.size(); ++i)
        {
            EXPECT_EQ (processor.notes[i].subBlockOffset, c.dispatched[i].first) << c.name;
            EXPECT_EQ (processor.notes[i].position, c.dispatched[i].second) << c.name;
        }
        // Every event must be consumed within its own block; one left over would fire again in the
        // next.
        EXPECT_TRUE (processor.getEvents().empty()) << c.name;
    }
}

TEST_F (BlockLoopFixture, eventsAtEqualPositionsKeepTheirArrivalOrder)
{
    // The event at 50 overtakes the first one at 200, while the three at 200 must stay as 64, 62,
    // 66. Sorting them by note number would give 62, 64, 66 and fail.
    run (512, { { 200, 64 }, { 50, 70 }, { 200, 62 }, { 200, 66 } });

    std::vector<int> order;
    for (const auto& n : processor.notes)
        order.push_back (n.note);
    EXPECT_EQ (order, (std::vector<int> { 70, 64, 62, 66 }));
}

TEST_F (BlockLoopFixture, eachPieceSeesTheTransportAndItsRampFromItsStart)
{
    // Beats per sample: 120 bpm is 2 beats a second, so one sample is 1/24000 of a beat and a
    // sub-block of 512 is about 0.0213.
    const double perSample = 120.0 / 60.0 / rate;

    // The host announced 512; the last block is more than the ramps hold.
    for (int n : { 1300, 40000 })
    {
        forget();
        // The host position is taken from the processor's own clock, so the second block continues
        // where the first ended instead of jumping.
        const double start = processor.math().getPpq();
        head.play (120.0, start);
        run (n, { { 100, 60 }, { 700, 60 } });

        // One piece for each full sub-block, one for the remainder and one more for each of the
        // two cuts: 1300 gives 2 + 3 = 5, 40000 gives 78 + 3 = 81. This holds because neither
        // length is a multiple of 512 and neither event falls on a sub-block edge.
        ASSERT_EQ (processor.pieces.size(), (size_t) (n / 512 + 3)) << n;
        for (const auto& p : processor.pieces)
        {
            const double expected = start + p.offset * perSample;
            EXPECT_NEAR (p.ppq, expected, 1e-9) << n << " at " << p.offset;
            EXPECT_NEAR (p.rampFirst, expected, 1e-9) << n << " at " << p.offset;
            // The last sample lies length - 1 steps after the first. For the piece at 1024 with
            // 276 samples that is start + 1299 / 24000.
            EXPECT_NEAR (p.rampLast, expected + (p.length - 1) * perSample, 1e-9) << n << " at " << p.offset;
        }
        EXPECT_NEAR (processor.math().getPpq(), start + n * perSample, 1e-9) << n;
    }
}

TEST_F (BlockLoopFixture, aBlockOfNoSamplesChangesNothing)
{
    head.play (120.0, 3.0, 1.0);
    // A real block first, so that the clock and the ramp's read index have moved off their initial
    // values and an accidental reset would show.
    run (256);
    forget();
    // The block above started playback and so posted an event, which must not count against the
    // empty block.
    processor.postedEvents.clear();

    auto& math = processor.math();
    const double ppq = math.getPpq(), seconds = math.getSeconds();
    const int readIndex = math.getPpqRamp().getReadIndex();

    // The host reports exactly the position the clock has reached, so the empty block brings no
    // jump that could move it. The values are then compared for exact equality.
    head.play (120.0, ppq, seconds);
    run (0);
    EXPECT_TRUE (processor.subBlocks.empty());
    EXPECT_TRUE (processor.pieces.empty());
    EXPECT_EQ (math.getPpq(), ppq);
    EXPECT_EQ (math.getSeconds(), seconds);
    EXPECT_EQ (math.getPpqRamp().getReadIndex(), readIndex);
    EXPECT_TRUE (processor.postedEvents.empty());
}

TEST_F (BlockLoopFixture, withoutPlayHeadTheTempoIsTheMinimumAndTheTransportStaysStopped)
{
    processor.setPlayHead (nullptr);
    for (int block = 0; block < 4; ++block)
    {
        run (512);
        // Checked after every block, so a tempo or play state that only drifts in later blocks is
        // caught as well.
        EXPECT_EQ (processor.math().getTempo(), 1.0);
        EXPECT_FALSE (processor.math().isPlaying());
    }
    EXPECT_TRUE (processor.postedEvents.empty());
    // Stopped, the loop's clock only free-runs at the minimum tempo.
    EXPECT_NEAR (processor.math().getPpq(), 4 * 512 / 60.0 / rate, 1e-12);
}

TEST_F (BlockLoopFixture, playbackStartAndStopPostTheirEventsOnce)
{
    // Stopped is already the initial state, so a first block that reports it is no change and
    // posts nothing.
    head.stop();
    run (512);
    EXPECT_TRUE (processor.postedEvents.empty());

    for (int block = 0; block < 3; ++block)
    {
        // 0.0213 is roughly the beats that 512 samples take at this tempo, so the positions follow
        // on from block to block.
        head.play (120.0, block * 0.0213);
        run (512);
    }
    head.stop();
    run (512);
    run (512);
    head.play (120.0, 0.0);
    run (512);

    // Three playing blocks give one start and two stopped blocks give one stop. Playing again
    // gives a second start, so the event is posted once per change and not once per run of the
    // processor.
    EXPECT_EQ (processor.postedEvents,
               (std::vector<int> { AudioProcessorBase::playbackStartedEventId, AudioProcessorBase::playbackStoppedEventId,
                                   AudioProcessorBase::playbackStartedEventId }));
}

TEST_F (BlockLoopFixture, audioPassesThroughAFlatWaveUnchanged)
{
    // The lengths cover several sub-blocks with a remainder, a block far shorter than a sub-block,
    // and eight full sub-blocks. The note at 3 adds a cut, which must not disturb a sample: the 7
    // samples run as 3 and 4. The comparison is exact.
    for (int n : { 1300, 7, 4096 })
    {
        run (n, { { 3, 60 } });
        for (int ch = 0; ch < 2; ++ch)
            for (int i = 0; i < n; ++i)
                ASSERT_EQ (buffer.getSample (ch, i), input.getSample (ch, i)) << n << " ch " << ch << " at " << i;
    }
}

TEST_F (BlockLoopFixture, aMonoBusFeedsChannelZeroToBothPortChannels)
{
    auto layout = processor.getBusesLayout();
    layout.inputBuses.getReference (0) = juce::AudioChannelSet::mono();
    layout.outputBuses.getReference (0) = juce::AudioChannelSet::mono();
    ASSERT_TRUE (processor.setBusesLayout (layout));
    // Prepared again, since the fixture's constructor prepared the processor for the previous bus
    // layout.
    processor.prepareToPlay (rate, 512);

    buffer.setSize (1, 64);
    for (int i = 0; i < 64; ++i)
        buffer.setSample (0, i, 0.01f * (float) i);
    input.makeCopyOf (buffer);
    midi.clear();
    processor.processBlock (buffer, midi);

    const auto& port = processor.allPorts().mainInput;
    // The port still holds the block's samples after processBlock: 64 samples without events make
    // a single piece, so index i in the port is sample i of the block.
    EXPECT_TRUE (port.perSample);
    for (int i = 0; i < 64; ++i)
    {
        ASSERT_EQ (port.channel (0)[i], input.getSample (0, i));
        ASSERT_EQ (port.channel (1)[i], input.getSample (0, i));
        ASSERT_EQ (buffer.getSample (0, i), input.getSample (0, i));
    }
    // The side-chain is off: silence, which the latency delay may have expanded.
    const auto& sideChain = processor.allPorts().sideChain;
    // A constant port has a meaningful value at index 0 only, so the other samples are read just
    // when the port is per-sample.
    for (int i = 0; i < (sideChain.perSample ? 64 : 1); ++i)
        for (int ch = 0; ch < 2; ++ch)
            ASSERT_EQ (sideChain.channel (ch)[i], 0.0f) << "the side-chain is off";
}

TEST_F (BlockLoopFixture, theSideChainReachesItsPortWhenItsBusIsOn)
{
    auto layout = processor.getBusesLayout();
    layout.inputBuses.getReference (1) = juce::AudioChannelSet::stereo();
    ASSERT_TRUE (processor.setBusesLayout (layout));
    processor.prepareToPlay (rate, 512);

    // The host buffer holds the buses one after another: channels 0 and 1 are the main input, 2
    // and 3 the side-chain.
    buffer.setSize (4, 32);
    for (int ch = 0; ch < 4; ++ch)
        for (int i = 0; i < 32; ++i)
            buffer.setSample (ch, i, (float) (ch * 100 + i));
    midi.clear();
    processor.processBlock (buffer, midi);

    const auto& sideChain = processor.allPorts().sideChain;
    EXPECT_TRUE (sideChain.perSample);
    EXPECT_EQ (sideChain.channel (0)[5], 205.0f);
    EXPECT_EQ (sideChain.channel (1)[5], 305.0f);
    EXPECT_EQ (buffer.getSample (1, 5), 105.0f);
}

TEST_F (BlockLoopFixture, midiFilterAndControllersBecomeEvents)
{
    midi.clear();
    midi.addEvent (juce::MidiMessage::noteOn (1, 60, (juce::uint8) 90), 10);
    midi.addEvent (juce::MidiMessage::noteOn (1, 61, (juce::uint8) 0), 20);   // a note-off
    midi.addEvent (juce::MidiMessage::noteOff (1, 62), 30);
    midi.addEvent (juce::MidiMessage::controllerEvent (1, 123, 0), 40);
    midi.addEvent (juce::MidiMessage::controllerEvent (1, 7, 100), 50);      // ignored
    const juce::uint8 sysex[] = { 1, 2, 3, 4, 5, 6, 7, 8, 9, 10 };
    midi.addEvent (juce::MidiMessage::createSysExMessage (sysex, (int) sizeof (sysex)), 60);

    // Set before processBlock, because the filter is applied while that call turns MIDI into
    // events.
    processor.setNoteFilter (true, 60);
    buffer.setSize (2, 512);
    buffer.clear();
    processor.processBlock (buffer, midi);

    // Only the note-on at 10 and the all-notes-off controller at 40 cut the block. The filtered
    // events at 20 and 30, the volume controller at 50 and the system exclusive message at 60
    // leave no trace.
    EXPECT_EQ (processor.pieces, (Pieces { piece (0, 10), piece (10, 30), piece (40, 472) }))
        << "the filtered notes cut nothing; all-notes-off passes unfiltered";
    // The all-notes-off cuts a piece but does not arrive as a note event, so one entry is left.
    ASSERT_EQ (processor.notes.size(), 1u);
    EXPECT_EQ (processor.notes[0].note, 60);
}
