/*
 * Loads a plug-in binary, starts its effect and stands in for the host on both sides of the
 * interface. Calls to the plug-in go through dispatch and process, while the plug-in's own calls
 * arrive at the static hostCallback, which finds the host object, counts the opcode and passes it
 * to answer. The time info is shared: process advances it and answer hands out its address. Every
 * call into the effect needs a construction that left the error text empty.
 */
#include "formats/vst2/RawVst2Host.h"

#include <algorithm>
#include <cstring>
#include <dlfcn.h>

namespace vst2raw
{

namespace
{
// The host whose effect is being created: the entry point calls the host
// before the effect record exists, so the record's `user` field cannot name
// the host yet.
std::atomic<RawVst2Host*> hostBeingCreated { nullptr };

void copyText (void* destination, const char* text)
{
    if (destination != nullptr)
        std::strcpy (static_cast<char*> (destination), text);
}
}

// Each failure stores its text and returns with fx null, which is also what tells the destructor
// to send nothing.
RawVst2Host::RawVst2Host (const std::string& pluginPath, double sampleRate, int blockSizeToUse)
    : rate (sampleRate), blockSize (blockSizeToUse), silence ((size_t) blockSizeToUse, 0.0f)
{
    library = dlopen (pluginPath.c_str(), RTLD_NOW | RTLD_LOCAL);

    if (library == nullptr)
    {
        errorText = std::string ("cannot load ") + pluginPath + ": " + dlerror();
        return;
    }

    using EntryPoint = Effect* (*) (HostCallback);
    auto entry = reinterpret_cast<EntryPoint> (dlsym (library, "VSTPluginMain"));

    if (entry == nullptr)
    {
        errorText = pluginPath + " has no VSTPluginMain";
        return;
    }

    hostBeingCreated = this;
    fx = entry (&RawVst2Host::hostCallback);
    hostBeingCreated = nullptr;

    if (fx == nullptr || fx->magic != effectMagic)
    {
        errorText = "the entry point returned no effect";
        fx = nullptr;
        return;
    }

    // Set before open is dispatched, so that callbacks made from there on find this host through
    // the record.
    fx->user = this;
    timeInfo.sampleRate = rate;
    timeInfo.tempo = 120.0;
    timeInfo.timeSigNumerator = 4;
    timeInfo.timeSigDenominator = 4;
    timeInfo.flags = transportPlaying | ppqPosValid | tempoValid | barsValid | timeSigValid;

    // Rate and block size are sent while the effect is still switched off, so it knows both when
    // mainsChanged turns it on.
    dispatch (open);
    dispatch (setSampleRate, 0, 0, nullptr, (float) rate);
    dispatch (setBlockSize, 0, blockSize);
    dispatch (mainsChanged, 0, 1);
    dispatch (startProcess);
}

// Stops the effect in the reverse order of the start: processing, then mains, then close.
RawVst2Host::~RawVst2Host()
{
    if (fx != nullptr)
    {
        dispatch (stopProcess);
        dispatch (mainsChanged, 0, 0);
        dispatch (close);
    }

    // The library stays loaded: a JUCE plug-in's statics are not made to be
    // unloaded and loaded again within one process.
}

intptr_t RawVst2Host::dispatch (int32_t opcode, int32_t index, intptr_t value, void* ptr, float opt)
{
    return fx->dispatcher (fx, opcode, index, value, ptr, opt);
}

void RawVst2Host::process (const float* left, const float* right, float* outLeft, float* outRight, int frames)
{
    // Every input starts on the same silent buffer and the main channels then replace the first
    // two. With four inputs, channels 2 and 3 stay silent.
    std::vector<float*> inputs ((size_t) fx->numInputs, silence.data());
    inputs[0] = const_cast<float*> (left);

    if (inputs.size() > 1)
        inputs[1] = const_cast<float*> (right);

    float* outputs[] { outLeft, outRight };
    fx->processReplacing (fx, inputs.data(), outputs, frames);

    // Advanced after the call, so the plug-in sees the position of the block's first sample. At
    // 44100 Hz and 120 bpm, 22050 samples make one quarter note.
    timeInfo.samplePos += frames;
    timeInfo.ppqPos = timeInfo.samplePos / rate * timeInfo.tempo / 60.0;
    // The cast drops the fraction of the bar: position 5.5 gives a bar start of 4.0.
    timeInfo.barStartPos = 4.0 * (double) (int64_t) (timeInfo.ppqPos / 4.0);
}

int RawVst2Host::callsWith (int32_t opcode) const
{
    return opcode >= 0 && opcode < hostOpcodeEnd ? calls[(size_t) opcode].load() : 0;
}

std::vector<int32_t> RawVst2Host::unknownOpcodes() const
{
    std::vector<int32_t> result;
    // The count goes on rising once the array is full, so it is capped here.
    const auto count = std::min ((size_t) unknownCount.load(), unknown.size());

    for (size_t i = 0; i < count; ++i)
        result.push_back (unknown[i]);

    return result;
}

intptr_t RawVst2Host::hostCallback (Effect* effect, int32_t opcode, int32_t, intptr_t, void* ptr, float)
{
    auto* host = effect != nullptr && effect->user != nullptr ? static_cast<RawVst2Host*> (effect->user)
                                                              : hostBeingCreated.load();

    if (host == nullptr)
        return opcode == version ? 2400 : 0;

    if (opcode >= 0 && opcode < hostOpcodeEnd)
    {
        ++host->calls[(size_t) opcode];
    }
    else
    {
        // The increment hands each call its own slot, even when calls come from several threads at
        // once.
        const auto slot = (size_t) host->unknownCount++;

        if (slot < host->unknown.size())
            host->unknown[slot] = opcode;
    }

    return host->answer (opcode, ptr);
}

intptr_t RawVst2Host::answer (int32_t opcode, void* ptr)
{
    switch (opcode)
    {
        case version:                return 2400;
        // The plug-in gets the address of the host's own record, not a copy, so it is valid only
        // as long as the host.
        case getTime:                return reinterpret_cast<intptr_t> (&timeInfo);
        case ioChanged:              return 1;
        case getSampleRate:          return (intptr_t) rate;
        case getBlockSize:           return blockSize;
        case getCurrentProcessLevel: return 2;   // realtime
        case getVendorString:        copyText (ptr, "Velloran Tests"); return 1;
        case getProductString:       copyText (ptr, "raw-vst2-host"); return 1;
        case getVendorVersion:       return 1;
        default:                     return 0;
    }
}

}
