/*
 * Renders the waves of a whole document through a WaveList and looks at what reaches the matching
 * WaveData. The fixture pairs the model and the data of the same index, and the tests edit a
 * model, call renderChangedWaves and then read the data. Rendering is a separate step after the
 * edit, so a table read before it is still the old one. The tests also cover which edits cause a
 * new render, what a render may cost on the audio thread, and how copies of the data share their
 * tables.
 */
#include "plugin_state/DocumentRegistry.h"

#include "plugin_state/wave/FactoryWaves.h"
#include "plugin_state/render/WaveCubic.h"
#include "plugin_state/render/WaveList.h"
#include "plugin_state/render/WaveSpline.h"
#include "support/AudioThreadGuard.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
struct DocumentWaves : ::testing::Test
{
    DocumentWaves()
    {
        std::vector<WaveStateModel*> models;
        std::vector<WaveData*> datas;

        for (int i = 0; i < 16; ++i)
        {
            models.push_back (document->waves.getElement (i));
            datas.push_back (document->waveDatas.getElement (i));
            // The ids run from 100 to 115, apart from the indices, so a lookup by id cannot pass
            // by using the index: 103 is wave 3 and 99 is nobody's.
            document->waves.getElement (i)->setId (100 + i);
        }

        // The list is built from raw pointers into the document, which therefore has to outlive
        // it.
        list = WaveCubic::createWaveList (models, datas);
    }

    IndexedWaveStateModel& wave (int i) { return *document->waves.getElement (i); }
    WaveData& data (int i) { return *document->waveDatas.getElement (i); }

    // The order of these members matters: the registry must exist before it creates the document,
    // and destruction runs backwards, so the list goes first and the registry last.
    DocumentRegistry registry;
    std::unique_ptr<PluginState> document = registry.createDocument();
    std::unique_ptr<WaveList> list;
};
} // namespace

TEST_F (DocumentWaves, aDocumentWaveRendersIntoItsWaveDatasEntry)
{
    wave (3).loadPoints ({ { 0, -1.0f, 1 }, { 4096, 1.0f, 1 } });
    // The hardness differs but the level does not, which is enough for the wave to count as flat.
    wave (5).loadPoints ({ { 100, 0.25f, 2 }, { 900, 0.25f, 1 } });
    list->renderChangedWaves();

    const auto& rendered = data (3);
    ASSERT_TRUE (rendered.hasTable());
    const auto& table = *rendered.getTable();
    // At a soft point the curve weighs the neighbours 1, 4, 1 over 6. Here both neighbours of the
    // point at 0 are the one at 4096, so the sample is (1 - 4 + 1) / 6 = -1/3 and not the point's
    // own -1.
    EXPECT_FLOAT_EQ (table[0], -1.0f / 3.0f);
    EXPECT_FLOAT_EQ (table[4096], 1.0f / 3.0f);
    EXPECT_NEAR (table[2048], 0.0f, 1.0e-6f);
    EXPECT_NEAR (table[6144], 0.0f, 1.0e-6f);
    EXPECT_FLOAT_EQ (table[1024], -11.0f / 48.0f);
    EXPECT_EQ (rendered.getRendered().state.firstSample, table[0]);
    EXPECT_EQ (rendered.getRendered().state.lastSample, table[8191]);
    EXPECT_EQ (rendered.getRendered().state.endMode, 2);

    // Segment 8191 joins the cycle's end to its start.
    const auto& segment = (*rendered.getSegments())[8191];
    EXPECT_FLOAT_EQ (segment.d, table[8191]);
    EXPECT_NEAR (segment.valueAt (0.0f) + segment.a + segment.b + segment.c, table[0], 1.0e-6f);

    // The flat wave and the empty ones get a constant and no table.
    EXPECT_FALSE (data (5).hasTable());
    EXPECT_EQ (data (5).getConstantValue(), 0.25f);
    EXPECT_FALSE (data (0).hasTable());
    EXPECT_EQ (data (0).getConstantValue(), 0.0f);
    EXPECT_EQ (data (0).getSeamValue(), 0.0f);

    EXPECT_EQ (list->findWave (103), list->getWave (3));
    EXPECT_EQ (list->findWave (99), nullptr);
}

TEST_F (DocumentWaves, onlyChangedWavesAreRenderedAgainAndLoadsArriveRendered)
{
    list->prepareStorage();
    wave (1).loadPoints ({ { 0, -1.0f, 3 }, { 3000, 1.0f, 1 } });
    list->renderChangedWaves();
    ASSERT_TRUE (data (1).hasTable());

    const auto sample = (*data (1).getTable())[1500];
    // 42 is outside the level range, so no render can produce it. While it stays in the table,
    // nothing has rendered the wave again.
    auto marker = [this] { (*data (1).getTable())[1500] = 42.0f; };

    marker();
    list->renderChangedWaves(); // nothing changed
    EXPECT_EQ ((*data (1).getTable())[1500], 42.0f);

    auto other = std::make_unique<IndexedWaveStateModel>();
    other->loadPoints ({ { 0, -1.0f, 3 }, { 3000, 1.0f, 1 } });
    // The same points are assigned here and again below, and only the kind of change differs. The
    // marker survives the load and is overwritten after the audio change, so it is the kind that
    // decides whether the wave is rendered.
    wave (1).getModifier()->assignFrom (*other, StateUpdateContext::ofKind (StateUpdateContext::loadChange));
    list->renderChangedWaves(); // a load is not re-rendered
    EXPECT_EQ ((*data (1).getTable())[1500], 42.0f);

    wave (1).getModifier()->assignFrom (*other, StateUpdateContext::ofKind (StateUpdateContext::audioChange));
    EXPECT_TRUE (list->getWave (1)->isChanged());
    EXPECT_FALSE (list->getWave (2)->isChanged());
    list->renderChangedWaves();
    EXPECT_EQ ((*data (1).getTable())[1500], sample);
}

TEST_F (DocumentWaves, renderingAChangedWaveOnTheAudioThreadAllocatesNothing)
{
    if (! AudioThreadGuard::isAvailable())
        GTEST_SKIP() << "allocation counting is off under sanitizers";

    ASSERT_TRUE (FactoryWaves::applyTo (*document).wasOk());
    // Storage and the first render come before the counted scope, so that the scope sees only the
    // cost of rendering an edit.
    list->prepareStorage();
    list->renderChangedWaves();

    // The edit arrives (message side work, outside the counted scope) ...
    wave (0).getWaveModifier().addPoint (5000, -0.3f, 3, StateUpdateContext::ofKind (StateUpdateContext::audioChange));
    // Without points the wave becomes a constant, so the one counted call covers both a table and
    // a wave that loses its table.
    wave (9).getWaveModifier().removeAllPoints (StateUpdateContext::ofKind (StateUpdateContext::audioChange));
    ASSERT_TRUE (list->getWave (0)->isChanged());

    // ... and the audio thread renders it.
    AudioThreadGuard::Counts counts;
    {
        AudioThreadGuard::Scope scope;
        list->renderChangedWaves();
        // The counts are taken while the scope is alive and checked after it, which keeps the work
        // of the test macros out of them.
        counts = scope.counts();
    }

    EXPECT_EQ (counts.allocations, 0);
    EXPECT_EQ (counts.locks, 0);
    EXPECT_TRUE (data (0).hasTable());
    EXPECT_FALSE (data (9).hasTable());
}

TEST_F (DocumentWaves, waveDataCopiesShareStoragesAndFreeReplacedOnesThroughTheZone)
{
    wave (2).loadPoints ({ { 0, -1.0f, 3 }, { 2000, 1.0f, 1 } });
    list->renderChangedWaves();

    WaveData copy;
    copy.allocateStorage();
    // A weak pointer does not keep the table alive, so it can tell whether the copy's own table
    // was released when the shared one took its place.
    const std::weak_ptr<WaveData::Table> replaced = copy.getTable();
    copy.getDirectModifier().assignFrom (data (2), {});

    EXPECT_EQ (copy.getTable(), data (2).getTable());
    EXPECT_EQ (copy.getSegments(), data (2).getSegments());
    EXPECT_TRUE (copy.hasTable());
    EXPECT_TRUE (replaced.expired()); // the local zone frees at once

    // A source without a table leaves the storages in place.
    WaveData flat;
    const auto kept = copy.getTable();
    copy.getDirectModifier().assignFrom (flat, {});
    EXPECT_EQ (copy.getTable(), kept);
    // The table pointer is still set here although there is no valid table. Code that reads a
    // table must ask hasTable and not test the pointer.
    EXPECT_FALSE (copy.hasTable());

    auto cloned = data (2).clone();
    EXPECT_EQ (static_cast<WaveData&> (*cloned).getTable(), data (2).getTable());
}

TEST_F (DocumentWaves, wavesThatSlippedPastValidationRenderWithoutNaNOrOverflow)
{
    // Written straight into the data, as a faulty loader could.
    const std::vector<WavePoint> faulty[] = {
        std::vector<WavePoint> ((size_t) 14, WavePoint { 4000, 0.5f, 3 }),
        { { -500, 0.5f, 1 }, { 9000, -0.5f, 1 }, { 4000, 1.0f, 1 } },
        { { 0, std::numeric_limits<float>::quiet_NaN(), 3 }, { 4000, 1.0f, 9 }, { 6000, -7.0f, -2 } },
        { { 0, std::numeric_limits<float>::infinity(), 1 }, { 8192, -1.0f, 3 } },
        { { 8192, 1.0f, 3 }, { 8192, -1.0f, 3 }, { 0, -1.0f, 3 }, { 0, 1.0f, 3 } },
    };

    // Each list goes into the same wave, so a render also starts from whatever the previous faulty
    // list left behind.
    for (size_t i = 0; i < std::size (faulty); ++i)
    {
        WaveStateModel::PointList points;

        for (auto& p : faulty[i])
            points.push_back (std::make_shared<const WavePoint> (p));

        wave (4).setPoints (points);
        wave (4).getDirectModifier().inform ({});
        list->renderChangedWaves();

        const auto& rendered = data (4);
        EXPECT_TRUE (std::isfinite (rendered.getConstantValue())) << i;
        EXPECT_TRUE (std::isfinite (rendered.getSeamValue())) << i;

        // A list at a single level, such as the first with its 14 equal points, ends as a constant
        // and has no samples to check.
        if (! rendered.hasTable())
            continue;

        for (int s = 0; s < 8192; ++s)
        {
            const auto v = (*rendered.getTable())[s];
            ASSERT_TRUE (std::isfinite (v) && std::abs (v) <= 1.0f) << i << " " << s;
        }
    }
}
