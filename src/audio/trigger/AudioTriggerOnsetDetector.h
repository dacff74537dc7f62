#pragma once

#include "audio/processor/AudioNode.h"
#include "audio/processor/Port.h"
#include "audio/math/SamplerateListener.h"
#include "state/model/AbstractBroadcaster.h"

#include <vector>

class AudioMath;
class AudioTriggerSettings;

// Finds onsets in the flux signal, measures each one's level (the peak of the
// detector signal while it lasts) and schedules it into a 10 ms delay ring so
// that it comes out minLength - 1 samples after the onset's steepest relative
// rise; minLength is therefore the trigger's latency. After process the flux
// port holds what comes out of the ring (0, or an onset's level) and the
// output port the flux itself. Owned by the audio trigger processor; audio
// thread, apart from construction and sampleRateChanged (the thread that
// prepares the processor).
class AudioTriggerOnsetDetector : public AudioNode,
                                  public AbstractBroadcaster<SamplerateListener>::SingleListener
{
public:
    struct Ports
    {
        const StereoPort& detectorInput;
        MonoPort& flux;
        MonoPort& output;
        const AudioTriggerSettings& settings; // detail and threshold
    };

    AudioTriggerOnsetDetector (const ServiceProvider& provider, Ports ports);
    ~AudioTriggerOnsetDetector() override;

    void sampleRateChanged (double rate) override;

    void process (int count) noexcept;

    // Starts over with an onset in progress at peak 0 and an empty ring.
    void reset() noexcept;

    int getMinLength() const noexcept { return minLength; }
    int getHoldLength() const noexcept { return holdLength; }
    int getRingSize() const noexcept { return (int) ring.size(); }

    // The smallest peak an onset needs, from "detail": 1 at 0, 0.001 at 1.
    static float sensitivity (float detail) noexcept;

private:
    Ports ports;
    AudioMath* audioMath = nullptr;

    float runningMin = 0.0f;
    float peak = 0.0f;
    bool active = false;
    float maxRatio = 0.0f;
    float maxLevel = 0.0f;
    int sinceStart = 0;
    int atOrBelowPeak = 0;
    int sinceMaxRatio = 0;
    bool fired = false;

    std::vector<float> ring;
    int writeIndex = 0;
    int minLength = 0;
    int holdLength = 0;
    float smootherState = 0.0f;

    JUCE_DECLARE_NON_COPYABLE (AudioTriggerOnsetDetector)
};
