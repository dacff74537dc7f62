#pragma once

#include "audio/processor/AudioNode.h"
#include "audio/processor/Port.h"
#include "audio/math/SamplerateListener.h"
#include "state/model/AbstractBroadcaster.h"
#include "state/model/SimpleStateModel.h"

// Glides one continuous control into its per-sample port through three
// cascaded one-pole low-passes, so a jump of the value is heard as a smooth
// move. Once the output is within 1/16384 of the value the port stays
// constant, which lets its consumers take their scalar path. Owned by the
// ValueSmootherProcessor; processed on the audio thread, told the sample
// rate where the processor is prepared.
class ValueSmoother : public AudioNode,
                      public AbstractBroadcaster<SamplerateListener>::Listener
{
public:
    // The cut-off is 50 × 2^(8.5 × speed) Hz; the default speed, the one
    // both smoothers of the product use, gives about 11.46 Hz.
    struct Parameters
    {
        float speed = -0.25f;
    };

    static constexpr double threshold = 1.0 / 16384.0;

    ValueSmoother (const ServiceProvider& provider, const SimpleStateModel<float>& source, MonoPort& output,
                   const Parameters& parameters);
    ~ValueSmoother() override = default;

    void sampleRateChanged (double rate) override;

    // Writes count samples towards the source's current value. False once
    // the output has arrived: the port then holds the value as a constant.
    // The first run after construction or restart jumps to the value, and so
    // does a run after the stages stopped being finite numbers.
    bool process (int count) noexcept;

    void restart() noexcept { started = false; }

    double getCutoff() const noexcept { return cutoff; }
    double getPole() const noexcept { return a; }

private:
    const SimpleStateModel<float>& state;
    MonoPort& port;
    double cutoff;
    double a = 0.0, b = 1.0;
    double s1 = 0.0, s2 = 0.0, s3 = 0.0;
    bool started = false;

    JUCE_DECLARE_NON_COPYABLE (ValueSmoother)
};
