#pragma once

// A VST 2.4 host that speaks the interface by its numbers. It includes no VST
// header: the effect record, the time info and every opcode are written out
// here from the interface as hosts use it, so that a plug-in whose interface
// headers hold wrong numbers cannot agree with it by accident. It loads a
// plug-in binary with dlopen, creates one effect through its entry point and
// records every opcode the plug-in calls the host with.

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace vst2raw
{

// Plug-in opcodes (the effect's dispatcher).
enum PluginOpcode : int32_t
{
    open = 0,
    close = 1,
    setSampleRate = 10,
    setBlockSize = 11,
    mainsChanged = 12,
    getChunk = 23,
    setChunk = 24,
    setBypass = 44,
    canDo = 51,
    getTailSize = 52,
    startProcess = 71,
    stopProcess = 72,
    getNumMidiInputChannels = 78,
    getNumMidiOutputChannels = 79
};

// Host opcodes (the host callback), the ones this host answers.
enum HostOpcode : int32_t
{
    version = 1,
    getTime = 7,
    ioChanged = 13,
    getSampleRate = 16,
    getBlockSize = 17,
    getCurrentProcessLevel = 23,
    getVendorString = 32,
    getProductString = 33,
    getVendorVersion = 34,
    // One past the last host opcode of the interface.
    hostOpcodeEnd = 50
};

struct Effect;
using HostCallback = intptr_t (*) (Effect*, int32_t opcode, int32_t index, intptr_t value, void* ptr, float opt);

// The effect record as a 64-bit plug-in lays it out.
struct Effect
{
    int32_t magic;
    intptr_t (*dispatcher) (Effect*, int32_t opcode, int32_t index, intptr_t value, void* ptr, float opt);
    void (*process) (Effect*, float** inputs, float** outputs, int32_t frames);
    void (*setParameter) (Effect*, int32_t index, float value);
    float (*getParameter) (Effect*, int32_t index);
    int32_t numPrograms;
    int32_t numParams;
    int32_t numInputs;
    int32_t numOutputs;
    int32_t flags;
    intptr_t reserved1;
    intptr_t reserved2;
    int32_t initialDelay;
    int32_t realQualities;
    int32_t offQualities;
    float ioRatio;
    void* object;
    void* user;
    int32_t uniqueId;
    int32_t version;
    void (*processReplacing) (Effect*, float** inputs, float** outputs, int32_t frames);
    void (*processDoubleReplacing) (Effect*, double** inputs, double** outputs, int32_t frames);
    char future[56];
};

static_assert (offsetof (Effect, flags) == 56 && offsetof (Effect, initialDelay) == 80
                   && offsetof (Effect, uniqueId) == 112 && offsetof (Effect, processReplacing) == 120,
               "effect record layout of a 64-bit plug-in");

// The time info the host hands out for getTime.
struct TimeInfo
{
    double samplePos;
    double sampleRate;
    double nanoSeconds;
    double ppqPos;
    double tempo;
    double barStartPos;
    double cycleStartPos;
    double cycleEndPos;
    int32_t timeSigNumerator;
    int32_t timeSigDenominator;
    int32_t smpteOffset;
    int32_t smpteFrameRate;
    int32_t samplesToNextClock;
    int32_t flags;
};

static_assert (sizeof (TimeInfo) == 88, "time info layout");

enum TimeInfoFlag : int32_t
{
    transportPlaying = 1 << 1,
    ppqPosValid = 1 << 9,
    tempoValid = 1 << 10,
    barsValid = 1 << 11,
    timeSigValid = 1 << 13
};

enum EffectFlag : int32_t
{
    hasEditor = 1 << 0,
    canReplacing = 1 << 4,
    programChunks = 1 << 5
};

constexpr int32_t effectMagic = 0x56737450;   // 'VstP'

class RawVst2Host
{
public:
    // Loads the plug-in and creates an effect; check error() afterwards.
    RawVst2Host (const std::string& pluginPath, double sampleRate, int blockSize);
    ~RawVst2Host();

    RawVst2Host (const RawVst2Host&) = delete;
    RawVst2Host& operator= (const RawVst2Host&) = delete;

    // Empty when the effect is open and running.
    const std::string& error() const { return errorText; }
    Effect& effect() { return *fx; }

    intptr_t dispatch (int32_t opcode, int32_t index = 0, intptr_t value = 0, void* ptr = nullptr, float opt = 0.0f);

    // Runs one block through processReplacing: main input on channels 0 and
    // 1, side-chain silent, a playing transport at 120 bpm that advances by
    // the block.
    void process (const float* left, const float* right, float* outLeft, float* outRight, int frames);

    // How often the plug-in called the host with an interface opcode, and
    // the opcodes it used that the interface does not have.
    int callsWith (int32_t opcode) const;
    std::vector<int32_t> unknownOpcodes() const;

private:
    static intptr_t hostCallback (Effect*, int32_t opcode, int32_t index, intptr_t value, void* ptr, float opt);
    intptr_t answer (int32_t opcode, void* ptr);

    void* library = nullptr;
    Effect* fx = nullptr;
    std::string errorText;
    double rate;
    int blockSize;
    TimeInfo timeInfo {};
    std::vector<float> silence;
    std::array<std::atomic<int>, hostOpcodeEnd> calls {};
    std::atomic<int> unknownCount { 0 };
    std::array<std::atomic<int32_t>, 16> unknown {};
};

}
