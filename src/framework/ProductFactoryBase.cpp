#include "framework/ProductFactoryBase.h"

#include "audio/AudioMath.h"
#include "editor/Texts.h"
#include "editor/UpdateCheck.h"
#include "framework/CollectingEventFactory.h"
#include "framework/DestructionService.h"
#include "framework/EventDispatcher.h"
#include "framework/FilePathManager.h"
#include "framework/HostInfo.h"
#include "framework/ImmediateTaskQueue.h"
#include "framework/ModuleStateModelEnvironmentFactory.h"
#include "framework/Preferences.h"
#include "framework/WorkerHandler.h"
#include "ui/BufferedImageHandler.h"
#include "ui/Dialogs.h"
#include "ui/DmLookAndFeel.h"
#include "ui/DmMouse.h"
#include "ui/MainMenuBuilder.h"
#include "ui/OpenGlHandler.h"
#include "ui/StateControls.h"
#include "ui/StylesCache.h"
#include "ui/TimerSlaves.h"
#include "ui/UiCache.h"
#include "ui/UiModifierState.h"

ProductFactoryBase::ProductFactoryBase()
{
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

const BusesProperties& ProductFactoryBase::getBusesProperties()
{
    if (busesProperties == nullptr)
        busesProperties = std::make_unique<BusesProperties> (createBusesProperties());
    return *busesProperties;
}

ProductFactoryBase& ProductFactoryBase::initBaseDomain()
{
    constexpr auto d = ServiceDomain::instance;

    fillServiceOwned (d, std::make_unique<Preferences> (*this, getProductInfo(), createPreferenceStore()));
    fillServiceOwned (d, std::make_unique<AudioMath> (*this));
    fillServiceOwned (d, std::make_unique<HostInfo>());

    auto filePaths = std::make_unique<FilePathManager>();
    auto* filePathManager = filePaths.get();
    fillServiceOwned (d, std::move (filePaths));
    fillServiceOwned (d, std::make_unique<ModuleStateModelEnvironmentFactory> (filePathManager));

    auto dispatcher = std::make_unique<EventDispatcher>();
    auto* instanceDispatcher = dispatcher.get();
    fillServiceOwned (d, std::move (dispatcher), ServiceKeys::abstractEventDispatcher());
    fillServiceOwned (d, std::make_unique<CollectingEventFactory> (*instanceDispatcher),
                      ServiceKeys::eventFactory());

    auto handler = std::make_unique<WorkerHandler> (*this);
    auto* workerHandler = handler.get();
    fillServiceOwned (d, std::move (handler));

    auto& texts = Texts::getInstance();
    if (! texts.isLoaded())
        texts.load ({ 2, {} }, 0);

    // Owned by the worker handler.
    auto updateCheck = std::make_unique<UpdateCheck> (*this);
    fillService (d, updateCheck.get());
    workerHandler->addWorker (std::move (updateCheck));

    createProductServices();
    return *this;
}

ProductFactoryBase& ProductFactoryBase::initAudioDomain()
{
    constexpr auto d = ServiceDomain::audio;

    // The audio document and its module environment are created here.

    auto dispatcher = std::make_unique<EventDispatcher>();
    auto& audioDispatcher = *dispatcher;
    fillServiceOwned (d, std::move (dispatcher), ServiceKeys::abstractEventDispatcher());

    // Owned by the queues below; the registry only points at them.
    auto eventFactory = std::make_unique<EventFactory> (audioDispatcher);
    auto directEventFactory = std::make_unique<EventFactory> (audioDispatcher, eventFactory.get());
    fillService (d, eventFactory.get(), ServiceKeys::eventFactory());
    fillService (d, directEventFactory.get(), ServiceKeys::directEventFactory());

    // The state-update context and factory, the host-parameter update factory
    // and the audio modification dispatcher with its environment are filled
    // here; the update factories join the audio queue after the event factory.

    // Two tasks per registered state model (at least per host parameter), and room to spare.
    const int stateModelCount = 0;
    const int capacity = 2 * juce::jmax (stateModelCount, getProductInfo().parameterCount) + 1000;
    auto queue = std::make_unique<TaskQueue> (capacity, "audio");
    queue->addTaskFactory (std::move (eventFactory));
    fillServiceOwned (d, std::move (queue));

    auto immediateQueue = std::make_unique<ImmediateTaskQueue> (2, "iaudio");
    immediateQueue->addTaskFactory (std::move (directEventFactory));
    fillServiceOwned (d, std::move (immediateQueue));

    // The host-parameter handler and the audio document are filled here.

    createAudioProcessors();
    return *this;
}

ProductFactoryBase& ProductFactoryBase::initMessageDomain()
{
    constexpr auto d = ServiceDomain::message;
    constexpr auto i = ServiceDomain::instance;

    // The message-side document, its environment, state-update context and
    // factories and the user modification dispatcher are created here.

    auto* instanceDispatcher = getService<AbstractEventDispatcher> (i);
    auto* instanceEventFactory = getService<EventFactory> (i);
    auto directEventFactory = std::make_unique<CollectingEventFactory> (*instanceDispatcher, instanceEventFactory);
    fillService (d, instanceDispatcher);
    fillService (d, directEventFactory.get(), ServiceKeys::directEventFactory());
    fillService (d, instanceEventFactory);

    // The environment and its target provider are filled here.

    const int stateModelCount = 0;
    auto queue = std::make_unique<TaskQueue> (2 * stateModelCount + 1000, "ui");
    queue->attachTaskFactory (*instanceEventFactory);
    fillServiceOwned (d, std::move (queue));

    auto immediateQueue = std::make_unique<ImmediateTaskQueue> (2, "iui");
    immediateQueue->addTaskFactory (std::move (directEventFactory));
    fillServiceOwned (d, std::move (immediateQueue));

    // An event posted on either side runs there first and then once on the other.
    if (auto* audioEventFactory = getService<EventFactory> (ServiceDomain::audio))
    {
        LinkableTaskFactory::link (*audioEventFactory, *instanceEventFactory);
        LinkableTaskFactory::link (*instanceEventFactory, *audioEventFactory);
    }
    // The modification dispatchers' remote factories and the links between
    // the audio and message state-update factories are set here; then the
    // message-side document is made equal to the audio document and filled.

    createNotifications();

    // The transmit target is filled here.

    // Filled last, so released first when the domain is cleared: stops the
    // workers and drains the task queues while every other service still exists.
    fillServiceOwned (d, std::make_unique<DestructionService> ([this] { shutDownMessageDomain(); }),
                      ServiceKeys::messageDomainDestructionService());
    return *this;
}

void ProductFactoryBase::shutDownMessageDomain()
{
    constexpr auto i = ServiceDomain::instance;
    auto* audioQueue = getService<TaskQueue> (ServiceDomain::audio);
    auto* messageQueue = getService<TaskQueue> (ServiceDomain::message);

    const auto runQueues = [audioQueue, messageQueue]
    {
        if (audioQueue != nullptr)
            audioQueue->runPending();
        if (messageQueue != nullptr)
            messageQueue->runPending();
    };

    if (auto* workers = getService<WorkerHandler> (i))
        workers->stopAllWorkers();

    // No audio callback and no timer runs any more: this thread drains both sides.
    runQueues();

    if (auto* instanceEventFactory = getService<EventFactory> (i))
        LinkableTaskFactory::unlink (*instanceEventFactory);
    // The message state-update factory is unlinked here.

    if (messageQueue != nullptr)
        messageQueue->runPending();

    // The dispatchers' remote factories are cut and the message document's
    // disposer is switched off here.

    runQueues();
}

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

    auto bufferedImages = std::make_unique<BufferedImageHandler>();
    auto openGl = std::make_unique<OpenGlHandler> (*bufferedImages);
    openGl->switchOpenGl (true);
    fillServiceOwned (d, std::move (bufferedImages));
    fillServiceOwned (d, std::move (openGl));
    fillServiceOwned (d, std::make_unique<UiModifierState> (*this));
    fillServiceOwned (d, std::make_unique<StateControls> (*this));
    fillServiceOwned (d, std::make_unique<Dialogs> (*this));
    fillServiceOwned (d, std::make_unique<MainMenuBuilder>());
    fillServiceOwned (d, std::make_unique<DmLookAndFeel> (*this));
    fillServiceOwned (d, std::make_unique<DmMouse>());
    fillServiceOwned (d, std::make_unique<UiCache>());
    fillServiceOwned (d, std::make_unique<TimerSlaves> (*this));
    fillServiceOwned (d, std::make_unique<StylesCache> (*this));

    createUiServices();
}
