#pragma once

#include "audio/midi/MidiDevices.h"

#include <memory>
#include <thread>
#include <vector>

// MIDI devices for tests: fixed name lists, opens that fail on request, and
// a way to play messages into the open input as its device thread would.
// The record outlives the devices object, so tests can read it after handing
// the devices to a MidiPortsProcessor.
struct FakeMidiRecord
{
    juce::StringArray inputs { "Keys", "Pads" };
    juce::StringArray outputs { "Synth" };
    bool failOpens = false;

    juce::MidiInputCallback* openCallback = nullptr;
    bool started = false;
    int opens = 0;
    int openedIndex = -1;
    std::vector<std::thread::id> openThreads;
    std::vector<juce::MidiMessage> sent;

    // Delivers a message to the open input, if it is started.
    void play (const juce::MidiMessage& message)
    {
        if (openCallback != nullptr && started)
            openCallback->handleIncomingMidiMessage (nullptr, message);
    }
};

class FakeMidiDevices final : public MidiDevices
{
public:
    explicit FakeMidiDevices (std::shared_ptr<FakeMidiRecord> recordToUse) : record (std::move (recordToUse)) {}

    juce::StringArray getInputNames() override { return record->inputs; }
    juce::StringArray getOutputNames() override { return record->outputs; }

    std::unique_ptr<Input> openInput (int index, juce::MidiInputCallback& callback) override
    {
        record->openThreads.push_back (std::this_thread::get_id());
        if (record->failOpens || ! juce::isPositiveAndBelow (index, record->inputs.size()))
            return {};
        ++record->opens;
        record->openedIndex = index;
        record->openCallback = &callback;
        return std::make_unique<FakeInput> (record);
    }

    std::unique_ptr<Output> openOutput (int index) override
    {
        record->openThreads.push_back (std::this_thread::get_id());
        if (record->failOpens || ! juce::isPositiveAndBelow (index, record->outputs.size()))
            return {};
        return std::make_unique<FakeOutput> (record);
    }

private:
    struct FakeInput final : Input
    {
        explicit FakeInput (std::shared_ptr<FakeMidiRecord> r) : record (std::move (r)) {}
        ~FakeInput() override
        {
            record->started = false;
            record->openCallback = nullptr;
        }
        void start() override { record->started = true; }
        void stop() override { record->started = false; }
        std::shared_ptr<FakeMidiRecord> record;
    };

    struct FakeOutput final : Output
    {
        explicit FakeOutput (std::shared_ptr<FakeMidiRecord> r) : record (std::move (r)) {}
        void sendMessageNow (const juce::MidiMessage& message) override { record->sent.push_back (message); }
        std::shared_ptr<FakeMidiRecord> record;
    };

    std::shared_ptr<FakeMidiRecord> record;
};
