#pragma once

#include "framework/events/EventResponder.h"
#include "state/model/StateListener.h"
#include "state/modify/StateUpdateContext.h"
#include "ui/components/ConfigurableElement.h"
#include "ui/style/ElementAttributes.h"
#include "wave_editor/control/WaveControlInput.h"
#include "wave_editor/display/NextWaveYProvider.h"
#include "wave_editor/display/WaveCurveEvaluator.h"
#include "wave_editor/display/WaveGuiUtil.h"
#include "wave_editor/grid/WaveGridUtil.h"
#include "wave_editor/pen/PenProvider.h"
#include "wave_editor/pen/WavePenController.h"
#include "wave_editor/points/WavePointsController.h"
#include "wave_editor/snap/WaveSnapUtil.h"

#include <array>
#include <functional>
#include <memory>
#include <vector>

class AbstractEventDispatcher;
class WaveCurve;
class WaveGrid;
class WaveSettingsState;
class WaveStateModel;

// The surface that shows one wave: a grid child behind a curve child, with
// the point markers, crosshairs, value labels and pen preview painted over
// them. It holds the wave editor's parts for its wave (geometry, grid
// divisions, snapping, point hover and editing, pen) and hands presses,
// drags and releases to its input side (WaveControlInput), which holds the
// gestures and the selection. Processor events 3 (released) and 4 (prepared)
// switch its inactive look. The editor uses it as a display: mouse clicks
// off, disabled and its grid hidden, so only the curve and the look show.
// Message thread.
class WaveControl : public ConfigurableElement, public EventResponder, public WaveControlAttributes
{
public:
    static constexpr int releasedEventId = 3;
    static constexpr int preparedEventId = 4;
    // Within this many pixels of the press a drag has not started yet.
    static constexpr int dragAllowance = 50;

    // The flag is not read. The next-wave-y provider may be null.
    WaveControl (const ServiceProvider& provider, WaveStateModel& wave, WaveSettingsState& settings, const PenProvider& pens,
                 bool unused, std::unique_ptr<const NextWaveYProvider> nextWaveY);
    ~WaveControl() override;

    const ElementKind& kind() const override;
    void restyle() override { repaint(); }

    // Sets the geometry helper's margins and the curve's to the same values,
    // then lays out the input side and the grid and rebuilds the curve.
    void setCurveMargins (WaveGuiUtil::Insets margins);

    void setInactiveLook (bool inactive);
    bool hasInactiveLook() const { return inactiveLook; }

    // The input side; replaces (and deletes) the one held.
    void setInput (std::unique_ptr<WaveControlInput> input);
    WaveControlInput* getInput() const { return input.get(); }

    void handleEvent (const Event& event) override;

    bool isPenMode (juce::ModifierKeys modifiers) const;
    void resetGesture();
    void updateHover (juce::Point<int> position);
    void layoutGrid();

    void mouseMove (const juce::MouseEvent& event) override;
    void mouseEnter (const juce::MouseEvent& event) override;
    void mouseExit (const juce::MouseEvent& event) override;
    void mouseDown (const juce::MouseEvent& event) override;
    void mouseDrag (const juce::MouseEvent& event) override;
    void mouseUp (const juce::MouseEvent& event) override;
    void mouseDoubleClick (const juce::MouseEvent& event) override;
    bool hitTest (int x, int y) override;
    void enablementChanged() override;
    void paintOverChildren (juce::Graphics& g) override;
    void resized() override;

    // The parts the input side and the editor work with.
    WaveStateModel& getWave() const { return wave; }
    WaveSettingsState& getSettings() const { return settings; }
    const PenProvider& getPens() const { return pens; }
    WaveCurveEvaluator& getCurveEvaluator() { return curveEvaluator; }
    WaveGuiUtil& getGuiUtil() { return gui; }
    const WaveGuiUtil& getGuiUtil() const { return gui; }
    WaveGridUtil& getGridUtil() { return gridUtil; }
    WaveSnapUtil& getSnapUtil() { return snap; }
    WavePointsController& getPointsController() { return points; }
    WavePenController& getPenController() { return pen; }
    WaveGrid& getGrid() const { return *grid; }
    WaveCurve& getCurve() const { return *curve; }
    AbstractEventDispatcher* getEventDispatcher() const { return dispatcher; }

    // Set by a wave change that is not the control's own drag; cleared by
    // the next press. While set, drags, releases and double clicks do nothing.
    bool isIgnoringMouse() const { return ignoreMouse; }

    // How far the crosshairs reach past the curve area.
    struct Overhangs
    {
        int above = 8, left = 8, below = 8, right = 8;
    };
    Overhangs overhangs;

    // Turns a level (0 to 1) into the hover label's text; without one no
    // label is painted.
    std::function<juce::String (float)> labelFormatter;

    void paintPointMarker (juce::Graphics& g, juce::Point<float> centre, int factor, bool ring, bool highlight) const;
    void paintLabelAt (juce::Graphics& g, juce::Point<int> anchor, float value) const;

private:
    void createChildren();
    void registerListeners();
    void onWaveChanged (const StateUpdateContext& context);
    void popupClosed();

    juce::Colour colourOf (const ColourAttribute& attribute) const;
    void paintCrosshairs (juce::Graphics& g);
    void paintPoints (juce::Graphics& g);
    void paintPen (juce::Graphics& g);
    // The 256 samples of a pen's shape, rendered on first use.
    const std::array<float, 256>& penTable (int index);

    AbstractEventDispatcher* dispatcher;
    WaveStateModel& wave;
    WaveSettingsState& settings;
    SplineWaveCurveEvaluator curveEvaluator;
    WaveGuiUtil gui;
    WaveGridUtil gridUtil;
    WaveSnapUtil snap;
    WavePointsController points;
    const PenProvider& pens;
    WavePenController pen;
    std::unique_ptr<const NextWaveYProvider> nextWaveY;
    bool inactiveLook = false;
    bool ignoreMouse = false;
    WaveGrid* grid = nullptr;
    WaveCurve* curve = nullptr;
    std::unique_ptr<WaveControlInput> input;
    std::vector<std::unique_ptr<StateListener>> listeners;
    std::vector<std::pair<int, std::array<float, 256>>> penTables;
};
