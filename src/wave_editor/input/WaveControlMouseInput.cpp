/*
 * Routes the mouse events of a wave control to one current gesture. A left press picks it from the
 * hover state, the shown selection and the pen mode; a drag may first swap it for a new selection;
 * a release is handed over before the default gesture returns. A right press opens a menu instead.
 * The gestures are built on one shared context, and changes of the wave, size and enablement go on
 * to the selection.
 */
#include "wave_editor/input/WaveControlMouseInput.h"

#include "ui/lookandfeel/DmLookAndFeel.h"
#include "wave_editor/control/WaveControl.h"
#include "wave_editor/display/WaveCurve.h"
#include "wave_editor/display/WaveGuiUtil.h"
#include "wave_editor/gestures/WaveControlDefaultGesture.h"
#include "wave_editor/gestures/WaveControlGestureDragExistingPoint.h"
#include "wave_editor/gestures/WaveControlGestureDragNewPoint.h"
#include "wave_editor/gestures/WaveControlGestureDragPen.h"
#include "wave_editor/gestures/WaveGestureGeometry.h"
#include "wave_editor/menu/WaveMenuPresenter.h"
#include "wave_editor/pen/WavePenController.h"
#include "wave_editor/points/WavePointsController.h"
#include "wave_editor/selection/WaveControlGestureCreateSelection.h"
#include "wave_editor/selection/WaveControlGestureDragSelection.h"
#include "wave_editor/selection/WaveControlGestureSelectionCancelled.h"

// The initialisers read parts and one another, so they rely on the declaration order in the class:
// parts, the config, the controller, then the edit util and the context.
WaveControlMouseInput::WaveControlMouseInput (Parts partsToUse)
    : parts (std::move (partsToUse)),
      selectionConfig { parts.wave, parts.gui, parts.snap, {}, {}, {}, {} },
      selectionController (selectionConfig),
      editUtil ({ parts.provider, parts.wave, selectionController, parts.gui, parts.snap, parts.settings }),
      context { parts.wave, parts.gui, parts.grid, parts.snap, selectionController, parts.points, parts.pen, parts.settings, 50 },
      defaultGesture (std::make_shared<WaveControlDefaultGesture> (context)),
      current (defaultGesture)
{
    selectionConfig.onDragStart = [this] { startSelectionDrag(); };
    selectionConfig.onDragEnd = [this] { resetGesture(); };
    selectionConfig.showPopup = [this] (juce::Point<int> screenPosition)
    {
        parts.points.applyPendingFactor();
        showWavePopup (screenPosition);
    };
    // Even an empty list matters here, as the call fills in the three default sizes.
    setSelectionStyle (AttributeList());

    // A presenter that is already set is left in place.
    if (! parts.points.menuPresenter)
    {
        auto& provider = parts.provider;
        auto& gui = parts.gui;
        juce::Component::SafePointer<juce::Component> control (&parts.control);
        parts.points.menuPresenter = [&provider, &gui, control] (WaveMenuEntries entries, juce::Rectangle<int> area, std::function<void()> closed)
        {
            if (control != nullptr)
                WaveMenuPresenter::show (provider, gui.getLookAndFeel(), std::move (entries), *control, area, std::move (closed));
        };
    }
}

std::unique_ptr<WaveControlMouseInput> WaveControlMouseInput::createFor (WaveControl& control)
{
    // The last two parts are calls into the control, so the pen rule and the curve redraw follow
    // its state at the time of each event.
    return std::make_unique<WaveControlMouseInput> (Parts {
        control.getServiceProvider(), control, control.getWave(), control.getSettings(), control.getGuiUtil(), control.getGridUtil(),
        control.getSnapUtil(), control.getPointsController(), control.getPenController(),
        [&control] (juce::ModifierKeys modifiers) { return control.isPenMode (modifiers); },
        [&control] { control.getCurve().rebuildPath(); } });
}

WaveControlMouseInput::~WaveControlMouseInput()
{
    // The gestures are released before the selection is destroyed, while the context and the
    // controller they were built on still exist.
    parts.points.menuPresenter = nullptr;
    current.reset();
    defaultGesture.reset();
    selectionController.destroySelection();
}

void WaveControlMouseInput::setSelectionStyle (const AttributeList& style)
{
    auto merged = style;
    if (merged.find (WaveSelectionAttributes::HANDLE_SIZE) == nullptr)
        merged.set (WaveSelectionAttributes::HANDLE_SIZE, handleSize);
    if (merged.find (WaveSelectionAttributes::HANDLE_HOVER_SIZE) == nullptr)
        merged.set (WaveSelectionAttributes::HANDLE_HOVER_SIZE, handleHoverSize);
    if (merged.find (WaveSelectionAttributes::PADDING) == nullptr)
        merged.set (WaveSelectionAttributes::PADDING, selectionPadding);
    selectionConfig.style = std::move (merged);
    selectionController.syncWithModel();
}

void WaveControlMouseInput::setSelectionStyle (const StyleWrapper& style)
{
    const auto& set = style.resolve (parts.provider);
    setSelectionStyle (set.empty() ? AttributeList() : set.front());
}

void WaveControlMouseInput::resetGesture() { current = defaultGesture; }

void WaveControlMouseInput::mouseDown (const juce::MouseEvent& event)
{
    auto& points = parts.points;

    // A press with both buttons down counts as a right press and starts no gesture.
    if (event.mods.isRightButtonDown())
    {
        // Letting the gesture go first closes its transaction before a menu command can change the
        // wave.
        resetGesture();
        points.applyPendingFactor();

        if (points.hovered.get() != nullptr)
            points.showPointPopup (event.getScreenPosition());
        else
            showWavePopup (event.getScreenPosition());
        return;
    }

    if (event.mods.isLeftButtonDown())
        startGesture (event);
}

void WaveControlMouseInput::startGesture (const juce::MouseEvent& event)
{
    auto& points = parts.points;
    parts.pen.visible = false;
    // The hover state is refreshed for this press because the branches below read it. Their order
    // is a ranking: an existing point, the insert preview, a shown selection, then the pen. When
    // none applies, the current gesture stays.
    points.updateHover (event.mods, event.getPosition());

    if (points.hovered.get() != nullptr)
    {
        makeCurrent<WaveControlGestureDragExistingPoint> (event);
    }
    else if (points.insertPreview != nullptr)
    {
        // At the limit the press only posts a hint and no gesture is made.
        if (parts.wave.getNumPoints() < WaveStateModel::maxPoints)
            makeCurrent<WaveControlGestureDragNewPoint> (event);
        else
            parts.gui.postHint (parts.gui.formatText ("waveTooManyPoints", { { "maxPoints", juce::String (WaveStateModel::maxPoints) } }));
    }
    else if (isSelectionShown())
    {
        makeCurrent<WaveControlGestureSelectionCancelled>();
    }
    else if (parts.isPenMode (event.mods))
    {
        makeCurrent<WaveControlGestureDragPen> (event);
    }
}

void WaveControlMouseInput::switchToSelection (const juce::MouseEvent& event)
{
    if (! current->mayStartSelection (event))
        return;

    // Either a long press or a long way is enough: 250 ms at 10 pixels goes on, and so does 50 ms
    // at 120 pixels, while exactly 200 ms at 100 pixels still returns.
    if (event.getLengthOfMousePress() <= selectionAfterMs && WaveGestureGeometry::distanceFromPress (event) <= selectionAfterPixels)
        return;

    // The marker comes from the gesture being replaced, so it is fetched before current changes.
    const auto* marker = current->logMarker (event);
    auto gesture = std::make_shared<WaveControlGestureCreateSelection> (context, marker);
    auto& selection = selectionController.createSelection();
    const int p = selectionController.padding();
    // With a padding of 8, for instance, the one-pixel start area lies 4 pixels left of and above
    // the pointer.
    selection.setBounds (event.x - p / 2, event.y - p / 2, 1, 1);
    current = gesture;
}

void WaveControlMouseInput::mouseDrag (const juce::MouseEvent& event)
{
    if (! event.mods.isLeftButtonDown())
        return;

    // The switch comes before the dispatch, so the drag event that passes the threshold already
    // reaches the selection gesture.
    switchToSelection (event);
    // The local owner keeps the gesture alive while its handler runs, even if that leads to
    // resetGesture.
    auto gesture = current;
    gesture->mouseDrag (event);

    // Asks current again instead of the local gesture, since the handler may have replaced it.
    if (current->highlightsActivePoint() && parts.rebuildCurve)
        parts.rebuildCurve();
}

void WaveControlMouseInput::mouseUp (const juce::MouseEvent& event)
{
    if (! event.mods.isLeftButtonDown())
        return;

    auto gesture = current;
    gesture->mouseUp (event);
    // The gesture has seen its release by now; the local owner holds it until the function
    // returns.
    resetGesture();
}

void WaveControlMouseInput::mouseDoubleClick (const juce::MouseEvent& event)
{
    const auto& mods = event.mods;

    if (! mods.isLeftButtonDown() || mods.isRightButtonDown() || mods.isMiddleButtonDown() || parts.isPenMode (mods))
        return;

    // JUCE sends the double click after the second release, so mouseUp has normally put the
    // default gesture back by now.
    auto gesture = current;
    gesture->mouseDoubleClick (event);
}

void WaveControlMouseInput::startSelectionDrag()
{
    // The pending factor is applied before the drag opens its transaction, which keeps the two
    // apart.
    parts.points.applyPendingFactor();
    makeCurrent<WaveControlGestureDragSelection>().beginTransaction();
}

void WaveControlMouseInput::showWavePopup (std::optional<juce::Point<int>> screenPosition)
{
    editUtil.showPopup (screenPosition, parts.control, popupSetup);
}

void WaveControlMouseInput::waveChanged() { selectionController.syncWithModel(); }

void WaveControlMouseInput::controlResized()
{
    if (auto* selection = selectionController.getSelection())
        selection->setBounds (selection->updateGeometry());
}

void WaveControlMouseInput::enablementChanged (bool enabled)
{
    // The selection is hidden and not destroyed, so enabling the control shows the same one again.
    if (auto* selection = selectionController.getSelection())
        selection->setVisible (enabled);
}
