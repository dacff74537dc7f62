/*
 * Turns a value from 0 to 1 into the place of a block of wave points and back, with positions
 * counted modulo the cycle. The constructor checks the row against both waves, orders the group
 * from the zone's start and measures freeLength, on which value, default and shift depend. A drag
 * enters through gestureStarted, which notes where the block was grabbed, goes on in valueChanged,
 * which rebuilds the block from its reference shape, and uses adjustReappearPosition to bring the
 * pointer back to the grabbed spot. While usable is false, nothing is drawn, hit or written.
 */
#include "wave_editor/predefined/WavePredefinedSelection.h"

#include "plugin_state/wave/IndexedWaveStateModel.h"
#include "ui/controls/MouseStateHandler.h"
#include "ui/controls/StateColour.h"
#include "ui/style/StyleWrapper.h"
#include "wave_editor/display/WaveGuiUtil.h"

#include <algorithm>
#include <cmath>

namespace
{
const WavePoint* pointOf (const WaveStateModel& wave, int index)
{
    const auto& points = wave.getIndexedData();
    return index >= 0 && index < (int) points.size() ? points[(size_t) index].get() : nullptr;
}
} // namespace

// Brings a position into 0 to 8191. The remainder of a negative number is negative in C++, so -100
// stays -100 at first and becomes 8092 by adding the cycle.
int WavePredefinedSelection::wrap (int position)
{
    const int r = position % cycle;
    return r < 0 ? r + cycle : r;
}

// The offset is a fraction of the cycle: a point at 8000 with an offset of 0.125 (1024 units)
// gives 9024, which wraps to 832. A missing point gives 0.
int WavePredefinedSelection::positionOf (const Endpoint& endpoint, const WaveStateModel& wave)
{
    const auto* point = pointOf (wave, endpoint.index);
    return point != nullptr ? wrap (point->x + (int) (endpoint.offset * (float) cycle)) : 0;
}

int WavePredefinedSelection::distanceOf (const Endpoint& endpoint, const WaveStateModel& wave) const
{
    return wrap (positionOf (endpoint, wave) - positionOf (start, wave));
}

// The zone's ends carry the same outer offsets as the group's ends, so these cancel out: at value
// 0 the first point itself stands startGap after the start point. Both waves and the row are held
// by reference and must outlive the control.
WavePredefinedSelection::WavePredefinedSelection (const ServiceProvider& provider, const WaveGuiUtil& guiUtil, IndexedWaveStateModel& editedWave,
                                                  const WaveStateModel& referenceWave, const WavePredefinedRange& row, const StyleWrapper& style)
    : MoveControl (provider, ValueAdapterCarrier()),
      gui (guiUtil),
      edited (editedWave),
      reference (referenceWave),
      range (row),
      start { row.startIndex, row.startGap + row.firstOffset },
      end { row.endIndex, row.endGap + row.lastOffset }
{
    setReflectsOn (true);
    updateState();
    if (auto* handler = getMouseStateHandler())
        handler->setKeepOverWhileDragging (true);

    setMode (MouseMovable::horizontal);
    setSensitivity (0.0025f, 0.0025f);

    if (fits())
    {
        // In order from the zone's start, so that a group moved across the
        // cycle's seam keeps its first point when the control is built again.
        const int zoneStart = positionOf (start, edited);
        const auto fromStart = [this, zoneStart] (int index) { return wrap (pointOf (edited, index)->x - zoneStart); };
        auto moved = range.movedIndices;
        std::stable_sort (moved.begin(), moved.end(), [&fromStart] (int a, int b) { return fromStart (a) < fromStart (b); });

        for (int index : moved)
            group.push_back ({ index, 0.0f });
        group.front().offset = range.firstOffset;
        group.back().offset = range.lastOffset;

        // Zone length minus group span. With the group from 1000 to 2000 in a zone of 4096 this is
        // 1000 + 4096 - 2000 = 3096, and the group's value is 1000 / 3096, about 0.32.
        freeLength = distanceOf (group.front(), edited) + distanceOf (end, edited) - distanceOf (group.back(), edited);
        usable = freeLength > 0;
    }

    if (usable)
    {
        // Both only store: building the control must not rewrite the wave.
        defaultValue = (float) distanceOf (group.front(), reference) / (float) freeLength;
        MouseMovable::value = valueOfEditedWave();
    }
    else
    {
        setVisible (false);
    }

    configure (style);
}

WavePredefinedSelection::~WavePredefinedSelection() = default;

const ElementKind& WavePredefinedSelection::kind() const
{
    static const ElementKind merged = WavePredefinedSelectionAttributes::kind().withAttributesOf (Configurable::baseKind());
    return merged;
}

// Checked only when the control is built. The sort and valueChanged then dereference these points
// without a test, so both waves must keep them while the control lives.
bool WavePredefinedSelection::fits() const
{
    const auto named = [this] (int index) { return pointOf (edited, index) != nullptr && pointOf (reference, index) != nullptr; };

    if (range.movedIndices.empty() || ! named (range.startIndex) || ! named (range.endIndex))
        return false;

    return std::all_of (range.movedIndices.begin(), range.movedIndices.end(), named);
}

float WavePredefinedSelection::valueOfEditedWave() const
{
    return usable ? (float) distanceOf (group.front(), edited) / (float) freeLength : 0.0f;
}

void WavePredefinedSelection::syncValueToWave()
{
    if (usable)
        MouseMovable::value = valueOfEditedWave();
    repaint();
}

void WavePredefinedSelection::setHighlighted (bool shouldHighlight)
{
    if (highlighted == shouldHighlight)
        return;

    highlighted = shouldHighlight;
    updateState();
}

MouseState WavePredefinedSelection::mouseState() const
{
    const auto own = MoveControl::mouseState();
    return own == MouseState::away && highlighted ? MouseState::over : own;
}

int WavePredefinedSelection::pixelOf (int position) const
{
    return gui.positionToPixelX (position);
}

void WavePredefinedSelection::paint (juce::Graphics& g)
{
    if (! usable || controlState() == ControlState::NORMAL)
        return;

    const int a = pixelOf (positionOf (group.front(), edited));
    const int b = pixelOf (positionOf (group.back(), edited));
    const int c = pixelOf (positionOf (start, edited));
    const int d = pixelOf (positionOf (end, edited));
    const int h = getHeight();

    // A band whose end is not right of its start crosses the cycle's seam and is drawn in two
    // parts: from 300 to 50 it covers 0 to 50 and 300 to 381.
    const auto band = [&g, h] (int from, int to)
    {
        if (from < to)
        {
            g.fillRect (from, 0, to - from, h);
        }
        else
        {
            g.fillRect (0, 0, to, h);
            g.fillRect (from, 0, areaWidth - from, h);
        }
    };

    g.setColour (colourForPointerState (*this, POSITIONER, POSITIONER_OVER, POSITIONER_DOWN));
    band (a, b);
    g.setColour (colourForPointerState (*this, ZONE, ZONE_OVER, ZONE_DOWN));
    band (c, d);

    g.setColour (colourForPointerState (*this, BORDER, BORDER_OVER, BORDER_DOWN));
    g.drawLine ((float) a, 0.0f, (float) a, (float) h, 0.5f);
    g.drawLine ((float) b, 0.0f, (float) b, (float) h, 0.5f);
}

bool WavePredefinedSelection::hitTest (int x, int)
{
    if (! usable)
        return false;

    const int a = pixelOf (positionOf (group.front(), edited));
    const int b = pixelOf (positionOf (group.back(), edited));
    return b >= a ? (a <= x && x <= b) : (x >= a || x <= b);
}

void WavePredefinedSelection::gestureStarted()
{
    MoveControlBase::gestureStarted();

    const auto pointer = gui.getPointerPosition();
    pressX = pointer.x;
    if (usable)
        grabOffset = gui.pixelToValueX (pressX) - positionOf (group.front(), edited);
}

// Starts from the reference positions at every step, so rounding does not add up over a drag. The
// changes gather in scratch and reach the edited wave through one assignFrom.
void WavePredefinedSelection::valueChanged()
{
    if (! usable)
        return;

    IndexedWaveStateModel scratch;
    scratch.getWaveModifier().assignFrom (edited, {});

    // With both zone starts at 0, dRef 1000, freeLength 3096 and value 0.5, the shift is 1548 -
    // 1000 = 548, applied alike to the whole group.
    const int dRef = distanceOf (group.front(), reference);
    // Rounded, so that the reset value puts the group back on its place.
    const int shift = wrap ((int) std::lround ((double) getValue() * freeLength) + positionOf (start, edited)
                            - positionOf (start, reference) - dRef);

    for (const auto& endpoint : group)
    {
        const auto* from = pointOf (reference, endpoint.index);
        const auto* target = pointOf (scratch, endpoint.index);
        scratch.getWaveModifier().changePoint (target, { wrap (from->x + shift), from->y, from->factor }, {});
    }

    edited.getWaveModifier().assignFrom (scratch, {});
    repaint();
}

void WavePredefinedSelection::adjustReappearPosition (juce::Point<float>& screenPoint)
{
    if (! usable)
        return;

    // Where the grabbed spot of the group is now; the pointer moves by as many pixels as that spot
    // has moved since the press.
    const int p = wrap (positionOf (group.front(), edited) + grabOffset);
    screenPoint.x += (float) (pixelOf (p) - pressX);
}
