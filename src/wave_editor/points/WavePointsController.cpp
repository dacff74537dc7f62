/*
 * Tracks single points by identity and edits them by replacing or removing point objects in the
 * wave. Mouse moves go through updateHover(), which picks the nearest unselected point or else
 * computes an insert preview on the curve, then refreshes tip and display. Menu actions and
 * delayed clicks end in deletePoint() or changePointFactor(), which change the wave first and
 * broadcast afterwards, so that the hovered, active and pending references follow. Menu callbacks
 * reach the controller through a weak handle, as they may outlive it.
 */
#include "wave_editor/points/WavePointsController.h"

#include "plugin_state/wave/WaveStateModel.h"
#include "wave_editor/WaveSelectionData.h"
#include "wave_editor/display/WaveCurveEvaluator.h"
#include "wave_editor/display/WaveGuiUtil.h"
#include "wave_editor/edit/WaveEdit.h"
#include "wave_editor/snap/WaveSnapUtil.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace
{
bool isSelected (const WaveStateModel& wave, const WavePoint* point)
{
    const auto* selection = wave.getSelection();

    if (selection == nullptr)
        return false;

    // Compares objects, not coordinates: another point with equal values does not count as
    // selected.
    return std::any_of (selection->selectedPoints.begin(), selection->selectedPoints.end(),
                        [point] (const WaveSelectionData::PointPtr& p) { return p.get() == point; });
}

// The selected points name points by object: a replaced point takes the old
// one's place, a deleted one leaves the lists (with its start position and
// factor).
void replaceSelected (WaveSelectionData& selection, const WavePoint* oldPoint, const WaveSelectionData::PointPtr& newPoint)
{
    auto& selected = selection.selectedPoints;

    for (size_t i = 0; i < selected.size(); ++i)
    {
        if (selected[i].get() != oldPoint)
            continue;

        if (newPoint != nullptr)
        {
            selected[i] = newPoint;
            // A replacement goes on through the list, while a deletion stops at its first match.
            continue;
        }

        selected.erase (selected.begin() + (std::ptrdiff_t) i);

        // The start positions and factors run parallel to the points, so the same index must go
        // from each. Either list may be shorter, hence the size checks.
        if (i < selection.startPositions.size())
            selection.startPositions.erase (selection.startPositions.begin() + (std::ptrdiff_t) i);

        if (i < selection.factors.size())
            selection.factors.erase (selection.factors.begin() + (std::ptrdiff_t) i);

        return;
    }
}

WaveStateModel::PointPtr sharedOf (const WaveStateModel& wave, const WavePoint* point)
{
    for (auto& p : wave.getPoints())
        if (p.get() == point)
            return p;

    return {};
}
} // namespace

// The three safe points register with this object as their broadcaster, so each replacement sent
// from here reaches them.
WavePointsController::WavePointsController (WaveStateModel& waveToEdit, WaveCurveEvaluator& curveToRead, WaveGuiUtil& guiUtil,
                                            WaveSnapUtil& snapUtil, const std::function<bool (juce::ModifierKeys)>& penMode)
    : TimerSlave (guiUtil.getServiceProvider()),
      isPenMode (penMode),
      hovered (*this, waveToEdit),
      active (*this, waveToEdit),
      pending (*this, waveToEdit),
      clock ([] { return juce::Time::currentTimeMillis(); }),
      wave (waveToEdit),
      curve (curveToRead),
      gui (guiUtil),
      snap (snapUtil),
      self (std::make_shared<WavePointsController*> (this))
{
}

WavePointsController::~WavePointsController()
{
    *self = nullptr;
}

bool WavePointsController::isInWave (const WavePoint* point) const
{
    return point != nullptr && sharedOf (wave, point) != nullptr;
}

void WavePointsController::broadcastPointReplaced (const WavePoint* oldPoint, const WavePoint* newPoint)
{
    if (oldPoint == nullptr)
        return;

    callListenersWith ([oldPoint, newPoint] (WavePointListener& listener) { listener.pointReplaced (oldPoint, newPoint); });
}

void WavePointsController::updateHover (juce::ModifierKeys modifiers, juce::Point<int> mouse)
{
    const bool penMode = isPenMode (modifiers);
    const auto* previous = hovered.get();
    const WavePoint* best = nullptr;

    if (! penMode)
    {
        // The distance is cut to whole pixels and must be below 8. An offset of (5, 6) is 7.81,
        // counts as 7 and hits; (8, 0) misses. Later points must be strictly nearer, so the first
        // of equals wins.
        int limit = hitRadius + 1;

        for (auto& point : wave.getPoints())
        {
            // Selected points are passed over, so they never become the hovered point here.
            if (isSelected (wave, point.get()))
                continue;

            const auto pixel = gui.pointToPixel (*point);
            const auto distance = (int) std::hypot ((double) (pixel.x - mouse.x), (double) (pixel.y - mouse.y));

            if (distance < limit)
            {
                best = point.get();
                limit = distance;
            }
        }
    }

    if (best != previous)
    {
        hovered.hold (best);
        // Leaving or changing the hovered point applies a waiting factor change at once instead of
        // letting it run out its delay. If that replaces the point just held, the broadcast moves
        // the hover to the new object.
        applyPendingFactor();
        hovered.get();
    }

    const bool hadPreview = insertPreview != nullptr;
    insertPreview.reset();

    // A point within reach takes precedence over inserting, and pen mode has neither.
    if (hovered.get() == nullptr && ! penMode)
        computeInsertPreview (mouse);

    // Nothing was shown before and nothing is now, so the repaint is saved. A preview that has
    // just vanished still needs one to be erased.
    if (previous == nullptr && hovered.get() == nullptr && ! hadPreview && insertPreview == nullptr)
        return;

    updateTip (false);
    gui.getControl().repaint();
}

void WavePointsController::setHoveredPoint (const WavePoint* point, const juce::MouseEvent& event)
{
    hovered.hold (point);
    hoverEvent = std::make_unique<juce::MouseEvent> (event);
}

void WavePointsController::computeInsertPreview (juce::Point<int> mouse)
{
    const int areaWidth = gui.getAreaWidth();
    const int areaHeight = gui.getAreaHeight();
    const int left = gui.margins.left;
    const int top = gui.margins.top;
    const auto toWave = [&] (int px)
    {
        // The product is formed in 64 bits before dividing, so it cannot overflow an int.
        // Positions outside the area are clamped to the ends of the cycle.
        return (int) std::clamp<long long> (((long long) (px - left) * WaveGuiUtil::cycle) / areaWidth, 0, WaveGuiUtil::cycle);
    };

    // Only the stretch of the cycle within the preview radius on either side of the mouse is
    // searched; the end position itself is excluded.
    const int x0 = toWave (mouse.x - previewRadius);
    const int x1 = toWave (mouse.x + previewRadius);

    curve.prepare (wave);
    float bestDistance = std::numeric_limits<float>::max();

    for (int i = x0; i < x1; ++i)
    {
        const float v = curve.valueAt (i);
        const float dx = (float) areaWidth * (float) i / (float) WaveGuiUtil::cycle + (float) left - (float) mouse.x;
        // Value 1 lies at the top of the area, 0 in the middle and -1 at the bottom.
        const float dy = (float) areaHeight * (0.5f - v / 2.0f) + (float) top - (float) mouse.y;
        const float distance = std::hypot (dx, dy);

        if (distance <= (float) previewRadius && distance < bestDistance)
        {
            // Nearest curve position so far; on a tie the leftmost stays. The preview has factor
            // 1, Soft.
            insertPreview = std::make_unique<WavePoint> (WavePoint { i, v, 1 });
            bestDistance = distance;
        }
    }
}

juce::String WavePointsController::tipText()
{
    const WavePoint* point = hovered.get();

    if (point == nullptr)
        point = insertPreview.get();

    if (point == nullptr)
        return gui.formatText ("waveTip");

    WaveGuiUtil::TextValues values;
    // Shown as a fraction of the cycle, while y is mapped from -1..1 to 0..1: -0.5 reads as 0.25.
    values["xValue"] = juce::String ((double) point->x / (double) WaveGuiUtil::cycle, 3);
    values["yValue"] = juce::String ((double) point->y * 0.5 + 0.5, 2);
    values["yLabel"] = "y";
    return gui.formatText ("wavePosition", values);
}

void WavePointsController::updateTip (bool force)
{
    auto& control = gui.getControl();

    // Applies to forced calls too: a control that is not showing posts no tip.
    if (! control.isShowing())
        return;

    if (force || gui.isInsideInsets (gui.getPointerPosition()))
        gui.postHint (tipText());
}

WaveMenuEntries WavePointsController::pointMenuEntries (const WavePoint& point)
{
    const auto held = sharedOf (wave, &point);
    const std::weak_ptr<WavePointsController*> owner = self;

    // The actions keep the point itself alive, so that a menu left open while
    // the wave changed can never name a later point at the same address.
    auto factorItem = [&] (const char* text, int factor)
    {
        WaveMenuEntry entry;
        entry.text = text;
        entry.ticked = point.factor == factor;
        entry.action = [owner, held, factor]
        {
            // The lock fails once the controller's handle is gone; the inner null covers a
            // controller whose destructor has begun.
            if (auto controller = owner.lock(); controller != nullptr && *controller != nullptr)
                (*controller)->changePointFactor (held.get(), factor);
        };
        return entry;
    };

    WaveMenuEntry remove;
    remove.text = "Delete (double-click)";
    const auto& points = wave.getPoints();
    // With the first point locked, its entry stays in the menu but is disabled.
    remove.enabled = ! (snap.lockFirstPoint && ! points.empty() && points.front().get() == &point);
    remove.action = [owner, held]
    {
        if (auto controller = owner.lock(); controller != nullptr && *controller != nullptr)
            (*controller)->deletePoint (held.get());
    };

    return { WaveMenuEntry::section ("ANGLE"),
             factorItem ("Soft (click to toggle)", 1),
             factorItem ("Medium (Shift-click)", 2),
             factorItem ("Hard (click to toggle)", 3),
             WaveMenuEntry::section ("DELETE"),
             std::move (remove) };
}

void WavePointsController::showPointPopup (juce::Point<int> screenPosition)
{
    const auto* point = hovered.get();

    if (point == nullptr)
        return;

    // Held while the menu is open; the closing callback clears it.
    active.hold (point);

    if (! menuPresenter)
        return;

    const std::weak_ptr<WavePointsController*> owner = self;
    menuPresenter (pointMenuEntries (*point), { screenPosition.x, screenPosition.y, 80, 1 }, [owner]
    {
        if (auto controller = owner.lock(); controller != nullptr && *controller != nullptr)
        {
            (*controller)->active.clear();
            (*controller)->gui.callPopupClosed();
        }
    });
}

void WavePointsController::deletePoint (const WavePoint* point)
{
    // The shared pointer keeps the point alive past its removal, since its address is still needed
    // for the selection and the broadcast.
    const auto held = sharedOf (wave, point);

    if (held == nullptr)
        return;

    if (wave.getSelection() != nullptr)
    {
        // The selection names the point too, so both are changed on the scratch model and land in
        // the wave as one step.
        modifyWave (wave, [&held] (WaveStateModel& scratch)
        {
            auto copy = *scratch.getSelection();
            auto& modifier = scratch.getWaveModifier();
            modifier.removePoint (held.get(), {});
            copy.eraseId (held.get());
            replaceSelected (copy, held.get(), nullptr);
            modifier.setSelection (&copy, {});
        });
    }
    else
    {
        wave.getWaveModifier().removePoint (held.get(), {});
    }

    broadcastPointReplaced (held.get(), nullptr);
}

void WavePointsController::changePointFactor (const WavePoint* point, int factor)
{
    const auto held = sharedOf (wave, point);

    // The factor it has already: nothing is replaced, nothing committed.
    if (held == nullptr || held->factor == factor)
        return;

    // Position is kept and only the factor differs; the point is replaced by a new object rather
    // than altered in place.
    const WavePoint value { held->x, held->y, factor };
    WaveStateModel::PointPtr result;

    if (wave.getSelection() != nullptr)
    {
        modifyWave (wave, [&] (WaveStateModel& scratch)
        {
            auto copy = *scratch.getSelection();
            auto& modifier = scratch.getWaveModifier();
            result = modifier.changePoint (held.get(), value, {});
            // The copy must name the new object both by id and in its point list before it is set
            // as the selection.
            copy.remapId (held.get(), result);
            replaceSelected (copy, held.get(), result);
            modifier.setSelection (&copy, {});
        });

        // A null new point would tell the listeners that the point was deleted.
        if (result == nullptr)
            return;
    }
    else
    {
        result = wave.getWaveModifier().changePoint (held.get(), value, {});
    }

    // Sent after the change, because a safe point looks the new point up in the wave and would
    // hold none if it were not there yet.
    broadcastPointReplaced (held.get(), result.get());
}

void WavePointsController::setPendingFactor (const WavePoint* point, int factor, juce::int64 clickTime)
{
    // There is one slot: a second call overwrites a change still waiting. A point outside the wave
    // leaves nothing pending.
    pending.hold (point);
    pendingFactor = factor;
    pendingTime = clickTime;
}

bool WavePointsController::applyPendingFactor()
{
    const auto* point = pending.get();

    if (point == nullptr)
        return false;

    changePointFactor (point, pendingFactor);
    // The change's own broadcast has moved this reference on to the new point, so without clearing
    // it the change would stay pending.
    pending.clear();
    return true;
}

void WavePointsController::timerCallback()
{
    if (pending.get() == nullptr)
        return;

    // A click at 1000 ms is applied by the first tick at 1301 ms or later.
    if (clock() - pendingTime < pendingDelayMs)
        return;

    if (! applyPendingFactor())
        return;

    // The curve may have changed under a resting mouse, so hover, preview and tip are worked out
    // again.
    updateHover (gui.getHeldModifiers(), gui.getPointerPosition());
}
