#pragma once

#include "state/model/DocumentEnums.h"
#include "ui/controls/ReactiveControl.h"
#include "ui/controls/move/MoveControlBase.h"
#include "ui/style/ElementAttributes.h"

class StyleWrapper;

// Where a wave's cycle ends when the loop plays it once per trigger: a
// horizontal slider over the whole wave area whose marker (19 x 16) stands at
// the end phase and whose overlay dims what lies right of it. The marker
// never goes left of a tenth of the range, whatever the stored value; only
// the marker takes clicks, so the wave area below stays reachable. One pixel
// of horizontal drag moves the value by one pixel's worth of the range.
// Message thread.
class WavePhaseSlider : public ReactiveControl, public MoveControlBase, public WavePhaseSliderAttributes
{
public:
    static constexpr int markerWidth = 19;
    static constexpr int markerHeight = 16;
    // The lowest value the marker shows.
    static constexpr float lowestShown = 0.1f;

    WavePhaseSlider (const ServiceProvider& provider, ValueAdapterCarrier value, const StyleWrapper& style);
    ~WavePhaseSlider() override;

    const ElementKind& kind() const override;
    void restyle() override;

    // Whether the loop mode plays a wave once per trigger, and so uses its
    // end phase: the slider is shown only then.
    static bool isUsedBy (OscControllerBeatRetriggeredSpeedType speedType)
    {
        return speedType == OscControllerBeatRetriggeredSpeedType::midiOneShot
            || speedType == OscControllerBeatRetriggeredSpeedType::audioOneShot;
    }

    // The shown value: the value, but not below a tenth.
    float shownValue() const;
    juce::Rectangle<int> markerBounds() const;
    juce::Rectangle<float> getValueArea() const { return valueArea; }
    float getRangeStart() const { return rangeStart; }
    float getRangeEnd() const { return rangeEnd; }

    void paint (juce::Graphics& g) override;
    bool hitTest (int x, int y) override;
    void resized() override;

    void gestureStarted() override;
    void adjustReappearPosition (juce::Point<float>& screenPoint) override;

private:
    void layout();
    // The range position of a value, in whole pixels.
    int rangePosition (float v) const;

    juce::Rectangle<float> valueArea;
    float rangeStart = 0.0f, rangeEnd = 0.0f;
    float pressValue = lowestShown;
};
