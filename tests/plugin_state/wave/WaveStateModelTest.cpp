/*
 * Exercises the wave model from outside: point lists go in through waveOf, edits run through the
 * modifier, and the outcome is read back as values, as shared pointers or as listener calls. Two
 * orders matter here, getPoints sorted by x and getIndexedData in the order given. Comparing the
 * getData pointers from before and after a call tells whether the call replaced the data or left
 * it alone. The later tests install a zone that counts released data, and drive the type
 * descriptor with a visitor that reads or writes the points.
 */
#include "plugin_state/wave/IndexedWaveStateModel.h"
#include "state/describe/ValueVisitor.h"
#include "state/describe/VariableDescriptor.h"
#include "wave_editor/WaveSelectionData.h"

#include "state/StateTestModels.h"
#include "plugin_state/WaveTestPoints.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
using Values = WaveValues;

// Counts the disposals of a zone, as the audio copy's disposer would take them.
struct CountingZone : public ZoneContext, public Disposer
{
    int getZone() const override { return audioZone; }
    // The zone is its own disposer, so what the model hands over ends up in the two counters
    // below.
    Disposer& getDisposer() override { return *this; }
    // Takes ownership of the raw pointer: the object is gone when this returns.
    void dispose (Deletable* object) override { delete object; ++disposed; }
    // Resetting the reference frees the data only if nobody else shares it, so released counts
    // hand-overs, not destructions.
    void release (std::shared_ptr<const Deletable>& object) override { object.reset(); ++released; }

    int disposed = 0;
    int released = 0;
};

// A modifier that only reports the zone; what an environment would install.
struct ZoneModifier : public DirectWaveStateModelModifier
{
    ZoneModifier (WaveStateModel& wave, ZoneContext& zoneToUse) : DirectWaveStateModelModifier (wave), zone (zoneToUse) {}
    ZoneContext& getZoneContext() override { return zone; }
    // A reference, so the counters a test reads are those of the zone it passed in.
    ZoneContext& zone;
};
} // namespace

TEST (WaveStateModel, pointsAreSortedStablyAndTheIndexViewKeepsTheGivenOrder)
{
    // Two points share x 4096, with 0.5 given before -0.5. A stable sort puts 0 and 100 first and
    // keeps these two in that order.
    const Values given { { 4096, 0.5f, 1 }, { 0, -1.0f, 3 }, { 4096, -0.5f, 2 }, { 100, 0.0f, 1 } };
    auto wave = waveOf (given);

    EXPECT_EQ (valuesOf (wave->getIndexedData()), given);
    EXPECT_EQ (valuesOf (wave->getPoints()), (Values { { 0, -1.0f, 3 }, { 100, 0.0f, 1 }, { 4096, 0.5f, 1 }, { 4096, -0.5f, 2 } }));

    // A plain wave numbers its points in x order.
    auto plain = waveOf<WaveStateModel> (given);
    EXPECT_EQ (valuesOf (plain->getIndexedData()), valuesOf (plain->getPoints()));

    // Dragging a point past its neighbour keeps its index.
    auto first = wave->getIndexedData()[0];
    // Index 0 moves from x 4096 to 50, between 0 and 100. It becomes position 1 of the sorted
    // points and stays 0 in the index view.
    auto moved = wave->getWaveModifier().changePoint (first.get(), { 50, 0.5f, 1 }, {});
    EXPECT_EQ (wave->getIndexedData()[0], moved);
    EXPECT_EQ (wave->getPoints()[1], moved);
}

TEST (WaveStateModel, editsShareUntouchedPointsAndInformOnce)
{
    auto wave = waveOf ({ { 0, -1.0f, 3 }, { 2000, 0.0f, 1 }, { 6000, 1.0f, 1 } });
    KindRecorder recorder;
    wave->addListener (&recorder);
    auto& modifier = wave->getWaveModifier();
    // Both are copies that hold shared pointers, so the old data and points stay alive and
    // comparable after the edits replace them.
    const auto before = wave->getData();
    const auto view = wave->getIndexedData();

    // An identical value is no edit.
    EXPECT_EQ (modifier.changePoint (view[1].get(), *view[1], {}), view[1]);
    EXPECT_EQ (recorder.calls(), 0);
    EXPECT_EQ (wave->getData(), before);

    // Only the level differs. The edited point becomes a new object, while its two neighbours keep
    // their pointers.
    auto changed = modifier.changePoint (view[1].get(), { 2000, 0.5f, 1 }, StateUpdateContext::ofKind (StateUpdateContext::messageChange));
    EXPECT_NE (changed, view[1]);
    EXPECT_EQ (wave->getIndexedData()[0], view[0]);
    EXPECT_EQ (wave->getIndexedData()[2], view[2]);
    EXPECT_EQ (*before->points[1], (WavePoint { 2000, 0.0f, 1 })); // the old data is untouched
    EXPECT_EQ (recorder.kinds, (std::vector<int> { StateUpdateContext::messageChange }));

    // changePoints informs once, also when nothing differs.
    const auto current = wave->getIndexedData();
    // The first value equals the present one and the second lowers 1.0 to 0.9, so result[0] is the
    // old pointer and result[1] a new point.
    auto result = modifier.changePoints ({ current[0].get(), current[2].get() }, { *current[0], { 6000, 0.9f, 1 } }, {});
    EXPECT_EQ (result[0], current[0]);
    EXPECT_EQ (*result[1], (WavePoint { 6000, 0.9f, 1 }));
    modifier.changePoints ({ current[0].get() }, { *current[0] }, {});
    // One call from the changePoint that made a difference and one from each changePoints: 1 + 2 =
    // 3. The changePoint with an equal value added none.
    EXPECT_EQ (recorder.calls(), 3);
    EXPECT_EQ (recorder.kinds.back(), StateUpdateContext::detachedChange); // unspecified becomes the wave's default
}

TEST (WaveStateModel, pointOperationsOnUnknownPointsChangeNothing)
{
    auto wave = waveOf ({ { 0, -1.0f, 3 }, { 4096, 1.0f, 1 } });
    KindRecorder recorder;
    wave->addListener (&recorder);
    // A point of the test's own, whose address belongs to no point of the wave.
    const WavePoint stranger { 100, 0.0f, 1 };
    auto& modifier = wave->getWaveModifier();
    const auto before = wave->getData();

    EXPECT_EQ (modifier.changePoint (&stranger, { 200, 0.0f, 1 }, {}), nullptr);
    modifier.removePoint (&stranger, {});
    EXPECT_EQ (wave->getData(), before);
    EXPECT_EQ (recorder.calls(), 0);

    // Inserting before a stranger appends.
    auto added = modifier.insertPoint (&stranger, { 100, 0.0f, 1 }, {});
    EXPECT_EQ (wave->getIndexedData().back(), added);
    // Inserting before index 1 pushes 4096 to index 2, although x 8000 sorts last: the insertion
    // place is meant in the index order.
    auto inserted = modifier.insertPoint (wave->getIndexedData()[1].get(), { 8000, 0.5f, 2 }, {});
    EXPECT_EQ (wave->getIndexedData()[1], inserted);
    // Removal closes the gap, so 4096 is back at index 1 and the appended 100 stays last.
    modifier.removePoint (inserted.get(), {});
    EXPECT_EQ (valuesOf (wave->getIndexedData()), (Values { { 0, -1.0f, 3 }, { 4096, 1.0f, 1 }, { 100, 0.0f, 1 } }));
}

TEST (WaveStateModel, selectionTravelsWithTheDataAndRemoveAllDropsIt)
{
    auto wave = waveOf ({ { 3000, 1.0f, 1 }, { 0, -1.0f, 3 } });
    auto& modifier = wave->getWaveModifier();

    WaveSelectionData selection;
    // This is the point at x 3000: index 0 because it was given first, but second in x order.
    selection.selectedPoints.push_back (wave->getIndexedData()[0]);
    modifier.setSelection (&selection, {});
    ASSERT_NE (wave->getSelection(), nullptr);
    EXPECT_NE (wave->getSelection(), &selection); // a copy
    EXPECT_EQ (wave->getSelection()->selectedPoints, selection.selectedPoints);
    EXPECT_EQ (wave->getIndexedData()[0]->x, 3000); // the index view stays

    // Adding a point replaces the data, so the selection has to be carried over into the new data.
    modifier.addPoint (6000, 0.0f, 1, {});
    EXPECT_NE (wave->getSelection(), nullptr);

    auto clone = wave->clone();
    // The clone shares the same data object. This works because edits replace the data instead of
    // changing it in place.
    EXPECT_EQ (static_cast<WaveStateModel&> (*clone).getData(), wave->getData());
    EXPECT_NE (dynamic_cast<IndexedWaveStateModel*> (clone.get()), nullptr);

    modifier.setSelection (nullptr, {});
    EXPECT_EQ (wave->getSelection(), nullptr);

    // The wave took a copy, so clearing its selection left this one intact and it can be set
    // again.
    modifier.setSelection (&selection, {});
    modifier.removeAllPoints ({});
    EXPECT_EQ (wave->getNumPoints(), 0);
    EXPECT_EQ (wave->getSelection(), nullptr);

    // An empty wave with a selection drops it; an empty one without is left alone.
    modifier.setSelection (&selection, {});
    modifier.removeAllPoints ({});
    EXPECT_EQ (wave->getSelection(), nullptr);
    // Taken once points and selection are both gone, so an equal pointer afterwards shows that no
    // new data was made.
    const auto empty = wave->getData();
    modifier.removeAllPoints ({});
    EXPECT_EQ (wave->getData(), empty);
}

TEST (WaveStateModel, sortPointsUsesTheComparatorsOrder)
{
    auto wave = waveOf ({ { 0, -1.0f, 3 }, { 100, 0.5f, 1 }, { 200, 0.0f, 1 } });
    // By level the order is -1.0, 0.0, 0.5, which puts x 200 before x 100. The index view takes on
    // the same order.
    wave->getWaveModifier().sortPoints ([] (const auto& a, const auto& b) { return a->y < b->y; }, {});

    EXPECT_EQ (valuesOf (wave->getPoints()), (Values { { 0, -1.0f, 3 }, { 200, 0.0f, 1 }, { 100, 0.5f, 1 } }));
    EXPECT_EQ (valuesOf (wave->getIndexedData()), valuesOf (wave->getPoints()));
}

TEST (WaveStateModel, equalityFlatnessStretchAndNextPoint)
{
    const Values base { { 0, -1.0f, 3 }, { 4096, 0.5f, 1 } };
    auto a = waveOf (base);

    // A level difference of 5.0e-7 counts as equal and the 2.0e-6 below does not, so the tolerance
    // lies between them.
    EXPECT_TRUE (a->equals (*waveOf ({ { 0, -1.0f, 3 }, { 4096, 0.5f + 5.0e-7f, 1 } })));
    EXPECT_FALSE (a->equals (*waveOf ({ { 0, -1.0f, 3 }, { 4096, 0.5f + 2.0e-6f, 1 } })));
    EXPECT_FALSE (a->equals (*waveOf ({ { 4096, 0.5f, 1 }, { 0, -1.0f, 3 } }))); // another index order
    EXPECT_FALSE (a->equals (*waveOf ({ { 0, -1.0f, 3 } })));
    EXPECT_FALSE (a->equals (*waveOf ({ { 0, -1.0f, 2 }, { 4096, 0.5f, 1 } })));

    EXPECT_TRUE (a->hasVariation());
    // No point, one point, or two points on one level: variation concerns the level, so differing
    // x and hardness do not count.
    EXPECT_FALSE (waveOf ({})->hasVariation());
    EXPECT_FALSE (waveOf ({ { 10, 0.3f, 1 } })->hasVariation());
    EXPECT_FALSE (waveOf ({ { 10, 0.3f, 1 }, { 900, 0.3f, 3 } })->hasVariation());

    // Span 1.5 onto 0..3 would reach 2: clamped to 1.
    auto stretched = a->createStretched (0.0f, 3.0f);
    ASSERT_NE (stretched, nullptr);
    EXPECT_EQ (valuesOf (stretched->getPoints()), (Values { { 0, 0.0f, 3 }, { 4096, 1.0f, 1 } }));
    // Span 1.5 shrinks to 0.75, a factor of 0.5: -1.0 maps to -0.5, and 0.5 maps to -0.5 + 1.5 *
    // 0.5 = 0.25.
    auto halved = a->createStretched (-0.5f, 0.25f);
    ASSERT_NE (halved, nullptr);
    EXPECT_EQ (valuesOf (halved->getPoints()), (Values { { 0, -0.5f, 3 }, { 4096, 0.25f, 1 } }));
    // nullptr means there is nothing to stretch: here the target has no span, next it is as wide
    // as the present span, and last the wave itself is flat.
    EXPECT_EQ (a->createStretched (0.2f, 0.2f), nullptr);
    EXPECT_EQ (a->createStretched (-0.5f, 1.0f), nullptr); // the same span, another offset
    EXPECT_EQ (waveOf ({ { 0, 0.1f, 1 }, { 10, 0.1f, 1 } })->createStretched (-1.0f, 1.0f), nullptr);

    const auto& points = a->getPoints();
    EXPECT_EQ (a->nextPoint (points[0].get()), points[1]);
    // The last point has no successor; the search does not wrap round to the first.
    EXPECT_EQ (a->nextPoint (points[1].get()), nullptr);
}

TEST (WaveStateModel, outsidePointsBreakingTheRulesChangeNothing)
{
    auto wave = waveOf ({ { 0, -1.0f, 3 } });
    const auto before = wave->getData();

    // Round brackets pick the count-and-value constructor: eleven equal points, each within the
    // ranges, so only their number is wrong.
    const Values tooMany ((size_t) 11, WavePoint { 0, 0.0f, 3 });
    // Each list breaks one rule alone: the count, hardness 0 or 4, x -1 or 8193, a NaN level, or a
    // level of 1.5.
    const Values invalid[] = {
        tooMany,
        { { 0, 0.0f, 0 } },
        { { 0, 0.0f, 4 } },
        { { -1, 0.0f, 1 } },
        { { 8193, 0.0f, 1 } },
        { { 0, std::numeric_limits<float>::quiet_NaN(), 1 } },
        { { 0, 1.5f, 1 } },
    };

    for (const auto& values : invalid)
    {
        const auto result = wave->loadPoints (values);
        EXPECT_TRUE (result.failed());
        EXPECT_TRUE (result.getErrorMessage().isNotEmpty());
        // The same pointer is asked for, so a refused load may not even swap in equal data.
        EXPECT_EQ (wave->getData(), before);
    }

    // The upper end of all limits at once: ten points, x 8192, level 1.0, hardness 3. Points
    // sharing one x are accepted too.
    EXPECT_TRUE (wave->loadPoints (Values ((size_t) 10, WavePoint { 8192, 1.0f, 3 })).wasOk());
    EXPECT_EQ (wave->getNumPoints(), 10);
}

TEST (WaveStateModel, replacedDataGoesToTheDisposerOfTheWavesZone)
{
    auto wave = waveOf ({ { 0, -1.0f, 3 } });
    CountingZone zone;
    // The model finds its zone through its modifier, so installing this one sends replaced data to
    // the counters.
    wave->installModifier (std::make_unique<ZoneModifier> (*wave, zone));

    auto source = waveOf ({ { 0, 1.0f, 1 }, { 10, 0.0f, 1 } });
    wave->getModifier()->assignFrom (*source, {});
    EXPECT_EQ (wave->getData(), source->getData());
    EXPECT_EQ (zone.released, 1);

    // Wave and source share one data object at this point. The new point goes into fresh data, so
    // source keeps its two points and can be applied again below.
    wave->getWaveModifier().addPoint (20, 0.0f, 1, {});
    EXPECT_EQ (zone.released, 2);

    // A whole data carried by a payload.
    wave->getModifier()->apply (ModificationPayload (std::shared_ptr<const Deletable> (source->getData())), {});
    EXPECT_EQ (wave->getData(), source->getData());
    EXPECT_EQ (zone.released, 3);
}

namespace
{
// Reads or replaces the "points" member the way the value-tree codec does.
struct PointsVisitor : public ValueVisitor
{
    explicit PointsVisitor (bool shouldWrite) : writing (shouldWrite) {}

    // The flag picks either reading or writing; the visitor never claims to do both in one pass.
    bool readsAndWrites() const override { return false; }
    bool readsValues() const override { return ! writing; }
    bool writesValues() const override { return writing; }

    void visitMember (const VariableDescriptor& member, void* value) override
    {
        // Collected so that the test can tell that points is the one member visited.
        names.add (member.getName());
        // The value arrives untyped and the cast checks nothing, so this visitor fits only
        // descriptors whose members are vectors of WavePoint.
        auto& points = *static_cast<std::vector<WavePoint>*> (value);

        if (writing)
            points = replacement;
        else
            seen = points;
    }

    bool writing;
    juce::StringArray names;
    Values seen, replacement;
};
} // namespace

TEST (WaveStateModel, theDescriptorSavesTheIndexViewAndLoadsOnlyValidWaves)
{
    const auto& descriptor = IndexedWaveStateModel::getClassTypeDescriptor();
    // Given out of x order, so that saving the sorted points instead of the index view would show.
    const Values given { { 5000, 1.0f, 1 }, { 0, -1.0f, 3 }, { 2500, 0.0f, 2 } };
    auto wave = waveOf (given);

    PointsVisitor reader (false);
    descriptor.visit (reader, describedValueOf (wave.get()));
    EXPECT_EQ (reader.names, juce::StringArray ("points"));
    EXPECT_EQ (reader.seen, given);

    // The unique_ptr owns the instance the descriptor created.
    std::unique_ptr<IndexedWaveStateModel> loaded (describedObject<IndexedWaveStateModel> (descriptor.createInstance()));
    ASSERT_NE (loaded, nullptr);
    PointsVisitor writer (true);
    writer.replacement = reader.seen;
    descriptor.visit (writer, describedValueOf (loaded.get()));
    EXPECT_TRUE (loaded->equals (*wave));
    EXPECT_EQ (valuesOf (loaded->getPoints()), valuesOf (wave->getPoints()));

    // A wave breaking the rules is not taken.
    const auto before = loaded->getData();
    // Hardness 7 is above the limit of 3. The visitor writes it unchecked, so the refusal comes
    // from the descriptor and the model.
    writer.replacement = { { 0, 0.0f, 7 } };
    descriptor.visit (writer, describedValueOf (loaded.get()));
    EXPECT_EQ (loaded->getData(), before);
}
