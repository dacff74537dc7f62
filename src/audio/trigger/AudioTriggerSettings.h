#pragma once

#include <juce_core/juce_core.h>

#include <atomic>

// The audio trigger's settings as the audio thread reads them. The editor (and
// later the trigger's state listeners) write them on the message thread; each
// member is one atomic value, so a reader never sees a torn value and needs no
// lock. Members are independent: a change of two settings may be seen one
// block apart. Held by SharedObjects; the audio trigger processor reads it.
class AudioTriggerSettings
{
public:
    enum Algorithm : int { twoBands = 0, threeBands = 1, eightBands = 2 };
    static constexpr int numAlgorithms = 3;
    static constexpr int maxMidiOutNote = 128;

    // The trigger's starting values, the same the shared trigger state gets.
    AudioTriggerSettings() = default;

    bool isActive() const noexcept               { return active.load (std::memory_order_relaxed); }
    bool usesSidechain() const noexcept          { return useSidechain.load (std::memory_order_relaxed); }
    float getHpCutoff() const noexcept           { return hpCutoff.load (std::memory_order_relaxed); }
    float getLpCutoff() const noexcept           { return lpCutoff.load (std::memory_order_relaxed); }
    float getThreshold() const noexcept          { return threshold.load (std::memory_order_relaxed); }
    float getDetail() const noexcept             { return detail.load (std::memory_order_relaxed); }
    float getDelay() const noexcept              { return delay.load (std::memory_order_relaxed); }
    int getAlgorithm() const noexcept            { return algorithm.load (std::memory_order_relaxed); }
    // 0 sends no MIDI; n from 1 to 128 sends note n - 1.
    int getMidiOutNote() const noexcept          { return midiOutNote.load (std::memory_order_relaxed); }

    void setActive (bool value) noexcept         { active.store (value, std::memory_order_relaxed); }
    void setUseSidechain (bool value) noexcept   { useSidechain.store (value, std::memory_order_relaxed); }
    // The float settings are normalised: values outside 0..1 are limited,
    // a value that is not a number leaves the setting unchanged.
    void setHpCutoff (float value) noexcept      { storeNormalised (hpCutoff, value); }
    void setLpCutoff (float value) noexcept      { storeNormalised (lpCutoff, value); }
    void setThreshold (float value) noexcept     { storeNormalised (threshold, value); }
    void setDetail (float value) noexcept        { storeNormalised (detail, value); }
    void setDelay (float value) noexcept         { storeNormalised (delay, value); }
    void setAlgorithm (int value) noexcept       { algorithm.store (juce::jlimit (0, numAlgorithms - 1, value), std::memory_order_relaxed); }
    void setMidiOutNote (int value) noexcept     { midiOutNote.store (juce::jlimit (0, maxMidiOutNote, value), std::memory_order_relaxed); }

private:
    static void storeNormalised (std::atomic<float>& member, float value) noexcept
    {
        if (value == value)
            member.store (juce::jlimit (0.0f, 1.0f, value), std::memory_order_relaxed);
    }

    std::atomic<bool> active { false };
    std::atomic<bool> useSidechain { true };
    std::atomic<float> hpCutoff { 0.2f };
    std::atomic<float> lpCutoff { 1.0f };
    std::atomic<float> threshold { 0.0883883476f }; // 2^-3.5
    std::atomic<float> detail { 0.5f };
    std::atomic<float> delay { 0.5f };
    std::atomic<int> algorithm { twoBands };
    std::atomic<int> midiOutNote { 0 };

    static_assert (std::atomic<float>::is_always_lock_free && std::atomic<int>::is_always_lock_free,
                   "the audio thread reads the settings without locks");

    JUCE_DECLARE_NON_COPYABLE (AudioTriggerSettings)
};
