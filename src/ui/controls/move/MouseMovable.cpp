/*
 * Turns drags and wheel moves on a component into changes of one float. The listener measures the
 * pointer's distance from an anchor, adds it to the value held when the drag started, and hands
 * the sum to applyValue, which maps it and reports a real change. When the axis, the fine mode or
 * the room to move changes, a posted restart puts the pointer back on the anchor and begins a new
 * measurement from there. The gesture hooks may delete the object, so the listener checks a weak
 * reference after those it continues past.
 */
#include "ui/controls/move/MouseMovable.h"

#include "ui/services/DesktopMouse.h"
#include "ui/services/MouseUtil.h"

#include <algorithm>
#include <cmath>

namespace
{
// Shrinks by `by` on every side; width and height not below 0.
juce::Rectangle<int> shrunk (juce::Rectangle<int> r, int by)
{
    return { r.getX() + by, r.getY() + by, std::max (0, r.getWidth() - 2 * by), std::max (0, r.getHeight() - 2 * by) };
}

// An editor without its own mouse service falls back to the shared desktop one.
DmMouse& mouseOf (const ServiceProvider& provider)
{
    if (auto* mouse = provider.getService<DmMouse> (ServiceDomain::editor))
        return *mouse;
    return DesktopMouse::shared();
}

float clamp01 (float x)
{
    return juce::jlimit (0.0f, 1.0f, x);
}
} // namespace

MouseMovable::MouseListener::MouseListener (const ServiceProvider& provider, juce::Component& c, MouseMovable& m)
    : ServiceProviderCarrier (provider), mouse (mouseOf (provider)), control (c), movable (m)
{
    // The false leaves out events of child components. The listener holds plain references, so the
    // component must outlive it.
    control.addMouseListener (this, false);
}

MouseMovable::MouseListener::~MouseListener()
{
    control.removeMouseListener (this);
}

void MouseMovable::MouseListener::mouseDown (const juce::MouseEvent& e)
{
    if (e.mods.isCtrlDown() && e.mods.isAltDown())
    {
        // Left to other handlers, up to the release.
        ignoreEvents = true;
        return;
    }

    MouseUtil::hideCursor (control);
    juce::WeakReference<MouseListener> self (this);
    movable.gestureStarted();
    if (self == nullptr)
        return;
    // Must come before startValue is read below, so that a drag after a Ctrl press continues from
    // the default.
    if (e.mods.isCtrlDown())
        movable.applyValue (movable.defaultValue);

    downScreen = mouse.getScreenPosition();
    const auto scale = juce::Desktop::getInstance().getGlobalScaleFactor();
    if (scale != 1.0f)
        downScreen /= scale;
    anchor = lastPosition = e.getScreenPosition();
    offset = {};
    dragStarted = false;
    startValue = movable.value;
    dragMode = movable.mode;
    axisX = axisY = 0.0f;
    horizontalAxis = movable.mode == horizontal;

    // No display holds the press point (none at all, or the point lies in a
    // gap): the nearest display, else the control's own screen area.
    auto display = mouse.displayAreaContaining (downScreen.roundToInt());
    // The margin of 10 makes the pointer count as being at the edge before the real screen border
    // stops it.
    area = shrunk (display.has_value() ? *display : control.getScreenBounds(), 10);

    fineMode = false;
    fresh = true;
    // Drag events made before this press are dropped by their time stamp.
    ignoreBefore = e.eventTime.toMilliseconds();
    accumulated = wheelAccumulated = 0.0f;
    movable.lastDelta = 0.0f;
}

void MouseMovable::MouseListener::mouseDrag (const juce::MouseEvent& e)
{
    if (ignoreEvents)
        return;
    const auto pos = e.getScreenPosition();
    if (pos == lastPosition || e.eventTime.toMilliseconds() < ignoreBefore)
        return;

    const bool wasFresh = fresh;
    if (pos != downScreen.roundToInt())
        fresh = false;

    if (! dragStarted)
    {
        if ((int) pos.getDistanceFrom (anchor) <= dragThreshold)
            return;
        // Keeps the anchor another 90 pixels inside the area, so there is room to move in both
        // directions. The offset hides that shift: with the area starting at x = 10 and the
        // pointer at 30, the anchor becomes 100 and the offset 70, so the distance is 30 + 70 -
        // 100 = 0.
        const auto inner = shrunk (area, 90);
        const juce::Point<int> clamped { juce::jlimit (inner.getX(), inner.getRight(), pos.x),
                                         juce::jlimit (inner.getY(), inner.getBottom(), pos.y) };
        anchor = clamped;
        offset = clamped - pos;
        lastPosition = pos;
        dragStarted = true;
    }

    // A drag event of a button that is up by now (queued before the release).
    if (! (e.mods.isLeftButtonDown() || e.mods.isRightButtonDown()))
        return;

    MouseUtil::hideCursor (control);
    const int vx = pos.x + offset.x - anchor.x;
    // Subtracted the other way round because screen y grows downwards while upward movement has to
    // increase the value.
    const int vy = anchor.y - (pos.y + offset.y);
    const auto previous = lastPosition;
    lastPosition = pos;

    if (dragMode == free)
    {
        float dx = (float) std::abs (pos.x - previous.x);
        float dy = (float) std::abs (pos.y - previous.y);
        auto length = std::sqrt (dx * dx + dy * dy);
        // The event that starts the drag has just stored its own position as the last one, so its
        // length is 0 and would divide by zero.
        if (length == 0.0f)
            length = 1.0f;
        dx /= length;
        dy /= length;
        if (wasFresh)
        {
            horizontalAxis = dx > dy;
            axisX = dx;
            axisY = dy;
        }
        else
        {
            // Each event moves the axis weights by at most 0.05, so a single crooked move doesn't
            // switch the axis. From weights 0 and 1, about ten purely horizontal moves are needed
            // before x overtakes y.
            axisX += juce::jlimit (-0.05f, 0.05f, dx - axisX);
            axisY += juce::jlimit (-0.05f, 0.05f, dy - axisY);
        }
        if ((axisX > axisY) != horizontalAxis)
        {
            postRestart ([] (MouseListener& l) { l.horizontalAxis = l.axisX > l.axisY; });
            return;
        }
    }

    // Rescaling the distance already covered would make the value jump: 100 pixels at 0.005 are
    // 0.5, but only 0.025 in fine mode. The restart measures from zero instead, and this event
    // applies nothing.
    if (fineMode != e.mods.isShiftDown())
    {
        postRestart ([] (MouseListener& l) { l.fineMode = ! l.fineMode; });
        return;
    }

    const int delta = horizontalAxis ? vx : vy;
    if (delta == 0 && area.contains (pos))
        return;

    // The change is the whole distance from the anchor, not a step since the last event: 40 pixels
    // at 0.005 from a start of 0.4 give 0.6. Snapped results are not fed back, so slow movement
    // still adds up to the next snap value.
    auto change = (float) delta * dragSensitivity;
    if (fineMode)
        change /= 20.0f;
    movable.lastDelta = change - accumulated;
    accumulated = change;
    auto candidate = clamp01 (change + wheelAccumulated + startValue);

    const bool atEdge = horizontalAxis ? (pos.x <= area.getX() || pos.x >= area.getRight())
                                       : (pos.y <= area.getY() || pos.y >= area.getBottom());
    // Restarting at an end lets the value turn round as soon as the pointer does. The candidate is
    // passed on before snapping and mapping, so the new drag keeps the exact position.
    if (candidate == 0.0f || candidate == 1.0f || atEdge)
        postRestart ({}, candidate);

    if (e.mods.isAltDown() || movable.snapEnabled)
        candidate = movable.snap (candidate, 0);
    movable.applyValue (candidate);
}

void MouseMovable::MouseListener::postRestart (std::function<void (MouseListener&)> change, std::optional<float> startAt)
{
    juce::WeakReference<MouseListener> self (this);
    juce::MessageManager::callAsync ([self, change, startAt]
    {
        if (self == nullptr)
            return;
        if (change)
            change (*self);
        // Without a given start, the value is read when the posted call runs, so changes made in
        // between are kept.
        self->restart (startAt.has_value() ? *startAt : self->movable.value);
    });
}

// The pointer now really sits on the anchor, so the offset is dropped and both accumulators start
// at zero.
void MouseMovable::MouseListener::restart (float startAt)
{
    startValue = startAt;
    offset = {};
    lastPosition = anchor;
    accumulated = wheelAccumulated = 0.0f;
    movable.lastDelta = 0.0f;
    mouse.setScreenPosition (anchor.toFloat());
    // Events made before the jump still carry the old positions.
    ignoreBefore = juce::Time::currentTimeMillis() + 1;
}

void MouseMovable::MouseListener::mouseUp (const juce::MouseEvent&)
{
    if (ignoreEvents)
    {
        ignoreEvents = false;
        return;
    }
    // The pointer returns to the press point rather than to the anchor, which may have been
    // clamped; the hook can alter this copy.
    auto reappear = downScreen;
    juce::WeakReference<MouseListener> self (this);
    movable.adjustReappearPosition (reappear);
    if (self == nullptr)
        return;
    mouse.setScreenPosition (reappear);
    MouseUtil::setCursor (control, savedCursor);
    movable.gestureEnded();
    if (self != nullptr)
        dragStarted = false;
}

void MouseMovable::MouseListener::mouseDoubleClick (const juce::MouseEvent&)
{
    movable.resetTo (movable.defaultValue);
}

void MouseMovable::MouseListener::mouseWheelMove (const juce::MouseEvent& e, const juce::MouseWheelDetails& wheel)
{
    if (! movable.wheelEnabled)
        return;
    const float dy = wheel.isReversed ? -wheel.deltaY : wheel.deltaY;
    const bool fine = e.mods.isShiftDown() && ! e.mods.isCtrlDown();
    const bool dragging = e.mods.isLeftButtonDown();
    if (dragging)
    {
        // During a drag the fine mode changes only through a restart, as in mouseDrag; otherwise
        // it can switch at once.
        if (fineMode != fine)
        {
            postRestart ([fine] (MouseListener& l) { l.fineMode = fine; });
            return;
        }
    }
    else
    {
        fineMode = fine;
    }

    // With the default sensitivity, a deltaY of 1 gives 0.025, with Ctrl 0.125 and in fine mode
    // 0.00125.
    auto step = (e.mods.isCtrlDown() ? 25.0f : 5.0f) * dy * wheelSensitivity;
    if (fineMode)
        step /= 20.0f;
    movable.lastDelta = step;

    // With snapping on, each wheel event moves by one snap value, whatever the size of the step.
    const float target = movable.snapEnabled ? movable.snap (movable.value, wheel.deltaY <= 0.0f ? -1 : 1)
                                             : clamp01 (movable.value + step);
    // mouseDrag recomputes from startValue, so without this sum the next drag event would undo the
    // wheel step.
    if (dragging)
        wheelAccumulated += movable.lastDelta;
    movable.applyValue (target);
}

MouseMovable::MouseMovable (const ServiceProvider& provider, juce::Component& c)
    : control (c), listener (std::make_unique<MouseListener> (provider, c, *this))
{
}

MouseMovable::~MouseMovable() = default;

void MouseMovable::setValue (float x)
{
    value = x;
    valueChanged();
}

float MouseMovable::getValue() const { return value; }
void MouseMovable::setDefault (float x) { defaultValue = x; }

void MouseMovable::setSensitivity (float drag, float wheel)
{
    listener->dragSensitivity = drag;
    listener->wheelSensitivity = wheel;
}

void MouseMovable::setSnapValues (std::vector<float> values)
{
    // snap searches with lower_bound, which needs ascending order.
    std::sort (values.begin(), values.end());
    snapValues = std::move (values);
}

void MouseMovable::setSnapEnabled (bool enabled) { snapEnabled = enabled; }

// With snap values 0, 0.5 and 1, an x of 0.3 is nearest to 0.5; direction 1 then gives 1 and -1
// gives 0. At the first or last value a further step stays there.
float MouseMovable::snap (float x, int direction) const
{
    if (snapValues.empty())
        return x;
    // The first value not below x.
    auto upper = std::lower_bound (snapValues.begin(), snapValues.end(), x);
    size_t index;
    if (upper == snapValues.end())
        index = snapValues.size() - 1;
    else if (upper == snapValues.begin())
        index = 0;
    else
    {
        const auto lower = upper - 1;
        index = (size_t) ((x - *lower < *upper - x) ? lower - snapValues.begin() : upper - snapValues.begin());
    }
    if (direction > 0 && index + 1 < snapValues.size())
        ++index;
    else if (direction < 0 && index > 0)
        --index;
    return snapValues[index];
}

float MouseMovable::mapValue (float x) const { return x; }
void MouseMovable::resetTo (float x) { applyValue (x); }
void MouseMovable::gestureStarted() {}
void MouseMovable::valueChanged() {}
void MouseMovable::gestureEnded() {}
void MouseMovable::adjustReappearPosition (juce::Point<float>&) {}

// mapValue runs before the mapper, and the result is not clamped afterwards.
void MouseMovable::applyValue (float x)
{
    auto v = mapValue (x);
    if (mapper != nullptr)
        v = mapper->map (v);
    if (v == value)
        return;
    value = v;
    valueChanged();
}
