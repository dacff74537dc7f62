/*
 * Shows a wave with its grid, curve, points and pen, and routes mouse input to whatever input
 * object is set. Grid and curve are child components; crosshairs, points and pen are painted over
 * them from state held in points and pen. Mouse moves update that state through updateHover, while
 * presses, drags and releases go to input. A change of the wave from elsewhere ends the running
 * gesture, and ignoreMouse then blocks the rest of it until the next press. isPenMode decides
 * throughout whether the pen or the points are active.
 */
#include "wave_editor/control/WaveControl.h"

#include "framework/events/AbstractEventDispatcher.h"
#include "plugin_state/document/WaveSettingsState.h"
#include "plugin_state/render/WaveSpline.h"
#include "plugin_state/wave/WaveStateModel.h"
#include "state/model/AttachFunctionListener.h"
#include "ui/font/Fonts.h"
#include "ui/services/BufferedImageHandler.h"
#include "ui/services/UiModifierState.h"
#include "ui/style/StyleWrapper.h"
#include "wave_editor/display/WaveCurve.h"
#include "wave_editor/grid/WaveGrid.h"

#include <cmath>

namespace
{
// The result keeps the addresses of the wave and the grid, so both must outlive it. The first
// point starts out unlocked.
WaveSnapUtil snapOn (WaveStateModel& wave, const WaveGridUtil& grid)
{
    WaveSnapUtil snap;
    snap.lockFirstPoint = false;
    snap.wave = &wave;
    snap.grid = &grid;
    return snap;
}
} // namespace

WaveControl::WaveControl (const ServiceProvider& provider, WaveStateModel& waveToShow, WaveSettingsState& waveSettings,
                          const PenProvider& penProvider, bool, std::unique_ptr<const NextWaveYProvider> nextWaveYProvider)
    : ConfigurableElement (provider),
      dispatcher (provider.getService<AbstractEventDispatcher> (ServiceDomain::editor)),
      wave (waveToShow),
      settings (waveSettings),
      gui (WaveGuiUtil::Setup { provider, waveToShow, *this, nullptr, { 11, 0, 11, 0 }, { 0, 0, 0, 0 }, [this] { popupClosed(); } }),
      gridUtil (waveSettings),
      snap (snapOn (waveToShow, gridUtil)),
      points (waveToShow, curveEvaluator, gui, snap, [this] (juce::ModifierKeys modifiers) { return isPenMode (modifiers); }),
      pens (penProvider),
      pen (WavePenController::Parts { penProvider, curveEvaluator, waveToShow, gui, gridUtil, points, waveSettings }),
      nextWaveY (std::move (nextWaveYProvider))
{
    // The children come first because resizing and the dispatcher's events use grid and curve
    // without a null check.
    createChildren();
    registerListeners();

    if (dispatcher != nullptr)
    {
        dispatcher->addListener (this, releasedEventId);
        dispatcher->addListener (this, preparedEventId);
    }

    if (auto* buffering = provider.getService<BufferedImageHandler> (ServiceDomain::editor))
        buffering->registerComponent (*this);
}

// Takes the control apart from the outside in: first what can call into it, then what it draws
// with.
WaveControl::~WaveControl()
{
    // These callbacks capture this and reach input, so they go before it.
    listeners.clear();
    labelFormatter = nullptr;
    input.reset();

    if (dispatcher != nullptr)
        dispatcher->removeListener (this);

    // The children go before the parts they draw from.
    deleteAttachedChildren();
}

const ElementKind& WaveControl::kind() const
{
    static const ElementKind merged = WaveControlAttributes::kind().withAttributesOf (Configurable::baseKind());
    return merged;
}

void WaveControl::createChildren()
{
    // Ownership passes to the component tree with release; grid and curve stay as plain pointers
    // for direct access until the destructor deletes the attached children.
    auto ownedGrid = std::make_unique<WaveGrid> (getServiceProvider(), StyleWrapper(), gridUtil);
    grid = ownedGrid.get();
    grid->setVisible (true);
    addChildComponent (ownedGrid.release());

    auto ownedCurve = std::make_unique<WaveCurve> (getServiceProvider(), wave.getId(), wave, nextWaveY.get());
    curve = ownedCurve.get();
    curve->setVisible (true);
    addChildComponent (ownedCurve.release());

    curve->margins = { gui.margins.top, gui.margins.left, gui.margins.bottom, gui.margins.right };
    // The path depends on the margins, so it is rebuilt once they are set. Keeping the curve on
    // top holds it above the grid.
    curve->rebuildPath();
    curve->setAlwaysOnTop (true);
}

void WaveControl::registerListeners()
{
    listeners.push_back (attachFunctionListener (wave, [this] (const StateUpdateContext& context, StateModel&) { onWaveChanged (context); }));

    // Shift takes part in isPenMode, which decides whether points are painted, so a key press
    // alone must repaint. The edit mode below matters for the same reason and also picks the pen.
    if (auto* modifiers = getServiceProvider().getService<UiModifierState> (ServiceDomain::editor))
        listeners.push_back (attachFunctionListener (modifiers->shift, [this] (const StateUpdateContext&, StateModel&) { repaint(); }));

    listeners.push_back (attachFunctionListener (settings.editMode, [this] (const StateUpdateContext&, StateModel&) { repaint(); }));
}

void WaveControl::onWaveChanged (const StateUpdateContext& context)
{
    // The control's own drag steps (user edits that are not the end of
    // another gesture) keep the gesture going.
    const bool ownDragStep = context.changeKind == StateUpdateContext::messageChange && context.gesture != StateUpdateContext::otherGestureEnd;

    if (! ownDragStep)
    {
        // The hovered, previewed and pending points may no longer belong to the wave, so all of
        // them are dropped along with the gesture. A pending factor of -1 stands for none.
        resetGesture();
        points.hovered.clear();
        points.insertPreview.reset();
        points.pending.clear();
        points.pendingFactor = -1;
        points.updateTip (false);
        gui.showNormalCursor();
        // The button may still be down; drags, the release and double clicks are ignored until
        // mouseDown clears this.
        ignoreMouse = true;
    }

    // The input hears of every change, its own drag steps included.
    if (input != nullptr)
        input->waveChanged();

    repaint();
}

void WaveControl::setCurveMargins (WaveGuiUtil::Insets margins)
{
    // gui.margins is set first because layoutGrid reads it. The curve keeps its own copy, which
    // has to be renewed before its path is rebuilt.
    gui.margins = margins;
    curve->margins = { margins.top, margins.left, margins.bottom, margins.right };

    if (input != nullptr)
        input->controlResized();
    layoutGrid();
    curve->rebuildPath();
}

// Affects the curve and the ring colours of marked points, so both components are repainted.
void WaveControl::setInactiveLook (bool inactive)
{
    inactiveLook = inactive;
    curve->setInactiveLook (inactive);
    curve->repaint();
    repaint();
}

// Replacing the input destroys the old one. Null is allowed: each use in the control checks for it
// first.
void WaveControl::setInput (std::unique_ptr<WaveControlInput> newInput)
{
    input = std::move (newInput);
}

void WaveControl::handleEvent (const Event& event)
{
    if (event.id == releasedEventId)
        setInactiveLook (true);
    else if (event.id == preparedEventId)
        setInactiveLook (false);
}

// The pen is active only with a positive edit mode and no selection shown. A pen gesture that is
// already running keeps it active even when a key is pressed midway; otherwise the gesture must be
// the default one and shift, ctrl and alt must all be up.
bool WaveControl::isPenMode (juce::ModifierKeys modifiers) const
{
    if (settings.editMode.getValue() <= 0 || (input != nullptr && input->isSelectionShown()))
        return false;

    const bool penGesture = input != nullptr && input->isPenGesture();
    const bool defaultGesture = input == nullptr || input->isDefaultGesture();
    const bool noKeys = ! (modifiers.isShiftDown() || modifiers.isCtrlDown() || modifiers.isAltDown());
    return penGesture || (defaultGesture && noKeys);
}

void WaveControl::resetGesture()
{
    if (input != nullptr)
        input->resetGesture();
}

void WaveControl::updateHover (juce::Point<int> position)
{
    const auto modifiers = gui.getHeldModifiers();

    if (isPenMode (modifiers) && gui.isInsideInsets (position))
    {
        // A factor still pending on a point is settled before the pen takes over, as the points
        // get no hover updates while the pen is active.
        points.applyPendingFactor();
        pen.visible = true;
        pen.updatePen (position, false);
    }
    else
    {
        // The repaint wipes the pen's last picture, and is needed only on the way out of pen mode.
        if (pen.visible)
        {
            pen.visible = false;
            repaint();
        }
        points.updateHover (modifiers, position);
    }
}

// The pointer may have moved while the menu was open, so the hover state is taken from where it is
// now. With the pointer outside, the old state is merely repainted.
void WaveControl::popupClosed()
{
    const auto position = gui.getPointerPosition();

    if (position.x >= 0 && position.y >= 0 && position.x < getWidth() && position.y < getHeight())
        updateHover (position);

    repaint();
}

void WaveControl::layoutGrid()
{
    // The grid's bounds already leave out the top and bottom margins, so those are 0 here; it
    // spans the full width and therefore needs the left and right ones.
    const WaveGridPainter::Margins wanted { 0, gui.margins.left, 0, gui.margins.right };
    auto& current = grid->margins;

    if (current.top != wanted.top || current.left != wanted.left || current.bottom != wanted.bottom || current.right != wanted.right)
    {
        current = wanted;
        grid->repaint();
    }

    // The grid is one row taller than the area between the margins: height 200 with 11 above and
    // below gives 179 rows from y 11, not 178.
    grid->setBounds (0, gui.margins.top, getWidth(), getHeight() + 1 - gui.margins.bottom - gui.margins.top);
}

void WaveControl::resized()
{
    if (input != nullptr)
        input->controlResized();

    layoutGrid();
    // The curve covers the whole control and applies the margins itself.
    curve->setBounds (curve->getX(), curve->getY(), getWidth(), getHeight());
}

// Clicks within the mouse insets fall through to what lies behind. With width 100 and a right
// inset of 10, x 89 still hits and x 90 does not.
bool WaveControl::hitTest (int x, int y)
{
    const auto& insets = gui.mouseInsets;
    return juce::Component::hitTest (x, y) && x >= insets.left && y >= insets.top && x < getWidth() - insets.right
        && y < getHeight() - insets.bottom;
}

// A disabled control paints no points, hence the repaint.
void WaveControl::enablementChanged()
{
    if (input != nullptr)
        input->enablementChanged (isEnabled());

    repaint();
}

void WaveControl::mouseEnter (const juce::MouseEvent&)
{
    gui.postHint (gui.formatText ("waveTip"));
}

void WaveControl::mouseExit (const juce::MouseEvent&)
{
    gui.postHint ({});

    // Leaving settles what hovering began: a pending factor is applied, and the highlight and the
    // insert preview disappear. The repaint is skipped when there was neither.
    if (points.hovered.get() != nullptr || points.insertPreview != nullptr)
    {
        points.hovered.clear();
        points.insertPreview.reset();
        points.applyPendingFactor();
        points.updateTip (false);
        repaint();
    }

    if (pen.visible)
    {
        pen.visible = false;
        repaint();
    }
}

void WaveControl::mouseMove (const juce::MouseEvent& event)
{
    updateHover (event.getPosition());
}

void WaveControl::mouseDown (const juce::MouseEvent& event)
{
    // A new press starts a new gesture, so mouse events count again after an outside change.
    ignoreMouse = false;

    if (input != nullptr)
    {
        // Handling the press can delete this control. In that case the safe pointer is null and no
        // member may be touched any more.
        const SafePointer<WaveControl> self (this);
        input->mouseDown (event);
        if (self == nullptr)
            return;
    }

    // Checked after the input has run, since the press may have changed the hovered point; a point
    // under the pointer and an insert preview exclude each other.
    if (points.hovered.get() != nullptr)
    {
        points.insertPreview.reset();
        repaint();
    }
}

// Does nothing once an outside change has ended the gesture; mouseUp and mouseDoubleClick hold to
// the same rule.
void WaveControl::mouseDrag (const juce::MouseEvent& event)
{
    if (! ignoreMouse && input != nullptr)
        input->mouseDrag (event);
}

void WaveControl::mouseUp (const juce::MouseEvent& event)
{
    if (! ignoreMouse && input != nullptr)
        input->mouseUp (event);
}

void WaveControl::mouseDoubleClick (const juce::MouseEvent& event)
{
    if (! ignoreMouse && input != nullptr)
        input->mouseDoubleClick (event);
}

// A colour missing from the style becomes transparent, so its shape is drawn without being seen.
juce::Colour WaveControl::colourOf (const ColourAttribute& attribute) const
{
    const auto* colour = selectedStyle().find (attribute);
    return colour != nullptr ? *colour : juce::Colours::transparentBlack;
}

// The order sets the layers: the points cover the crosshairs, and the pen covers both.
void WaveControl::paintOverChildren (juce::Graphics& g)
{
    paintCrosshairs (g);
    paintPoints (g);
    paintPen (g);
}

void WaveControl::paintCrosshairs (juce::Graphics& g)
{
    if (input == nullptr || ! input->showsCrosshairs())
        return;

    const auto* point = points.hovered.get();
    if (point == nullptr)
        return;

    const auto pixel = gui.pointToPixel (*point);
    const auto& m = gui.margins;
    g.setColour (colourOf (CROSSHAIRS));

    // The line runs between the margins, lengthened by the overhangs. With height 200, margins of
    // 11 and overhangs of 5 it starts at 6 and is 200 - 11 + 5 - 6 = 188 long. In a control that
    // is too small the length is not positive and the line is left out.
    const int top = m.top - overhangs.above;
    const int verticalLength = getHeight() - m.bottom + overhangs.below - top;
    if (verticalLength > 0)
        g.fillRect (pixel.x, top, 1, verticalLength);

    const int left = m.left - overhangs.left;
    const int horizontalLength = getWidth() - m.right + overhangs.right - left;
    if (horizontalLength > 0)
        g.fillRect (left, pixel.y, horizontalLength, 1);
}

// Paints the plain points in wave order and holds the marked one back to the end, so that its ring
// and label lie over its neighbours.
void WaveControl::paintPoints (juce::Graphics& g)
{
    if (! isEnabled() || isPenMode (gui.getHeldModifiers()))
        return;

    const auto* hovered = points.hovered.get();
    const auto* active = points.active.get();
    const auto* pending = points.pending.get();
    const bool highlightsHovered = input != nullptr && input->highlightsActivePoint();

    const WavePoint* marked = nullptr;
    bool markedHighlight = false;
    int markedFactor = 0;

    for (const auto& shared : wave.getPoints())
    {
        const auto* point = shared.get();
        // While a factor is pending, its point is already drawn with it although the wave still
        // holds the old one.
        const int factor = point == pending && points.pendingFactor > 0 ? points.pendingFactor : point->factor;
        const auto centre = gui.pointToPixel (*point).toFloat();

        if (point == hovered || point == active)
        {
            marked = point;
            // The active point is highlighted in any case, a hovered one only when the input asks
            // for it.
            markedHighlight = point == active || (point == hovered && highlightsHovered);
            markedFactor = factor;
        }
        else
        {
            paintPointMarker (g, centre, factor, false, false);
        }
    }

    if (points.insertPreview != nullptr)
    {
        const auto anchor = gui.pointToPixel (*points.insertPreview);
        // Levels from -1 to 1 are shown on a scale from 0 to 1, so a level of 0.5 is formatted as
        // 0.75.
        if (labelFormatter)
            paintLabelAt (g, anchor, points.insertPreview->y * 0.5f + 0.5f);
        g.setColour (colourOf (WAVE));
        g.fillEllipse (juce::Rectangle<float> (8.0f, 8.0f).withCentre (anchor.toFloat()));
    }

    if (marked != nullptr)
    {
        const auto anchor = gui.pointToPixel (*marked);
        if (labelFormatter)
            paintLabelAt (g, anchor, marked->y * 0.5f + 0.5f);
        paintPointMarker (g, anchor.toFloat(), markedFactor, true, markedHighlight);
    }
}

// Draws the handle for one factor out of concentric circles, starting with the ring so that the
// handle covers the middle of it.
void WaveControl::paintPointMarker (juce::Graphics& g, juce::Point<float> centre, int factor, bool ring, bool highlight) const
{
    // Also guards the table index factor - 1 below, and leaves factor 3 as the only case for the
    // default branch.
    if (factor < 1 || factor > 3)
        return;

    static const ColourAttribute* const pointColours[] = { &CURVE_HANDLE_POINT_1, &CURVE_HANDLE_POINT_2, &CURVE_HANDLE_POINT_3 };
    const auto pointColour = colourOf (*pointColours[factor - 1]);
    const auto contour = colourOf (CURVE_HANDLE_POINT_CONTOUR);
    const auto& ringAttribute = highlight ? (inactiveLook ? CURVE_HANDLE_SELECTION_CLICKED_BYPASS : CURVE_HANDLE_SELECTION_CLICKED)
                                          : (inactiveLook ? CURVE_HANDLE_SELECTION_BYPASS : CURVE_HANDLE_SELECTION);
    const auto ringColour = colourOf (ringAttribute);

    const auto circle = [centre] (float r) { return juce::Rectangle<float> (2.0f * r, 2.0f * r).withCentre (centre); };
    const auto stroke = [&g, &circle] (juce::Colour colour, float r, float t)
    {
        g.setColour (colour);
        g.drawEllipse (circle (r), t);
    };
    const auto fill = [&g, &circle] (juce::Colour colour, float r)
    {
        g.setColour (colour);
        g.fillEllipse (circle (r));
    };

    switch (factor)
    {
        case 1:
            if (ring)
                stroke (ringColour, highlight ? 5.5f : 6.0f, highlight ? 3.5f : 4.0f);
            // The strokes are 1 wide and meet: contour from radius 1 to 2, point colour from 2 to
            // 3, contour again from 3 to 4. The centre stays open, unlike in the other two cases,
            // which fill it.
            stroke (contour, 3.5f, 1.0f);
            stroke (contour, 1.5f, 1.0f);
            stroke (pointColour, 2.5f, 1.0f);
            break;
        case 2:
            if (ring)
                fill (ringColour, highlight ? 7.5f : 8.5f);
            stroke (pointColour, 2.5f, 1.0f);
            stroke (contour, 4.0f, 1.5f);
            fill (pointColour, 2.5f);
            break;
        default:
            if (ring)
                fill (ringColour, highlight ? 8.5f : 9.5f);
            stroke (pointColour, 3.5f, 1.0f);
            stroke (contour, 5.0f, 1.5f);
            fill (pointColour, 3.5f);
            break;
    }
}

void WaveControl::paintLabelAt (juce::Graphics& g, juce::Point<int> anchor, float value) const
{
    if (! labelFormatter)
        return;

    const auto text = labelFormatter (value);
    const auto font = Fonts::verdana ("Regular", 11.4f);
    const int w = (int) std::ceil (font.getStringWidthFloat (text));
    const int h = (int) std::ceil (font.getHeight());
    // The label sits right of the anchor and is pushed left at the edge: in a width of 200, a text
    // 30 wide at x 190 starts at min (166, 194) = 166. Its bottom lies 4 pixels above the anchor.
    const juce::Rectangle<int> box (std::min (getWidth() - (w + 4), anchor.x + 4), anchor.y - h - 6, w + 4, h + 2);

    g.setColour (colourOf (HOVER_LABEL_BACK));
    g.fillRoundedRectangle (box.toFloat(), 1.0f);
    g.setColour (colourOf (HOVER_LABEL_TEXT));
    g.setFont (font);
    g.drawSingleLineText (text, box.getX() + 2, box.getBottom() - 1, juce::Justification::left);
}

// Renders a pen's shape on first use and keeps the table by index, so a shape must stay the same
// once it has been drawn. The index must be valid; paintPen checks it before calling.
const std::array<float, 256>& WaveControl::penTable (int index)
{
    for (const auto& entry : penTables)
        if (entry.first == index)
            return entry.second;

    // The shape as one cycle of the wave spline, sampled at 256 positions.
    std::vector<WavePoint> shape;
    // Shape positions run from 0 to 1 and are clamped to that before scaling: 0.25 becomes 2048.
    for (const auto& p : pens.pens[(size_t) index].shape)
        shape.push_back ({ (int) std::lround (juce::jlimit (0.0f, 1.0f, p.x) * 8192.0f), p.y, p.factor });

    WaveControlPoints list;
    WaveSpline::buildControlPoints (list, shape, 1);
    std::vector<float> samples (8192, 0.0f);
    WaveSpline::renderTable (list, samples.data(), 8192);

    std::array<float, 256> table {};
    // 8192 samples over 256 entries make a step of 32, so entry 128 is sample 4096, the middle of
    // the cycle.
    for (size_t i = 0; i < table.size(); ++i)
        table[i] = samples[i * 32];

    penTables.emplace_back (index, table);
    return penTables.back().second;
}

// Paints the band the pen covers, then the pen's shape stretched into it, its label and its two
// end points. The pen's position and size are fractions of the drawing area, with y growing
// downwards.
void WaveControl::paintPen (juce::Graphics& g)
{
    if (! pen.visible)
        return;

    const auto& m = gui.margins;
    const auto W = (float) gui.getAreaWidth();
    const auto H = (float) gui.getAreaHeight();

    const int x0 = (int) (W * pen.x + (float) m.left);
    const int x1 = (int) (W * (pen.x + pen.width) + (float) m.left);
    // A negative width puts the pen's start on the right. With W 400, no left margin, x 0.5 and
    // width -0.25, x0 is 200 and x1 is 100, so the band runs 100 pixels from 100.
    const int bandLeft = pen.width >= 0.0f ? x0 : x1;
    const int bandWidth = std::abs (x0 - x1);

    g.setColour (colourOf (PEN_BACKGROUND));
    g.fillRect (bandLeft, m.top + 1, bandWidth, getHeight() - m.top - m.bottom - 1);

    const int areaHeight = getHeight() - m.bottom - m.top;
    if (areaHeight > 0)
    {
        g.setColour (colourOf (PEN_BACKGROUND_LINE));
        g.fillRect (bandLeft, m.top, 1, areaHeight);
        g.fillRect (bandLeft + bandWidth, m.top, 1, areaHeight);
    }

    // Edit mode n uses pen n - 1, and mode 0 is held at the first pen.
    const int index = std::max (0, settings.editMode.getValue() - 1);
    // A pen without a shape leaves just the band; calling back() below needs at least one point.
    if (index >= (int) pens.pens.size() || pens.pens[(size_t) index].shape.empty())
        return;

    const auto& shape = pens.pens[(size_t) index].shape;
    const auto& table = penTable (index);
    const float lastX = shape.back().x, lastY = shape.back().y;
    const juce::Point<float> start (W * pen.x + (float) m.left, H * pen.y + (float) m.top);
    // Taken from the last point of the shape because the table stops short of it, its final entry
    // being at 255/256 of the width.
    const juce::Point<float> end (W * (pen.x + pen.width * lastX) + (float) m.left, H * (pen.y + pen.height * lastY) + (float) m.top);

    juce::Path path;
    path.startNewSubPath (start);
    auto last = start;
    const int n = (int) table.size();
    for (int i = 1; i < n; ++i)
    {
        const juce::Point<float> p (W * (pen.x + pen.width * (float) i / (float) n) + (float) m.left,
                                    H * (pen.y + pen.height * table[(size_t) i]) + (float) m.top);
        // Points less than 3 pixels from the last one kept are skipped (9 is the squared
        // distance), which keeps the path short.
        if (p.getDistanceSquaredFrom (last) >= 9.0f)
        {
            path.lineTo (p);
            last = p;
        }
    }
    // The skipping may have left out the final stretch, so the path is closed up to the exact end,
    // unless it is there already.
    if (last != end)
        path.lineTo (end);

    g.setColour (colourOf (PEN_PATH));
    g.strokePath (path, juce::PathStrokeType (2.5f, juce::PathStrokeType::mitered, juce::PathStrokeType::butt));

    if (labelFormatter)
    {
        const bool penGesture = input != nullptr && input->isPenGesture();
        // The label follows the moving end during a pen gesture and the start otherwise. pen.y
        // grows downwards and the label upwards, so a y of 0.25 is shown as 0.75.
        const float yv = penGesture ? pen.y + pen.height * lastY : pen.y;
        paintLabelAt (g, (penGesture ? end : start).roundToInt(), 1.0f - yv);
    }

    // The marker for factor 1 is open in the middle, and this disc fills it.
    g.setColour (juce::Colours::black);
    g.fillEllipse (juce::Rectangle<float> (5.0f, 5.0f).withCentre (start));
    paintPointMarker (g, start, 1, false, false);
    paintPointMarker (g, end, 3, false, false);
}
