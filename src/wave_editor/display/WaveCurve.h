#pragma once

#include "plugin_state/render/WaveControlPoints.h"
#include "state/model/StateModel.h"
#include "ui/components/ConfigurableElement.h"
#include "ui/services/TimerSlave.h"
#include "ui/style/ElementAttributes.h"

class NextWaveYProvider;
class WaveStateModel;

// Draws one wave as the gain curve the audio engine plays: the wave's spline
// evaluated at every pixel column of the curve area (the element less its
// margins) and stroked 2.5 pixels wide. With side margins it also draws the
// neighbouring cycles' ends in the margins. The path is rebuilt on resize,
// when the wave control asks (during a point drag) and on the first shared
// tick after the wave changed, so any number of changes within one tick cost
// one rebuild. The inactive look switches the colours, not the path. Covers
// its wave control and takes no clicks. Message thread.
class WaveCurve : public ConfigurableElement,
                  public TimerSlave,
                  public AbstractBroadcaster<StateModelListener>::Listener,
                  public WaveCurveAttributes
{
public:
    struct Margins
    {
        int top = 0, left = 0, bottom = 0, right = 0;
    };

    WaveCurve (const ServiceProvider& provider, int modelId, WaveStateModel& wave, const NextWaveYProvider* nextWaveY);
    ~WaveCurve() override;

    const ElementKind& kind() const override;
    void restyle() override { repaint(); }

    void rebuildPath();

    void setInactiveLook (bool inactive) { inactiveLook = inactive; }
    bool hasInactiveLook() const { return inactiveLook; }

    // The wave changed: rebuild at the next tick.
    void stateChanged (const StateUpdateContext& context, StateModel& changed) override;
    void timerCallback() override;

    void paint (juce::Graphics& g) override;
    void resized() override { rebuildPath(); }

    bool isDirty() const { return dirty; }
    int getModelId() const { return modelId; }
    // The stroked curve and the two continuations, in element coordinates.
    const juce::Path& getCurvePath() const { return curvePath; }
    const juce::Path& getRightContinuation() const { return rightContinuation; }
    const juce::Path& getLeftContinuation() const { return leftContinuation; }
    // The line through the columns before it is stroked, in curve-area
    // columns (x 0 is the left margin's edge).
    const juce::Path& getColumnLine() const { return columnLine; }
    // How many times the path was built (tests count rebuilds by it).
    int getRebuildCount() const { return rebuildCount; }

    Margins margins;

    // The stroke of the curve and its continuations.
    static constexpr float strokeWidth = 2.5f;

private:
    juce::Colour colourOf (const ColourAttribute& attribute) const;

    bool dirty = false;
    WaveStateModel& wave;
    const NextWaveYProvider* nextWaveY;
    const int modelId;
    WaveControlPoints controlPoints;
    bool inactiveLook = false;
    juce::Path columnLine, curvePath, rightContinuation, leftContinuation;
    int rebuildCount = 0;
};
