/*
 * Fills the service domains of an instance and joins the audio and message copies of its document.
 * The base domain comes first, since the later ones fetch the environment factory, event
 * dispatcher and event factory from it. The audio domain then builds a document with its factories
 * and queues, and the message domain builds a second one, links the two sides and copies the audio
 * content over. The editor domain borrows message services and adds its own. At the end
 * shutDownMessageDomain undoes the joining in steps, so that waiting tasks still run while their
 * targets exist.
 */
#include "framework/factory/ProductFactoryBase.h"
#include "framework/services/TransmitTarget.h"

#include "audio/math/AudioMath.h"
#include "audio/host/DawParameterHandler.h"
#include "audio/host/DawParameterUpdateFactory.h"
#include "audio/host/ProgramNameUpdateFactory.h"
#include "editor/text/Texts.h"
#include "editor/update/UpdateCheck.h"
#include "framework/events/CollectingEventFactory.h"
#include "framework/services/DestructionService.h"
#include "framework/events/EventDispatcher.h"
#include "framework/services/FilePathManager.h"
#include "framework/services/HostInfo.h"
#include "framework/tasks/ImmediateTaskQueue.h"
#include "framework/factory/ModuleStateModelEnvironmentFactory.h"
#include "framework/preferences/Preferences.h"
#include "framework/workers/WorkerHandler.h"
#include "plugin_state/document/PluginStateBase.h"
#include "state/zones/ActiveZoneDisposer.h"
#include "state/dispatch/AudioModificationDispatcherEnvironment.h"
#include "state/dispatch/StateModelUpdateFactory.h"
#include "state/dispatch/UserModificationDispatcherEnvironment.h"
#include "state/dispatch/UserModificationDispatcherFactory.h"
#include "ui/services/BufferedImageHandler.h"
#include "ui/Dialogs.h"
#include "ui/lookandfeel/DmLookAndFeel.h"
#include "ui/services/DesktopMouse.h"
#include "ui/MainMenuBuilder.h"
#include "ui/services/OpenGlHandler.h"
#include "ui/services/StateControls.h"
#include "ui/style/StylesCache.h"
#include "ui/services/TimerSlaves.h"
#include "ui/pictures/UiCache.h"
#include "ui/services/UiModifierState.h"

namespace
{
// Finds, in pre-order, the first node of a document that `accept` takes.
StateModel* findInTree (StateModel* root, const std::function<bool (StateModel&, const juce::String&)>& accept)
{
    struct Finder : public StateModelVisitor
    {
        // A reference is enough here: the finder lives only inside findInTree, and the caller's
        // function outlasts that call.
        const std::function<bool (StateModel&, const juce::String&)>& accept;
        StateModel* found = nullptr;

        explicit Finder (const std::function<bool (StateModel&, const juce::String&)>& a) : accept (a) {}

        bool enter (StateModel& node, const juce::String& name) override
        {
            // The test on found keeps the first match even if the walk enters further nodes after
            // a false was returned.
            if (found == nullptr && accept (node, name))
                found = &node;
            return found == nullptr;
        }

        void leave (StateModel&, const juce::String&) override {}
    };

    // A null document gives a null result, so the callers below need no check of their own.
    if (root == nullptr)
        return nullptr;

    Finder finder (accept);
    root->visitTree (finder);
    return finder.found;
}

// The disposer held by a document, or null.
ActiveZoneDisposer* findDisposer (StateModel* document)
{
    // The search returns a plain StateModel, hence the second cast; on a null result the cast
    // stays null.
    return dynamic_cast<ActiveZoneDisposer*> (findInTree (document, [] (StateModel& node, const juce::String&)
    {
        return dynamic_cast<ActiveZoneDisposer*> (&node) != nullptr;
    }));
}

// The document's "pluginStateDirty" flag, or null.
SimpleStateModel<bool>* findDirtyFlag (StateModel* document)
{
    return dynamic_cast<SimpleStateModel<bool>*> (findInTree (document, [] (StateModel& node, const juce::String& name)
    {
        // Name and type must both fit. A node of this name with another type is passed over and
        // the search goes on.
        return name == "pluginStateDirty" && dynamic_cast<SimpleStateModel<bool>*> (&node) != nullptr;
    }));
}

Disposer& disposerOr (ActiveZoneDisposer* disposer)
{
    // The dispatchers take a reference, so there has to be some disposer: without one in the
    // document, the one of the local zone context is used.
    return disposer != nullptr ? static_cast<Disposer&> (*disposer) : LocalZoneContext::getInstance().getDisposer();
}

// The user dispatcher is not registered as a service of its own; shut-down reaches it through the
// environment that shares its ownership. Returns the first one found, or null when there is no
// environment or no such entry.
UserModificationDispatcher* findUserDispatcher (ModuleStateModelEnvironment* environment)
{
    if (environment != nullptr)
        for (auto& modifierEnvironment : environment->getModifierEnvironments())
            if (auto* user = dynamic_cast<UserModificationDispatcherEnvironment*> (modifierEnvironment.get()))
                return &user->getDispatcher();

    return nullptr;
}
} // namespace

ProductFactoryBase::ProductFactoryBase()
{
    // The registry only points at the factory here and does not own it. Other services can then
    // look the factory up like any service.
    fillService (ServiceDomain::instance, this);
}

ProductFactoryBase::~ProductFactoryBase()
{
    busesProperties.reset();
}

BusesProperties ProductFactoryBase::createBusesProperties() const
{
    return BusesProperties()
        .withInput ("Input", juce::AudioChannelSet::stereo(), true)
        .withOutput ("Output", juce::AudioChannelSet::stereo(), true);
}

std::unique_ptr<PluginStateBase> ProductFactoryBase::createInitialState()
{
    auto state = createState();
    // A null document is passed on to the caller, which has to check for it.
    if (state != nullptr)
        fillInitialState (*state);
    return state;
}

const BusesProperties& ProductFactoryBase::getBusesProperties()
{
    // Built on the first request and not in the constructor, where the virtual call would not
    // reach the product's override. The returned reference stays valid as long as the factory
    // lives.
    if (busesProperties == nullptr)
        busesProperties = std::make_unique<BusesProperties> (createBusesProperties());
    return *busesProperties;
}

// Has to run before the other domains: they dereference the environment factory, and the message
// domain also the event dispatcher and event factory, without a check. Returning the factory lets
// the init calls be chained.
ProductFactoryBase& ProductFactoryBase::initBaseDomain()
{
    constexpr auto d = ServiceDomain::instance;

    fillServiceOwned (d, std::make_unique<Preferences> (*this, getProductInfo(), createPreferenceStore()));
    fillServiceOwned (d, std::make_unique<AudioMath> (*this));
    fillServiceOwned (d, std::make_unique<HostInfo>());

    auto filePaths = std::make_unique<FilePathManager>();
    // The environment factory stores a plain pointer, so the address is taken before ownership
    // moves to the registry.
    auto* filePathManager = filePaths.get();
    fillServiceOwned (d, std::move (filePaths));
    fillServiceOwned (d, std::make_unique<ModuleStateModelEnvironmentFactory> (filePathManager));

    auto dispatcher = std::make_unique<EventDispatcher>();
    auto* instanceDispatcher = dispatcher.get();
    fillServiceOwned (d, std::move (dispatcher), ServiceKeys::abstractEventDispatcher());
    // No queue is given to this factory here; initMessageDomain attaches it to the "ui" queue and
    // reuses the dispatcher above.
    fillServiceOwned (d, std::make_unique<CollectingEventFactory> (*instanceDispatcher),
                      ServiceKeys::eventFactory());

    auto handler = std::make_unique<WorkerHandler> (*this);
    auto* workerHandler = handler.get();
    fillServiceOwned (d, std::move (handler));

    auto& texts = Texts::getInstance();
    // Texts is a shared instance. If it is already loaded, its present source is kept and not
    // replaced by the built-in one.
    if (! texts.isLoaded())
        texts.setSource ({ TextSource::BuiltIn, {} }, false);

    // Owned by the worker handler.
    auto updateCheck = std::make_unique<UpdateCheck> (*this);
    // Registered before the move on the next line, which leaves the local pointer empty.
    fillService (d, updateCheck.get());
    workerHandler->addWorker (std::move (updateCheck));

    // Runs last so that the product's services can look up everything registered above.
    createProductServices();
    return *this;
}

// Builds the audio copy of the document and the factories that carry events, state changes,
// parameter values and program names to it, then hands those factories to two queues. Needs
// initBaseDomain to have run.
ProductFactoryBase& ProductFactoryBase::initAudioDomain()
{
    constexpr auto d = ServiceDomain::audio;
    const auto parameterCount = getProductInfo().parameterCount;

    auto document = createState();
    fillInitialState (*document);
    // The wiring below works with this plain pointer. The document moves into the registry only
    // near the end, which does not change its address.
    StateModel* audioDocument = document.get();
    auto* audioDisposer = findDisposer (audioDocument);
    auto environment = getService<ModuleStateModelEnvironmentFactory> (ServiceDomain::instance)->create ("audio");
    auto& targetProvider = environment->getTargetProvider();

    auto dispatcher = std::make_unique<EventDispatcher>();
    auto& audioDispatcher = *dispatcher;
    fillServiceOwned (d, std::move (dispatcher), ServiceKeys::abstractEventDispatcher());

    // Owned by the queues below; the registry only points at them.
    auto eventFactory = std::make_unique<EventFactory> (audioDispatcher);
    // The direct factory is bound to the ordinary one and shares its dispatcher. They differ in
    // their queue: the ordinary one goes to the "audio" queue, this one to the immediate queue.
    auto directEventFactory = std::make_unique<EventFactory> (audioDispatcher, eventFactory.get());
    fillService (d, eventFactory.get(), ServiceKeys::eventFactory());
    fillService (d, directEventFactory.get(), ServiceKeys::directEventFactory());

    auto context = std::make_unique<StateModelUpdateFactoryContext> (audioDocument, targetProvider, 0, audioDisposer);
    // Must be built before the context is moved on the next line, since the move leaves the local
    // pointer empty. The context object stays in place, owned by the registry.
    auto updateFactory = std::make_unique<StateModelUpdateFactory> (*context, parameterCount);
    fillServiceOwned (d, std::move (context));
    fillService (d, updateFactory.get());

    auto parameterUpdates = std::make_unique<DawParameterUpdateFactory> (parameterCount);
    // Kept because the queue takes the owning pointer below, while DawParameterHandler still needs
    // the factory after that.
    auto* parameterUpdateFactory = parameterUpdates.get();
    fillService (d, parameterUpdateFactory);

    // The host's renames of the program, carried to the audio copy.
    std::unique_ptr<ProgramNameUpdateFactory> programNameUpdates;
    if (document != nullptr)
    {
        programNameUpdates = std::make_unique<ProgramNameUpdateFactory> (document->metaData.programName);
        fillService (d, programNameUpdates.get());
    }

    // The environment owns the dispatcher; the registry only points at it.
    auto modificationDispatcher = std::make_shared<AudioModificationDispatcher> (disposerOr (audioDisposer), *updateFactory);
    environment->addEnvironment (std::make_unique<AudioModificationDispatcherEnvironment> (modificationDispatcher));
    // Comes before the size of the target provider is read, so that the document's state models
    // count towards the queue's capacity.
    if (audioDocument != nullptr)
        environment->addStateRoot (*audioDocument);
    fillService (d, modificationDispatcher.get());

    // Two tasks per registered state model (at least per host parameter), and room to spare.
    const int stateModelCount = targetProvider.size();
    fillServiceOwned (d, std::move (environment));

    // The larger of the two counts decides. For example, 300 state models and 512 parameters give
    // 2 * 512 + 1000 = 2024, while 900 state models give 2 * 900 + 1000 = 2800.
    const int capacity = 2 * juce::jmax (stateModelCount, parameterCount) + 1000;
    auto queue = std::make_unique<TaskQueue> (capacity, "audio");
    queue->addTaskFactory (std::move (eventFactory));
    queue->addTaskFactory (std::move (updateFactory));
    queue->addTaskFactory (std::move (parameterUpdates));
    queue->addTaskFactory (std::move (programNameUpdates));
    fillServiceOwned (d, std::move (queue));

    auto immediateQueue = std::make_unique<ImmediateTaskQueue> (2, "iaudio");
    immediateQueue->addTaskFactory (std::move (directEventFactory));
    fillServiceOwned (d, std::move (immediateQueue));

    // Filled after the queue that owns its update factory. Services filled later are released
    // earlier, so the handler goes before the factory it points at.
    fillServiceOwned (d, std::make_unique<DawParameterHandler> (
                             parameterUpdateFactory, parameterCount,
                             ParameterQuantification::Provider<ParameterQuantification::Legacy>::getInstance(),
                             MillisecondClock::approximate(), this));
    // The place in the order matters twice. The processors created next look the document up, so
    // it must be registered by now; and as it is filled after the queues, it is released before
    // them, with the processors going before it.
    fillServiceOwned (d, std::move (document));

    createAudioProcessors();
    return *this;
}

// Builds the message copy of the document and connects it to the audio side. Its event dispatcher
// and event factory are those of the instance domain, so only the direct event factory is new
// here. Needs initBaseDomain, and initAudioDomain as well if the two copies are to be linked.
ProductFactoryBase& ProductFactoryBase::initMessageDomain()
{
    constexpr auto d = ServiceDomain::message;
    constexpr auto i = ServiceDomain::instance;

    const auto parameterCount = getProductInfo().parameterCount;

    // The steps below that need the document skip a null one.
    auto document = createState();
    StateModel* messageDocument = document.get();
    auto* messageDisposer = findDisposer (messageDocument);
    auto environment = getService<ModuleStateModelEnvironmentFactory> (i)->create ("ui");
    auto& targetProvider = environment->getTargetProvider();

    auto ownedContext = std::make_unique<StateModelUpdateFactoryContext> (messageDocument, targetProvider, 0, messageDisposer);
    auto& messageContext = *ownedContext;
    fillServiceOwned (d, std::move (ownedContext));
    auto updateFactory = std::make_unique<StateModelUpdateFactory> (messageContext, parameterCount);
    auto& messageUpdateFactory = *updateFactory;
    fillService (d, updateFactory.get());

    std::shared_ptr<UserModificationDispatcher> userDispatcher;
    // A factory registered in the instance domain may supply its own dispatcher. Without such a
    // factory, or when it returns null, the standard one is made below.
    if (auto* hook = getService<UserModificationDispatcherFactory> (i))
        userDispatcher = hook->createUserModificationDispatcher (messageDocument, messageUpdateFactory);
    if (userDispatcher == nullptr)
        userDispatcher = std::make_shared<UserModificationDispatcher> (disposerOr (messageDisposer), findDirtyFlag (messageDocument),
                                                                       messageUpdateFactory);
    environment->addEnvironment (std::make_unique<UserModificationDispatcherEnvironment> (targetProvider, userDispatcher));

    // Bound to the ordinary update factory, whose pointer is still valid here because it moves
    // into the queue only further down.
    auto directUpdateFactory = std::make_unique<StateModelUpdateFactory> (messageContext, parameterCount, updateFactory.get());
    fillService (d, directUpdateFactory.get(), ServiceKeys::directStateModelUpdateFactory());

    auto* instanceDispatcher = getService<AbstractEventDispatcher> (i);
    auto* instanceEventFactory = getService<EventFactory> (i);
    auto directEventFactory = std::make_unique<CollectingEventFactory> (*instanceDispatcher, instanceEventFactory);
    // Non-owning entries: the instance domain keeps the dispatcher and event factory, and
    // message-side code can look them up in its own domain.
    fillService (d, instanceDispatcher);
    fillService (d, directEventFactory.get(), ServiceKeys::directEventFactory());
    fillService (d, instanceEventFactory);

    if (messageDocument != nullptr)
    {
        environment->addStateRoot (*messageDocument);
        userDispatcher->attachState (*messageDocument);
    }
    const int stateModelCount = targetProvider.size();
    fillServiceOwned (d, std::move (environment));
    // Registered separately from the environment that holds it, because initEditorDomain copies
    // this entry under its own key.
    fillService (d, &targetProvider);

    // Here only the state models count, without the parameter count as a lower bound: 300 of them
    // give 2 * 300 + 1000 = 1600.
    auto queue = std::make_unique<TaskQueue> (2 * stateModelCount + 1000, "ui");
    // Attached and not added: the instance domain owns this factory, so the queue must not take
    // ownership as it does of the update factory.
    queue->attachTaskFactory (*instanceEventFactory);
    queue->addTaskFactory (std::move (updateFactory));
    fillServiceOwned (d, std::move (queue));

    auto immediateQueue = std::make_unique<ImmediateTaskQueue> (2, "iui");
    immediateQueue->addTaskFactory (std::move (directEventFactory));
    immediateQueue->addTaskFactory (std::move (directUpdateFactory));
    fillServiceOwned (d, std::move (immediateQueue));

    // An event posted on either side runs there first and then once on the other.
    if (auto* audioEventFactory = getService<EventFactory> (ServiceDomain::audio))
    {
        LinkableTaskFactory::link (*audioEventFactory, *instanceEventFactory);
        LinkableTaskFactory::link (*instanceEventFactory, *audioEventFactory);
    }
    // A user edit travels to the audio copy, an audio-side change to the
    // message copy, and a root update posted on either side runs on both.
    auto* audioUpdateFactory = getService<StateModelUpdateFactory> (ServiceDomain::audio);
    auto* audioDispatcher = getService<AudioModificationDispatcher> (ServiceDomain::audio);
    auto* audioContext = getService<StateModelUpdateFactoryContext> (ServiceDomain::audio);
    // Without an audio side the message copy works alone: no remote factories are set, the update
    // factories stay unlinked and the document keeps the content it was created with.
    if (audioUpdateFactory != nullptr && audioDispatcher != nullptr && audioContext != nullptr)
    {
        userDispatcher->setRemoteFactory (audioUpdateFactory);
        audioDispatcher->setRemoteFactory (&messageUpdateFactory);
        StateModelUpdateFactory::linkBothWays (*audioUpdateFactory, messageUpdateFactory);

        // From here on what the audio copy replaces is freed on this side.
        messageContext.generation = audioContext->generation;
        if (auto* audioDisposer = dynamic_cast<ActiveZoneDisposer*> (audioContext->disposer))
            audioDisposer->setActive (true);
        // The message document was created without fillInitialState. It takes its content, start
        // values included, from the audio copy here, so both sides begin alike.
        if (messageDocument != nullptr && audioContext->root != nullptr)
            messageDocument->getDirectModifier().assignFrom (
                *audioContext->root, StateUpdateContext::ofKind (audioContext->root->getDefaultChangeKind()));
    }
    fillServiceOwned (d, std::move (document));

    // The document, event factories and queues are registered by now, so the product's
    // notifications can look them up.
    createNotifications();

    // Fetched from the registry because the local owning pointers were moved into the immediate
    // queue above.
    auto* directEvents = getService<EventFactory> (d, ServiceKeys::directEventFactory());
    auto* directUpdates = getService<StateModelUpdateFactory> (d, ServiceKeys::directStateModelUpdateFactory());
    fillServiceOwned (d, std::make_unique<TransmitTarget> (directUpdates, getService<PluginStateBase> (d), directEvents));

    // Filled last, so released first when the domain is cleared: stops the
    // workers and drains the task queues while every other service still exists.
    fillServiceOwned (d, std::make_unique<DestructionService> ([this] { shutDownMessageDomain(); }),
                      ServiceKeys::messageDomainDestructionService());
    return *this;
}

// The order is the point of this method: stop the workers, run what is waiting while the sides are
// still linked, cut the links, detach the dispatchers from the other side, run the queues once
// more, then clear the disposers. Services missing from a domain are skipped, so it also copes
// with an instance without an audio side.
void ProductFactoryBase::shutDownMessageDomain()
{
    constexpr auto i = ServiceDomain::instance;
    auto* audioQueue = getService<TaskQueue> (ServiceDomain::audio);
    auto* messageQueue = getService<TaskQueue> (ServiceDomain::message);

    // Audio runs first, so what its tasks pass on to the message side is handled in the same call.
    // What the message tasks send back to the audio queue waits for the next call.
    const auto runQueues = [audioQueue, messageQueue]
    {
        if (audioQueue != nullptr)
            audioQueue->runPending();
        if (messageQueue != nullptr)
            messageQueue->runPending();
    };

    // Comes before the draining, as a worker that still runs could post new tasks behind it.
    if (auto* workers = getService<WorkerHandler> (i))
        workers->stopAllWorkers();

    // No audio callback and no timer runs any more: this thread drains both sides.
    runQueues();

    // Cut only after the run above. An event or root update still queued at this point would no
    // longer reach the other copy.
    if (auto* instanceEventFactory = getService<EventFactory> (i))
        LinkableTaskFactory::unlink (*instanceEventFactory);
    if (auto* messageUpdateFactory = getService<StateModelUpdateFactory> (ServiceDomain::message))
        LinkableTaskFactory::unlink (*messageUpdateFactory);

    // With the links gone, what runs here is no longer passed on to the audio side.
    if (messageQueue != nullptr)
        messageQueue->runPending();

    // From here on changes apply where they are made and disposals free at
    // once: the audio copy's disposer, switched on at set-up, goes off.
    auto* audioContext = getService<StateModelUpdateFactoryContext> (ServiceDomain::audio);
    auto* messageContext = getService<StateModelUpdateFactoryContext> (ServiceDomain::message);
    // Cleared on both sides, because initMessageDomain pointed the two dispatchers at each other's
    // update factories.
    if (auto* audioDispatcher = getService<AudioModificationDispatcher> (ServiceDomain::audio))
        audioDispatcher->setRemoteFactory (nullptr);
    if (auto* userDispatcher = findUserDispatcher (getService<ModuleStateModelEnvironment> (ServiceDomain::message)))
        userDispatcher->setRemoteFactory (nullptr);
    if (audioContext != nullptr)
        if (auto* audioDisposer = dynamic_cast<ActiveZoneDisposer*> (audioContext->disposer))
            audioDisposer->setActive (false);

    // Picks up tasks that crossed over late, such as those the message queue sent to the audio
    // queue in the first run, after the audio queue had already had its turn.
    runQueues();

    // The documents go before the queues that may still hold tasks; what
    // those tasks carry is freed at once when they are disposed of.
    for (auto* context : { audioContext, messageContext })
        if (context != nullptr)
            context->disposer = nullptr;
}

// Needs the message domain, whose services it lends to the editor under the same keys; one that is
// not registered there is left out. The services after that are created anew on each call and
// belong to the editor domain.
void ProductFactoryBase::initEditorDomain()
{
    constexpr auto d = ServiceDomain::editor;
    constexpr auto m = ServiceDomain::message;

    // Non-owning copies of the message-side services the editor uses.
    for (auto* key : { &ServiceKeys::pluginStateBase(), &ServiceKeys::directEventFactory(),
                       &ServiceKeys::eventFactory(), &ServiceKeys::abstractEventDispatcher(),
                       &ServiceKeys::stateModelTreeTargetProvider(), &ServiceKeys::notifications() })
        if (auto* service = getService<Service> (m, *key))
            fillService (d, service, *key);

    fillServiceOwned (d, std::make_unique<BufferedImageHandler>());
    auto openGl = std::make_unique<OpenGlHandler> (*this);
    openGl->setOpenGlActive (true);
    fillServiceOwned (d, std::move (openGl));
    fillServiceOwned (d, std::make_unique<UiModifierState> (*this));
    fillServiceOwned (d, std::make_unique<StateControls> (*this));
    fillServiceOwned (d, std::make_unique<Dialogs> (*this));
    fillServiceOwned (d, std::make_unique<MainMenuBuilder>());
    fillServiceOwned (d, std::make_unique<DmLookAndFeel> (*this));
    // Registered under its base type, so that code asking for DmMouse gets the desktop version.
    fillServiceOwned<DmMouse> (d, std::make_unique<DesktopMouse>());
    fillServiceOwned (d, std::make_unique<UiCache>());
    fillServiceOwned (d, std::make_unique<TimerSlaves> (*this));
    fillServiceOwned (d, std::make_unique<StylesCache> (*this));

    // Runs last because the product's override uses services registered above, such as the
    // OpenGlHandler.
    createUiServices();
}
