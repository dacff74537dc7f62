#pragma once

#include "ui/style/AttributeList.h"
#include "wave_editor/commands/WaveEditUtil.h"
#include "wave_editor/gestures/WaveControlGesture.h"
#include "wave_editor/gestures/WaveControlGestureContext.h"
#include "wave_editor/selection/WaveSelection.h"
#include "wave_editor/selection/WaveSelectionController.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>

class WaveCurveEvaluator;

// The mouse-editing side of one wave control: the gesture machine (a
// default gesture between presses, another one current from a press to its
// release), the selection with its controller and the wave menu's
// commands. The control hands it the presses, drags, releases and double
// clicks it receives and asks it what the current gesture wants painted.
// Everything it does to the pointer goes through the editor's DmMouse.
// Message thread.
class WaveControlMouseInput
{
public:
    // The control's parts it works with; all outlive it.
    struct Parts
    {
        const ServiceProvider& provider;
        juce::Component& control;
        WaveStateModel& wave;
        WaveSettingsState& settings;
        WaveGuiUtil& gui;
        WaveGridUtil& grid;
        WaveSnapUtil& snap;
        WavePointsController& points;
        WavePenController& pen;
        // The control's pen-mode rule.
        std::function<bool (juce::ModifierKeys)> isPenMode;
        // Redraws the curve at once (while a point is dragged).
        std::function<void()> rebuildCurve;
    };

    static constexpr int selectionAfterMs = 200;
    static constexpr int selectionAfterPixels = 100;
    static constexpr int handleSize = 7, handleHoverSize = 9, selectionPadding = 8;

    explicit WaveControlMouseInput (Parts parts);
    ~WaveControlMouseInput();

    WaveControlMouseInput (const WaveControlMouseInput&) = delete;
    WaveControlMouseInput& operator= (const WaveControlMouseInput&) = delete;

    void mouseDown (const juce::MouseEvent& event);
    void mouseDrag (const juce::MouseEvent& event);
    void mouseUp (const juce::MouseEvent& event);
    void mouseDoubleClick (const juce::MouseEvent& event);

    bool showsCrosshairs() const { return current->showsCrosshairs(); }
    bool highlightsActivePoint() const { return current->highlightsActivePoint(); }
    bool isPenGesture() const { return current->isPen(); }
    bool isDefaultGesture() const { return current->isDefault(); }
    bool isSelectionShown() const { return selectionController.getSelection() != nullptr; }

    // The default gesture becomes current; the replaced one goes (closing
    // its transaction) when its last owner lets go.
    void resetGesture();
    void startGesture (const juce::MouseEvent& event);

    void waveChanged();
    void controlResized();
    void enablementChanged (bool enabled);

    // The selection's style, with the control's sizes where it gives none.
    void setSelectionStyle (const AttributeList& style);

    WaveControlGesture& getCurrentGesture() const { return *current; }
    WaveSelectionController& getSelectionController() { return selectionController; }
    WaveEditUtil& getEditUtil() { return editUtil; }
    const WaveControlGestureContext& getContext() const { return context; }

private:
    // Lets the current gesture go before the new one is made, so that the old
    // one closes its transaction before the new one opens its own.
    template <typename Gesture, typename... Args>
    Gesture& makeCurrent (Args&&... args)
    {
        current = defaultGesture;
        auto gesture = std::make_shared<Gesture> (context, std::forward<Args> (args)...);
        current = gesture;
        return *gesture;
    }

    void switchToSelection (const juce::MouseEvent& event);
    void startSelectionDrag();
    void showWavePopup (std::optional<juce::Point<int>> screenPosition);

    Parts parts;
    WaveSelection::Config selectionConfig;
    WaveSelectionController selectionController;
    WaveEditUtil editUtil;
    WaveEditUtil::PopupSetup popupSetup;
    WaveControlGestureContext context;
    std::shared_ptr<WaveControlGesture> defaultGesture;
    std::shared_ptr<WaveControlGesture> current;
};
