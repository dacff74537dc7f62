#pragma once

#include "plugin_state/render/WaveControlPoints.h"
#include "ui/controls/ControlElement.h"
#include "ui/style/ElementAttributes.h"

class WaveStateModel;

// A small picture of one wave (the wave buttons' thumbnails): the curve the
// audio engine plays, rendered from the wave's points with the wave spline
// and scaled into the element less its borders. Its line colour and
// thickness follow the control state of the button it belongs to. The path
// is built when the owner asks (the wave changed), for the size the element
// has then. Message thread.
class WaveElement : public ControlElement, public WaveElementAttributes
{
public:
    explicit WaveElement (const ServiceProvider& provider);
    ~WaveElement() override;

    const ElementKind& kind() const override;

    // Rebuilds the path from the wave (null clears it) and repaints.
    void buildCurvePath (const WaveStateModel* wave);

    // The spline's control list for the wave's points: each point repeated
    // by its factor, then extended periodically. A wave needing more entries
    // than the list holds is cut where the list is full, so it still draws.
    static void buildControlList (WaveControlPoints& list, const WaveStateModel& wave);

    const juce::Path& getPath() const { return path; }
    juce::Colour lineColour() const;
    float lineThickness() const;

    void paint (juce::Graphics& g) override;

private:
    juce::Path path;
};
