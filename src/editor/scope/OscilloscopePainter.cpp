/*
 * Draws one layer of the scope from a ring of columns that each hold a minimum and a maximum.
 * paintLayer() picks the form: a fading curve, a filled envelope of magnitudes, or waveforms for
 * one or both channels. Waveforms are first copied into a member array with copyColumns() and then
 * filled as one path, while the other two forms read the buffer directly. All of them map screen x
 * to a ring index through firstColumn() and wrapped(). Only the curve writes to the buffer, which
 * is how its trail fades from paint to paint.
 */
#include "editor/scope/OscilloscopePainter.h"

#include <cmath>
#include <cstring>

namespace
{
constexpr float silence = 1.0e-5f;

// A fast base-2 logarithm, good to about 1e-4 over the range the envelope shows.
float fastLog2 (float x) noexcept
{
    std::uint32_t bits = 0;
    std::memcpy (&bits, &x, sizeof bits);
    // Keeps the fraction bits and sets the exponent so that the mantissa lies in 0.5 to 1. The
    // scaled bits then give the exponent plus a linear guess, and the other terms correct it: for
    // x = 1 they are 127 and a mantissa of 0.5, and the sum comes out at about 0.
    std::uint32_t mantissaBits = (bits & 0x007fffffu) | 0x3f000000u;
    float mantissa = 0.0f;
    std::memcpy (&mantissa, &mantissaBits, sizeof mantissa);
    return (float) bits * 1.1920928955078125e-7f - 124.22551499f - 1.498030302f * mantissa
           - 1.72587999f / (0.3520887068f + mantissa);
}

int wrapped (int index, int count) noexcept
{
    // The remainder of a negative number is negative in C++, hence the added count: with 100
    // columns, -1 becomes 99 and 205 becomes 5. The count is the divisor and must be above zero.
    return ((index % count) + count) % count;
}
} // namespace

// Maps 60 dB onto 0 to 1, counting 6 dB per doubling: magnitude 1 gives 1, 0.5 gives 54 / 60 =
// 0.9, and about 0.001 gives 0. Smaller magnitudes give negative levels, which callers must
// expect. The lower bound keeps zero and negative input out of the logarithm.
float OscilloscopePainter::decibelLevel (float magnitude) noexcept
{
    return (6.0f * fastLog2 (juce::jmax (magnitude, 1.0e-12f)) + 60.0f) / 60.0f;
}

void OscilloscopePainter::paintLayer (juce::Graphics& g, int width, int height, const View& view, const Layer& layer,
                                      ScopeColumnBuffer& buffer)
{
    const float h = (float) height;

    if (layer.curve)
        return paintCurve (g, width, h, h - 1.0f, view, layer, buffer);

    // View mode 2 without the dynamics setting draws the same envelope on a linear scale.
    if (view.dynamics.value_or (false) || view.viewMode == 2)
    {
        if (view.drawLeft || view.drawRight)
            paintDynamics (g, width, height, view, layer, buffer, view.dynamics.value_or (false));
        return;
    }

    const bool stereo = buffer.isStereo();
    if (view.drawLeft && view.drawRight && view.viewMode == 0)
    {
        // Each channel gets half the height with a margin of 4 pixels. At a height of 200 the
        // centres are 50 and 150 and the half height is 46, so the channels cover 4 to 96 and 104
        // to 196. A mono source fills only the upper half.
        const float half = h / 4.0f - 4.0f;
        copyColumns (view, buffer, 0, left);
        paintWaveform (g, width, h / 4.0f, half, left, layer.colour, view, layer, buffer);
        if (stereo)
        {
            copyColumns (view, buffer, 1, right);
            paintWaveform (g, width, h * 3.0f / 4.0f, half, right, layer.colour, view, layer, buffer);
        }
        return;
    }

    const float centre = h / 2.0f, half = h / 2.0f - 1.0f;
    if (view.viewMode == 1)
    {
        // Both channels share one area here, so they are made translucent to stay visible through
        // each other; an alpha of 255 becomes 159.
        const auto dimmed = layer.colour.withAlpha ((juce::uint8) juce::jmin (255, juce::roundToInt (layer.colour.getAlpha() * 0.625f)));
        copyColumns (view, buffer, 0, left);
        paintWaveform (g, width, centre, half, left, dimmed, view, layer, buffer);
        if (stereo)
        {
            copyColumns (view, buffer, 1, right);
            paintWaveform (g, width, centre, half, right, dimmed, view, layer, buffer);
        }
    }
    else if (view.drawLeft)
    {
        copyColumns (view, buffer, 0, left);
        paintWaveform (g, width, centre, half, left, layer.colour, view, layer, buffer);
    }
    else if (view.drawRight && stereo)
    {
        copyColumns (view, buffer, 1, right);
        paintWaveform (g, width, centre, half, right, layer.colour, view, layer, buffer);
    }
}

int OscilloscopePainter::firstColumn (const View& view, const ScopeColumnBuffer& buffer) const
{
    // A looped view has column 0 at the left edge. Otherwise drawing starts at the buffer's next
    // column and wraps: with 100 columns and 40 as the next, x = 0 shows column 40 and x = 60
    // shows column 0.
    return view.looped ? 0 : buffer.getNextColumn();
}

void OscilloscopePainter::copyColumns (const View& view, const ScopeColumnBuffer& buffer, int channel, Columns& into) const
{
    // The old copy is left in place during a reset; paintWaveform() tests for the reset itself
    // before it looks at the columns.
    if (buffer.isResetRequested())
        return;

    const int count = buffer.getUsableColumnCount();
    const int start = firstColumn (view, buffer);
    into.resize ((size_t) count);
    for (int i = 0; i < count; ++i)
    {
        const auto column = buffer.readColumn (channel, wrapped (start + i, count));
        into[(size_t) i] = { column.minimum, column.maximum };
    }
}

void OscilloscopePainter::paintWaveform (juce::Graphics& g, int width, float c, float h, const Columns& columns,
                                         juce::Colour colour, const View& view, const Layer& layer,
                                         const ScopeColumnBuffer& buffer) const
{
    g.setColour (colour);

    if (buffer.isResetRequested())
    {
        if (layer.drawLineWhenClear)
        {
            const float y = c - juce::jmin (1.0f, buffer.getInitialValue()) * h + 0.5f;
            g.drawLine (0.0f, y, (float) width, y);
        }
        return;
    }
    if (columns.empty())
        return;

    // Positions past the last column repeat it, so the view may be wider than the buffer. This
    // needs at least one column, which the check above ensures.
    auto column = [&] (int x) { return columns[(size_t) juce::jlimit (0, (int) columns.size() - 1, x)]; };
    auto isSilent = [&] (int x)
    {
        const auto [minimum, maximum] = column (x);
        return minimum >= -silence && maximum <= silence && ! layer.drawLineWhenClear;
    };
    // y grows downwards, so the maximum gives the top edge. The half pixel on either side keeps a
    // flat signal one pixel thick. Silent columns go without it and enclose almost no area, so
    // they vanish unless the layer wants a line when clear.
    auto top = [&] (int x) { return c - column (x).second * view.scale * h - (isSilent (x) ? 0.0f : 0.5f); };
    auto bottom = [&] (int x) { return c - column (x).first * view.scale * h + (isSilent (x) ? 0.0f : 0.5f); };

    juce::Graphics::ScopedSaveState saved (g);
    // Values scaled beyond full height are cut off at the edges of this channel's area and cannot
    // run into the other channel.
    g.reduceClipRegion (0, (int) (c - h), width, 1 + (int) (2.0f * h));

    // The outline runs along the tops to the right and back along the bottoms. Each point takes
    // the outer of two neighbouring columns so that steep jumps stay connected: if the top is at y
    // = 20 in column 10 and at 60 in column 11, the outline is still at 20 at x = 11.
    juce::Path path;
    path.startNewSubPath (0.0f, top (0));
    for (int x = 1; x <= width; ++x)
        path.lineTo ((float) x, juce::jmin (top (x), top (x - 1)));
    for (int x = width; x >= 0; --x)
        path.lineTo ((float) x, juce::jmax (bottom (juce::jmax (0, x - 1)), bottom (x)));
    path.lineTo (0.0f, juce::jmax (bottom (0), top (0)));
    path.closeSubPath();
    g.fillPath (path);

    if (layer.drawClipping)
    {
        g.setColour (layer.clippingColour);
        for (int x = 0; x <= width; ++x)
        {
            // Clipping is judged on the unscaled values, so zooming in does not produce marks.
            if (column (x).second > 1.0f)
                g.fillRect (juce::Rectangle<float> ((float) x - 0.5f, std::floor (c - h) - 0.5f, 2.0f, 1.5f));
            if (column (x).first < -1.0f)
                g.fillRect (juce::Rectangle<float> ((float) x - 0.5f, std::ceil (c + h), 2.0f, 1.5f));
        }
    }
}

void OscilloscopePainter::paintDynamics (juce::Graphics& g, int width, int height, const View& view,
                                         const Layer& layer, const ScopeColumnBuffer& buffer, bool decibels) const
{
    if (buffer.isResetRequested())
        return;

    const bool stereo = buffer.isStereo();
    // With both channels of a stereo source the pair is 0 and 1; in the other cases both names
    // refer to the same channel, and the combined maximum below changes nothing.
    const int channelA = view.drawLeft ? 0 : 1;
    const int channelB = view.drawRight && stereo ? 1 : channelA;
    if (channelA == 1 && ! stereo)
        return;   // only the right channel asked for, of a mono source

    const int count = buffer.getUsableColumnCount();
    const int start = firstColumn (view, buffer);
    const float bottomEdge = (float) height + 1.0f;

    // Stops at the last column instead of wrapping, so a wide view does not start over with the
    // oldest data.
    auto columnAt = [&] (int x, int channel) { return buffer.readColumn (channel, wrapped (start + juce::jmin (x, count - 1), count)); };
    auto yOf = [&] (int x)
    {
        const auto a = columnAt (x, channelA), b = columnAt (x, channelB);
        // Takes the largest magnitude of either channel and sign. Columns of -0.3 to 0.2 and -0.5
        // to 0.4 give 0.5 at scale 1; with a bottom edge of 100 that is y = 50 on the linear scale
        // and about 10 in decibels. Levels below zero land under the bottom edge, out of view.
        const float m = juce::jmax (std::abs (juce::jmax (a.maximum, b.maximum)), std::abs (juce::jmin (a.minimum, b.minimum))) * view.scale;
        const float v = decibels ? decibelLevel (m) : m;
        return (1.0f - juce::jmin (1.0f, v)) * bottomEdge;
    };

    juce::Path path;
    path.startNewSubPath (-1.0f, yOf (0));
    for (int x = 0; x <= width; ++x)
        path.lineTo ((float) x, yOf (x));
    path.lineTo ((float) width, bottomEdge);
    path.lineTo (0.0f, bottomEdge);
    path.closeSubPath();
    g.setColour (layer.colour);
    g.fillPath (path);

    if (layer.drawClipping)
    {
        g.setColour (layer.clippingColour);
        for (int x = 0; x <= width; ++x)
        {
            const auto a = columnAt (x, channelA), b = columnAt (x, channelB);
            if (a.maximum > 1.0f || b.maximum > 1.0f || a.minimum < -1.0f || b.minimum < -1.0f)
                g.fillRect (juce::Rectangle<float> ((float) x - 0.5f, 0.0f, 2.0f, 1.5f));
        }
    }
}

void OscilloscopePainter::paintCurve (juce::Graphics& g, int width, float centre, float halfHeight, const View& view,
                                      const Layer& layer, ScopeColumnBuffer& buffer) const
{
    // The gradient positions are divided by the width, so zero must not get past here. During a
    // reset the threshold line is left out as well.
    if (buffer.isResetRequested() || width <= 0)
        return;

    const bool decibels = view.dynamics.value_or (false);
    const float fade = buffer.getRate();
    // The factor applied per paint: rate 1 gives 0.95 and rate 10 gives 0.5, while rates above 10
    // do not fade at all.
    const float factor = fade <= 10.0f ? 1.0f - juce::jmin (10.0f, fade) / 20.0f : 1.0f;
    const int count = buffer.getUsableColumnCount();
    const int start = firstColumn (view, buffer);

    auto yOf = [&] (const ScopeColumnBuffer::Column& column)
    {
        float v = (column.minimum + column.maximum) / 2.0f;
        if (decibels)
            v = decibelLevel (v);
        return centre - halfHeight * juce::jlimit (-1.0f, 1.0f, v);
    };

    // A path is stroked with a single gradient along x, so the line is split into pieces that each
    // carry their own run of intensities.
    struct Segment { juce::Path path; juce::ColourGradient gradient; int points = 0; };
    std::vector<Segment> segments;
    auto beginSegment = [&] (float x, float y)
    {
        auto& segment = segments.emplace_back();
        segment.path.startNewSubPath (x, y);
        segment.gradient = juce::ColourGradient (layer.colour.withAlpha (0.0f), 0.0f, 0.0f,
                                                 layer.colour.withAlpha (0.0f), (float) width, 0.0f, false);
        // Transparent at the segment's own start, not only at the left edge.
        segment.gradient.addColour (juce::jlimit (0.0, 1.0, (double) x / width), layer.colour.withAlpha (0.0f));
        segment.points = 1;
    };

    // Starts one pixel left of the view with the column before the first, so the line enters from
    // outside the edge.
    beginSegment (-1.0f, yOf (buffer.readColumn (0, wrapped (start - 1, count))));
    float previousIntensity = 0.0f, previousY = segments.back().path.getCurrentPosition().y;

    for (int j = 0; j < width; ++j)
    {
        const int index = wrapped (start + j, count);
        const auto column = buffer.readColumn (0, index);
        const float intensity = column.filled * factor;
        // The faded intensity is stored back, so every paint dims the column further: at a factor
        // of 0.95 a value of 1 becomes 0.95, then 0.9025. Extra repaints therefore shorten the
        // trail.
        buffer.setFilled (0, index, intensity);
        const float y = yOf (column);

        // A drop in intensity, or a rise from zero, begins a new piece at the previous point. For
        // 0.5, 0.7, 0.3 the first piece ends at 0.7, and the second starts there transparent and
        // rises to 0.3.
        if (j > 0 && (intensity < previousIntensity || (previousIntensity == 0.0f && intensity > 0.0f)))
            beginSegment ((float) (j - 1), previousY);

        // Fetched only after beginSegment(), because growing the vector may move its elements.
        auto& segment = segments.back();
        segment.path.lineTo ((float) j, y);
        segment.gradient.addColour (juce::jlimit (0.0, 1.0, (double) j / width), layer.colour.withAlpha (juce::jlimit (0.0f, 1.0f, intensity)));
        ++segment.points;
        previousIntensity = intensity;
        previousY = y;
    }

    for (auto& segment : segments)
        if (segment.points > 1)
        {
            g.setGradientFill (segment.gradient);
            g.strokePath (segment.path, juce::PathStrokeType (1.5f));
        }

    if (layer.thresholdLine)
    {
        g.setColour (layer.thresholdColour);
        // The threshold uses the curve's vertical mapping but is not converted to decibels here,
        // so it must already be on the displayed scale.
        g.fillRect (0, (int) (centre - layer.threshold * halfHeight), width, 1);
    }
}
