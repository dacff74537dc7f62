#pragma once

#include "plugin_state/wave/WavePoint.h"
#include "ui/services/TimerSlave.h"
#include "wave_editor/points/WaveControlSafePoint.h"
#include "wave_editor/points/WavePointMenu.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>
#include <optional>

class WaveCurveEvaluator;
class WaveGuiUtil;
class WaveStateModel;
struct WaveSnapUtil;

// The wave control's keeper of single points: the point under the mouse
// (hovered), the point whose menu is open (active), the point waiting for a
// delayed factor change after a click (pending) and where a new point would
// go when the mouse is near the curve but no point (the insert preview). It
// shows the value tip, builds the point menu ("ANGLE" and "DELETE"), deletes
// points and changes their hardness (1 Soft, 2 Medium, 3 Hard), each one undo
// step, and broadcasts every replacement so that safe points follow. It runs
// on the editor's shared tick. One per wave control; message thread.
class WavePointsController : public WavePointsOwner, public TimerSlave
{
public:
    // Shows a menu at a screen rectangle and calls back when it closed.
    using MenuPresenter = std::function<void (WaveMenuEntries entries, juce::Rectangle<int> screenArea, std::function<void()> closed)>;

    static constexpr int hitRadius = 7;
    static constexpr int pendingDelayMs = 301;

    // An empty pen-mode function makes updateHover throw
    // std::bad_function_call.
    WavePointsController (WaveStateModel& wave, WaveCurveEvaluator& curve, WaveGuiUtil& gui, WaveSnapUtil& snap,
                          const std::function<bool (juce::ModifierKeys)>& isPenMode);
    ~WavePointsController() override;

    // Follows the mouse (control coordinates): hovered point, insert preview,
    // tip and repaint.
    void updateHover (juce::ModifierKeys modifiers, juce::Point<int> mouse);
    // Holds the point as hovered (none when it is not in the wave) and keeps
    // a copy of the event; the gestures call it after inserting a point.
    void setHoveredPoint (const WavePoint* point, const juce::MouseEvent& event);
    // Posts the tip of the hovered point or the preview while the mouse is
    // inside the control less its insets (or when forced).
    void updateTip (bool force);
    // The tip's text for the hovered point, else the preview, else the
    // wave's general tip.
    juce::String tipText();

    // Opens the point menu for the hovered point.
    void showPointPopup (juce::Point<int> screenPosition);
    // The entries of the point menu for a point, in order.
    WaveMenuEntries pointMenuEntries (const WavePoint& point);

    void deletePoint (const WavePoint* point);
    void changePointFactor (const WavePoint* point, int factor);

    // Schedules a factor change (the click rule of the gestures).
    void setPendingFactor (const WavePoint* point, int factor, juce::int64 clickTime);
    // Applies a pending factor change at once; false when none was pending
    // or its point has gone.
    bool applyPendingFactor();
    // The shared editor tick: applies the pending change once 301 ms have
    // passed since its click.
    void timerCallback() override;

    void computeInsertPreview (juce::Point<int> mouse);
    void broadcastPointReplaced (const WavePoint* oldPoint, const WavePoint* newPoint);

    bool isInWave (const WavePoint* point) const;

    const std::function<bool (juce::ModifierKeys)> isPenMode;
    WaveControlSafePoint hovered;
    std::unique_ptr<juce::MouseEvent> hoverEvent;
    std::unique_ptr<WavePoint> insertPreview;
    WaveControlSafePoint active;
    WaveControlSafePoint pending;
    juce::int64 pendingTime = 0;
    int pendingFactor = -1;

    // Milliseconds since 1970; the system clock unless replaced.
    std::function<juce::int64()> clock;
    // Shows the point menu; without one the menu is not shown.
    MenuPresenter menuPresenter;

private:
    WaveStateModel& wave;
    WaveCurveEvaluator& curve;
    WaveGuiUtil& gui;
    WaveSnapUtil& snap;
    const int previewRadius = hitRadius;
    // Lets a menu that closes after the controller went find out.
    std::shared_ptr<WavePointsController*> self;
};
