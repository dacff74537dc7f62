/*
 * Checks who deletes an object handed to ActiveZoneDisposer. While inactive it frees at once;
 * while active it sends the object through its modifier as a payload, and the object lives as long
 * as that modifier keeps it. Tracked counts destructions and KeepingModifier holds on to what it
 * receives, so the count shows at each step who owns what. The second test covers the direct
 * modifier and copies of an active disposer.
 */
#include "plugin_state/ActiveZoneDisposer.h"
#include "state/LocalZoneContext.h"

#include <gtest/gtest.h>

namespace
{
// The counter is held by reference, so it must outlive every object that counts into it.
struct Tracked : public Deletable
{
    explicit Tracked (int& counter) : deletions (counter) {}
    ~Tracked() override { ++deletions; }
    int& deletions;
};

// Stands in for the audio dispatcher's modifier: keeps what it is handed.
struct KeepingModifier : public StateModelModifier
{
    explicit KeepingModifier (StateModel& owner) : model (owner) {}

    void assignFrom (const StateModel&, const StateUpdateContext&) override {}
    void inform (const StateUpdateContext&) override {}
    void modify (const std::shared_ptr<StateModelModification>&, const StateUpdateContext&) override {}
    // The only call that does anything here. A raw object changes owner through the unique_ptr,
    // which has room for one: a second raw payload would delete the first. A shared object is kept
    // by copying its pointer.
    void apply (const ModificationPayload& payload, const StateUpdateContext& context) override
    {
        contexts.push_back (context);
        if (auto* object = payload.getRawObject())
            raw.reset (object);
        if (auto* shared = payload.getSharedObject())
            kept.push_back (*shared);
    }
    std::shared_ptr<StateModelModification> createModification (const ModificationPayload&) override { return {}; }
    std::shared_ptr<StateModelModification> createFullModification() override { return {}; }
    ZoneContext& getZoneContext() override { return LocalZoneContext::getInstance(); }
    StateModel& getModel() override { return model; }
    Data* getData() override { return nullptr; }
    std::shared_ptr<Data> getDataShared() override { return {}; }
    bool marksDirty() override { return false; }

    StateModel& model;
    std::unique_ptr<Deletable> raw;
    std::vector<std::shared_ptr<const Deletable>> kept;
    std::vector<StateUpdateContext> contexts;
};
} // namespace

TEST (ActiveZoneDisposer, inactiveFreesAtOnceAndActiveHandsObjectsToItsModifier)
{
    int deletions = 0;
    ActiveZoneDisposer disposer;

    disposer.dispose (new Tracked (deletions));
    std::shared_ptr<const Deletable> shared = std::make_shared<Tracked> (deletions);
    disposer.release (shared);
    EXPECT_EQ (shared, nullptr);
    // One deletion from dispose and one from release, which also cleared the caller's pointer and
    // with it the last reference.
    EXPECT_EQ (deletions, 2);

    auto keeping = std::make_unique<KeepingModifier> (disposer);
    // The raw pointer is taken before the move, since the disposer owns the modifier afterwards.
    // It is usable only while the disposer keeps that modifier installed.
    auto* modifier = keeping.get();
    disposer.installModifier (std::move (keeping));
    disposer.setActive (true);

    disposer.dispose (new Tracked (deletions));
    shared = std::make_shared<Tracked> (deletions);
    disposer.release (shared);
    disposer.dispose (nullptr);
    EXPECT_EQ (shared, nullptr);
    EXPECT_EQ (deletions, 2); // both travel with the modifier
    // Three calls were made while active, but disposing of null sends nothing, so two contexts
    // arrive.
    ASSERT_EQ (modifier->contexts.size(), 2u);
    EXPECT_EQ (modifier->contexts[0].flags, StateUpdateContext::noDirty | StateUpdateContext::forceApply);

    modifier->kept.clear();
    modifier->raw.reset();
    // Dropping both holdings brings the count from 2 to 4, so neither the disposer nor the caller
    // still held a reference.
    EXPECT_EQ (deletions, 4);
}

TEST (ActiveZoneDisposer, theDirectModifierFreesAndCopiesNeverCarryTheActiveFlag)
{
    int deletions = 0;
    ActiveZoneDisposer active;
    active.setActive (true);

    // Until a dispatcher takes the objects, the direct modifier frees them.
    active.dispose (new Tracked (deletions));
    EXPECT_EQ (deletions, 1);

    ActiveZoneDisposer copy;
    // The source is active, yet neither assignment nor cloning passes that on. A copy has to be
    // activated itself.
    copy.getDirectModifier().assignFrom (active, {});
    EXPECT_FALSE (copy.isActive());
    EXPECT_FALSE (static_cast<ActiveZoneDisposer&> (*active.clone()).isActive());
}
