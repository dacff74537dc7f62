/*
 * Builds a product through its factory and checks the service registry that results: what each
 * domain holds, how the audio and message sides are joined, and what remains as the domains are
 * cleared. The fixture fills the base, audio and message domains in that order and tears them down
 * message first, then audio, then the factory itself. Events and wave edits cross between the
 * sides as queued tasks, so the tests run the queues by hand with runPending() and compare both
 * sides before and after. Preferences go to a temporary folder through an overridden store.
 */
#include "editor/update/UpdateCheck.h"
#include "framework/events/CollectingEventFactory.h"
#include "framework/services/FilePathManager.h"
#include "framework/services/HostInfo.h"
#include "framework/tasks/ImmediateTaskQueue.h"
#include "framework/factory/ModuleStateModelEnvironmentFactory.h"
#include "framework/preferences/PreferenceKeys.h"
#include "framework/preferences/Preferences.h"
#include "framework/factory/ProductFactory.h"
#include "framework/services/SharedObjects.h"
#include "framework/workers/WorkerHandler.h"
#include "audio/oscillator/WaveProcessor.h"
#include "plugin_state/wave/FactoryWaves.h"
#include "plugin_state/document/PluginState.h"
#include "plugin_state/render/WaveCubic.h"
#include "state/modify/StateModelModificationLogCarrier.h"
#include "framework/tasks/TaskQueue.h"
#include "platform/LinuxPreferenceStore.h"
#include "state/dispatch/AudioModificationDispatcher.h"
#include "state/dispatch/StateModelUpdateFactory.h"
#include "state/dispatch/UserModificationDispatcherEnvironment.h"
#include "state/dispatch/UserModificationDispatcherFactory.h"
#include "support/TemporaryFolder.h"
#include "support/EventCounter.h"

#include <gtest/gtest.h>

namespace
{
// Differs from the real product factory in one point: its preference store keeps its values under
// the folder passed in.
class TestProductFactory : public ProductFactory
{
public:
    explicit TestProductFactory (juce::File preferencesRoot) : root (std::move (preferencesRoot)) {}

protected:
    std::shared_ptr<PreferenceStore> createPreferenceStore() const override
    {
        return std::make_shared<LinuxPreferenceStore> (root);
    }

private:
    juce::File root;
};

// Uses the preferences from its destructor, as services released with the
// registry do.
class WritesAtTeardown : public Service
{
public:
    explicit WritesAtTeardown (Preferences& p) : preferences (p) {}
    // This write needs a living Preferences object. Services of a domain are released in reverse
    // fill order, so one filled after the preferences is destroyed before them.
    ~WritesAtTeardown() override { preferences.set (PreferenceKey ("WrittenAtTeardown"), "yes"); }

private:
    Preferences& preferences;
};

struct ProductDomains : ::testing::Test
{
    TemporaryFolder temporary;
    // A raw pointer, because tests delete the factory at a moment of their own choosing. Null
    // means that the teardown has already happened.
    TestProductFactory* factory = new TestProductFactory (temporary.get());

    // The order matters: the message domain links itself to audio services and shares instance
    // services, so both must be filled before it.
    void SetUp() override { factory->initBaseDomain().initAudioDomain().initMessageDomain(); }

    void TearDown() override
    {
        // Tests that tear down in their own body leave the pointer null, and the check keeps the
        // factory from being deleted twice.
        if (factory != nullptr)
            tearDownLikeTheProcessor();
    }

    void tearDownLikeTheProcessor()
    {
        // The message domain goes first because its shutdown still runs the audio queue and
        // unlinks the audio factories, which must therefore still exist.
        factory->getData().clearDomain (ServiceDomain::message);
        factory->getData().clearDomain (ServiceDomain::audio);
        // The instance domain is not cleared by hand; its services go with the registry when the
        // factory is deleted.
        delete factory;
        factory = nullptr;
    }

    // The key defaults to the type's own. A domain can hold two services of one type, such as the
    // queued and the direct event factory, and the second is reached only by passing its key.
    template <typename T>
    T* get (ServiceDomain d, const juce::Identifier& key = serviceKeyOf<T>()) const
    {
        return factory->getService<T> (d, key);
    }
};
} // namespace

TEST_F (ProductDomains, fillsTheFrameworkServicesOfEachDomain)
{
    constexpr auto i = ServiceDomain::instance;
    constexpr auto a = ServiceDomain::audio;
    constexpr auto m = ServiceDomain::message;

    ASSERT_NE (get<Preferences> (i), nullptr);
    EXPECT_EQ (get<Preferences> (i)->getProductKey(), "Tidewell2");
    EXPECT_NE (get<HostInfo> (i), nullptr);
    ASSERT_NE (get<ModuleStateModelEnvironmentFactory> (i), nullptr);
    // Compares addresses: the environment factory must use the registered path manager and not one
    // of its own.
    EXPECT_EQ (get<ModuleStateModelEnvironmentFactory> (i)->getFilePathManager(), get<FilePathManager> (i));

    // The wave editor finds the clipboard that SharedObjects holds.
    ASSERT_NE (get<SharedObjects> (i), nullptr);
    // Both routes must lead to one object, or a wave copied through one would not be found through
    // the other.
    EXPECT_EQ (get<WaveClipboard> (i), &get<SharedObjects> (i)->getWaveClipboard());

    auto* handler = get<WorkerHandler> (i);
    ASSERT_NE (handler, nullptr);
    ASSERT_EQ (handler->getNumWorkers(), 1);
    // UpdateCheck is registered as a service and is also the handler's single worker. The cast
    // brings both pointers to the same base type before they are compared.
    EXPECT_EQ (handler->getWorker (0), static_cast<Worker*> (get<UpdateCheck> (i)));

    auto* audioQueue = get<TaskQueue> (a);
    ASSERT_NE (audioQueue, nullptr);
    EXPECT_EQ (audioQueue->getName(), "audio");
    EXPECT_EQ (get<ImmediateTaskQueue> (a)->getName(), "iaudio");
    // A factory's name shows its wiring: the queue it is attached to, its class, and in brackets
    // the factory it is bound to. Here the immediate audio factory is bound to the queued one.
    EXPECT_EQ (get<EventFactory> (a, ServiceKeys::directEventFactory())->getFactoryName(),
               "iaudio:EventFactory(audio:EventFactory)");
    // The audio side has a dispatcher of its own, so its listeners are separate from those of the
    // message side.
    EXPECT_NE (get<AbstractEventDispatcher> (a), get<AbstractEventDispatcher> (i));

    // The message side shares the instance dispatcher and event factory.
    EXPECT_EQ (get<AbstractEventDispatcher> (m), get<AbstractEventDispatcher> (i));
    EXPECT_EQ (get<EventFactory> (m), get<EventFactory> (i));
    EXPECT_EQ (get<EventFactory> (i)->getFactoryName(), "ui:CollectingEventFactory");
    EXPECT_EQ (get<EventFactory> (m, ServiceKeys::directEventFactory())->getFactoryName(),
               "iui:CollectingEventFactory(ui:CollectingEventFactory)");
    EXPECT_EQ (get<TaskQueue> (m)->getName(), "ui");
    EXPECT_EQ (get<ImmediateTaskQueue> (m)->getName(), "iui");
    EXPECT_NE (get<Service> (m, ServiceKeys::messageDomainDestructionService()), nullptr);
}

TEST_F (ProductDomains, anAudioEventReachesTheMessageSideThroughTheUiQueue)
{
    EventCounter audioSide, messageSide;
    get<AbstractEventDispatcher> (ServiceDomain::audio)->addListener (&audioSide, 4);
    get<AbstractEventDispatcher> (ServiceDomain::message)->addListener (&messageSide, 4);

    // The direct factory calls the audio listeners within post(). The way to the message side
    // leads through the ui queue, so that counter still reads 0.
    get<EventFactory> (ServiceDomain::audio, ServiceKeys::directEventFactory())->post (ActionEvent (4));
    EXPECT_EQ (audioSide.count, 1);
    EXPECT_EQ (messageSide.count, 0);

    get<TaskQueue> (ServiceDomain::message)->runPending();
    // Running the audio queue as well shows that the event does not come back over the link: the
    // audio count stays at 1.
    get<TaskQueue> (ServiceDomain::audio)->runPending();
    EXPECT_EQ (audioSide.count, 1);
    EXPECT_EQ (messageSide.count, 1);

    // The counters are locals and would be gone before TearDown() runs, so the dispatchers are
    // torn down here while their listeners still exist.
    tearDownLikeTheProcessor();
}

TEST_F (ProductDomains, theMessageDomainShutdownStopsWorkersAndDrainsBothQueues)
{
    EventCounter audioSide, messageSide;
    get<AbstractEventDispatcher> (ServiceDomain::audio)->addListener (&audioSide, 5);
    get<AbstractEventDispatcher> (ServiceDomain::instance)->addListener (&messageSide, 5);

    auto* handler = get<WorkerHandler> (ServiceDomain::instance);
    // Fetched before the message domain is cleared. The factory belongs to the instance domain and
    // can still be used afterwards.
    auto* instanceFactory = get<EventFactory> (ServiceDomain::instance);
    // This is the queued factory, not the direct one, so the event sits in the audio queue until
    // the shutdown drains it.
    get<EventFactory> (ServiceDomain::audio)->post (ActionEvent (5));
    EXPECT_EQ (instanceFactory->getNumOutgoingLinks(), 1u);

    factory->getData().clearDomain (ServiceDomain::message);

    // Drained: the audio event ran and went across before the ui queue went.
    EXPECT_EQ (audioSide.count, 1);
    // The drain has to run the audio queue before it finishes with the ui queue. In the opposite
    // order the event would reach the ui queue too late and this count would stay at 0.
    EXPECT_EQ (messageSide.count, 1);
    EXPECT_TRUE (handler->isStopping());
    // Stopping does not unregister the worker; the handler still lists it.
    EXPECT_EQ (handler->getNumWorkers(), 1);
    EXPECT_EQ (instanceFactory->getNumOutgoingLinks(), 0u);
    EXPECT_EQ (instanceFactory->getNumIncomingLinks(), 0u);
    EXPECT_FALSE (instanceFactory->isEnabled());

    // The instance factory outlives the ui queue: what it is given now is dropped.
    instanceFactory->post (ActionEvent (5));
    EXPECT_EQ (messageSide.count, 1);

    tearDownLikeTheProcessor();
}

// Each side's update factory has a link to the other, so a state change made on one can be applied
// to the other. Clearing the message domain must remove both directions, since the audio side
// lives on.
TEST_F (ProductDomains, theStateUpdateFactoriesAreLinkedBothWaysUntilShutdown)
{
    constexpr auto a = ServiceDomain::audio;
    constexpr auto m = ServiceDomain::message;

    auto* audioFactory = get<StateModelUpdateFactory> (a);
    auto* messageFactory = get<StateModelUpdateFactory> (m);
    auto* audioDispatcher = get<AudioModificationDispatcher> (a);
    ASSERT_NE (audioFactory, nullptr);
    ASSERT_NE (messageFactory, nullptr);
    ASSERT_NE (audioDispatcher, nullptr);

    // Each factory applies its updates to the context of its own domain, checked here by address.
    EXPECT_EQ (&audioFactory->getTarget(), get<StateModelUpdateFactoryContext> (a));
    EXPECT_EQ (&messageFactory->getTarget(), get<StateModelUpdateFactoryContext> (m));
    EXPECT_EQ (get<StateModelUpdateFactoryContext> (m)->targetProvider, get<StateModelTreeTargetProvider> (m));
    EXPECT_EQ (get<StateModelUpdateFactory> (m, ServiceKeys::directStateModelUpdateFactory())->getFactoryName(),
               "iui:StateModelUpdateFactory(ui:StateModelUpdateFactory)");
    EXPECT_EQ (audioFactory->getFactoryName(), "audio:StateModelUpdateFactory");
    EXPECT_EQ (get<ModuleStateModelEnvironment> (a)->getTargetProvider().getModuleName(), "audio");
    EXPECT_EQ (get<ModuleStateModelEnvironment> (m)->getTargetProvider().getModuleName(), "ui");
    // The audio dispatcher points across to the message side's factory; this is the pointer that
    // must be null after the shutdown.
    EXPECT_EQ (audioDispatcher->getRemoteFactory(), messageFactory);
    EXPECT_EQ (messageFactory->getNumOutgoingLinks(), 1u);
    EXPECT_EQ (messageFactory->getNumIncomingLinks(), 1u);

    // From here on only the audio side's pointers are used, as the message factory belonged to the
    // domain being cleared.
    factory->getData().clearDomain (m);

    EXPECT_EQ (audioDispatcher->getRemoteFactory(), nullptr);
    EXPECT_EQ (audioFactory->getNumOutgoingLinks(), 0u);
    EXPECT_EQ (audioFactory->getNumIncomingLinks(), 0u);

    tearDownLikeTheProcessor();
}

TEST (ProductDomainsHook, aUserDispatcherFactoryInTheInstanceDomainSuppliesTheMessageDispatcher)
{
    // Answers `answer`, or null when it is empty.
    struct Hook : public UserModificationDispatcherFactory
    {
        // While this is false, made is never set and the hook returns null, which leaves the
        // product to use a dispatcher of its own.
        bool answers = false;
        // Shared with the product, so the test can compare addresses and still inspect the
        // dispatcher after the message domain has gone.
        std::shared_ptr<UserModificationDispatcher> made;

        std::shared_ptr<UserModificationDispatcher> createUserModificationDispatcher (StateModel*, StateModelUpdateFactory& factory) override
        {
            if (answers)
                made = std::make_shared<UserModificationDispatcher> (LocalZoneContext::getInstance().getDisposer(), nullptr, factory);
            return made;
        }
    };

    struct HookedFactory : public TestProductFactory
    {
        HookedFactory (juce::File root, Hook& h) : TestProductFactory (std::move (root)), hook (h) {}

        void createProductServices() override
        {
            TestProductFactory::createProductServices();
            // The registry gets a plain pointer and does not own the hook. The hook must outlive
            // the factory, which holds here because the loop body deletes the factory before its
            // locals go.
            fillService (ServiceDomain::instance, &hook);
        }

        Hook& hook;
    };

    for (bool answers : { false, true })
    {
        TemporaryFolder temporary;
        Hook hook;
        hook.answers = answers;
        auto* factory = new HookedFactory (temporary.get(), hook);
        factory->initBaseDomain().initAudioDomain().initMessageDomain();

        auto* environment = factory->getService<ModuleStateModelEnvironment> (ServiceDomain::message);
        ASSERT_EQ (environment->getModifierEnvironments().size(), 1u);
        auto& used = static_cast<UserModificationDispatcherEnvironment&> (*environment->getModifierEnvironments()[0]).getDispatcher();
        // With answers false, made is null and cannot equal the address of a real dispatcher, so
        // both sides are false. With answers true, the environment must use the very object the
        // hook made.
        EXPECT_EQ (&used == hook.made.get(), answers);
        // Holds in both rounds: a dispatcher supplied by the hook is connected to the audio side
        // just like the product's own.
        EXPECT_EQ (used.getRemoteFactory(), factory->getService<StateModelUpdateFactory> (ServiceDomain::audio));

        factory->getData().clearDomain (ServiceDomain::message);
        // Only the hook's own dispatcher outlives the domain.
        if (answers)
        {
            // The hook's reference keeps the dispatcher alive, so its pointer to the audio factory
            // must be reset before that factory is released below.
            EXPECT_EQ (hook.made->getRemoteFactory(), nullptr);
        }
        factory->getData().clearDomain (ServiceDomain::audio);
        delete factory;
    }
}

TEST_F (ProductDomains, servicesReleasedWithTheRegistryMayStillUseThePreferences)
{
    auto* preferences = get<Preferences> (ServiceDomain::instance);
    // Owned by the registry and filled after the preferences, so its destructor runs during the
    // factory's deletion while they are still there.
    factory->fillServiceOwned (ServiceDomain::instance, std::make_unique<WritesAtTeardown> (*preferences),
                               juce::Identifier ("WritesAtTeardown"));

    // Deleting the factory releases the product record before the registry.
    tearDownLikeTheProcessor();

    // The Preferences object is gone by now. A new store on the same folder reads what actually
    // reached the disk.
    LinuxPreferenceStore store (temporary.get());
    const auto written = store.read ("Tidewell2", "WrittenAtTeardown");
    ASSERT_TRUE (written.has_value());
    EXPECT_EQ (written->text, "yes");
}

TEST_F (ProductDomains, bothDomainsHoldADocumentAndTheMessageCopyStartsEqual)
{
    // The registry knows the document by its base type. The cast gives null for any other class,
    // so the null checks below also verify the concrete type.
    auto* audio = dynamic_cast<PluginState*> (get<PluginStateBase> (ServiceDomain::audio));
    auto* message = dynamic_cast<PluginState*> (get<PluginStateBase> (ServiceDomain::message));
    ASSERT_NE (audio, nullptr);
    ASSERT_NE (message, nullptr);
    EXPECT_NE (audio, message);

    EXPECT_TRUE (audio->metaData.disposer.isActive());
    EXPECT_FALSE (message->metaData.disposer.isActive());

    // The audio copy starts with the factory waves; the message copy shares them.
    for (int i = 0; i < 16; ++i)
    {
        EXPECT_EQ (audio->waves.getElement (i)->getNumPoints(), (int) FactoryWaves::getBuiltIn()[(size_t) i].points.size());
        // Compares the data handed out by both copies, not just the points in it, which is what
        // shows that the waves are shared.
        EXPECT_EQ (message->waves.getElement (i)->getData(), audio->waves.getElement (i)->getData());
        EXPECT_EQ (message->oneShotEndPhase.getElement (i)->getValue(), audio->oneShotEndPhase.getElement (i)->getValue());
    }

    EXPECT_EQ (factory->getStateVersion(), "4");
    // Newest first, so the first entry agrees with the current state version, "4".
    EXPECT_EQ (factory->getVersionList().joinIntoString (","), "4,3,2,1");
    EXPECT_EQ (&factory->getStateDescriptor(), &PluginState::getClassTypeDescriptor());
    EXPECT_TRUE (factory->getTypeSignature().isNotEmpty());
    EXPECT_NE (dynamic_cast<PluginState*> (factory->createState().get()), nullptr);
}

TEST_F (ProductDomains, theWaveProcessorRendersTheAudioDocumentsChangedWaves)
{
    auto* audio = dynamic_cast<PluginState*> (get<PluginStateBase> (ServiceDomain::audio));
    auto* waves = get<AbstractWaveProcessor> (ServiceDomain::audio);
    ASSERT_NE (audio, nullptr);
    ASSERT_NE (waves, nullptr);

    ASSERT_NE (waves->waveAt (0), nullptr);
    // There are 16 waves, with indices 0 to 15. An index just past either end gives null and is
    // not clamped to a neighbour.
    EXPECT_EQ (waves->waveAt (16), nullptr);
    EXPECT_EQ (waves->waveAt (-1), nullptr);
    // The processor renders into the document's own wave data, so a reader of the document sees
    // the result without a copy.
    EXPECT_EQ (&waves->waveAt (7)->getData(), audio->waveDatas.getElement (7));

    // Prepared at set-up: every rendered wave has its storages and the
    // factory waves are rendered.
    for (int i = 0; i < 16; ++i)
    {
        EXPECT_TRUE (audio->waveDatas.getElement (i)->hasStorage()) << i;
        EXPECT_TRUE (audio->waveDatas.getElement (i)->hasTable()) << i;
        EXPECT_FALSE (waves->waveAt (i)->isChanged()) << i;
    }

    auto& wave = *audio->waves.getElement (0);
    // Changes the audio copy directly, so no queue has to run before the processor can pick the
    // change up.
    wave.getWaveModifier().removeAllPoints (StateUpdateContext::ofKind (StateUpdateContext::audioChange));
    waves->refresh();
    // A wave without points has nothing to render and loses its table at the refresh, while the
    // untouched wave 1 keeps its own.
    EXPECT_FALSE (audio->waveDatas.getElement (0)->hasTable());
    EXPECT_TRUE (audio->waveDatas.getElement (1)->hasTable());
}

TEST_F (ProductDomains, aWaveEditedOnTheMessageSideIsRenderedOnTheAudioSideAndCanBeUndone)
{
    auto* audio = dynamic_cast<PluginState*> (get<PluginStateBase> (ServiceDomain::audio));
    auto* message = dynamic_cast<PluginState*> (get<PluginStateBase> (ServiceDomain::message));
    auto* waves = get<AbstractWaveProcessor> (ServiceDomain::audio);
    ASSERT_TRUE (audio != nullptr && message != nullptr && waves != nullptr);

    auto& edited = *message->waves.getElement (3);
    const auto before = edited.getData();
    // The position 5000 is also the table index read further down, so the new point has to show in
    // exactly that sample once the wave is rendered.
    auto added = edited.getWaveModifier().addPoint (5000, -0.8f, 3, StateUpdateContext::ofKind (StateUpdateContext::messageChange));

    // The message copy holds the new point at once; the audio copy after its queue ran.
    ASSERT_NE (added, nullptr);
    EXPECT_GE (edited.indexOf (added.get()), 0);
    get<TaskQueue> (ServiceDomain::audio)->runPending();
    auto& live = *audio->waves.getElement (3);
    EXPECT_EQ (live.getData(), edited.getData());
    // The edit has arrived but is not rendered yet: the flag stays set and the table keeps its old
    // samples until refresh().
    EXPECT_TRUE (waves->waveAt (3)->isChanged());

    // Copied out before the refresh, because the table is rendered anew and the old value could
    // not be read afterwards.
    const auto oldSample = (*audio->waveDatas.getElement (3)->getTable())[5000];
    waves->refresh();
    EXPECT_NE ((*audio->waveDatas.getElement (3)->getTable())[5000], oldSample);

    // One undo step brings both copies back.
    auto* carrier = dynamic_cast<StateModelModificationLogCarrier*> (edited.getModifier()->getData());
    ASSERT_NE (carrier, nullptr);
    ASSERT_NE (carrier->getModificationLog(), nullptr);
    carrier->getModificationLog()->undo();
    EXPECT_EQ (edited.getData(), before);
    // The undo takes the same way as the edit: the message copy changes at once, the audio copy
    // when its queue runs.
    get<TaskQueue> (ServiceDomain::audio)->runPending();
    EXPECT_EQ (live.getNumPoints(), edited.getNumPoints());
    EXPECT_TRUE (live.equals (edited));
}
