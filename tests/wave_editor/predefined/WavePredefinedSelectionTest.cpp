#include "wave_editor/WaveDisplayRig.h"

#include "wave_editor/predefined/WavePredefinedSelection.h"

#include <set>

namespace
{
// A predefined selection over a wave of the message side's document (every
// commit an undo step), its reference the factory form, laid over a wave
// area of the editor's size and margins.
struct SelectionRig
{
    WaveDisplayServices display;
    LoggedWave logged;
    IndexedWaveStateModel reference;
    juce::Component area;
    std::unique_ptr<WaveGuiUtil> gui;
    std::unique_ptr<WavePredefinedSelection> selection;

    explicit SelectionRig (int waveId) : SelectionRig (waveId, factoryWave (waveId)) {}

    SelectionRig (int waveId, const std::vector<WavePoint>& shown) : logged (shown)
    {
        EXPECT_TRUE (reference.loadPoints (factoryWave (waveId)).wasOk());
        area.setSize (381, 179);
        gui = std::make_unique<WaveGuiUtil> (WaveGuiUtil::Setup { display.provider, logged.wave, area, nullptr, { 8, 0, 8, 0 }, {}, {} });
        row = WavePredefinedRange::forWave (waveId);
        show();
    }

    // Builds the selection for the wave anew, as the editor does each time
    // it shows the wave.
    void show()
    {
        selection.reset();
        selection = std::make_unique<WavePredefinedSelection> (display.provider, *gui, logged.wave, reference, *row,
                                                               display.style (display.product.wavePredefinedSelection()));
        selection->setBounds (0, 0, 381, 179);
    }

    const WavePredefinedRange* row = nullptr;

    WavePoint point (const WaveStateModel& wave, int index) const { return *wave.getIndexedData()[(size_t) index]; }
    int position (const WavePredefinedSelection::Endpoint& e, const WaveStateModel& wave) const
    {
        return WavePredefinedSelection::positionOf (e, wave);
    }
};

int wrap (int x) { return WavePredefinedSelection::wrap (x); }
} // namespace

// The factory waves fit their rows: every named point exists, the group is
// contiguous in the cycle from its first to its last point, inside the zone,
// and it has room to travel.
TEST (WavePredefinedSelection, everyFactoryWaveFitsItsRow)
{
    ASSERT_EQ (WavePredefinedRange::table().size(), 16u);
    EXPECT_EQ (WavePredefinedRange::forWave (16), nullptr);
    EXPECT_EQ (WavePredefinedRange::forWave (-1), nullptr);

    for (int id = 0; id < 16; ++id)
    {
        SCOPED_TRACE (id);
        SelectionRig rig (id);
        auto& s = *rig.selection;
        ASSERT_TRUE (s.isUsable());
        EXPECT_TRUE (s.isVisible());
        EXPECT_GT (s.getFreeLength(), 0);

        const auto& row = *WavePredefinedRange::forWave (id);
        const std::set<int> moved (row.movedIndices.begin(), row.movedIndices.end());
        const auto& wave = rig.logged.wave;
        const int from = wave.getIndexedData()[(size_t) s.getGroup().front().index]->x;
        const int to = wave.getIndexedData()[(size_t) s.getGroup().back().index]->x;
        const int span = wrap (to - from);

        // No point outside the group lies strictly between its first and last.
        for (int i = 0; i < wave.getNumPoints(); ++i)
            if (moved.count (i) == 0)
            {
                const int d = wrap (wave.getIndexedData()[(size_t) i]->x - from);
                EXPECT_FALSE (d > 0 && d < span) << "point " << i << " inside the group";
            }

        // The group's endpoints lie in the zone.
        EXPECT_LE (s.distanceOf (s.getGroup().back(), wave), s.distanceOf (s.getEnd(), wave));
        EXPECT_GE (s.getDefault(), 0.0f);
        EXPECT_LE (s.getDefault(), 1.0f);
        EXPECT_FLOAT_EQ (s.getValue(), s.getDefault());
    }
}

// Showing a wave builds its selection: that stores the value and commits
// nothing, on the factory form and on a wave changed before (as after a load).
TEST (WavePredefinedSelection, showingAWaveCommitsNothing)
{
    for (int id = 0; id < 16; ++id)
    {
        SCOPED_TRACE (id);
        auto shown = factoryWave (id);
        shown[(size_t) WavePredefinedRange::forWave (id)->movedIndices[0]].x += 40;
        for (const auto& points : { factoryWave (id), shown })
        {
            LoggedWave probe (points);
            SelectionRig rig (id, points);
            EXPECT_EQ (rig.logged.steps(), 0);
            EXPECT_TRUE (rig.logged.wave.equals (probe.wave));

            const auto* data = rig.logged.wave.getData().get();
            rig.show();
            rig.show();
            EXPECT_EQ (rig.logged.steps(), 0);
            EXPECT_EQ (rig.logged.wave.getData().get(), data);
        }
    }
}

// Any value change moves exactly the group: each moved point takes the
// reference's y, factor and spacing; every other point stays the same object.
// At 0 the first moved point's endpoint sits on the zone's start, at 1 the
// last one's on the zone's end. Each change is one undo step, and a reset
// gives the factory wave back.
TEST (WavePredefinedSelection, aValueChangeMovesTheGroupAsABlockAndResetRestoresTheFactoryWave)
{
    for (int id = 0; id < 16; ++id)
    {
        SCOPED_TRACE (id);
        SelectionRig rig (id);
        auto& s = *rig.selection;
        auto& wave = rig.logged.wave;
        const auto& row = *WavePredefinedRange::forWave (id);
        const std::set<int> moved (row.movedIndices.begin(), row.movedIndices.end());
        int steps = rig.logged.steps();

        for (float v : { 0.0f, 0.3f, 0.61f, 1.0f, 0.05f })
        {
            SCOPED_TRACE (v);
            const auto before = wave.getIndexedData();
            steps += v != s.getValue() ? 1 : 0;
            s.applyValue (v);
            EXPECT_EQ (rig.logged.steps(), steps);
            const auto& after = wave.getIndexedData();
            ASSERT_EQ (after.size(), before.size());

            const int shift = wrap (after[(size_t) s.getGroup().front().index]->x - rig.point (rig.reference, s.getGroup().front().index).x);
            for (size_t i = 0; i < after.size(); ++i)
            {
                if (moved.count ((int) i) == 0)
                {
                    EXPECT_EQ (after[i].get(), before[i].get()) << "point " << i;
                    continue;
                }
                const auto ref = rig.point (rig.reference, (int) i);
                EXPECT_EQ (after[i]->x, wrap (ref.x + shift)) << "point " << i;
                EXPECT_EQ (after[i]->y, ref.y);
                EXPECT_EQ (after[i]->factor, ref.factor);
            }

            const int expectedDistance = (int) std::lround ((double) v * s.getFreeLength());
            EXPECT_EQ (s.distanceOf (s.getGroup().front(), wave), expectedDistance);
        }

        s.applyValue (0.0f);
        EXPECT_EQ (rig.position (s.getGroup().front(), wave), rig.position (s.getStart(), wave));
        s.applyValue (1.0f);
        EXPECT_EQ (rig.position (s.getGroup().back(), wave), rig.position (s.getEnd(), wave));

        s.resetTo (s.getDefault());
        EXPECT_TRUE (wave.equals (rig.reference));
    }
}

// Every distance the group can stand at is reached exactly by its value
// (the shift rounds; truncating put some one position off).
TEST (WavePredefinedSelection, everyDistanceIsReachedByItsValue)
{
    for (int id = 0; id < 16; ++id)
    {
        SCOPED_TRACE (id);
        WaveDisplayServices display;
        IndexedWaveStateModel wave, reference;
        ASSERT_TRUE (wave.loadPoints (factoryWave (id)).wasOk());
        ASSERT_TRUE (reference.loadPoints (factoryWave (id)).wasOk());
        juce::Component area;
        area.setSize (381, 179);
        WaveGuiUtil gui (WaveGuiUtil::Setup { display.provider, wave, area, nullptr, { 8, 0, 8, 0 }, {}, {} });
        WavePredefinedSelection s (display.provider, gui, wave, reference, *WavePredefinedRange::forWave (id),
                                   display.style (display.product.wavePredefinedSelection()));

        int off = 0;
        for (int d = 0; d <= s.getFreeLength(); d += 3)
        {
            s.applyValue ((float) d / (float) s.getFreeLength());
            off += s.distanceOf (s.getGroup().front(), wave) != d ? 1 : 0;
        }
        EXPECT_EQ (off, 0);
    }
}

// A wave that lacks a named point (loaded from elsewhere) or leaves the
// group no room gets an inert control.
TEST (WavePredefinedSelection, aWaveTheRowDoesNotFitGetsAnInertControl)
{
    struct Case
    {
        int row;
        std::vector<WavePoint> points;
    };
    const Case unfit[] = {
        { 0, { { 0, -1.0f, 3 }, { 4000, 1.0f, 1 } } }, // too few points
        { 0, {} },                                     // none
        // Row 14 has no gaps or offsets: with every point at one place the
        // group has no room (a free length of 0).
        { 14, { { 1000, 0.0f, 1 }, { 1000, 0.1f, 1 }, { 1000, 0.2f, 1 }, { 1000, 0.3f, 1 }, { 1000, 0.4f, 1 } } },
    };

    for (const auto& c : unfit)
    {
        SCOPED_TRACE (c.row);
        SelectionRig rig (c.row, c.points);
        auto& s = *rig.selection;
        const auto* data = rig.logged.wave.getData().get();
        EXPECT_FALSE (s.isUsable());
        EXPECT_FALSE (s.isVisible());
        EXPECT_FALSE (s.hitTest (10, 10));
        EXPECT_FALSE (s.hitTest (200, 10));
        s.applyValue (0.5f);
        s.resetTo (0.7f);
        s.setHighlighted (true);
        (void) snapshotOf (s);
        EXPECT_EQ (rig.logged.steps(), 0);
        EXPECT_EQ (rig.logged.wave.getData().get(), data);
    }
}

TEST (WavePredefinedSelection, onlyTheGroupIsHitAndAWrappedGroupOnBothSides)
{
    {
        SelectionRig rig (0);
        auto& s = *rig.selection;
        const int a = s.pixelOf (rig.position (s.getGroup().front(), rig.logged.wave));
        const int b = s.pixelOf (rig.position (s.getGroup().back(), rig.logged.wave));
        ASSERT_LT (a, b);
        EXPECT_TRUE (s.hitTest (a, 100));
        EXPECT_TRUE (s.hitTest (b, 0));
        EXPECT_FALSE (s.hitTest (a - 1, 100));
        EXPECT_FALSE (s.hitTest (b + 1, 100));
    }
    {
        // Row 5's zone runs across the cycle's seam; at 0 the group does too.
        SelectionRig rig (5);
        auto& s = *rig.selection;
        s.applyValue (0.0f);
        const int a = s.pixelOf (rig.position (s.getGroup().front(), rig.logged.wave));
        const int b = s.pixelOf (rig.position (s.getGroup().back(), rig.logged.wave));
        ASSERT_GT (a, b);
        EXPECT_TRUE (s.hitTest (a, 10));
        EXPECT_TRUE (s.hitTest (380, 10));
        EXPECT_TRUE (s.hitTest (0, 10));
        EXPECT_TRUE (s.hitTest (b, 10));
        EXPECT_FALSE (s.hitTest ((a + b) / 2, 10));
    }
}

// A group moved across the seam is the same group when the wave is shown
// again: same first point, free length and value, and a reset still gives
// the factory form. (Ordered by plain x the wrapped group would start at
// another point.)
TEST (WavePredefinedSelection, aGroupAcrossTheSeamKeepsItsOrderWhenShownAgain)
{
    SelectionRig rig (5);
    const int firstIndex = rig.selection->getGroup().front().index;
    const int freeLength = rig.selection->getFreeLength();
    rig.selection->applyValue (0.0f);
    ASSERT_GT (rig.position (rig.selection->getGroup().front(), rig.logged.wave),
               rig.position (rig.selection->getGroup().back(), rig.logged.wave));

    rig.show();
    auto& s = *rig.selection;
    EXPECT_EQ (s.getGroup().front().index, firstIndex);
    EXPECT_EQ (s.getFreeLength(), freeLength);
    EXPECT_FLOAT_EQ (s.getValue(), 0.0f);
    s.applyValue (0.5f);
    s.resetTo (s.getDefault());
    EXPECT_TRUE (rig.logged.wave.equals (rig.reference));
}

// Nothing is drawn until the mouse is over (or the wave area highlights the
// selection); then the group, the zone and the borders in their colours.
TEST (WavePredefinedSelection, theZoneAndGroupShowOnlyWhileHighlighted)
{
    for (int id : { 0, 5 })
    {
        SCOPED_TRACE (id);
        SelectionRig rig (id);
        auto& s = *rig.selection;
        if (id == 5)
            s.applyValue (0.0f); // across the seam
        auto image = snapshotOf (s);
        for (int x = 0; x < 381; x += 10)
            EXPECT_EQ (image.getPixelAt (x, 90).getAlpha(), 0);

        s.setHighlighted (true);
        EXPECT_EQ (s.controlState(), ControlState::OVER);
        image = snapshotOf (s);
        keepPicture (image, "predefined-selection-" + juce::String (id));

        const int a = s.pixelOf (rig.position (s.getGroup().front(), rig.logged.wave));
        const int b = s.pixelOf (rig.position (s.getGroup().back(), rig.logged.wave));
        const int inside = a < b ? (a + b) / 2 : (a + 381) / 2;
        // "POSITIONER_OVER": the accent at 10 % (zone "ZONE_OVER" is clear).
        EXPECT_TRUE (near (image.getPixelAt (inside, 90), juce::Colour (0x1affe12e), 3)) << image.getPixelAt (inside, 90).toDisplayString (true);
        if (a > b)
        {
            EXPECT_TRUE (near (image.getPixelAt (std::max (0, b / 2), 90), juce::Colour (0x1affe12e), 3));
        }
        // The border at a is "BORDER_OVER" (white at 50 %) at half a pixel.
        EXPECT_GT (image.getPixelAt (a, 90).getAlpha(), 0x1a);

        s.setHighlighted (false);
        image = snapshotOf (s);
        EXPECT_EQ (image.getPixelAt (inside, 90).getAlpha(), 0);
    }
}

// A press on the group and a drag move the group by 0.0025 of the zone per
// pixel, one commit per step; the pointer reappears on the grabbed point.
TEST (WavePredefinedSelection, draggingTheGroupCommitsPerStepAndReappearsWhereItWasGrabbed)
{
    SelectionRig rig (0);
    auto& s = *rig.selection;
    auto& mouse = *rig.display.services.mouse;
    const SyntheticMouseEvents events (s);
    auto& listener = s.getMouseListener();
    const int a = s.pixelOf (rig.position (s.getGroup().front(), rig.logged.wave));
    const float start = s.getValue();

    mouse.position = { (float) a + 2.0f, 90.0f };
    listener.mouseDown (events.at ({ (float) a + 2.0f, 90.0f }, SyntheticMouseEvents::left(), 1));
    listener.mouseDrag (events.at ({ (float) a + 3.0f, 90.0f }, SyntheticMouseEvents::left(), 2));
    EXPECT_EQ (rig.logged.steps(), 0);
    listener.mouseDrag (events.at ({ (float) a + 23.0f, 90.0f }, SyntheticMouseEvents::left(), 3));
    EXPECT_NEAR (s.getValue(), start + 20 * 0.0025f, 1e-5f);
    EXPECT_EQ (rig.logged.steps(), 1);
    listener.mouseDrag (events.at ({ (float) a + 33.0f, 90.0f }, SyntheticMouseEvents::left(), 4));
    EXPECT_EQ (rig.logged.steps(), 2);

    listener.mouseUp (events.at ({ (float) a + 33.0f, 90.0f }, {}, 5));
    // The grabbed spot (2 pixels right of the first point) moved with the group.
    const int now = s.pixelOf (rig.position (s.getGroup().front(), rig.logged.wave));
    EXPECT_NEAR (mouse.position.x, (float) now + 2.0f, 1.0f);
    pumpMessages();
}
