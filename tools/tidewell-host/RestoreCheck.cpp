/*
 * Tests whether parameters read correct values straight after a state is restored, in rounds on a
 * separate thread. Each round compares two restores of one saved state: one read after settling,
 * one read at once. The first failing round ends the check, and the result goes back to the
 * message thread, which releases the plug-in before reporting. The parameter list is fixed at
 * construction, so positions in the value vectors match across reads.
 */
#include "RestoreCheck.h"

#include <juce_events/juce_events.h>

#include <chrono>
#include <cmath>

namespace
{
constexpr float tolerance = 0.1f;
constexpr double sampleRate = 48000.0;
constexpr int timerTicksToSettle = 4;   // of the plug-in's 50 ms timer
} // namespace

RestoreCheck::RestoreCheck (juce::AudioPluginInstance& p, const HostOptions& o) : plugin (p), options (o)
{
    for (auto* parameter : plugin.getParameters())
        if (parameter->isAutomatable() && parameter->getName (64) != "Bypass")
            parameters.push_back (parameter);
}

RestoreCheck::~RestoreCheck()
{
    stopping = true;
    if (thread.joinable())
        thread.join();
}

void RestoreCheck::start (Finished finished)
{
    onFinished = std::move (finished);
    plugin.prepareToPlay (sampleRate, options.blockSize);

    thread = std::thread ([this]
    {
        const auto result = runRounds();
        const auto summary = "restore check passed: " + juce::String (options.restoreRounds) + " rounds, "
                             + juce::String ((int) parameters.size()) + " parameters";
        juce::MessageManager::callAsync ([this, result, summary]
        {
            plugin.releaseResources();
            onFinished (result, summary);
        });
    });
}

juce::Result RestoreCheck::runRounds()
{
    if (parameters.empty())
        return juce::Result::fail ("the plug-in has no automatable parameters");

    for (int round = 0; round < options.restoreRounds && ! stopping; ++round)
        if (auto result = runRound (round); result.failed())
            return result;

    return juce::Result::ok();
}

juce::Result RestoreCheck::runRound (int round)
{
    // Each round has its own seed, so the same options give the same values again: seed 1 and
    // round 3 give 1003. Odd rounds take the lock, so of the default five, rounds 1 and 3 do.
    juce::Random random (options.seed * 1000 + round);
    const bool lockMessageThread = round % 2 == 1;

    setRandomValues (random);
    settle();
    juce::MemoryBlock saved;
    plugin.getStateInformation (saved);

    // The reference: what restoring the saved state gives once it settled.
    std::vector<float> ignored;
    // Comparing with a settled restore, not with the random values themselves, means that a value
    // the plug-in rounds when it restores doesn't count as wrong.
    restore (saved, false, ignored);
    settle();
    const auto reference = readValues();

    // Moves the parameters away from the saved state; otherwise a restore that did nothing would
    // pass.
    setRandomValues (random);
    settle();
    std::vector<float> readAtOnce;
    restore (saved, lockMessageThread, readAtOnce);

    juce::StringArray wrong;
    // Written as a negated <= so that a NaN counts as wrong too. With a reference of 0.50, reading
    // 0.58 passes and 0.62 fails.
    for (size_t i = 0; i < parameters.size(); ++i)
        if (! (std::abs (readAtOnce[i] - reference[i]) <= tolerance))
            wrong.add ("\"" + parameters[i]->getName (64) + "\" expected " + juce::String (reference[i], 4) + ", read "
                       + juce::String (readAtOnce[i], 4));

    if (! wrong.isEmpty())
        return juce::Result::fail ("round " + juce::String (round) + " (seed " + juce::String (options.seed)
                                   + (lockMessageThread ? ", message thread locked" : ", message thread free")
                                   + "): right after the restore " + wrong.joinIntoString ("; "));

    return juce::Result::ok();
}

void RestoreCheck::setRandomValues (juce::Random& random)
{
    for (auto* parameter : parameters)
        parameter->setValue (random.nextFloat());
}

std::vector<float> RestoreCheck::readValues() const
{
    std::vector<float> values;
    for (auto* parameter : parameters)
        values.push_back (parameter->getValue());
    return values;
}

void RestoreCheck::restore (const juce::MemoryBlock& state, bool lockMessageThread, std::vector<float>& readAtOnce)
{
    // Declared outside the if so that the lock lasts until the method returns and covers the reads
    // as well. It's gone before any settle, which needs the message thread free to run the timer.
    std::unique_ptr<juce::MessageManagerLock> lock;
    if (lockMessageThread)
        lock = std::make_unique<juce::MessageManagerLock>();

    plugin.setStateInformation (state.getData(), (int) state.getSize());
    readAtOnce = readValues();
}

void RestoreCheck::settle()
{
    juce::AudioBuffer<float> buffer (juce::jmax (plugin.getTotalNumInputChannels(), plugin.getTotalNumOutputChannels()),
                                     options.blockSize);
    buffer.clear();
    juce::MidiBuffer midi;
    plugin.processBlock (buffer, midi);
    std::this_thread::sleep_for (std::chrono::milliseconds (50 * timerTicksToSettle));
}
