/*
 * Loads a plug-in library, checks the effect its entry point returns and runs audio blocks through
 * it by way of private input and output buffers. open() hands out a peer only once the effect has
 * passed its checks and been opened; prepareToPlay() then sizes the buffers and resumes the
 * effect, and until that has happened processBlock() leaves its buffer as it is. The `resumed`
 * flag ties these calls together, so suspending happens once per resume. The host callback answers
 * from two variables that all peers in the process share, and these hold the values of the latest
 * prepareToPlay().
 */
#include "Vst2PeerProcessor.h"

// In a namespace, as JUCE includes the interface, since JUCE declares an
// AEffect of its own.
namespace Vst2
{
#include <pluginterfaces/fst/fst.h>
}

namespace
{
// Answers what a plug-in asks of its host while it is opened and run: the
// interface version and the rate and block size; no transport, no MIDI.
double hostSampleRate = 48000.0;
int hostBlockSize = 512;

// The effect can call this from inside its entry point, before any peer holds it, so the answers
// come from file-level variables with starting values and not from a peer. Any other opcode gets
// 0.
Vst2::VstIntPtr hostCallback (Vst2::AEffect*, int opcode, int, Vst2::VstIntPtr, void* const, float)
{
    switch (opcode)
    {
        case Vst2::audioMasterVersion: return kVstVersion;
        case Vst2::audioMasterGetSampleRate: return (Vst2::VstIntPtr) hostSampleRate;
        case Vst2::audioMasterGetBlockSize: return hostBlockSize;
        default: return 0;
    }
}

using EntryPoint = Vst2::AEffect* (*) (Vst2::audioMasterCallback);

// The VST 2.4 opcodes of the processing switch, which fst marks as experimental.
constexpr int startProcessOpcode = 71;
constexpr int stopProcessOpcode = 72;
} // namespace

// The effect is suspended, then closed, while its code is still mapped: `library` is a member and
// is destroyed only after this body has run. `effect` stays null when open() gave up early.
Vst2PeerProcessor::~Vst2PeerProcessor()
{
    releaseResources();
    if (effect != nullptr)
        effect->dispatcher (effect, Vst2::effClose, 0, 0, nullptr, 0.0f);
}

std::unique_ptr<Vst2PeerProcessor> Vst2PeerProcessor::open (const juce::File& file, juce::String& error)
{
    std::unique_ptr<Vst2PeerProcessor> peer (new Vst2PeerProcessor());
    if (! file.existsAsFile() || ! peer->library.open (file.getFullPathName()))
    {
        error = "cannot load " + file.getFullPathName();
        return {};
    }

    auto* entry = reinterpret_cast<EntryPoint> (peer->library.getFunction ("VSTPluginMain"));
    // Older VST 2 plug-ins export their entry point as "main".
    if (entry == nullptr)
        entry = reinterpret_cast<EntryPoint> (peer->library.getFunction ("main"));
    if (entry == nullptr)
    {
        error = "no VST 2.4 entry point in " + file.getFullPathName();
        return {};
    }

    auto* effect = entry (hostCallback);
    if (effect == nullptr || effect->magic != 0x56737450 || effect->numInputs < 2 || effect->numOutputs < 2)
    {
        error = "no stereo VST 2.4 effect in " + file.getFullPathName();
        return {};
    }

    // Set before effOpen, so from here on the destructor sends effClose.
    peer->effect = effect;
    effect->dispatcher (effect, Vst2::effOpen, 0, 0, nullptr, 0.0f);
    // Zero-filled, so an effect that writes no name leaves an empty string and the file's name is
    // used.
    char text[256] {};
    effect->dispatcher (effect, Vst2::effGetEffectName, 0, 0, text, 0.0f);
    peer->name = juce::String (text).isNotEmpty() ? juce::String (text) : file.getFileNameWithoutExtension();
    return peer;
}

void Vst2PeerProcessor::prepareToPlay (double sampleRate, int maximumBlockSize)
{
    // A second prepare must first suspend the effect, since its rate, block size and buffers are
    // about to change.
    releaseResources();
    // Set ahead of the dispatcher calls below, so an effect that asks back during them gets the
    // new values.
    hostSampleRate = sampleRate;
    hostBlockSize = maximumBlockSize;

    // Sized by the effect's own channel counts, because processReplacing expects a pointer for
    // each declared input and output. The pointers stay valid until the next setSize.
    inputs.setSize (effect->numInputs, maximumBlockSize);
    outputs.setSize (effect->numOutputs, maximumBlockSize);
    inputPointers.assign ((size_t) effect->numInputs, nullptr);
    outputPointers.assign ((size_t) effect->numOutputs, nullptr);
    for (int c = 0; c < effect->numInputs; ++c)
        inputPointers[(size_t) c] = inputs.getWritePointer (c);
    for (int c = 0; c < effect->numOutputs; ++c)
        outputPointers[(size_t) c] = outputs.getWritePointer (c);

    // Rate and block size are given while the effect is suspended; only then is it switched on and
    // told that processing starts.
    effect->dispatcher (effect, Vst2::effSetSampleRate, 0, 0, nullptr, (float) sampleRate);
    effect->dispatcher (effect, Vst2::effSetBlockSize, 0, maximumBlockSize, nullptr, 0.0f);
    effect->dispatcher (effect, Vst2::effMainsChanged, 0, 1, nullptr, 0.0f);
    effect->dispatcher (effect, startProcessOpcode, 0, 0, nullptr, 0.0f);
    resumed = true;
}

// Undoes the resume in reverse order. `resumed` is set only by prepareToPlay, so this also does
// nothing on a peer without an effect.
void Vst2PeerProcessor::releaseResources()
{
    if (! resumed)
        return;
    effect->dispatcher (effect, stopProcessOpcode, 0, 0, nullptr, 0.0f);
    effect->dispatcher (effect, Vst2::effMainsChanged, 0, 0, nullptr, 0.0f);
    resumed = false;
}

void Vst2PeerProcessor::processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer&)
{
    // Never more than the prepared length: with 512 prepared and 600 passed in, 512 samples are
    // processed and the last 88 keep their input.
    const int n = std::min (buffer.getNumSamples(), inputs.getNumSamples());
    const int channels = buffer.getNumChannels();
    if (! resumed || n <= 0 || channels <= 0)
        return;

    // With a stereo buffer, four inputs read channels 0, 1, 0, 1; with a mono buffer, all read
    // channel 0.
    for (int c = 0; c < inputs.getNumChannels(); ++c)
        inputs.copyFrom (c, 0, buffer, c % std::min (2, channels), 0, n);

    effect->processReplacing (effect, inputPointers.data(), outputPointers.data(), n);

    // Buffer channels beyond the effect's outputs keep their input.
    for (int c = 0; c < std::min (channels, outputs.getNumChannels()); ++c)
        buffer.copyFrom (c, 0, outputs, c, 0, n);
}
