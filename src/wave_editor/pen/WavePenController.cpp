/*
 * Places a pen shape on the grid and merges it into the wave. updatePen turns the mouse position
 * into an anchor and a signed width and height, in fractions of the control's area; penPoints
 * makes wave points of them, and penResult joins these with the existing points on both sides.
 * applyPen remembers the pen and its size for later hovering and replaces the wave if the result
 * is within the point limit.
 */
#include "wave_editor/pen/WavePenController.h"

#include "plugin_state/document/WaveSettingsState.h"
#include "plugin_state/wave/WaveStateModel.h"
#include "wave_editor/display/WaveCurveEvaluator.h"
#include "wave_editor/display/WaveGuiUtil.h"
#include "wave_editor/edit/WaveEdit.h"
#include "wave_editor/grid/WaveGridUtil.h"
#include "wave_editor/points/WavePointsController.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <optional>

namespace
{
constexpr int cycle = 8192;
constexpr float joinTolerance = 0.01f;

float sign (float v) { return v > 0.0f ? 1.0f : (v < 0.0f ? -1.0f : 0.0f); }

WavePoint fromPen (float px, float py, int factor)
{
    // px = 0.5 gives 4096 and px = 1 gives 8192. The level is flipped, as y counts downwards: py =
    // 0 becomes 1, and py = 1 becomes -1.
    const auto wx = (int) std::min (std::trunc ((double) px * cycle), (double) cycle);
    return { wx, 1.0f - 2.0f * py, factor };
}

bool near (float a, float b) { return std::abs (a - b) <= joinTolerance; }

// Adding cycle makes a negative remainder positive: -1 gives 8191, while 8192 gives 0.
int wrapped (int x) { return ((x % cycle) + cycle) % cycle; }
} // namespace

WavePenController::WavePenController (Parts partsToUse) : parts (partsToUse)
{
}

int WavePenController::cells() const { return std::max (1, parts.grid.getCells()); }
int WavePenController::rows() const { return std::max (1, parts.grid.getRows()); }

int WavePenController::chosenPen() const { return std::max (parts.settings.editMode.getValue() - 1, 0); }

float WavePenController::quantiseWidth (float w) const
{
    const auto n = (float) cells();
    // Rounds to whole cells and keeps the sign: with 64 cells, -0.1 becomes -6 / 64.
    return sign (w) * std::min (std::max (std::round (std::abs (w) * n) / n, 0.0f), 1.0f);
}

void WavePenController::updatePen (juce::Point<int> mouse, bool dragging)
{
    const auto n = (float) cells();
    const auto r = (float) rows();
    const float mx = std::clamp (std::round ((float) (mouse.x - parts.gui.margins.left) / (float) parts.gui.getAreaWidth() * n) / n, 0.0f, 1.0f);
    const float my = std::round ((float) (mouse.y - parts.gui.margins.top) / (float) parts.gui.getAreaHeight() * r) / r;

    // The cell count may have changed since the width was saved, say from 64 to 48 for the triplet
    // grid.
    savedWidth = quantiseWidth (savedWidth);

    float nx = x, ny = y, nw, nh;

    if (dragging)
    {
        nw = mx - x;
        // The anchor stays put during a drag, and the clamp keeps y + height between 0 and 1.
        nh = std::clamp (my - y, -y, 1.0f - y);
    }
    else
    {
        nx = mx;
        ny = std::clamp (my, 0.0f, 1.0f);

        // The pen applied last returns with its saved size, zero included. For another pen a zero
        // is replaced: 4 / 64 of the width, for example, and a quarter of the height upwards.
        if (chosenPen() == penIndex)
        {
            nw = savedWidth;
            nh = savedHeight;
        }
        else
        {
            nw = savedWidth != 0.0f ? savedWidth : (float) parts.grid.hf3 / n;
            nh = savedHeight != 0.0f ? savedHeight : -0.25f;
        }

        nw = std::clamp (nw, -nx, 1.0f - nx);
        nh = std::clamp (nh, -ny, 1.0f - ny);
    }

    const auto* pen = parts.pens.penFor (parts.settings.editMode.getValue());

    // Without the flag a pen is at least one cell wide; at the right edge that cell extends to the
    // left.
    if (nw == 0.0f && (pen == nullptr || pen->flag == 0))
        nw = nx == 1.0f ? -1.0f / n : 1.0f / n;

    if (nx == x && ny == y && nw == width && nh == height)
        return;

    x = nx;
    y = ny;
    width = nw;
    height = nh;
    parts.gui.getControl().repaint();
}

std::vector<WavePoint> WavePenController::penPoints() const
{
    std::deque<WavePoint> result;
    const auto put = [&] (const WavePoint& p)
    {
        // A pen drawn leftwards is filled from the front, so front and back are its left and right
        // ends in both directions.
        if (width < 0.0f)
            result.push_front (p);
        else
            result.push_back (p);
    };

    put (fromPen (x, y, 3));

    const auto* pen = parts.pens.penFor (parts.settings.editMode.getValue());
    const auto* shape = pen != nullptr ? &pen->shape : nullptr;

    // The shape's first and last points are skipped, because the anchor and the end point stand
    // for them.
    if (width != 0.0f && height != 0.0f && shape != nullptr && shape->size() > 2)
        for (size_t i = 1; i + 1 < shape->size(); ++i)
            put (fromPen (x + width * (*shape)[i].x, y + height * (*shape)[i].y, (*shape)[i].factor));

    if (! (width == 0.0f && height == 0.0f))
    {
        const float lastY = shape != nullptr && ! shape->empty() ? shape->back().y : 0.0f;
        put (fromPen (x + width, y + height * lastY, 3));
    }

    return { result.begin(), result.end() };
}

std::vector<WavePoint> WavePenController::penResult()
{
    const auto pen = penPoints();
    const auto& first = pen.front();
    const auto& last = pen.back();
    const bool single = pen.size() == 1;
    const bool vertical = pen.size() == 2 && width == 0.0f;

    // The curve is prepared from the unchanged wave, since the joins below need its old levels.
    parts.curve.prepare (parts.wave);

    const auto& existing = parts.wave.getPoints();
    const size_t count = existing.size();
    std::vector<WavePoint> list;

    // Left part and join.
    size_t leftEnd = 0;

    while (leftEnd < count && existing[leftEnd]->x < first.x)
        list.push_back (*existing[leftEnd++]);

    // Points with factor 1 at the pen's start stay with the left part; the first one with another
    // factor ends the loop.
    while (leftEnd < count && existing[leftEnd]->x == first.x && existing[leftEnd]->factor == 1)
        list.push_back (*existing[leftEnd++]);

    if (leftEnd < count && existing[leftEnd]->x == first.x)
    {
        if (! (near (existing[leftEnd]->y, first.y) || vertical))
            list.push_back ({ first.x, existing[leftEnd]->y, 3 });
    }
    else if (! (single || vertical))
    {
        // With no point at the pen's start, the join holds the curve's old level there, unless the
        // pen starts within 0.01 of it.
        const float v = parts.curve.valueAt (wrapped (first.x));

        if (! near (v, first.y))
            list.push_back ({ first.x, v, 3 });
    }

    const auto i = list.size();
    // This points into list, so list must not grow before the value is copied to beforePoint.
    const WavePoint* before = list.empty() ? nullptr : &list.back();
    std::vector<WavePoint> right;

    // Right part and join, walking back from the end (never into the left part).
    size_t rightStart = count;

    // Existing points between the two ends are copied by neither side, which is how the pen
    // replaces them.
    while (rightStart > leftEnd && existing[rightStart - 1]->x > last.x)
        right.insert (right.begin(), *existing[--rightStart]);

    if (! (single || vertical))
        while (rightStart > leftEnd && existing[rightStart - 1]->x == last.x && existing[rightStart - 1]->factor == 1)
            right.insert (right.begin(), *existing[--rightStart]);

    if (rightStart > leftEnd && existing[rightStart - 1]->x == last.x)
    {
        if (! (near (existing[rightStart - 1]->y, last.y) || single || vertical))
            right.insert (right.begin(), WavePoint { last.x, existing[rightStart - 1]->y, 3 });
    }
    else if (! (single || vertical))
    {
        const float v = parts.curve.valueAt (wrapped (last.x));

        if (! near (v, last.y))
            right.insert (right.begin(), WavePoint { last.x, v, 3 });
    }

    // Neighbours around the gap, wrapping around the cycle.
    std::optional<WavePoint> beforePoint, afterPoint;

    if (before != nullptr)
        beforePoint = *before;
    if (! right.empty())
        afterPoint = right.front();
    if (! beforePoint && ! right.empty())
        beforePoint = right.back();
    if (! afterPoint && i > 0)
        afterPoint = list.front();

    std::vector<WavePoint> inserted;

    // A flat pen leaves out an end whose neighbour has the same level and factor 3, so extending a
    // flat stretch adds no needless points.
    if (pen.size() == 2 && height == 0.0f && ! vertical)
    {
        const auto sameHard = [] (const std::optional<WavePoint>& neighbour, const WavePoint& p)
        {
            return neighbour.has_value() && neighbour->y == p.y && neighbour->factor == 3;
        };

        if (! sameHard (beforePoint, pen[0]))
            inserted.push_back (pen[0]);
        if (! sameHard (afterPoint, pen[1]))
            inserted.push_back (pen[1]);
    }
    else
    {
        inserted = pen;
    }

    list.insert (list.end(), inserted.begin(), inserted.end());
    list.insert (list.end(), right.begin(), right.end());
    return list;
}

void WavePenController::applyPen()
{
    parts.points.hovered.clear();
    penIndex = chosenPen();
    savedWidth = quantiseWidth (width);
    savedHeight = height;

    const auto result = penResult();

    // The whole list is counted before anything is written, so a result over the limit leaves the
    // wave's points as they were.
    if ((int) result.size() <= WaveStateModel::maxPoints)
    {
        replaceWave (parts.wave, [&result] (WaveStateModel& scratch)
        {
            auto& modifier = scratch.getWaveModifier();

            for (const auto& p : result)
                modifier.addPoint (p, {});
        });
        return;
    }

    parts.gui.postHint (parts.gui.formatText ("waveTooManyPoints", { { "maxPoints", juce::String (WaveStateModel::maxPoints) } }));
}
