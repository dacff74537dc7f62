/*
 * Turns drum-like hits in the main or sidechain input into note events and optional MIDI notes.
 * Each sub-block is copied to detectorInput and filtered there, reduced to a flux signal in
 * fluxPort, and then replaced in that same port by delayed onset levels, which are compared with
 * the threshold. The stages share these two ports, so their order in detect matters. Long silence
 * makes the detection idle, and the first audible sub-block afterwards starts it from cleared
 * states. Queued MIDI notes are handled apart from detection, so they go on while the input is
 * silent.
 */
#include "audio/trigger/AudioTriggerProcessor.h"

#include "audio/midi/AbstractMidiPortsProcessor.h"
#include "audio/processor/AllPorts.h"
#include "audio/math/AudioMath.h"
#include "audio/math/FilterAudioMath.h"
#include "audio/trigger/StereoOnePoleCascade.h"
#include "framework/services/SharedObjects.h"

#include <algorithm>
#include <cmath>

// The flux envelope and the detector hold references to this object's ports, so they work on the
// same buffers and detect passes them nothing but the sample count.
AudioTriggerProcessor::AudioTriggerProcessor (const ServiceProvider& provider)
    : AudioNode (provider),
      settings (provider.getService<SharedObjects> (ServiceDomain::instance)->getAudioTriggerSettings()),
      fluxEnvelope (provider, detectorInput, fluxPort),
      detector (provider, { detectorInput, fluxPort, detectorOutput, settings })
{
    ports = static_cast<AllPorts*> (provider.getService<AllPortsBase> (ServiceDomain::audio));
    audioMath = provider.getService<AudioMath> (ServiceDomain::instance);
    midiPorts = provider.getService<AbstractMidiPortsProcessor> (ServiceDomain::audio);
    jassert (ports != nullptr && audioMath != nullptr);

    // Sets the windows and the level ring at once.
    audioMath->addListener (this);
    resetSilence();
}

AudioTriggerProcessor::~AudioTriggerProcessor() = default;

void AudioTriggerProcessor::sampleRateChanged (double rate)
{
    const float rateFloat = (float) rate;
    // Windows of 7 ms and 1 ms, cut to whole samples: 308 and 44 at 44.1 kHz.
    slowAggregator.setWindow ((int) (rateFloat * 0.007f));
    fastAggregator.setWindow ((int) (rateFloat * 0.001f));

    // Ten milliseconds of detector latency plus one sub-block, rounded up to
    // the next power of two above it.
    const int needed = (int) std::ceil (rate * 0.01) + portSize - 1;
    levelRing.resize (needed + 1);
}

float AudioTriggerProcessor::cutoffFrequency (float normalised) noexcept
{
    // The setting spans ten octaves above the reference frequency: 0 gives the reference itself,
    // 0.5 gives 32 times and 1 gives 1024 times that.
    return (float) FilterAudioMath::referenceFrequency * std::exp2 (10.0f * normalised);
}

void AudioTriggerProcessor::AccumulateGraphElement::operator() (AudioTriggerGraphData::Element& sum,
                                                                const AudioTriggerGraphData::Element& e) const noexcept
{
    // A detected onset wins over missed ones, however loud: 0.3 and -0.8 give 0.3. With no
    // positive value the strongest miss remains, so -0.2 and -0.8 give -0.8.
    sum.level = std::max (sum.level, e.level);
    const float larger = std::max (sum.detection, e.detection);
    sum.detection = larger > 0.0f ? larger : std::min (sum.detection, e.detection);
}

void AudioTriggerProcessor::resetDetection() noexcept
{
    for (auto* states : { &highPassStates, &lowPassStates })
        for (auto& channel : *states)
            std::fill (std::begin (channel), std::end (channel), 0.0f);

    levelRing.clear();
    fluxEnvelope.reset();
    detector.reset();
}

void AudioTriggerProcessor::resetSilence()
{
    // Starting out idle means that the first audible sub-block clears the detection states again
    // before it is analysed.
    resetDetection();
    silenceCounter = idleSilence;
    idle = true;
}

void AudioTriggerProcessor::process (juce::MidiBuffer& midi, int offset, int count, NoteEventList& events)
{
    // The ports hold portSize samples, so a larger count would run past their ends.
    count = juce::jlimit (0, portSize, count);

    // Only the detection depends on the setting. The queue below is served either way, so that
    // notes already started still get their ends, and it comes second so that it sees the onsets
    // just added.
    if (settings.isActive())
        detect (count, events);

    scheduleMidiNotes (noteQueue, midi, offset, count);
}

void AudioTriggerProcessor::switchOff (juce::MidiBuffer& midi, int offset)
{
    // Nothing may keep sounding once the trigger is off, and what waits is dropped.
    noteQueue.releaseAll (0, [&] (const juce::MidiMessage& m, int position) { sendMidi (midi, m, offset + position); });
    resetSilence();
}

void AudioTriggerProcessor::detect (int count, NoteEventList& events)
{
    StereoPort::fillConstant (ports->mainInput, count);
    StereoPort::fillConstant (ports->sideChain, count);
    StereoPort::copyRange (detectorInput, settings.usesSidechain() ? ports->sideChain : ports->mainInput, count);

    bool silent = count > 0;
    for (int c = 0; c < StereoPort::numChannels && silent; ++c)
    {
        const float* x = detectorInput.channel (c);
        for (int i = 0; i < count; ++i)
        {
            // The negated comparison makes a NaN count as sound, not as silence.
            if (! (std::abs (x[i]) <= 1e-9f))
            {
                silent = false;
                break;
            }
        }
    }
    silenceCounter = silent ? silenceCounter + count : 0;

    // More than two seconds, 96000 samples at 48 kHz, far outlasts the detector's delay of about
    // 10 ms, so going idle does not cut off an onset still waiting in its ring.
    if ((double) silenceCounter > 2.0 * audioMath->getSampleRate())
    {
        idle = true;
    }
    else if (idle)
    {
        idle = false;
        // While idle, the filters and the detector stand still, so their states date from before
        // the pause and must not meet the new sound.
        resetDetection();
    }

    if (idle)
    {
        // Nothing is detected: the graph shows no detection.
        std::fill (fluxPort.channel (0), fluxPort.channel (0) + count, 0.0f);
        fluxPort.perSample = true;
    }
    else
    {
        // Filters detectorInput in place, so the flux, the onset levels and the graph are all
        // based on the filtered signal.
        preFilter (count);

        switch (settings.getAlgorithm())
        {
            case AudioTriggerSettings::threeBands: fluxEnvelope.processThreeBands (count); break;
            case AudioTriggerSettings::eightBands: fluxEnvelope.processEightBands (count); break;
            default:                                fluxEnvelope.processSplit (count); break;
        }

        detector.process (count);
        // Must follow the detector, which has just replaced the flux in fluxPort with the onset
        // levels read here.
        addOnsets (count, events);
    }

    if (graphEnabled.load (std::memory_order_relaxed))
        writeGraph (count);
}

void AudioTriggerProcessor::preFilter (int count) noexcept
{
    const float sr = audioMath->getSampleRateFloat();
    const float hp = settings.getHpCutoff();
    const float lp = settings.getLpCutoff();

    auto gainFor = [sr] (float cutoff)
    {
        // The clamp keeps the tangent's argument below half pi, where it would grow without bound,
        // when the cutoff comes near or passes half the sample rate.
        const float g = std::tan (juce::MathConstants<float>::pi
                                  * juce::jlimit (0.0f, 0.4999f, cutoffFrequency (cutoff) / sr));
        return g / (1.0f + g);
    };

    // The end positions of the two settings, 0 for the high-pass and 1 for the low-pass, bypass
    // the filter altogether.
    if (hp > 0.0f)
        runStereoOnePoleCascade<true> (detectorInput.channel (0), detectorInput.channel (1), highPassStates[0], highPassStates[1],
                                       gainFor (hp), count);

    if (lp < 1.0f)
        runStereoOnePoleCascade<false> (detectorInput.channel (0), detectorInput.channel (1), lowPassStates[0], lowPassStates[1],
                                        gainFor (lp), count);
}

void AudioTriggerProcessor::addOnsets (int count, NoteEventList& events) noexcept
{
    const float threshold = settings.getThreshold();
    const int midiOutNote = settings.getMidiOutNote();
    const int noteLength = (int) (audioMath->getSampleRateFloat() * 0.1f);
    float* onset = fluxPort.channel (0);

    for (int i = 0; i < count; ++i)
    {
        const float d = onset[i];
        if (! (d > threshold))
        {
            // The sign tells the graph that the level missed the threshold: with a threshold of
            // 0.25, a level of 0.2 becomes -0.2.
            onset[i] = -d;
            continue;
        }

        NoteEvent event;
        event.position = i;
        event.kind = NoteEvent::noteOn;
        event.note = 60;
        // The square root lifts quiet onsets: a level of 0.25 gives velocity 63 rather than 31.
        event.velocity = (juce::int32) (std::sqrt (std::max (0.0f, d)) * 127.0f);
        event.weight = 0.5f;
        event.source = NoteEvent::audioTrigger;
        event.tag = -1;
        insertSortedEvent (events, event);

        // A setting of 0 means no MIDI output; others are one above the note number, so 61 plays
        // note 60. The note lasts a tenth of a second.
        if (midiOutNote > 0)
            noteQueue.add (midiOutNote - 1, noteQueue.getPositionOffset() + i + 1, noteLength, event.velocity);
    }
}

void AudioTriggerProcessor::writeGraph (int count) noexcept
{
    // Runs after addOnsets, so the onset values already carry their sign; in an idle sub-block
    // they are zeros.
    const int latency = detector.getMinLength();
    const float* left = detectorInput.channel (0);
    const float* right = detectorInput.channel (1);
    const float* onset = fluxPort.channel (0);

    for (int i = 0; i < count; ++i)
    {
        // The level as it was `latency` samples ago, in line with the onset signal.
        levelRing.push (std::max (std::abs (left[i]), std::abs (right[i])));
        AudioTriggerGraphData::Element element;
        element.level = levelRing.read (latency + 1);
        element.detection = onset[i];

        slowAggregator.write (element);
        fastAggregator.write (element);
    }
}

void AudioTriggerProcessor::scheduleMidiNotes (TriggerNoteQueue& queue, juce::MidiBuffer& midi, int offset, int count)
{
    // The queue reports positions within the sub-block; offset moves them to their place in the
    // whole MIDI buffer.
    queue.schedule (count, [&] (const juce::MidiMessage& m, int position) { sendMidi (midi, m, offset + position); });
}

void AudioTriggerProcessor::sendMidi (juce::MidiBuffer& midi, const juce::MidiMessage& message, int position)
{
    // The MIDI ports processor is optional, which is why the constructor's assertion leaves it
    // out; without it the message goes straight into the buffer.
    if (midiPorts != nullptr)
        midiPorts->sendMidi (midi, message, position);
    else
        midi.addEvent (message, position);
}
