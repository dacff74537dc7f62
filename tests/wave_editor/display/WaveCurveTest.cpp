#include "wave_editor/WaveDisplayRig.h"

#include "plugin_state/render/WaveSpline.h"
#include "ui/services/TimerSlaves.h"
#include "wave_editor/display/WaveCurve.h"

namespace
{
// A curve over a wave, sized like the editor's wave area with its margins.
struct CurveRig
{
    WaveDisplayServices display;
    LoggedWave logged;
    std::unique_ptr<WaveCurve> curve;

    explicit CurveRig (const std::vector<WavePoint>& points, WaveCurve::Margins margins = { 8, 0, 8, 0 }) : logged (points)
    {
        curve = std::make_unique<WaveCurve> (display.provider, logged.wave.getId(), logged.wave, nullptr);
        curve->configure (display.style (display.product.waveCurve()));
        curve->margins = margins;
        curve->setSize (381, 179);
        curve->rebuildPath();
    }

    void tick() { display.provider.getService<TimerSlaves> (ServiceDomain::editor)->tick(); }
};

std::vector<juce::Point<float>> verticesOf (const juce::Path& path)
{
    std::vector<juce::Point<float>> result;
    for (juce::Path::Iterator it (path); it.next();)
        result.push_back ({ it.x1, it.y1 });
    return result;
}

float splineAt (const std::vector<WavePoint>& points, int position)
{
    WaveControlPoints list;
    WaveSpline::buildControlPoints (list, points, 1);
    return WaveSpline::valueAt (list, position);
}
} // namespace

// With the editor's margins (8, 0, 8, 0) on 381 x 179 the area is 381 x 163:
// centre 89.5, amplitude 81 (the odd height loses half a pixel), a column per
// pixel, and the last column shows the wave's end (8191), not the next cycle.
TEST (WaveCurve, theColumnsFollowTheWavesSplineInTheCurveArea)
{
    const auto points = factoryWave (0);
    CurveRig rig (points);
    const auto vertices = verticesOf (rig.curve->getColumnLine());

    ASSERT_EQ (vertices.size(), 382u);
    const float step = 8192.0f / 381.0f;
    for (int i = 0; i < 381; ++i)
    {
        SCOPED_TRACE (i);
        EXPECT_FLOAT_EQ (vertices[(size_t) i].x, (float) i);
        EXPECT_FLOAT_EQ (vertices[(size_t) i].y, 89.5f - splineAt (points, (int) ((float) i * step)) * 81.0f);
    }
    EXPECT_FLOAT_EQ (vertices.back().x, 381.0f);
    EXPECT_FLOAT_EQ (vertices.back().y, 89.5f - splineAt (points, 8191) * 81.0f);
    EXPECT_TRUE (rig.curve->getLeftContinuation().isEmpty());
    EXPECT_TRUE (rig.curve->getRightContinuation().isEmpty());

    // Levels 1 and -1 reach 8.5 and 170.5.
    CurveRig top ({ { 0, 1.0f, 1 } });
    CurveRig bottom ({ { 0, -1.0f, 1 } });
    EXPECT_FLOAT_EQ (verticesOf (top.curve->getColumnLine())[100].y, 8.5f);
    EXPECT_FLOAT_EQ (verticesOf (bottom.curve->getColumnLine())[100].y, 170.5f);

    // The stroke is 2.5 pixels wide around the line.
    const auto bounds = top.curve->getCurvePath().getBounds();
    EXPECT_NEAR (bounds.getY(), 8.5f - 1.25f, 1e-3f);
    EXPECT_NEAR (bounds.getBottom(), 8.5f + 1.25f, 1e-3f);
    EXPECT_NEAR (bounds.getX(), 0.0f, 1e-3f);
    EXPECT_NEAR (bounds.getRight(), 381.0f, 1e-3f);
}

TEST (WaveCurve, sideMarginsShiftTheCurveAndDrawTheNeighbouringCycles)
{
    const auto points = factoryWave (2);
    CurveRig rig (points, { 8, 6, 8, 4 });
    const auto vertices = verticesOf (rig.curve->getColumnLine());
    ASSERT_EQ (vertices.size(), 372u); // 371 columns and the end
    // With borders the last column is the next cycle's start.
    EXPECT_FLOAT_EQ (vertices.back().y, 89.5f - splineAt (points, 0) * 81.0f);
    EXPECT_NEAR (rig.curve->getCurvePath().getBounds().getX(), 6.0f, 1.5f);
    EXPECT_FALSE (rig.curve->getLeftContinuation().isEmpty());
    EXPECT_FALSE (rig.curve->getRightContinuation().isEmpty());
    EXPECT_LE (rig.curve->getLeftContinuation().getBounds().getRight(), 6.0f + 1.25f + 0.01f);
    EXPECT_GE (rig.curve->getRightContinuation().getBounds().getX(), 377.0f - 2.5f);
}

TEST (WaveCurve, tinyAndEmptyAreas)
{
    CurveRig rig ({ { 0, 0.5f, 1 } });
    rig.curve->setSize (1, 179); // resizing rebuilds
    EXPECT_EQ (verticesOf (rig.curve->getColumnLine()).size(), 2u);

    rig.curve->setSize (0, 179);
    EXPECT_TRUE (rig.curve->getCurvePath().isEmpty());
    rig.curve->setSize (381, 16); // no rows left inside the margins
    EXPECT_TRUE (rig.curve->getCurvePath().isEmpty());

    // A wave without points is drawn from what the spline gives: level 0.
    CurveRig empty ({});
    const auto vertices = verticesOf (empty.curve->getColumnLine());
    ASSERT_EQ (vertices.size(), 382u);
    EXPECT_FLOAT_EQ (vertices[200].y, 89.5f);
}

// However many changes arrive, the next tick rebuilds once; a tick without a
// change rebuilds nothing; a resize rebuilds at once and the tick again.
TEST (WaveCurve, wavesChangesRebuildOncePerTick)
{
    CurveRig rig (factoryWave (0));
    const int before = rig.curve->getRebuildCount();

    for (int k = 0; k < 5; ++k)
        rig.logged.wave.getWaveModifier().addPoint ({ 100 + k * 10, 0.1f, 1 }, {});
    EXPECT_EQ (rig.curve->getRebuildCount(), before);
    EXPECT_TRUE (rig.curve->isDirty());

    rig.tick();
    EXPECT_EQ (rig.curve->getRebuildCount(), before + 1);
    rig.tick();
    EXPECT_EQ (rig.curve->getRebuildCount(), before + 1);

    rig.logged.wave.getWaveModifier().addPoint ({ 300, 0.3f, 2 }, {});
    rig.curve->setSize (300, 179);
    EXPECT_EQ (rig.curve->getRebuildCount(), before + 2);
    rig.tick();
    EXPECT_EQ (rig.curve->getRebuildCount(), before + 3);
}

TEST (WaveCurve, theInactiveLookSwitchesTheColourNotThePath)
{
    CurveRig rig ({ { 0, 0.0f, 1 } });
    const auto accent = juce::Colour (0xffffe12e);
    const auto bypassed = juce::Colour (0xffccc7aa);
    const int builds = rig.curve->getRebuildCount();

    auto image = snapshotOf (*rig.curve);
    EXPECT_TRUE (near (image.getPixelAt (100, 89), accent));
    EXPECT_EQ (image.getPixelAt (100, 60).getAlpha(), 0);

    rig.curve->setInactiveLook (true);
    image = snapshotOf (*rig.curve);
    EXPECT_TRUE (near (image.getPixelAt (100, 89), bypassed));
    EXPECT_EQ (rig.curve->getRebuildCount(), builds);
}
