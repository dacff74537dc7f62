/*
 * Renders the input file offline through the plug-in, from opening the files to replacing the
 * output file and saving the state. run() calls the preparing steps in a fixed order and stops at
 * the first failed result, then hands the sample rate to render(). The readers opened first decide
 * the bus layout, and the layout step leaves two flags, feedSidechain and channelsInOrder, that
 * bounce() and inputChannelIndex() rely on later. render() brackets the block loop with preparing
 * and releasing the plug-in, and the state is saved between the two, once the audio is complete.
 */
#include "FileRenderer.h"

#include "StateFile.h"
#include "TransportPlayHead.h"

#include <algorithm>

namespace
{
// Note-offs follow their note-on after a sixteenth.
constexpr double noteLengthInBeats = 0.25;
// JUCE counts MIDI channels from 1, not 0.
constexpr int midiChannel = 1;
// The side-chain bus is fed as stereo whatever the file has, so a mono file still fills two
// channels.
constexpr int sidechainChannels = 2;

// Returns either a reader with at least one channel or null with `error` set, so callers only need
// to test for null.
std::unique_ptr<juce::AudioFormatReader> openReader (juce::AudioFormatManager& formats, const juce::File& file,
                                                     juce::String& error)
{
    // Tested apart from the format check so that a mistyped path gets a different message from an
    // unreadable file.
    if (! file.existsAsFile())
    {
        error = "audio file not found: " + file.getFullPathName();
        return {};
    }

    std::unique_ptr<juce::AudioFormatReader> reader (formats.createReaderFor (file));
    if (reader == nullptr)
        error = "cannot read audio file " + file.getFullPathName() + " (not a readable WAV, AIFF, FLAC or Ogg file)";
    else if (reader->numChannels < 1)
    {
        // The reader is dropped here because a non-null return promises a usable channel count to
        // the layout step.
        error = "audio file " + file.getFullPathName() + " has no audio channels";
        reader.reset();
    }
    return reader;
}

// Builds the layout text for error messages, for example a main input and output followed by the
// state of the second input bus. Further buses are left out.
juce::String describeLayout (const juce::AudioProcessor::BusesLayout& layout)
{
    auto text = layout.getMainInputChannelSet().getDescription() + " in, "
                + layout.getMainOutputChannelSet().getDescription() + " out";
    if (layout.inputBuses.size() > 1)
        text << ", side-chain " << (layout.inputBuses[1].isDisabled() ? juce::String ("disabled")
                                                                        : layout.inputBuses[1].getDescription());
    return text;
}
} // namespace

// Both arguments are kept as references and must outlive the renderer. The formats have to be
// registered before openInputs(), since the manager can only open formats it knows.
FileRenderer::FileRenderer (juce::AudioPluginInstance& p, const HostOptions& o) : plugin (p), options (o)
{
    audioFormats.registerBasicFormats();
}

// The order of the steps matters: the layout needs the channel counts of the opened files, and
// parameters come after the state so that a --param value overrides the restored one.
juce::Result FileRenderer::run()
{
    for (auto step : { &FileRenderer::openInputs, &FileRenderer::applyBusLayout,
                       &FileRenderer::restoreState, &FileRenderer::applyParameters })
        if (auto result = (this->*step)(); result.failed())
            return result;

    // Nothing is resampled. A --rate other than the file's relabels the same samples, so a 44100
    // Hz file rendered with --rate 88200 comes out half as long in seconds.
    const double sampleRate = options.sampleRate.value_or (input->sampleRate);
    // The parser already holds --rate to this range, so this catches a file whose own rate lies
    // outside it.
    if (sampleRate < 8000.0 || sampleRate > 768000.0)
        return juce::Result::fail ("unsupported sample rate " + juce::String (sampleRate) + " of "
                                   + options.input.getFullPathName() + "; give one with --rate");

    return render (sampleRate);
}

juce::Result FileRenderer::openInputs()
{
    juce::String error;
    input = openReader (audioFormats, options.input, error);
    if (input == nullptr)
        return juce::Result::fail (error);

    // A default-constructed File stands for an option that was not given.
    if (options.sidechain == juce::File())
        return juce::Result::ok();

    sidechain = openReader (audioFormats, options.sidechain, error);
    if (sidechain == nullptr)
        return juce::Result::fail (error);
    if (sidechain->numChannels > 2)
        return juce::Result::fail ("the side-chain file must be mono or stereo: " + options.sidechain.getFullPathName());
    // Both files are read at the same sample position, so they only stay in step at equal rates.
    // Their lengths may differ; the input's length alone sets the length of the render.
    if (sidechain->sampleRate != input->sampleRate)
        return juce::Result::fail ("the side-chain file's sample rate (" + juce::String (sidechain->sampleRate)
                                   + ") differs from the input's (" + juce::String (input->sampleRate) + ")");
    return juce::Result::ok();
}

// Tries up to three arrangements: the layout the files ask for, the same with the plug-in's own
// side-chain set, and finally its unchanged channels taken in order. On success the two flags tell
// bounce() what to feed and where.
juce::Result FileRenderer::applyBusLayout()
{
    auto layout = plugin.getBusesLayout();
    if (layout.inputBuses.isEmpty() || layout.outputBuses.isEmpty())
        return juce::Result::fail ("the plug-in has no main input and output bus");

    const bool hasSidechainBus = layout.inputBuses.size() > 1;
    if (sidechain != nullptr && ! hasSidechainBus)
        return juce::Result::fail ("the plug-in has no side-chain input");

    // The main input and output get the same set, derived from the channel count alone: 1 gives
    // mono, 2 gives stereo.
    const auto mainSet = juce::AudioChannelSet::canonicalChannelSet ((int) input->numChannels);
    layout.inputBuses.getReference (0) = mainSet;
    layout.outputBuses.getReference (0) = mainSet;

    // Remembered before the entry is overwritten, because the second attempt below puts it back.
    const auto sidechainBefore = hasSidechainBus ? layout.inputBuses[1] : juce::AudioChannelSet();
    if (hasSidechainBus)
        layout.inputBuses.getReference (1) = sidechain != nullptr ? juce::AudioChannelSet::stereo()
                                                                  : juce::AudioChannelSet::disabled();

    bool applied = plugin.setBusesLayout (layout);

    // A VST plug-in cannot switch a bus off: keep its side-chain as it is
    // and feed it silence, as a DAW does.
    if (! applied && hasSidechainBus && sidechain == nullptr && ! sidechainBefore.isDisabled())
    {
        layout.inputBuses.getReference (1) = sidechainBefore;
        applied = plugin.setBusesLayout (layout);
    }

    // Stays false for a side-chain bus that is kept without a file; its channels then hold the
    // silence bounce() clears them to.
    feedSidechain = sidechain != nullptr;
    if (applied)
        return juce::Result::ok();

    // JUCE's VST host lets no layout change once a plug-in has more than one
    // bus, and a VST describes its pins one by one: take the plug-in's own
    // channels in order, main input first, then the side-chain, when their
    // numbers fit the files.
    const int channels = (int) input->numChannels;
    // With a stereo input, 4 inputs and 2 outputs fit with or without a side-chain file, while 2
    // inputs and 2 outputs fit only without one.
    const int inputs = plugin.getTotalNumInputChannels(), outputs = plugin.getTotalNumOutputChannels();
    const bool channelsFit = outputs == channels
                             && (inputs == channels + sidechainChannels || (inputs == channels && sidechain == nullptr));
    if (! channelsFit)
        return juce::Result::fail ("the plug-in refuses the bus layout " + describeLayout (layout) + " (it has "
                                   + juce::String (inputs) + " input and " + juce::String (outputs)
                                   + " output channels)");

    // From here on channel positions are counted by inputChannelIndex() instead of being asked
    // from the plug-in's buses.
    channelsInOrder = true;
    return juce::Result::ok();
}

// In the fixed layout the side-chain starts right after the main channels: with a stereo input,
// bus 1 channel 0 goes to index 0 + 2 = 2. Otherwise the plug-in's bus arrangement gives the
// index.
int FileRenderer::inputChannelIndex (int bus, int channel) const
{
    if (channelsInOrder)
        return bus == 0 ? channel : (int) input->numChannels + channel;
    return plugin.getChannelIndexInProcessBlockBuffer (true, bus, channel);
}

juce::Result FileRenderer::restoreState()
{
    if (options.stateIn == juce::File())
        return juce::Result::ok();

    juce::MemoryBlock state;
    // The file is read completely before the plug-in is touched, so a failed read leaves its state
    // as it was.
    if (auto result = StateFile::read (options.stateIn, state); result.failed())
        return result;

    plugin.setStateInformation (state.getData(), (int) state.getSize());
    return juce::Result::ok();
}

// Values are normalised, 0 to 1, and set in the order given, so the last one wins when an index is
// repeated.
juce::Result FileRenderer::applyParameters()
{
    const auto& parameters = plugin.getParameters();
    for (const auto& setting : options.parameters)
    {
        // Only the upper end is tested because the parser refuses negative indexes. With 10
        // parameters, index 9 is the last that passes.
        if (setting.index >= parameters.size())
            return juce::Result::fail ("parameter index " + juce::String (setting.index) + " out of range (the plug-in has "
                                       + juce::String (parameters.size()) + " parameters)");
        parameters[setting.index]->setValue (setting.value);
    }
    return juce::Result::ok();
}

// Turns the notes from beats into absolute sample positions, two events a note, sorted for the
// single forward pass in bounce().
std::vector<FileRenderer::TimedEvent> FileRenderer::scheduleNotes (double sampleRate) const
{
    // A separate timeline used only for the conversion. It does not take the --stop setting, so a
    // stopped transport leaves the notes where they are.
    const TransportPlayHead timeline (sampleRate, options.bpm, true);
    std::vector<TimedEvent> events;

    for (const auto& note : options.notes)
    {
        events.push_back ({ timeline.samplePositionOf (note.ppq),
                            juce::MidiMessage::noteOn (midiChannel, note.note, (juce::uint8) note.velocity) });
        events.push_back ({ timeline.samplePositionOf (note.ppq + noteLengthInBeats),
                            juce::MidiMessage::noteOff (midiChannel, note.note) });
    }

    // The sort must be stable: for the same key at beats 0 and 0.25, the first note's off and the
    // second's on share a sample, and the off, added earlier, has to stay in front or it would end
    // the new note.
    std::stable_sort (events.begin(), events.end(), [] (const auto& a, const auto& b) { return a.sample < b.sample; });
    return events;
}

// Once the play head is set there is no early return: failures are carried in `result` so that the
// clean-up at the end runs in every case.
juce::Result FileRenderer::render (double sampleRate)
{
    TransportPlayHead playHead (sampleRate, options.bpm, options.playing);
    plugin.setPlayHead (&playHead);
    // Set before prepareToPlay() so that the plug-in already knows it runs offline when it
    // prepares.
    plugin.setNonRealtime (true);
    plugin.prepareToPlay (sampleRate, options.blockSize);

    auto result = juce::Result::ok();
    // Preparing may make a plug-in change its buses. bounce() copies and writes as many main
    // channels as the file has, so the count is checked again before any audio runs.
    const int inputChannels = (int) input->numChannels;
    const bool layoutKept = channelsInOrder ? plugin.getTotalNumOutputChannels() == inputChannels
                                            : plugin.getMainBusNumInputChannels() == inputChannels
                                                  && plugin.getMainBusNumOutputChannels() == inputChannels;
    if (! layoutKept)
        result = juce::Result::fail ("the plug-in changed its bus layout to " + describeLayout (plugin.getBusesLayout()));

    if (result.wasOk())
        result = bounce (playHead, sampleRate);
    // Saved after the audio, so the state includes what the render changed, and not at all when
    // the bounce failed.
    if (result.wasOk())
        result = saveState();

    plugin.releaseResources();
    // The play head is a local object; the plug-in must not keep a pointer to it after this method
    // returns.
    plugin.setPlayHead (nullptr);
    return result;
}

// Writes to a temporary file first and replaces the target only after the last sample is written,
// so a failed render leaves an existing output file as it was.
juce::Result FileRenderer::bounce (TransportPlayHead& playHead, double sampleRate)
{
    const int blockSize = options.blockSize;
    const int inputChannels = (int) input->numChannels;

    juce::TemporaryFile temporary (options.output);
    auto stream = std::make_unique<juce::FileOutputStream> (temporary.getFile());
    if (! stream->openedOk())
        return juce::Result::fail ("cannot write " + options.output.getFullPathName() + ": "
                                   + stream->getStatus().getErrorMessage());

    juce::WavAudioFormat wav;
    // The writer takes over the stream only when it is created. On null the stream still belongs
    // to the unique_ptr, which closes it on the early return.
    std::unique_ptr<juce::AudioFormatWriter> writer (wav.createWriterFor (stream.get(), sampleRate,
                                                                          (unsigned int) inputChannels, 32, {}, 0));
    if (writer == nullptr)
        return juce::Result::fail ("cannot write a WAV file with " + juce::String (inputChannels) + " channels at "
                                   + juce::String (sampleRate) + " Hz");
    stream.release(); // the writer owns it now

    // processBlock() reads its input from and writes its output to the same buffer, so it needs
    // the larger count: 4 inputs and 2 outputs make 4 channels.
    const int processChannels = juce::jmax (plugin.getTotalNumInputChannels(), plugin.getTotalNumOutputChannels());
    juce::AudioBuffer<float> buffer (processChannels, blockSize);
    juce::AudioBuffer<float> inputBlock (inputChannels, blockSize);
    juce::AudioBuffer<float> sidechainBlock (feedSidechain ? (int) sidechain->numChannels : 0, blockSize);
    juce::MidiBuffer midi;

    const auto events = scheduleNotes (sampleRate);
    size_t nextEvent = 0;
    const auto length = input->lengthInSamples;
    auto result = juce::Result::ok();

    for (juce::int64 position = 0; position < length; position += blockSize)
    {
        // The last block is usually shorter: 1200 samples in blocks of 512 give 512, 512 and 176.
        const int numSamples = (int) juce::jmin ((juce::int64) blockSize, length - position);
        // The buffer still holds the previous output. Clearing it keeps that out of channels that
        // are not fed, such as a side-chain without a file.
        buffer.clear();
        midi.clear();

        if (! input->read (&inputBlock, 0, numSamples, position, true, true))
        {
            result = juce::Result::fail ("cannot read " + options.input.getFullPathName());
            break;
        }
        // The file is read into a block of its own because its channels may have to land at other
        // indexes in the process buffer.
        for (int ch = 0; ch < inputChannels; ++ch)
            buffer.copyFrom (inputChannelIndex (0, ch), 0, inputBlock, ch, 0, numSamples);

        if (feedSidechain)
        {
            if (! sidechain->read (&sidechainBlock, 0, numSamples, position, true, true))
            {
                result = juce::Result::fail ("cannot read " + options.sidechain.getFullPathName());
                break;
            }
            // A mono side-chain file feeds both channels of the stereo bus.
            for (int ch = 0; ch < sidechainChannels; ++ch)
                buffer.copyFrom (inputChannelIndex (1, ch), 0, sidechainBlock,
                                 juce::jmin (ch, sidechainBlock.getNumChannels() - 1), 0, numSamples);
        }

        // Takes the events that fall before the end of this block and makes their positions
        // relative to its start: in blocks of 512, an event at sample 600 goes into the second
        // block at offset 88. Events past the end of the input are not sent.
        for (; nextEvent < events.size() && events[nextEvent].sample < position + numSamples; ++nextEvent)
            midi.addEvent (events[nextEvent].message, (int) (events[nextEvent].sample - position));

        // A view on the same memory with the true length, so a short last block is processed and
        // written without padding.
        juce::AudioBuffer<float> block (buffer.getArrayOfWritePointers(), processChannels, numSamples);
        plugin.processBlock (block, midi);
        // Moved on only after processing, so during processBlock() the play head stands at the
        // start of the block.
        playHead.advance (numSamples);

        // The block can have more channels than the file; the writer takes the leading ones, which
        // hold the main output.
        if (! writer->writeFromAudioSampleBuffer (block, 0, numSamples))
        {
            result = juce::Result::fail ("cannot write " + options.output.getFullPathName());
            break;
        }
    }

    if (result.wasOk() && ! writer->flush())
        result = juce::Result::fail ("cannot write " + options.output.getFullPathName());
    writer.reset(); // completes the header and closes the file
    // Returning here drops the temporary file, whose destructor deletes it.
    if (result.failed())
        return result;

    // Closing the stream leaves the header in the page cache; syncing the
    // file before it replaces the target keeps a crash from leaving a torn file.
    {
        // Opening an existing file this way puts the position at its end, so the finished audio is
        // kept. The inner scope closes the file again before it is moved.
        juce::FileOutputStream sync (temporary.getFile());
        sync.flush();
        if (! sync.openedOk() || sync.getStatus().failed())
            return juce::Result::fail ("cannot write " + options.output.getFullPathName());
    }

    if (! temporary.overwriteTargetFileWithTemporary())
        return juce::Result::fail ("cannot replace " + options.output.getFullPathName());

    return juce::Result::ok();
}

// Does nothing without --state-out. Called while the plug-in is still prepared.
juce::Result FileRenderer::saveState()
{
    if (options.stateOut == juce::File())
        return juce::Result::ok();

    juce::MemoryBlock state;
    plugin.getStateInformation (state);
    return StateFile::write (options.stateOut, state);
}
