#include "wave_editor/WaveDisplayRig.h"

#include "plugin_state/render/WaveSpline.h"
#include "ui/controls/ReactiveControl.h"
#include "wave_editor/display/WaveCurve.h"
#include "wave_editor/thumbnail/WaveElement.h"

namespace
{
// A thumbnail of a wave button (45 x 30) with the product's thumbnail
// style, linked to the button whose state it shows.
struct ThumbnailRig
{
    explicit ThumbnailRig (AttributeList style) : button (display.provider, ValueAdapterCarrier())
    {
        element.configure (display.style (std::move (style)));
        element.setLinkedElement (&button);
        element.setSize (45, 30);
    }

    ThumbnailRig() : ThumbnailRig (ProductStyles (juce::Colour (0xffffe12e), juce::Colour (0xff878387)).waveButtonThumbnail()) {}

    void setState (ControlState state) { button.setControlState (state, button.controlState()); }

    WaveDisplayServices display;
    ReactiveControl button;
    WaveElement element { display.provider };
};

std::vector<juce::Point<float>> verticesOf (const juce::Path& path)
{
    std::vector<juce::Point<float>> result;
    for (juce::Path::Iterator it (path); it.next();)
        result.push_back ({ it.x1, it.y1 });
    return result;
}

// A wave holding the points as given (no validation, as a loaded document
// may hold them).
std::unique_ptr<IndexedWaveStateModel> waveOf (const std::vector<WavePoint>& points)
{
    auto wave = std::make_unique<IndexedWaveStateModel>();
    WaveStateModel::PointList shared;
    for (const auto& p : points)
        shared.push_back (std::make_shared<const WavePoint> (p));
    wave->setPoints (shared);
    return wave;
}
} // namespace

// The product's borders (3.5, 3, 3.5, 3) and the base border 2 leave a plot
// 35 wide from x 5, centred on y 15 with a half height of 9.5.
TEST (WaveElement, flatWavesDrawHorizontalLines)
{
    struct Case
    {
        const char* name;
        std::vector<WavePoint> points;
        float y;
    };
    const Case cases[] = {
        { "one point", { { 3000, 0.5f, 2 } }, 15.0f - 9.5f * 0.5f },
        { "no points", {}, 15.0f },
        { "factor-0 points", { { 1000, 0.8f, 0 }, { 5000, -0.4f, 0 } }, 15.0f },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        ThumbnailRig rig;
        const auto wave = waveOf (c.points);
        rig.element.buildCurvePath (wave.get());

        const auto vertices = verticesOf (rig.element.getPath());
        ASSERT_EQ (vertices.size(), 8193u);
        for (const auto& v : vertices)
            ASSERT_FLOAT_EQ (v.y, c.y);
        EXPECT_FLOAT_EQ (vertices.front().x, 5.0f);
        EXPECT_NEAR (vertices.back().x, 5.0f + 35.0f * 8191.0f / 8192.0f, 1e-3f);
    }
}

TEST (WaveElement, withoutBordersTheBaseBorderOfTwoFramesThePlot)
{
    ThumbnailRig rig (AttributeList::fromEntries ({ { WaveElementAttributes::THICKNESS, 1.0f },
                                                    { WaveElementAttributes::NORMAL, juce::Colour (0xffffffff) } }));
    const auto wave = waveOf (factoryWave (3));
    rig.element.buildCurvePath (wave.get());
    const auto bounds = rig.element.getPath().getBounds();
    EXPECT_FLOAT_EQ (bounds.getX(), 2.0f);
    EXPECT_NEAR (bounds.getRight(), 2.0f + 41.0f * 8191.0f / 8192.0f, 1e-3f);
    EXPECT_GE (bounds.getY(), 2.0f - 1e-3f);
    EXPECT_LE (bounds.getBottom(), 28.0f + 1e-3f);

    // The line follows the wave's rendered table.
    WaveControlPoints list;
    WaveSpline::buildControlPoints (list, wave->getPoints(), 1);
    const auto vertices = verticesOf (rig.element.getPath());
    EXPECT_NEAR (vertices[4096 + 1].y, 15.0f - 13.0f * WaveSpline::valueAt (list, 4096), 1e-3f);

    rig.element.buildCurvePath (nullptr);
    EXPECT_TRUE (rig.element.getPath().isEmpty());
    EXPECT_EQ (snapshotOf (rig.element).getPixelAt (20, 15).getAlpha(), 0);
}

// Colour and thickness follow the button's state: on states take
// "THICKNESS_ON" when the style has it, every state its colour through the
// fallbacks.
TEST (WaveElement, colourAndThicknessFollowTheButtonsState)
{
    struct Case
    {
        ControlState state;
        juce::Colour colour;
        float thickness;
    };
    const Case cases[] = {
        { ControlState::NORMAL, juce::Colour (0xff7e7e7e), 1.5f },  { ControlState::OVER, juce::Colour (0xffbfbfbf), 1.5f },
        { ControlState::DOWN, juce::Colour (0xffffffff), 1.5f },    { ControlState::ON, juce::Colour (0xff000000), 2.3f },
        { ControlState::ON_OVER, juce::Colour (0xff000000), 2.3f }, { ControlState::ON_DOWN, juce::Colour (0xff000000), 2.3f },
        { ControlState::DISABLED, juce::Colour (0xff7e7e7e), 1.5f },
    };

    ThumbnailRig rig;
    for (const auto& c : cases)
    {
        SCOPED_TRACE ((int) c.state);
        rig.setState (c.state);
        EXPECT_EQ (rig.element.controlState(), c.state);
        EXPECT_EQ (rig.element.lineColour(), c.colour);
        EXPECT_FLOAT_EQ (rig.element.lineThickness(), c.thickness);
    }

    ThumbnailRig plain (AttributeList::fromEntries ({ { WaveElementAttributes::THICKNESS, 1.5f },
                                                      { WaveElementAttributes::NORMAL, juce::Colour (0xff123456) } }));
    plain.setState (ControlState::ON_DOWN);
    EXPECT_FLOAT_EQ (plain.element.lineThickness(), 1.5f);
    EXPECT_EQ (plain.element.lineColour(), juce::Colour (0xff123456));

    ThumbnailRig bare (AttributeList {});
    EXPECT_FLOAT_EQ (bare.element.lineThickness(), 0.0f);
}

// A wave beyond the editor's limits (more points, higher factors) needs more
// than the 39 control entries: it is cut where the list is full and still
// draws; nothing is written past the list (the sanitizer tree runs this).
TEST (WaveElement, aWaveNeedingMoreThanTheControlListDrawsWithinIt)
{
    std::vector<WavePoint> many;
    for (int i = 0; i < 16; ++i)
        many.push_back ({ i * 500, (i % 2 == 0) ? 0.8f : -0.6f, i == 3 ? 9 : 3 });
    const auto wave = waveOf (many);
    ASSERT_EQ (wave->getNumPoints(), 16);

    WaveControlPoints list;
    list.count = -1;
    WaveElement::buildControlList (list, *wave);
    EXPECT_EQ (list.count, WaveControlPoints::capacity);
    EXPECT_EQ (list.x[3], 0);
    EXPECT_EQ (list.x[38], list.x[5] + 8192);

    ThumbnailRig rig;
    rig.element.buildCurvePath (wave.get());
    EXPECT_FALSE (rig.element.getPath().isEmpty());
    for (const auto& v : verticesOf (rig.element.getPath()))
        ASSERT_TRUE (std::isfinite (v.y));

    // The wave control's curve reads the same wave through the wave spline.
    WaveDisplayServices display;
    WaveCurve curve (display.provider, 0, *wave, nullptr);
    curve.margins = { 8, 0, 8, 0 };
    curve.setSize (381, 179);
    EXPECT_EQ (curve.getColumnLine().getBounds().getWidth(), 381.0f);
}

// The sixteen factory waves as the wave buttons show them, normal and on.
TEST (WaveElement, theFactoryWavesAsThumbnails)
{
    ThumbnailRig rig;
    juce::Image sheet (juce::Image::ARGB, 8 * 45, 4 * 30, true);
    {
        juce::Graphics g (sheet);
        g.fillAll (juce::Colour (0xff202020));
        for (int id = 0; id < 16; ++id)
        {
            const auto wave = waveOf (factoryWave (id));
            rig.element.buildCurvePath (wave.get());
            for (auto state : { ControlState::NORMAL, ControlState::ON })
            {
                rig.setState (state);
                const int column = id % 8, row = (id / 8) * 2 + (state == ControlState::ON ? 1 : 0);
                juce::Graphics::ScopedSaveState saved (g);
                g.setOrigin (column * 45, row * 30);
                g.reduceClipRegion (0, 0, 45, 30);
                if (state == ControlState::ON)
                    g.fillAll (juce::Colour (0xffffe12e));
                rig.element.paintEntireComponent (g, false);
            }
        }
    }
    keepPicture (sheet, "thumbnails");

    // Wave 0 ("Free Punch") starts at -1: the plot's bottom-left corner is
    // drawn in the normal grey.
    const auto corner = sheet.getPixelAt (5, 24);
    EXPECT_TRUE (near (corner, juce::Colour (0xff7e7e7e), 40)) << corner.toDisplayString (true);
}
