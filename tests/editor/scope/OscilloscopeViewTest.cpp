#include "editor/scope/OscilloscopeView.h"

#include "audio/scope/ScopeColumnBuffer.h"
#include "support/UiTestServices.h"
#include "ui/style/ElementAttributes.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
constexpr int width = 120, height = 80;

// What the audio side does after the view set the column count: the reset,
// then columns of `level` in both channels (minimum, maximum per channel).
void capture (ScopeColumnBuffer& buffer, std::pair<float, float> left, std::pair<float, float> right)
{
    buffer.takeResetRequest();
    buffer.clearColumns();
    for (int c = 0; c < buffer.getUsableColumnCount(); ++c)
    {
        buffer.writeColumn (0, c, left.first, left.second);
        if (buffer.isStereo())
            buffer.writeColumn (1, c, right.first, right.second);
    }
}

AttributeList layerStyle (juce::Colour colour, bool drawLineWhenClear = false)
{
    return AttributeList::fromEntries ({
        { LayerAttributes::COLOUR, LayerColour { colour, std::nullopt } },
        { LayerAttributes::DRAW_LINE_WHEN_CLEAR, drawLineWhenClear },
    });
}

// A view of width x height over one stereo and one mono capture, each a layer.
struct ViewRig
{
    explicit ViewRig (AttributeList viewStyle = {})
        : view (services.provider, services.style ({ std::move (viewStyle) }))
    {
        input.applyConfig (layerStyle (juce::Colours::red));
        sidechain.applyConfig (layerStyle (juce::Colours::lime));
        view.addLayer (input);
        view.addLayer (sidechain);
        view.setBounds (0, 0, width, height);
    }

    juce::Image paint()
    {
        view.timerCallback();
        juce::Image image (juce::Image::RGB, width, height, true);
        juce::Graphics g (image);
        view.paintEntireComponent (g, false);
        return image;
    }

    UiTestServices services;
    ScopeColumnBuffer stereo { true, 0.0f }, mono { false, 0.0f };
    OscilloscopeView::Layer input { &stereo }, sidechain { &mono };
    OscilloscopeView view;
};

// The rows [first, last] in column x where the colour's channel is lit; (-1, -1) when none.
std::pair<int, int> litRows (const juce::Image& image, int x, bool green = false)
{
    int first = -1, last = -1;
    for (int y = 0; y < image.getHeight(); ++y)
    {
        const auto p = image.getPixelAt (x, y);
        if ((green ? p.getGreen() : p.getRed()) > 60)
        {
            if (first < 0) first = y;
            last = y;
        }
    }
    return { first, last };
}
} // namespace

TEST (OscilloscopeView, itsWidthSetsTheCaptureColumnsAndTheMouseGoesThrough)
{
    ViewRig rig;
    EXPECT_EQ (rig.stereo.getColumnCount(), width + 1);
    EXPECT_EQ (rig.mono.getColumnCount(), width + 1);
    EXPECT_TRUE (rig.stereo.isResetRequested());
    capture (rig.stereo, { 0, 0 }, { 0, 0 });

    rig.view.setSize (width, height + 10);   // same width: no new reset
    EXPECT_FALSE (rig.stereo.isResetRequested());
    rig.view.setSize (width - 20, height);
    EXPECT_EQ (rig.stereo.getColumnCount(), width - 19);
    EXPECT_TRUE (rig.stereo.isResetRequested());

    bool clicks = true, childClicks = true;
    rig.view.getInterceptsMouseClicks (clicks, childClicks);
    EXPECT_FALSE (clicks);
}

TEST (OscilloscopeView, paintsOnlyActiveLayersAndOnlyWhileOneIsActive)
{
    ViewRig rig;
    capture (rig.stereo, { -0.5f, 0.5f }, { -0.5f, 0.5f });
    capture (rig.mono, { -0.9f, 0.9f }, {});

    // Nothing active: nothing drawn.
    EXPECT_EQ (litRows (rig.paint(), width / 2), std::pair (-1, -1));
    EXPECT_FALSE (rig.view.isAnyLayerActive());

    rig.input.active = true;
    const auto picture = rig.paint();
    EXPECT_TRUE (rig.view.isAnyLayerActive());
    EXPECT_NE (litRows (picture, width / 2).first, -1);
    EXPECT_EQ (litRows (picture, width / 2, true), std::pair (-1, -1));   // the side-chain layer is off

    rig.input.active = false;
    EXPECT_EQ (litRows (rig.paint(), width / 2), std::pair (-1, -1));
}

// The style's view mode: split (the default) draws the left channel at the
// top and the right at the bottom; a mono capture only at the top; overlaid
// draws both around the middle.
TEST (OscilloscopeView, theViewModeOfTheStyleSplitsOrOverlaysTheChannels)
{
    {
        ViewRig split;
        capture (split.stereo, { 0.0f, 0.5f }, { -0.5f, 0.0f });
        split.input.active = true;
        const auto rows = litRows (split.paint(), width / 2);
        EXPECT_NEAR (rows.first, height / 4 - 0.5 * (height / 4 - 4), 1.5);    // left maximum, top half
        EXPECT_NEAR (rows.second, height * 3 / 4 + 0.5 * (height / 4 - 4), 1.5); // right minimum, bottom half
    }
    {
        ViewRig monoSplit;
        capture (monoSplit.mono, { -0.5f, 0.5f }, {});
        monoSplit.sidechain.active = true;
        const auto rows = litRows (monoSplit.paint(), width / 2, true);
        EXPECT_LT (rows.second, height / 2);
    }
    {
        ViewRig overlaid (AttributeList::fromEntries ({ { OscilloscopeViewAttributes::VIEW_MODE, 1 } }));
        capture (overlaid.stereo, { 0.0f, 0.5f }, { -0.5f, 0.0f });
        overlaid.input.active = true;
        const auto rows = litRows (overlaid.paint(), width / 2);
        EXPECT_NEAR (rows.first, height / 2 - 0.5 * (height / 2 - 1), 1.5);
        EXPECT_NEAR (rows.second, height / 2 + 0.5 * (height / 2 - 1), 1.5);
    }
}

// In decibels a peak of 1.0 reaches the top and one of 2^-10 stays out of the view.
TEST (OscilloscopeView, theDynamicsModeDrawsThePeakEnvelopeInDecibels)
{
    ViewRig rig (AttributeList::fromEntries ({ { OscilloscopeViewAttributes::DYNAMICS_MODE, true } }));
    rig.input.active = true;
    capture (rig.stereo, { -1.0f, 1.0f }, { -1.0f, 1.0f });
    EXPECT_EQ (litRows (rig.paint(), width / 2), std::pair (0, height - 1));

    const float minusSixty = std::ldexp (1.0f, -10);
    capture (rig.stereo, { -minusSixty, minusSixty }, { -minusSixty, minusSixty });
    EXPECT_EQ (litRows (rig.paint(), width / 2), std::pair (-1, -1));
}

TEST (OscilloscopeView, aPendingResetDrawsOnlyTheFlatLinesItsLayersAskFor)
{
    ViewRig rig;
    rig.input.applyConfig (layerStyle (juce::Colours::red, true));
    rig.input.active = rig.sidechain.active = true;
    capture (rig.stereo, { -0.8f, 0.8f }, { -0.8f, 0.8f });
    capture (rig.mono, { -0.8f, 0.8f }, {});
    rig.stereo.requestReset();
    rig.mono.requestReset();

    const auto picture = rig.paint();
    const auto [first, last] = litRows (picture, width / 2);
    EXPECT_NEAR (first, height / 4, 1);        // the top flat line ...
    EXPECT_NEAR (last, height * 3 / 4, 1);     // ... and the bottom one, nothing between
    EXPECT_EQ (litRows (picture, width / 2).first, first);
    for (int y = height / 4 + 2; y < height * 3 / 4 - 1; ++y)
        EXPECT_LE (picture.getPixelAt (width / 2, y).getRed(), 60) << y;
    EXPECT_EQ (litRows (picture, width / 2, true), std::pair (-1, -1));   // no flat line asked for
}
