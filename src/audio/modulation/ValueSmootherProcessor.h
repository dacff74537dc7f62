#pragma once

#include "audio/modulation/AbstractValueSmootherProcessor.h"
#include "audio/processor/AudioNode.h"
#include "audio/modulation/ValueSmoother.h"

#include <array>
#include <memory>
#include <vector>

// Owns the value smoothers of the continuous controls and, per piece, runs
// only those whose value changed and that have not arrived yet: each
// smoother's state listener puts it into the active list, and a smoother
// that reports it has arrived leaves it. Settled controls cost nothing.
//
// Audio domain. addValue runs where the processor is built; the state
// listeners run on the thread that changes the states (the audio thread, for
// edits and automation arriving through the audio queue); process and reset
// run on the audio thread or where the host calls reset.
class ValueSmootherProcessor : public AudioNode, public AbstractValueSmootherProcessor
{
public:
    static constexpr int maximumActive = 32;

    explicit ValueSmootherProcessor (const ServiceProvider& provider);
    ~ValueSmootherProcessor() override;

    ValueSmoother& addValue (SimpleStateModel<float>& source, MonoPort& port,
                             const ValueSmoother::Parameters& parameters = {}) override;

    void process (int numSamples) override;
    void reset() override;

    int getNumActive() const noexcept { return numActive; }

private:
    class StateListener;

    void activate (ValueSmoother& smoother) noexcept;

    std::vector<std::unique_ptr<ValueSmoother>> smoothers;
    std::vector<std::unique_ptr<StateListener>> listeners;
    std::array<ValueSmoother*, maximumActive> active {};
    int numActive = 0;
    bool runAllOnce = true;

    JUCE_DECLARE_NON_COPYABLE (ValueSmootherProcessor)
};
