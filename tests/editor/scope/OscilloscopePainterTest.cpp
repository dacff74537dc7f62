#include "editor/scope/OscilloscopePainter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>

namespace
{
constexpr int width = 100, height = 80;

// A capture ready to paint: the count the view asks for, the reset the audio
// side would do, then the columns from `level` (minimum, maximum per column).
void capture (ScopeColumnBuffer& buffer, const std::function<std::pair<float, float> (int channel, int column)>& level)
{
    buffer.setColumnCount (width + 1);
    buffer.takeResetRequest();
    buffer.clearColumns();
    for (int channel = 0; channel < (buffer.isStereo() ? 2 : 1); ++channel)
        for (int c = 0; c <= width; ++c)
        {
            const auto [minimum, maximum] = level (channel, c);
            buffer.writeColumn (channel, c, minimum, maximum);
        }
}

juce::Image paint (ScopeColumnBuffer& buffer, const OscilloscopePainter::View& view, OscilloscopePainter::Layer layer = {})
{
    if (layer.colour.isTransparent())
        layer.colour = juce::Colours::red;
    juce::Image image (juce::Image::RGB, width, height, true);
    juce::Graphics g (image);
    OscilloscopePainter painter;
    painter.paintLayer (g, width, height, view, layer, buffer);
    return image;
}

bool lit (const juce::Image& image, int x, int y) { return image.getPixelAt (x, y).getRed() > 40; }

// The rows [first, last] lit in column x; (-1, -1) when none.
std::pair<int, int> litRows (const juce::Image& image, int x)
{
    int first = -1, last = -1;
    for (int y = 0; y < image.getHeight(); ++y)
        if (lit (image, x, y))
        {
            if (first < 0) first = y;
            last = y;
        }
    return { first, last };
}

int litPixels (const juce::Image& image)
{
    int count = 0;
    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
            count += lit (image, x, y) ? 1 : 0;
    return count;
}
} // namespace

TEST (OscilloscopePainter, silenceDrawsNothingUnlessTheFlatLineIsAsked)
{
    ScopeColumnBuffer buffer (false, 0.0f);
    capture (buffer, [] (int, int) { return std::pair { 0.0f, 0.0f }; });

    OscilloscopePainter::View overlaid;
    overlaid.viewMode = 1;
    EXPECT_EQ (litPixels (paint (buffer, overlaid)), 0);

    OscilloscopePainter::Layer flat;
    flat.drawLineWhenClear = true;
    const auto image = paint (buffer, overlaid, flat);
    // A centred one-pixel line, and nothing above or below it.
    for (int x = 2; x < width - 2; ++x)
    {
        const auto [first, last] = litRows (image, x);
        EXPECT_GE (first, height / 2 - 1) << x;
        EXPECT_LE (last, height / 2) << x;
        EXPECT_GE (first, 0) << x;
    }
}

TEST (OscilloscopePainter, splitModeDrawsAMonoSourceInTheTopHalfOnly)
{
    auto halfScale = [] (int, int) { return std::pair { -0.5f, 0.5f }; };
    const float half = height / 4.0f - 4.0f;   // 16

    ScopeColumnBuffer mono (false, 0.0f);
    capture (mono, halfScale);
    auto image = paint (mono, {});
    auto [first, last] = litRows (image, width / 2);
    EXPECT_NEAR (first, height / 4 - half / 2, 1.5);
    EXPECT_NEAR (last, height / 4 + half / 2, 1.5);
    for (int y = height / 2; y < height; ++y)
        EXPECT_FALSE (lit (image, width / 2, y)) << y;

    ScopeColumnBuffer stereo (true, 0.0f);
    capture (stereo, [] (int channel, int) { return channel == 0 ? std::pair { -0.5f, 0.5f } : std::pair { -0.25f, 0.25f }; });
    image = paint (stereo, {});
    std::tie (first, last) = litRows (image, width / 2);
    EXPECT_NEAR (first, height / 4 - half / 2, 1.5);
    EXPECT_NEAR (last, height * 3 / 4 + half / 4, 1.5);   // the right channel, quieter, in the bottom half
    EXPECT_FALSE (lit (image, width / 2, height / 2));      // the halves do not meet
}

TEST (OscilloscopePainter, loopedSweepStartsAtColumnZeroAndOneShotAtTheNewestColumn)
{
    // A sweep rising across the loop; the capture last wrote column 30.
    ScopeColumnBuffer buffer (false, 0.0f);
    capture (buffer, [] (int, int c) { const float v = (float) c / width; return std::pair { -v, v }; });
    buffer.setNextColumn (30);

    OscilloscopePainter::View view;
    view.viewMode = 1;
    auto extent = [] (const juce::Image& image, int x) { auto [a, b] = litRows (image, x); return a < 0 ? 0 : b - a + 1; };

    const auto looped = paint (buffer, view);
    EXPECT_LE (extent (looped, 1), 3);
    EXPECT_GE (extent (looped, width - 2), height - 6);

    view.looped = false;
    const auto oneShot = paint (buffer, view);
    // Column 30 at the left edge, the wrap from column 100 back to 0 at x 71.
    EXPECT_NEAR (extent (oneShot, 1), 0.3 * (height - 2), 4.0);
    EXPECT_GE (extent (oneShot, 69), height - 6);
    EXPECT_LE (extent (oneShot, 72), 4);
}

TEST (OscilloscopePainter, decibelEnvelopeReachesTheTopAtFullScaleAndLeavesTheViewAtMinusSixty)
{
    OscilloscopePainter::View decibels;
    decibels.dynamics = true;

    ScopeColumnBuffer loud (false, 0.0f);
    capture (loud, [] (int, int) { return std::pair { -1.0f, 1.0f }; });
    const auto full = paint (loud, decibels);
    EXPECT_EQ (litRows (full, width / 2), std::pair (0, height - 1));

    ScopeColumnBuffer quiet (false, 0.0f);
    const float minusSixty = std::ldexp (1.0f, -10);
    capture (quiet, [=] (int, int) { return std::pair { -minusSixty, minusSixty }; });
    EXPECT_EQ (litPixels (paint (quiet, decibels)), 0);

    // Half scale, about -6 dB, in decibels stands at a tenth of the way down;
    // linearly at half the height.
    ScopeColumnBuffer half (false, 0.0f);
    capture (half, [] (int, int) { return std::pair { -0.5f, 0.5f }; });
    EXPECT_NEAR (litRows (paint (half, decibels), width / 2).first, 0.1 * (height + 1), 1.0);
    OscilloscopePainter::View linear;
    linear.viewMode = 2;
    EXPECT_NEAR (litRows (paint (half, linear), width / 2).first, 0.5 * (height + 1), 1.0);

    EXPECT_NEAR (OscilloscopePainter::decibelLevel (1.0f), 1.0f, 1.0e-3f);
    EXPECT_NEAR (OscilloscopePainter::decibelLevel (minusSixty), 0.0f, 1.0e-3f);
}

TEST (OscilloscopePainter, aPendingResetDrawsOnlyTheFlatLinesTheStylesAskFor)
{
    ScopeColumnBuffer buffer (true, 0.0f);
    capture (buffer, [] (int, int) { return std::pair { -0.8f, 0.8f }; });
    buffer.requestReset();

    OscilloscopePainter::Layer plain, flat;
    flat.drawLineWhenClear = true;

    OscilloscopePainter::View split, dynamics, curve;
    dynamics.viewMode = 2;
    for (const auto& view : { split, dynamics })
        EXPECT_EQ (litPixels (paint (buffer, view, plain)), 0);

    OscilloscopePainter::Layer curveLayer;
    curveLayer.curve = true;
    EXPECT_EQ (litPixels (paint (buffer, curve, curveLayer)), 0);
    EXPECT_EQ (litPixels (paint (buffer, dynamics, flat)), 0);   // the envelope has no flat line

    // Split with the flat line: one line in each half, at each centre.
    const auto lines = paint (buffer, split, flat);
    for (int y = 0; y < height; ++y)
    {
        const bool atCentre = std::abs (y - height / 4) <= 1 || std::abs (y - height * 3 / 4) <= 1;
        if (! atCentre)
        {
            EXPECT_FALSE (lit (lines, width / 2, y)) << y;
        }
    }
    EXPECT_TRUE (lit (lines, width / 2, height / 4) || lit (lines, width / 2, height / 4 + 1));
    EXPECT_TRUE (lit (lines, width / 2, height * 3 / 4) || lit (lines, width / 2, height * 3 / 4 + 1));
}

TEST (OscilloscopePainter, curveFadesItsColumnsWithEveryPaint)
{
    ScopeColumnBuffer buffer (false, 0.0f);
    capture (buffer, [] (int, int) { return std::pair { 0.4f, 0.6f }; });
    buffer.setRate (2.0f);   // 10 % less with every paint

    OscilloscopePainter::View view;
    OscilloscopePainter::Layer layer;
    layer.curve = true;
    const auto image = paint (buffer, view, layer);
    EXPECT_NEAR (buffer.readColumn (0, 10).filled, 0.9f, 1.0e-6f);
    paint (buffer, view, layer);
    EXPECT_NEAR (buffer.readColumn (0, 10).filled, 0.81f, 1.0e-6f);

    // The line at level 0.5, from the bottom edge up.
    const auto [first, last] = litRows (image, width / 2);
    EXPECT_NEAR ((first + last) / 2.0, height - 0.5 * (height - 1), 1.5);
}

// A curve segment starts transparent at its first point: the steep join from
// a bright run into a dimmer one fades in from nothing at the column before.
TEST (OscilloscopePainter, aNewCurveSegmentFadesInFromItsFirstPoint)
{
    ScopeColumnBuffer buffer (false, 0.0f);
    capture (buffer, [] (int, int c) { return c < 50 ? std::pair { 0.2f, 0.2f } : std::pair { 0.8f, 0.8f }; });
    for (int c = 50; c <= width; ++c)
        buffer.setFilled (0, c, 0.5f);   // dimmer: a new segment at column 50
    buffer.setRate (20.0f);              // above 10: no fading while painting

    OscilloscopePainter::View view;
    OscilloscopePainter::Layer layer;
    layer.curve = true;
    const auto image = paint (buffer, view, layer);

    // The join runs from (49, level 0.2) up to (50, level 0.8); half way up,
    // half way from transparent at x 49 to alpha 0.5 at x 50.
    const auto red = image.getPixelAt (49, height / 2).getRed();
    EXPECT_GT (red, 20);
    EXPECT_LT (red, 100);
    int brightest = 0;   // the dimmer run itself, at alpha 0.5
    for (int y = 0; y < height; ++y)
        brightest = std::max (brightest, (int) image.getPixelAt (70, y).getRed());
    EXPECT_GT (brightest, 100);
}
