/*
 * Checks the direct modifiers, which write into a model and notify its listeners. For leaves, the
 * tests cover when an equal value still notifies, which change kind is reported and which payloads
 * are ignored. For complex nodes, they cover how copying a tree reaches the leaves below and in
 * what number the nodes speak. ZoneOnlyModifier is installed in one test to show that the direct
 * modifier takes its zone from whichever modifier the node currently has.
 */
#include "state/StateTestModels.h"

#include "state/model/BlockLoadStateModel.h"
#include "state/zones/LocalZoneContext.h"

#include <gtest/gtest.h>

namespace
{
// Stands for a modification modifier installed by an environment: only its
// zone context matters here.
class ZoneOnlyModifier : public SimpleStateModelModifier<float>
{
public:
    struct Zone : public ZoneContext
    {
        // Differs from the local zone, so a context that came from the installed modifier can be
        // told apart from the default one.
        int getZone() const override { return audioZone; }
        Disposer& getDisposer() override { return LocalZoneContext::getInstance().getDisposer(); }
    };

    explicit ZoneOnlyModifier (StateModel& m) : model (m) {}

    void set (const float&, const StateUpdateContext&) override {}
    void assignFrom (const StateModel&, const StateUpdateContext&) override {}
    void inform (const StateUpdateContext&) override {}
    void modify (const std::shared_ptr<StateModelModification>&, const StateUpdateContext&) override {}
    void apply (const ModificationPayload&, const StateUpdateContext&) override {}
    std::shared_ptr<StateModelModification> createModification (const ModificationPayload&) override { return {}; }
    std::shared_ptr<StateModelModification> createFullModification() override { return {}; }
    ZoneContext& getZoneContext() override { return zone; }
    StateModel& getModel() override { return model; }
    Data* getData() override { return nullptr; }
    std::shared_ptr<Data> getDataShared() override { return {}; }
    bool marksDirty() override { return false; }

    // Public so that the test can compare its address; it lives as long as the modifier that holds
    // it.
    Zone zone;

private:
    StateModel& model;
};

StateUpdateContext kind (uint8_t changeKind)
{
    return StateUpdateContext::ofKind (changeKind);
}
} // namespace

TEST (StateModelModifier, equalValueNotifiesOnlyOnLoad)
{
    EnumState<Defs::LfoLength> length;
    KindRecorder listener;
    length.addListener (&listener);

    auto& modifier = length.getSimpleModifier();
    // A new LfoLength state already holds quarter, so this set changes nothing and stays silent.
    // The same set as a load notifies, with kind 5.
    modifier.set (Defs::LfoLength::quarter, kind (StateUpdateContext::messageChange));
    EXPECT_EQ (listener.calls(), 0);

    modifier.set (Defs::LfoLength::quarter, kind (StateUpdateContext::loadChange));
    EXPECT_EQ (listener.kinds, (std::vector<int> { 5 }));

    // A NaN never equals what is stored, so it always notifies.
    FloatState level;
    KindRecorder floatListener;
    level.addListener (&floatListener);
    level.getSimpleModifier().set (std::numeric_limits<float>::quiet_NaN(), {});
    level.getSimpleModifier().set (std::numeric_limits<float>::quiet_NaN(), {});
    EXPECT_EQ (floatListener.calls(), 2);
}

TEST (StateModelModifier, unspecifiedKindBecomesNodeDefault)
{
    BoolState flag;
    KindRecorder listener;
    flag.addListener (&listener);

    flag.setIndex (1, {});
    flag.setDefaultChangeKind (StateUpdateContext::messageChange);
    // The payload 0 turns the flag off again. Its empty context is filled in with the default of
    // that moment, which gives kind 3 after the 1 of the first change.
    flag.getDirectModifier().apply (ModificationPayload ((int32_t) 0), {});
    EXPECT_EQ (listener.kinds, (std::vector<int> { 1, 3 }));
    EXPECT_FALSE (flag.getValue());

    // A payload of the wrong alternative changes nothing.
    flag.getDirectModifier().apply (ModificationPayload (1.0f), {});
    EXPECT_FALSE (flag.getValue());
}

TEST (StateModelModifier, complexCopyNotifiesChangedLeavesAndNodeOnce)
{
    SampleState live, loaded;
    KindRecorder root, mix, on, array;
    // Created at full size because the nodes keep pointers to these recorders; growing the vector
    // later would move them.
    std::vector<KindRecorder> elements (16);
    live.addListener (&root);
    live.mix.addListener (&mix);
    live.on.addListener (&on);
    live.phases.addListener (&array);
    for (int i = 0; i < 16; ++i)
        live.phases.getElement (i)->addListener (&elements[(size_t) i]);

    // Equal trees: only the complex and array nodes speak.
    live.getModifier()->assignFrom (loaded, kind (StateUpdateContext::messageChange));
    EXPECT_EQ (root.calls(), 1);
    EXPECT_EQ (array.calls(), 1);
    EXPECT_EQ (mix.calls() + on.calls(), 0);

    loaded.on.setIndex (1, {});
    loaded.phases.getElement (3)->setNormalised (0.3f, {});
    loaded.phases.getElement (9)->setNormalised (0.9f, {});
    live.getModifier()->assignFrom (loaded, {});

    EXPECT_EQ (on.kinds, (std::vector<int> { 1 }));
    EXPECT_EQ (mix.calls(), 0);
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ (elements[(size_t) i].calls(), i == 3 || i == 9 ? 1 : 0) << "element " << i;
    // Two in total: one from the equal copy and one from this copy, although two elements changed
    // in it.
    EXPECT_EQ (array.calls(), 2);
    EXPECT_EQ (root.calls(), 2);
    EXPECT_EQ (live.phases.getElement (9)->getValue(), 0.9f);
}

TEST (StateModelModifier, loadBlockedLeafKeepsValueButTakesOtherCopies)
{
    BlockLoadStateModel<BoolState> editorOpen;
    editorOpen.setIndex (1, {});
    BoolState closed;

    // Only a copy that comes from a load is refused. The same copy as a detachedChange is taken
    // further down, and so is a plain set with the load kind.
    editorOpen.getDirectModifier().assignFrom (closed, kind (StateUpdateContext::loadChange));
    EXPECT_TRUE (editorOpen.getValue());

    // Copying a whole loaded tree reaches the leaf through its direct modifier.
    struct Holder : public ComplexStateModel
    {
        BlockLoadStateModel<BoolState> flag;
        static const TypeDescriptor& getClassTypeDescriptor()
        {
            static const auto d = ClassDescriptorBuilder<Holder, ComplexStateModelDescriptor<Holder>> ("Holder")
                                      .add ("flag", &Holder::flag)
                                      .build();
            return *d;
        }
        const TypeDescriptor& getTypeDescriptor() const override { return getClassTypeDescriptor(); }
        std::unique_ptr<ComplexStateModel> createInstance() const override { return std::make_unique<Holder>(); }
    };
    Holder live, loaded;
    live.flag.setIndex (1, {});
    // The loaded flag is false and the live one true, so an unblocked load would have switched it
    // off.
    live.getModifier()->assignFrom (loaded, kind (StateUpdateContext::loadChange));
    EXPECT_TRUE (live.flag.getValue());

    editorOpen.getDirectModifier().assignFrom (closed, kind (StateUpdateContext::detachedChange));
    EXPECT_FALSE (editorOpen.getValue());

    editorOpen.getSimpleModifier().set (true, kind (StateUpdateContext::loadChange));
    EXPECT_TRUE (editorOpen.getValue());
}

TEST (StateModelModifier, zoneContextFollowsInstalledModifier)
{
    FloatState level;
    auto& direct = level.getDirectModifier();
    EXPECT_EQ (&direct.getZoneContext(), &LocalZoneContext::getInstance());
    EXPECT_EQ (direct.getZoneContext().getZone(), ZoneContext::localZone);

    auto installed = std::make_unique<ZoneOnlyModifier> (level);
    // The address has to be read before the move, as the unique_ptr is null afterwards. The
    // modifier itself stays where it is, so the pointer remains valid while it is installed.
    auto* zone = &installed->zone;
    level.installModifier (std::move (installed));
    EXPECT_EQ (&direct.getZoneContext(), zone);
    // The direct modifier still exists beside the installed one, which is why the reference taken
    // earlier can be used throughout.
    EXPECT_NE (level.getModifier(), &direct);

    level.restoreDirectModifier();
    EXPECT_EQ (level.getModifier(), &direct);
    EXPECT_EQ (&direct.getZoneContext(), &LocalZoneContext::getInstance());
}

TEST (StateModelModifier, textLeafComparesContentAndIgnoresPayloads)
{
    SimpleStateModel<juce::String> name ("Init");
    KindRecorder listener;
    name.addListener (&listener);

    // Joining two parts makes a separate string with the same characters, so the silence shows
    // that content is compared and not identity.
    name.getSimpleModifier().set (juce::String ("In") + "it", {});
    EXPECT_EQ (listener.calls(), 0);
    name.getDirectModifier().apply (ModificationPayload ((int32_t) 3), {});
    EXPECT_EQ (name.getValue(), "Init");

    name.getSimpleModifier().set ("Kick", {});
    EXPECT_EQ (listener.calls(), 1);
    EXPECT_EQ (name.getTypeDescriptor().getName(), "string");
    // An enum state describes itself as "int", the type it is handled as, and not by the name of
    // its enum.
    EXPECT_EQ (EnumState<Defs::WaveId>().getTypeDescriptor().getName(), "int");
}
