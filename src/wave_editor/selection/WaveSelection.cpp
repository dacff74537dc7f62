/*
 * Shows a four-cornered frame around chosen wave points and reshapes the points by moving its
 * corners. activateForModel collects the points with selectPoints and stores the record in the
 * wave; update takes a record back from there and rebuilds corners, drag targets and geometry. A
 * drag runs through press, selectionChangeWithMouseDrag and release: the pointer offset is clamped
 * against a list of targets, the corners move, and performModificationForSelectedPoints maps the
 * recorded start positions into the new frame. Because the start positions and their box stay
 * fixed during a drag, a frame squeezed flat can be opened again.
 */
#include "wave_editor/selection/WaveSelection.h"

#include "plugin_state/wave/WaveStateModel.h"
#include "state/model/SimpleStateModel.h"
#include "ui/services/DmMouse.h"
#include "ui/services/MouseUtil.h"
#include "ui/services/UiModifierState.h"
#include "wave_editor/display/WaveGuiUtil.h"
#include "wave_editor/edit/WaveEdit.h"
#include "wave_editor/grid/WaveGridUtil.h"
#include "wave_editor/selection/WaveSelectionController.h"
#include "wave_editor/snap/WaveSnapUtil.h"

#include <algorithm>
#include <cmath>
#include <set>

namespace
{
// Indices into the corners table, whose entries 0 to 3 are the frame's corners, 4 to 7 the side
// middles and 8 to 11 the wave's limits. Limit 3 is therefore entry 11 and limit 1 entry 9.
constexpr int boundLow = 11;  // (0, -1): keeps x >= 0 and y >= -1
constexpr int boundHigh = 9;  // (8192, 1): keeps x <= 8192 and y <= 1
constexpr float cycle = (float) WaveGuiUtil::cycle;

float coordinate (juce::Point<float> p, int axis) { return axis == 0 ? p.x : p.y; }

void setCoordinate (juce::Point<float>& p, int axis, float value)
{
    if (axis == 0)
        p.x = value;
    else
        p.y = value;
}

float lerp (float a, float b, float t) { return (b - a) * t + a; }

// Accepts negative indices too: mod4 (-1) is 3, so the code below can write a - 1 for the previous
// corner or side.
int mod4 (int i) { return ((i % 4) + 4) % 4; }

// Two equal points give the zero vector instead of a division by zero. This happens when the frame
// has no width or no height and corners coincide.
juce::Point<float> unitVector (juce::Point<float> from, juce::Point<float> to)
{
    const auto d = to - from;
    const auto length = d.getDistanceFromOrigin();
    return length > 0.0f ? d / length : d;
}

// The state receives a raw pointer while the caller owns the listener, so the result has to be
// kept for as long as the function should be called.
template <typename F>
std::unique_ptr<StateListener> listenTo (SimpleStateModel<bool>& state, F function)
{
    using Listener = SimpleStateModel<bool>::SimpleStateFunctionListener<F>;
    auto listener = std::make_unique<Listener> (state, std::move (function));
    state.addListener (listener.get());
    return listener;
}

juce::ModifierKeys withoutButtons (juce::ModifierKeys mods) { return mods.withoutMouseButtons(); }
} // namespace

// --- Handle ---------------------------------------------------------------

WaveSelection::Handle::Handle (WaveSelection& owner) : DmComponent (owner.getServiceProvider()), selection (owner)
{
}

void WaveSelection::Handle::mouseEnter (const juce::MouseEvent&)
{
    hovered = true;
    repaint();
}

void WaveSelection::Handle::mouseExit (const juce::MouseEvent&)
{
    hovered = false;
    repaint();
}

void WaveSelection::Handle::mouseDown (const juce::MouseEvent& event) { selection.press (*this, event); }

// An empty list means that the handle has nothing to move with these keys; updateHandleVisibility
// hides it then.
const WaveSelection::Targets& WaveSelection::Handle::targetsFor (juce::ModifierKeys mods) const
{
    if (mods.isCtrlDown())
        return mods.isAltDown() ? ctrlAlt : ctrl;
    return mods.isAltDown() ? alt : plain;
}

void WaveSelection::Handle::mouseDrag (const juce::MouseEvent& event)
{
    selection.selectionChangeWithMouseDrag (targetsFor (event.mods), this, event);
}

void WaveSelection::Handle::mouseUp (const juce::MouseEvent&) { selection.release (*this); }

// The component has the hover size all the time, and only the drawn square grows, so the area that
// takes the mouse stays the same. In a width of 11, a resting square of 5 starts at (11 - 5) / 2 =
// 3.
void WaveSelection::Handle::paint (juce::Graphics& g)
{
    int s = selection.handleSize();
    int offset = (getWidth() - s) / 2;

    if (hovered)
    {
        s = getWidth();
        offset = 0;
    }

    const auto& style = selection.selectedStyle();
    const auto* fill = style.find (HANDLE_FILL);
    const auto* border = style.find (HANDLE_OUTLINE);
    g.setColour (fill != nullptr ? *fill : juce::Colours::transparentBlack);
    g.fillRect (offset, offset, s, s);
    g.setColour (border != nullptr ? *border : juce::Colours::transparentBlack);
    g.drawRect (offset, offset, s, s, 1);
}

// --- Selection ------------------------------------------------------------

WaveSelection::WaveSelection (WaveSelectionController& controllerToUse, const Config& configToUse)
    : ConfigurableElement (configToUse.gui.getServiceProvider()),
      Control (configToUse.gui.getServiceProvider()),
      controller (controllerToUse),
      wave (configToUse.wave),
      gui (configToUse.gui),
      snap (configToUse.snap),
      config (configToUse),
      lastMods (juce::ModifierKeys::allMouseButtonModifiers)
{
    // Corners run clockwise from the top left: 0 top left, 1 top right, 2 bottom right, 3 bottom
    // left. The direction points outwards in pixels, where y grows downwards, so the top corners
    // have -1 although their wave values are the higher ones.
    struct CornerRow
    {
        int n1, n2;
        bool right, top;
        float dx, dy;
    };

    const CornerRow rows[4] { { 3, 1, false, true, -1, -1 }, { 0, 2, true, true, 1, -1 }, { 1, 3, true, false, 1, 1 }, { 2, 0, false, false, -1, 1 } };

    for (int i = 0; i < 4; ++i)
    {
        auto& c = handleCorners[(size_t) i];
        c.index = i;
        c.neighbour1 = rows[i].n1;
        c.neighbour2 = rows[i].n2;
        c.isRight = rows[i].right;
        c.isTop = rows[i].top;
        c.direction = { rows[i].dx, rows[i].dy };

        auto& m = sideMiddles[(size_t) i];
        m.index = 4 + i;
        m.neighbour1 = i;
        m.neighbour2 = (i + 1) % 4;

        auto& b = bounds[(size_t) i];
        b.index = 8 + i;
        b.neighbour1 = 8 + mod4 (i - 1);
        b.neighbour2 = 8 + (i + 1) % 4;
    }

    bounds[0].position = { 0.0f, 1.0f };
    bounds[1].position = { cycle, 1.0f };
    bounds[2].position = { cycle, -1.0f };
    bounds[3].position = { 0.0f, -1.0f };

    struct SideRow
    {
        int axis, first, second, lower, upper;
    };

    // Side k runs from corner k to the next one, and its axis is the coordinate that changes along
    // it: 0 (x) for top and bottom, 1 (y) for right and left. Lower and upper name the corner with
    // the smaller and the greater coordinate, so the bottom side, running from 2 to 3, has 3 as
    // lower and 2 as upper.
    const SideRow sideRows[4] { { 0, 0, 1, 0, 1 }, { 1, 1, 2, 2, 1 }, { 0, 2, 3, 3, 2 }, { 1, 3, 0, 3, 0 } };

    for (int k = 0; k < 4; ++k)
    {
        auto& s = sides[(size_t) k];
        s.index = k;
        s.axis = sideRows[k].axis;
        s.first = sideRows[k].first;
        s.middle = 4 + k;
        s.second = sideRows[k].second;
        s.lower = sideRows[k].lower;
        s.upper = sideRows[k].upper;
    }

    // Has to precede the creation of the handles, because handleHoverSize reads its value from the
    // selected style.
    applyConfig (config.style);

    const auto tip = gui.formatText ("waveMoveResizeSelection");
    if (tip.isNotEmpty())
        setTip (tip);

    // Gives clamp one index space for its limits, whether a limit is a corner, a side middle or a
    // bound of the wave.
    for (int i = 0; i < 4; ++i)
    {
        corners[(size_t) i] = &handleCorners[(size_t) i];
        corners[(size_t) i + 4] = &sideMiddles[(size_t) i];
        corners[(size_t) i + 8] = &bounds[(size_t) i];
    }

    const int hover = handleHoverSize();

    for (int k = 0; k < 4; ++k)
    {
        for (Handle** slot : { &handleCorners[(size_t) k].handle, &sides[(size_t) k].handle })
        {
            // The raw pointers in the slots and in handles only refer to the child, which
            // deleteAttachedChildren removes at the end. addChildComponent leaves it hidden until
            // updateHandleVisibility finds targets for it.
            auto handle = std::make_unique<Handle> (*this);
            handle->setSize (hover, hover);
            *slot = handle.get();
            handles.push_back (handle.get());
            addChildComponent (handle.release());
        }
    }

    if (auto* modifiers = getServiceProvider().getService<UiModifierState> (ServiceDomain::editor))
    {
        altListener = listenTo (modifiers->alt, [this] (const StateUpdateContext&, SimpleStateModel<bool>& s)
        {
            altDown = s.getValue();
            updateHandleVisibility();
        });
        controlListener = listenTo (modifiers->control, [this] (const StateUpdateContext&, SimpleStateModel<bool>& s)
        {
            controlDown = s.getValue();
            updateHandleVisibility();
        });
        // The listeners report later changes only, so a key that is already down when the
        // selection is made has to be read here.
        altDown = modifiers->alt.getValue();
        controlDown = modifiers->control.getValue();
    }

    setVisible (true);
    gui.getControl().addAndMakeVisible (this);
}

WaveSelection::~WaveSelection()
{
    // The animator belongs to the desktop and outlives this component, so it must not keep it as a
    // listener or as a moving target.
    if (animating)
    {
        auto& animator = juce::Desktop::getInstance().getAnimator();
        animator.removeChangeListener (this);
        animator.cancelAnimation (this, false);
    }

    // The listeners call updateHandleVisibility, which walks the handles, so they go before the
    // handles do.
    altListener.reset();
    controlListener.reset();
    handles.clear();
    deleteAttachedChildren();
}

const ElementKind& WaveSelection::kind() const
{
    static const ElementKind merged = WaveSelectionAttributes::kind().withAttributesOf (Configurable::baseKind());
    return merged;
}

int WaveSelection::handleSize() const
{
    const auto* v = selectedStyle().find (HANDLE_SIZE);
    return v != nullptr ? *v : defaultHandleSize;
}

int WaveSelection::handleHoverSize() const
{
    const auto* v = selectedStyle().find (HANDLE_HOVER_SIZE);
    return v != nullptr ? *v : defaultHandleHoverSize;
}

int WaveSelection::padding() const
{
    const auto* v = selectedStyle().find (PADDING);
    return v != nullptr ? *v : defaultPadding;
}

// Builds a record from the wave without changing it. A list of chosen points takes precedence over
// an area in control pixels; with neither, all points are taken, apart from a locked first one.
// Unselected points get a number as well, because the numbers later decide the order of points
// that share an x.
WaveSelectionData WaveSelection::selectPoints (const WaveStateModel& wave, const WaveGuiUtil& gui, bool lockFirstPoint,
                                               const std::vector<WaveSelectionData::PointPtr>* chosen,
                                               const juce::Rectangle<int>* area)
{
    WaveSelectionData record;
    const auto& points = wave.getPoints();

    for (size_t i = 0; i < points.size(); ++i)
    {
        if (lockFirstPoint && i == 0)
            continue;

        const auto& point = points[i];
        record.numbers[point] = (int) i;

        bool take = true;

        if (chosen != nullptr)
            take = std::find (chosen->begin(), chosen->end(), point) != chosen->end();
        else if (area != nullptr)
            take = area->contains (gui.pointToPixel (*point));

        if (! take)
            continue;

        record.selectedPoints.push_back (point);
        record.startPositions.push_back ({ (float) point->x, point->y });
        record.factors.push_back (point->factor);
    }

    // Each corner starts at the bound opposite to it and grows to the
    // extents of the start positions.
    std::array<juce::Point<float>, 4> c { juce::Point<float> { cycle, -1.0f }, { 0.0f, -1.0f }, { 0.0f, 1.0f }, { cycle, 1.0f } };
    const bool right[4] { false, true, true, false };
    const bool top[4] { true, true, false, false };

    for (auto& s : record.startPositions)
    {
        for (size_t i = 0; i < 4; ++i)
        {
            c[i].x = right[i] ? std::max (c[i].x, s.x) : std::min (c[i].x, s.x);
            c[i].y = top[i] ? std::max (c[i].y, s.y) : std::min (c[i].y, s.y);
        }
    }

    record.corners = c;
    // The box starts at the bottom left corner and its height runs upwards in wave values. Points
    // at (1000, 0.5) and (3000, -0.25) give x 1000, y -0.25, width 2000 and height 0.75. Without
    // any points the size comes out negative, so activateForModel drops an empty record before
    // using its box.
    record.box = { c[3].x, c[3].y, c[1].x - c[3].x, c[1].y - c[3].y };
    return record;
}

void WaveSelection::activateForModel (BoolState& active, bool fromMouse, bool animate, const StateModelModification* cancelMarker)
{
    const int hover = handleHoverSize();
    activeState = &active;

    // A band no larger than a handle in both directions counts as a click and leaves no selection.
    // With a hover size of 12, a band of 12 by 12 is dropped, while one of 12 by 40 goes on.
    if (fromMouse && getWidth() <= hover && getHeight() <= hover)
    {
        controller.destroySelection();
        return;
    }

    const auto area = getBounds();
    auto record = selectPoints (wave, gui, snap.lockFirstPoint, nullptr, fromMouse ? &area : nullptr);

    if (record.selectedPoints.empty())
    {
        controller.destroySelection();
        return;
    }

    // While this is set, update returns at once, so neither the undo nor the new record can
    // rebuild the frame halfway through.
    busy = true;

    // Takes back the step that cleared the former selection, but only if no other step has
    // followed it; otherwise the undo would hit an unrelated change.
    if (cancelMarker != nullptr && WaveSelectionController::lastDoneInverse (wave) == cancelMarker)
        findModificationLog (wave)->undo();

    modifyWave (wave, [&record] (WaveStateModel& scratch) { scratch.getWaveModifier().setSelection (&record, {}); });
    busy = false;

    // The order matters: the targets decide which handles can show, and updateGeometry below reads
    // the corner positions.
    copyCorners (record);
    computeFlagsAndTargets (record);
    updateHandleVisibility();

    if (animate)
    {
        auto& animator = juce::Desktop::getInstance().getAnimator();
        animator.removeChangeListener (this);
        animator.addChangeListener (this);
        animating = true;
        // updateGeometry lays out handles and outline for the final frame at once; only the
        // component's bounds travel there gradually. The handles become ready in finishActivation.
        animator.animateComponent (this, updateGeometry(), 1.0f, activationMs, false, 0.5, 0.5);
    }
    else
    {
        setBounds (updateGeometry());
        finishActivation (false);
    }
}

void WaveSelection::changeListenerCallback (juce::ChangeBroadcaster*) { finishActivation (true); }

void WaveSelection::finishActivation (bool calledByAnimator)
{
    if (calledByAnimator)
    {
        auto& animator = juce::Desktop::getInstance().getAnimator();

        // The animator reports changes for whatever components it moves, so a call may come while
        // this one is still on its way.
        if (animator.isAnimating (this))
            return;

        animator.removeChangeListener (this);
        animating = false;
    }

    ready = true;
    updateHandleVisibility();

    if (activeState != nullptr)
        activeState->getSimpleModifier().set (true, {});

    // From here on paint draws the real outline instead of the plain rectangle of the rubber band.
    creating = false;
    gui.getControl().repaint();
}

void WaveSelection::update (const WaveSelectionData& record)
{
    if (busy)
        return;

    // A restyle of the control reaches a shown selection here.
    if (selectedStyle() != config.style)
    {
        applyConfig (config.style);
        for (auto* handle : handles)
            handle->setSize (handleHoverSize(), handleHoverSize());
    }

    // During a drag the corners held here are the source and the record follows them. Skipping
    // this part also keeps ready false, so the handles stay hidden until the release.
    if (! dragging)
    {
        copyCorners (record);
        creating = false;
        computeFlagsAndTargets (record);
        ready = true;
        updateHandleVisibility();
    }

    setBounds (updateGeometry());
    repaint();
}

void WaveSelection::copyCorners (const WaveSelectionData& record)
{
    for (size_t i = 0; i < 4; ++i)
        handleCorners[i].position = record.corners[i];
}

// Fills the target lists of all handles and of the body from the start positions, not from the
// current corners. A target is one corner moving along one axis, with two limits and a factor that
// is -1 for the mirrored side. The lists are cleared first because each new record brings this
// method back.
void WaveSelection::computeFlagsAndTargets (const WaveSelectionData& record)
{
    hasWidth = record.box.getWidth() > 0.0f;
    hasHeight = record.box.getHeight() > 0.0f;

    std::set<std::pair<float, float>> distinct;
    for (auto& s : record.startPositions)
        distinct.insert ({ s.x, s.y });
    // Two points at different heights, or a single one with height, leave nothing to tilt. Two
    // points on one level, or three distinct points, do.
    tiltable = ! (distinct.size() <= 2 && hasHeight);

    // Lets corner a move along the axis of side k, unless the selection has no extent there. On
    // its outer side the corner is limited by the wave, on its inner side by the opposite corner,
    // or by the side's middle when both ends move towards each other. For corner 0 on side 0 the
    // lower limit is entry 11; the upper one is corner 1, or middle 4 when mirrored.
    auto T = [this] (Targets& list, int a, int k, bool mirror, float factor)
    {
        const auto& side = sides[(size_t) mod4 (k)];

        if ((side.axis == 1 && ! hasHeight) || (side.axis == 0 && ! hasWidth))
            return;

        HandleTarget t;
        t.corner = mod4 (a);
        t.axis = side.axis;
        t.lower = t.corner == side.lower ? boundLow : (mirror ? side.middle : side.lower);
        t.upper = t.corner == side.upper ? boundHigh : (mirror ? side.middle : side.upper);
        t.factor = factor;
        list.push_back (t);
    };

    // Resizes the frame as a rectangle. For corner 0 the four targets are its own y (side 3) and x
    // (side 0), the x of corner 3 and the y of corner 1; the opposite corner 2 stays put.
    auto cornerPlain = [&] (Targets& list, int a, bool mirror, float factor)
    {
        if (! (hasWidth && hasHeight))
            return;
        T (list, a, a - 1, mirror, factor);
        T (list, a, a, mirror, factor);
        T (list, a - 1, a - 2, mirror, factor);
        T (list, a + 1, a + 1, mirror, factor);
    };

    // The side at corner a whose axis is y.
    auto cornerCtrl = [&] (Targets& list, int a, float factor)
    {
        if (! (tiltable && hasWidth))
            return;
        // Moves this one corner up or down and so tilts the edge. For corner 0, side 0 runs along
        // x, so k is -1 and wraps to side 3; corner 1 uses side 1 itself.
        const int k = sides[(size_t) mod4 (a)].axis == 1 ? a : a - 1;
        T (list, a, k, false, factor);
    };

    // Shifts a whole side across its own direction by borrowing the axes of its two neighbours:
    // for the top side, corner 0 moves along side 3 and corner 1 along side 1, both in y.
    auto sidePlain = [&] (Targets& list, int k, bool mirror, float factor)
    {
        const auto& side = sides[(size_t) mod4 (k)];
        T (list, side.first, k - 1, mirror, factor);
        T (list, side.second, k + 1, mirror, factor);
    };

    auto sideCtrl = [&] (Targets& list, int k, bool mirror, float factor)
    {
        if (! tiltable)
            return;
        sidePlain (list, k, mirror, factor);
        const auto& side = sides[(size_t) mod4 (k)];
        // The left and right sides can additionally slide up and down, which skews the frame. Both
        // corners are limited by the wave alone here; top and bottom get no more than the plain
        // targets.
        if (side.axis == 1 && hasWidth)
        {
            list.push_back ({ side.first, 1, boundLow, boundHigh, factor });
            list.push_back ({ side.second, 1, boundLow, boundHigh, factor });
        }
    };

    for (int a = 0; a < 4; ++a)
    {
        auto& h = *handleCorners[(size_t) a].handle;
        h.plain.clear();
        h.alt.clear();
        h.ctrl.clear();
        h.ctrlAlt.clear();
        // Alt adds the opposite corner, a + 2, with factor -1, so the frame grows or shrinks
        // around its centre. The side handles below do the same with the opposite side.
        cornerPlain (h.plain, a, false, 1.0f);
        cornerPlain (h.alt, a, true, 1.0f);
        cornerPlain (h.alt, a + 2, true, -1.0f);
        cornerCtrl (h.ctrl, a, 1.0f);
        cornerCtrl (h.ctrlAlt, a, 1.0f);
        cornerCtrl (h.ctrlAlt, a + 2, -1.0f);
    }

    for (int k = 0; k < 4; ++k)
    {
        auto& h = *sides[(size_t) k].handle;
        h.plain.clear();
        h.alt.clear();
        h.ctrl.clear();
        h.ctrlAlt.clear();
        sidePlain (h.plain, k, false, 1.0f);
        sidePlain (h.alt, k, true, 1.0f);
        sidePlain (h.alt, k + 2, true, -1.0f);
        sideCtrl (h.ctrl, k, false, 1.0f);
        sideCtrl (h.ctrlAlt, k, true, 1.0f);
        sideCtrl (h.ctrlAlt, k + 2, true, -1.0f);
    }

    bodyBoth.clear();
    bodyX.clear();
    bodyY.clear();

    for (int c = 0; c < 4; ++c)
    {
        bodyBoth.push_back ({ c, 0, boundLow, boundHigh, 1.0f });
        bodyBoth.push_back ({ c, 1, boundLow, boundHigh, 1.0f });
        bodyY.push_back ({ c, 1, boundLow, boundHigh, 1.0f });
        bodyX.push_back ({ c, 0, boundLow, boundHigh, 1.0f });
    }
}

// Alt keeps the body's move vertical, ctrl and alt together keep it horizontal, and ctrl alone
// changes nothing.
const WaveSelection::Targets& WaveSelection::bodyTargetsFor (juce::ModifierKeys mods) const
{
    if (mods.isAltDown())
        return mods.isCtrlDown() ? bodyX : bodyY;
    return bodyBoth;
}

void WaveSelection::updateHandleVisibility()
{
    for (auto* handle : handles)
    {
        juce::ModifierKeys mods ((controlDown ? juce::ModifierKeys::ctrlModifier : 0) | (altDown ? juce::ModifierKeys::altModifier : 0));
        handle->setVisible (ready && ! handle->targetsFor (mods).empty());
    }
}

juce::Point<float> WaveSelection::cornerPixel (juce::Point<float> position) const
{
    return gui.pointToPixel (WavePoint { (int) position.x, position.y, 1 }).toFloat();
}

// Works in the control's coordinates first and then makes everything relative to the returned
// rectangle. The caller has to give this component exactly these bounds, at once or by animation,
// or handles and outline end up beside the points.
juce::Rectangle<int> WaveSelection::updateGeometry()
{
    const float P = (float) padding();
    const int hover = handleHoverSize();

    for (auto& c : handleCorners)
        c.pixel = cornerPixel (c.position);

    juce::Rectangle<int> area;

    for (auto& c : handleCorners)
    {
        const auto p = c.pixel;
        // Pushes the corner outwards on the diagonal, so the frame keeps off the points. With a
        // padding of 8, a top left corner at pixel (100, 50) gets its handle at (92, 42).
        const juce::Point<float> e { P * c.direction.x, P * c.direction.y };
        const auto q = p + e;
        const auto centre = q.roundToInt();
        c.handle->setBounds (centre.x - hover / 2, centre.y - hover / 2, hover, hover);
        c.middle = q;

        const auto u1 = unitVector (p, handleCorners[(size_t) c.neighbour1].pixel);
        const auto u2 = unitVector (p, handleCorners[(size_t) c.neighbour2].pixel);
        const juce::Point<float> beforeDir { e.y, -e.x }, afterDir { -e.y, e.x }, back { -e.x, -e.y };

        // In an upright frame both distances are equal and the outline has the single point q. If
        // the side leans inwards, the sharp corner gets an extra point three quarters of the way
        // to p + beforeDir: for p = (0, 0) and padding 8 at the top left, q is (-8, -8), p +
        // beforeDir is (-8, 8), and before becomes (-8, 4). This keeps the line from cutting close
        // to the corner; after does the same on the other side.
        c.before = (beforeDir - u1).getDistanceFromOrigin() > (back - u1).getDistanceFromOrigin() ? (q + (p + beforeDir) * 3.0f) / 4.0f : q;
        c.after = (afterDir - u2).getDistanceFromOrigin() > (back - u2).getDistanceFromOrigin() ? (q + (p + afterDir) * 3.0f) / 4.0f : q;

        const auto handleBounds = c.handle->getBounds();
        if (area.isEmpty())
            area = handleBounds;
        else if (! handleBounds.isEmpty())
            area = area.getUnion (handleBounds);
    }

    for (auto& side : sides)
    {
        const auto& a = handleCorners[(size_t) side.first];
        const auto& b = handleCorners[(size_t) side.second];
        const juce::Point<float> line[4] { a.middle, a.after, b.before, b.middle };
        float total = 0.0f;
        for (int i = 0; i < 3; ++i)
            total += line[i].getDistanceFrom (line[i + 1]);

        // Walks half the length of the three-part side to find the handle's place. For parts of
        // 10, 80 and 10 the half is 50: the first part uses 10, and the remaining 40 lie at half
        // of the second. Parts without length are skipped, which also avoids dividing by zero; if
        // all are empty, the start value stands.
        auto position = a.after;
        float remaining = total / 2.0f;

        for (int i = 0; i < 3; ++i)
        {
            const float length = line[i].getDistanceFrom (line[i + 1]);
            if (length <= 0.0f)
                continue;
            if (remaining <= length)
            {
                position = line[i] + (line[i + 1] - line[i]) * (remaining / length);
                break;
            }
            remaining -= length;
        }

        side.handlePosition = position;
        const auto centre = position.roundToInt();
        side.handle->setBounds (centre.x - hover / 2, centre.y - hover / 2, hover, hover);
    }

    // Children and outline are placed relative to this component, so its future top left corner is
    // subtracted from them.
    const auto shift = area.getTopLeft();
    const auto shiftF = shift.toFloat();

    for (auto* handle : handles)
        handle->setTopLeftPosition (handle->getPosition() - shift);

    for (auto& c : handleCorners)
    {
        c.before -= shiftF;
        c.middle -= shiftF;
        c.after -= shiftF;
    }

    for (auto& side : sides)
        side.handlePosition -= shiftF;

    outline.clear();
    // Starting at the end of corner 3 lets the loop begin with the side that leads to corner 0 and
    // finish where it started.
    outline.startNewSubPath (handleCorners[3].after);
    for (auto& c : handleCorners)
    {
        outline.lineTo (c.before);
        outline.lineTo (c.middle);
        outline.lineTo (c.after);
    }
    outline.closeSubPath();

    return area;
}

// Uses the control's coordinates because this component and its handles move under the pointer
// during a drag, which would distort positions measured in their own.
juce::Point<float> WaveSelection::toControl (const juce::MouseEvent& event) const
{
    return event.getEventRelativeTo (&gui.getControl()).position;
}

void WaveSelection::press (juce::Component& pressed, const juce::MouseEvent& event)
{
    auto& mouse = MouseUtil::mouseFor (*this);
    // Both screen positions are kept so that release can put the hidden pointer back on the same
    // spot of the pressed handle or body.
    pressedComponentScreen = pressed.getScreenPosition();
    pointerScreenAtPress = mouse.getScreenPosition();
    const auto scale = juce::Desktop::getInstance().getGlobalScaleFactor();
    if (scale != 1.0f)
        pointerScreenAtPress /= scale;

    dragging = true;
    pressed.toFront (true);
    ready = false;
    updateHandleVisibility();
    MouseUtil::hideCursor (pressed);

    config.onDragStart();

    pressPosition = toControl (event);
    // Drag steps compare their keys with the mouse buttons removed, so this value matches none of
    // them. The first step therefore sets the drag's starting point, whichever keys are held.
    lastMods = juce::ModifierKeys (juce::ModifierKeys::allMouseButtonModifiers);
}

void WaveSelection::release (juce::Component& pressed)
{
    if (! dragging)
        return;

    // The callback at the end of the drag may delete this selection; members are touched
    // afterwards only if it still exists.
    juce::Component::SafePointer<WaveSelection> alive (this);
    MouseUtil::setCursor (pressed, juce::MouseCursor::NormalCursor);
    ready = true;
    updateHandleVisibility();

    config.onDragEnd();

    if (alive == nullptr)
        return;

    // The pointer follows the component: if a handle pressed at screen x 500 has moved by 40, the
    // pointer comes back at 540.
    const auto moved = (pressed.getScreenPosition() - pressedComponentScreen).toFloat();
    MouseUtil::mouseFor (*this).setScreenPosition (pointerScreenAtPress + moved);
    dragging = false;
}

bool WaveSelection::isSnapping (juce::ModifierKeys mods) const
{
    const bool snapped = snap.grid != nullptr && snap.grid->getSettings().isSnapped.getValue();
    return WaveSnapUtil::isSnapping (mods.isShiftDown(), snapped);
}

void WaveSelection::snapHandleCorners()
{
    for (auto& c : handleCorners)
        c.position = { (float) snap.snapX ((int) std::round (c.position.x)), snap.snapY (c.position.y) };
}

// Shortens the common offset until this target stays within its limits. With a start at 1000, a
// lower limit of 0 and an offset of -1500, e becomes -1000 and so does the offset. A mirrored
// corner at 7000 with limit 8192 turns -1500 into e = 1500, cuts it to 1192 and hands back -1192.
// Running all targets in turn leaves an offset that suits the tightest one.
void WaveSelection::clamp (const HandleTarget& target, juce::Point<float>& offset) const
{
    const int axis = target.axis;
    const float start = coordinate (handleCorners[(size_t) target.corner].dragStart, axis);
    const float d = coordinate (offset, axis);
    float e = d * target.factor;
    const float lowerValue = coordinate (corners[(size_t) target.lower]->position, axis);
    const float upperValue = coordinate (corners[(size_t) target.upper]->position, axis);

    if (lowerValue > start + e)
        e = lowerValue - start;
    else if (upperValue < start + e)
        e = upperValue - start;

    const float allowed = target.factor * e;

    if (allowed == 0.0f || d == 0.0f)
        setCoordinate (offset, axis, 0.0f);
    else if (std::abs (d) > std::abs (allowed))
        setCoordinate (offset, axis, allowed);
}

void WaveSelection::selectionChangeWithMouseDrag (const Targets& targets, juce::Component* pressed, const juce::MouseEvent& event)
{
    // A right press opens the popup without calling press, so its drag steps end here.
    if (! dragging)
        return;

    if (pressed != nullptr)
        MouseUtil::hideCursor (*pressed);

    const auto mods = withoutButtons (event.mods);
    const bool snapping = isSnapping (mods);
    const auto mouse = toControl (event);

    // When the keys change, another target list takes over. The present corners and pointer become
    // the new starting point, so the frame continues from where it is instead of jumping to what
    // the new list would have made of the whole drag.
    if (mods != lastMods)
    {
        lastMods = mods;
        pressPosition = mouse;

        if (snapping)
            snapHandleCorners();

        for (auto& c : handleCorners)
            c.dragStart = c.position;

        // The middles serve as limits for mirrored targets. They are set only here and stay fixed
        // until the keys change again, since the corners move around them.
        for (auto& m : sideMiddles)
        {
            m.position = (handleCorners[(size_t) m.neighbour1].position + handleCorners[(size_t) m.neighbour2].position) / 2.0f;
            if (snapping)
                m.position = { (float) snap.snapX ((int) std::round (m.position.x)), snap.snapY (m.position.y) };
        }
    }

    const int areaWidth = gui.getAreaWidth();
    const int areaHeight = gui.getAreaHeight();
    // Whole pixels become wave units by integer division: in an area 400 wide, 10 pixels give
    // 81920 / 400 = 204. Vertically, half the height stands for 1.0 and up is positive, so 20
    // pixels up in a height of 200 give 0.2.
    const juce::Point<float> requested { (float) (((long long) (std::trunc (mouse.x) - std::trunc (pressPosition.x)) * WaveGuiUtil::cycle) / areaWidth),
                                         (pressPosition.y - mouse.y) / ((float) areaHeight * 0.5f) };
    auto offset = requested;

    for (auto& target : targets)
        clamp (target, offset);

    // Pushes the pointer back by the part of the offset that was refused, so it does not run ahead
    // of the frame. In a width of 400, an excess of 104 units is 5 whole pixels; less than one
    // pixel is ignored.
    if (offset != requested)
    {
        const int cx = (int) (((long long) areaWidth * (long long) std::trunc (offset.x - requested.x)) / WaveGuiUtil::cycle);
        const int cy = (int) std::trunc ((float) areaHeight * 0.5f * -(offset.y - requested.y));

        if (cx != 0 || cy != 0)
            MouseUtil::mouseFor (*this).setScreenPosition (event.getScreenPosition().toFloat() + juce::Point<float> ((float) cx, (float) cy));
    }

    if (snapping)
        offset = { (float) snap.snapX ((int) std::round (offset.x)), snap.snapY (offset.y) };

    for (auto& target : targets)
    {
        auto& corner = handleCorners[(size_t) target.corner];
        // Computed from dragStart and not from the last position, since the offset covers the
        // whole way since the starting point.
        setCoordinate (corner.position, target.axis,
                       coordinate (corner.dragStart, target.axis) + target.factor * coordinate (offset, target.axis));
    }

    if (snapping)
        snapHandleCorners();

    performModificationForSelectedPoints ([this] (WaveSelectionData& record)
    {
        for (size_t i = 0; i < 4; ++i)
            record.corners[i] = handleCorners[i].position;
    });
}

// Changes the wave's selection record and moves the selected points to match it, all within one
// modifyWave call. The change callback edits a copy of the record; afterwards each point is placed
// by its relative position in the original box. A wave without a selection is left as it is.
void WaveSelection::performModificationForSelectedPoints (std::function<void (WaveSelectionData&)> change)
{
    const bool locked = snap.lockFirstPoint;

    modifyWave (wave, [&change, locked] (WaveStateModel& scratch)
    {
        if (scratch.getSelection() == nullptr)
            return;

        auto copy = *scratch.getSelection();
        change (copy);

        const auto box = copy.box;
        const auto& c = copy.corners;
        const auto first = scratch.getPoints().empty() ? nullptr : scratch.getPoints().front().get();
        std::vector<const WavePoint*> targets;
        std::vector<WavePoint> values;

        for (size_t i = 0; i < copy.selectedPoints.size() && i < copy.startPositions.size(); ++i)
        {
            const auto s = copy.startPositions[i];
            // u and v are the point's shares of the box's width and height. With a box from 1000
            // to 3000, a start at 1500 gives u = 0.25; corners stretched to 1000 and 5000 then put
            // it at 2000. A box without width or height gives 0, which places the points on the
            // left or lower edge.
            const float u = box.getWidth() != 0.0f ? (s.x - box.getX()) / box.getWidth() : 0.0f;
            const float v = box.getHeight() != 0.0f ? (s.y - box.getY()) / box.getHeight() : 0.0f;
            // Interpolates along the lower edge (corners 3 and 2) and the upper edge (0 and 1),
            // then between the two, so tilted and skewed frames work as well as rectangles.
            const float x = lerp (lerp (c[3].x, c[2].x, u), lerp (c[0].x, c[1].x, u), v);
            const float y = lerp (lerp (c[3].y, c[2].y, u), lerp (c[0].y, c[1].y, u), v);

            int newX = (int) std::trunc (x);
            // With a locked first point, that point keeps its x, and the others stay within 1 to
            // 8191, so none can reach either end of the cycle.
            if (locked)
                newX = copy.selectedPoints[i].get() == first ? (int) s.x : std::clamp (newX, 1, WaveGuiUtil::cycle - 1);

            const int factor = i < copy.factors.size() ? copy.factors[i] : copy.selectedPoints[i]->factor;
            targets.push_back (copy.selectedPoints[i].get());
            values.push_back ({ newX, std::clamp (y, -1.0f, 1.0f), factor });
        }

        auto& modifier = scratch.getWaveModifier();
        const auto now = modifier.changePoints (targets, values, {});

        for (size_t i = 0; i < now.size(); ++i)
        {
            if (now[i] == nullptr)
                continue;
            // A change may put a new object in a point's place. The record's number has to follow
            // it, or the sort below would no longer know the point.
            if (now[i].get() != targets[i])
                copy.remapId (targets[i], now[i]);
            copy.selectedPoints[i] = now[i];
        }

        const auto& numbers = copy.numbers;
        // Restores the order by x after the move. Points squeezed onto the same x fall back to the
        // numbers from when the selection was made, so pulling the frame open again finds them in
        // their old order.
        modifier.sortPoints ([&numbers] (const WaveStateModel::PointPtr& a, const WaveStateModel::PointPtr& b)
        {
            if (a->x != b->x)
                return a->x < b->x;
            const auto na = numbers.find (a.get());
            const auto nb = numbers.find (b.get());
            return na != numbers.end() && nb != numbers.end() && na->second < nb->second;
        }, {});

        // Stored last, when the copy refers to the points that are now in the wave.
        modifier.setSelection (&copy, {});
    });
}

// Moves the frame outside a mouse drag, so it sets the starting corners itself before clamping.
// The optional change runs after the corners are written and may alter the start positions as
// well; the flips use it with a zero offset.
void WaveSelection::move (juce::Point<float> offset, std::function<void (WaveSelectionData&)> change)
{
    for (auto& c : handleCorners)
        c.dragStart = c.position;

    for (auto& target : bodyBoth)
        clamp (target, offset);

    for (auto& c : handleCorners)
        c.position += offset;

    performModificationForSelectedPoints ([this, &change] (WaveSelectionData& record)
    {
        for (size_t i = 0; i < 4; ++i)
            record.corners[i] = handleCorners[i].position;
        if (change)
            change (record);
    });
}

// Mirrors the start positions within the box: with x 1000 and width 2000, 1500 becomes 2000 + 2000
// - 1500 = 3500 - 1000 = 2500. Reversing positions and factors afterwards keeps the list
// ascending, so the selected points stay in their order along x.
void WaveSelection::flipHorizontal()
{
    move ({}, [] (WaveSelectionData& record)
    {
        for (auto& s : record.startPositions)
            s.x = 2.0f * record.box.getX() + record.box.getWidth() - s.x;
        std::reverse (record.startPositions.begin(), record.startPositions.end());
        std::reverse (record.factors.begin(), record.factors.end());
    });
}

void WaveSelection::flipVertical()
{
    move ({}, [] (WaveSelectionData& record)
    {
        for (auto& s : record.startPositions)
            s.y = 2.0f * record.box.getY() + record.box.getHeight() - s.y;
    });
}

void WaveSelection::mouseDown (const juce::MouseEvent& event)
{
    if (event.mods.isRightButtonDown())
    {
        MouseUtil::setCursor (*this, juce::MouseCursor::NormalCursor);
        config.showPopup (event.getScreenPosition());
        return;
    }

    press (*this, event);
}

void WaveSelection::mouseDrag (const juce::MouseEvent& event)
{
    selectionChangeWithMouseDrag (bodyTargetsFor (event.mods), this, event);
}

void WaveSelection::mouseUp (const juce::MouseEvent& event)
{
    if (! dragging)
        return;

    juce::Component::SafePointer<WaveSelection> alive (this);
    release (*this);

    if (alive == nullptr)
        return;

    // Less than half a pixel of movement counts as a click. Such a click with shift or alt, or a
    // repeated one, removes the selection.
    const bool still = juce::roundToInt (event.mouseDownPosition.getDistanceFrom (event.position)) == 0;

    if (still && (event.mods.isShiftDown() || event.mods.isAltDown() || event.getNumberOfClicks() > 1))
        controller.clearSelection(); // may delete this selection
}

// Accepts the area inside the outline and the visible handles. The rest of the bounding rectangle,
// which is large for a tilted frame, lets the mouse through to what lies behind.
bool WaveSelection::hitTest (int x, int y)
{
    bool clicksSelf = false, clicksChildren = false;
    getInterceptsMouseClicks (clicksSelf, clicksChildren);

    if (! clicksSelf || ! getLocalBounds().contains (x, y))
        return false;

    if (outline.contains ((float) x, (float) y, 1.0f))
        return true;

    for (int i = getNumChildComponents(); --i >= 0;)
    {
        auto* child = getChildComponent (i);
        const auto local = child->getLocalPoint (this, juce::Point<int> (x, y));
        if (child->isVisible() && child->getLocalBounds().contains (local) && child->hitTest (local.x, local.y))
            return true;
    }

    return false;
}

void WaveSelection::paint (juce::Graphics& g)
{
    const int hover = handleHoverSize();
    const int a = hover / 2;
    const auto& style = selectedStyle();
    const auto* fill = style.find (FILL);
    const auto* line = style.find (OUTLINE);
    const auto fillColour = fill != nullptr ? *fill : juce::Colours::transparentBlack;
    const auto lineColour = line != nullptr ? *line : juce::Colours::transparentBlack;

    // The band's bounds reach past the drawn rectangle by half a handle on each side, which is
    // taken off here; the minimum of 1 keeps a band visible before the mouse has moved far.
    if (creating)
    {
        const juce::Rectangle<int> r (a, a, std::max (1, getWidth() - hover), std::max (1, getHeight() - hover));
        g.setColour (fillColour);
        g.fillRect (r);
        g.setColour (lineColour);
        g.drawRect (r, 1);
        return;
    }

    g.setColour (fillColour);
    g.fillPath (outline);
    g.setColour (lineColour);
    g.strokePath (outline, juce::PathStrokeType (1.0f, juce::PathStrokeType::mitered, juce::PathStrokeType::butt));
}

void WaveSelection::resized() { gui.getControl().repaint(); }

void WaveSelection::moved() { gui.getControl().repaint(); }
