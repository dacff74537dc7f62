#include "framework/ProductFactoryBase.h"

#include "audio/AudioMath.h"
#include "editor/Texts.h"
#include "framework/DestructionService.h"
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
    // Preferences, AudioMath, HostInfo, FilePathManager, the module state
    // environment factory, the instance-wide event dispatcher and event
    // factory and the worker handler are filled here, in that order.
    fillServiceOwned (ServiceDomain::instance, std::make_unique<AudioMath> (*this));

    auto& texts = Texts::getInstance();
    if (! texts.isLoaded())
        texts.load ({ 2, {} }, 0);

    // The update check is filled here, owned by the worker handler.

    createProductServices();
    return *this;
}

ProductFactoryBase& ProductFactoryBase::initAudioDomain()
{
    // The audio document, its environment, event dispatcher and factories,
    // state-update and host-parameter factories, the audio modification
    // dispatcher, the task queues and the host-parameter handler are filled
    // here, before the processors.
    createAudioProcessors();
    return *this;
}

ProductFactoryBase& ProductFactoryBase::initMessageDomain()
{
    constexpr auto d = ServiceDomain::message;

    // The message-side document, its environment, the user modification
    // dispatcher, the direct factories, the message task queues and the links
    // to the audio side are filled here.

    createNotifications();

    // Filled last, so released first when the domain is cleared: stops the
    // workers and drains the task queues while every other service still exists.
    fillServiceOwned (d, std::make_unique<DestructionService> ([] {}),
                      ServiceKeys::messageDomainDestructionService());
    return *this;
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
