#pragma once

#include "ui/style/AttributeList.h"
#include "wave_editor/control/WaveControlInput.h"
#include "ui/style/StyleWrapper.h"
#include "wave_editor/commands/WaveEditUtil.h"
#include "wave_editor/gestures/WaveControlGesture.h"
#include "wave_editor/gestures/WaveControlGestureContext.h"
#include "wave_editor/selection/WaveSelection.h"
#include "wave_editor/selection/WaveSelectionController.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>

class WaveControl;
class WaveCurveEvaluator;

// The mouse-editing side of one wave control: the gesture machine (a
// default gesture between presses, another one current from a press to its
// release), the selection with its controller and the wave menu's
// commands. The control hands it the presses, drags, releases and double
// clicks it receives and asks it what the current gesture wants painted.
// Everything it does to the pointer goes through the editor's DmMouse.
// Set on a WaveControl (WaveControl::setInput) to turn its input on.
// Message thread.
class WaveControlMouseInput : public WaveControlInput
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
    ~WaveControlMouseInput() override;

    // The input side for a wave control, from the control's own parts.
    static std::unique_ptr<WaveControlMouseInput> createFor (WaveControl& control);

    WaveControlMouseInput (const WaveControlMouseInput&) = delete;
    WaveControlMouseInput& operator= (const WaveControlMouseInput&) = delete;

    void mouseDown (const juce::MouseEvent& event) override;
    void mouseDrag (const juce::MouseEvent& event) override;
    void mouseUp (const juce::MouseEvent& event) override;
    void mouseDoubleClick (const juce::MouseEvent& event) override;

    bool showsCrosshairs() const override { return current->showsCrosshairs(); }
    bool highlightsActivePoint() const override { return current->highlightsActivePoint(); }
    bool isPenGesture() const override { return current->isPen(); }
    bool isDefaultGesture() const override { return current->isDefault(); }
    bool isSelectionShown() const override { return selectionController.getSelection() != nullptr; }

    // The default gesture becomes current; the replaced one goes (closing
    // its transaction) when its last owner lets go.
    void resetGesture() override;
    void startGesture (const juce::MouseEvent& event);

    void waveChanged() override;
    void controlResized() override;
    void enablementChanged (bool enabled) override;

    // The selection's style, with the control's sizes where it gives none.
    void setSelectionStyle (const AttributeList& style);
    // The same from a style-sheet entry (its first list; none gives the
    // defaults alone).
    void setSelectionStyle (const StyleWrapper& style);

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
