/*
 * Runs the product-independent life of a plug-in window: it gathers services, sizes the window,
 * starts the content later on the message thread and keeps zoom, OpenGL and the document's open
 * flag in step. The service pointers are filled by constructor(), so it has to run before init(),
 * which already reads a preference for the zoom. Zoom requests end in setZoom(), which limits them
 * to the display and scales whatever children exist at that moment. An OpenGL switch takes effect
 * first and is stored or undone once openGlAnswered() gets a result. Callbacks that may run after
 * the window is gone hold a SafePointer and then do nothing.
 */
#include "editor/AudioEditorBase.h"

#include "audio/host/DawParameterHandler.h"
#include "audio/processor/AudioProcessorBase.h"
#include "editor/ProductNames.h"
#include "editor/UiFactory.h"
#include "editor/text/Texts.h"
#include "editor/update/UpdateCheck.h"
#include "editor/window/CountDownOpenGlSwitchDialog.h"
#include "editor/window/ZoomFit.h"
#include "framework/events/AbstractEventDispatcher.h"
#include "framework/events/Event.h"
#include "framework/events/EventFactory.h"
#include "framework/factory/ProductFactoryBase.h"
#include "framework/preferences/PreferenceKeys.h"
#include "framework/preferences/Preferences.h"
#include "plugin_state/document/PluginState.h"
#include "state/model/ValueAdapter.h"
#include "ui/Dialogs.h"
#include "ui/controls/ParameterControl.h"
#include "ui/menus/CallbackPopupMenu.h"
#include "ui/menus/MainMenuBuilder.h"
#include "ui/services/OpenGlHandler.h"
#include "ui/services/TimerSlaves.h"

namespace
{
// The change flags that say the editor itself opened or closed. Forced: the
// flag is no part of a loaded document (a load leaves it as it is), so it must
// reach the audio copy even when a load sent off the message thread has reached
// the audio copy but not yet this side (the processor's first state in the VST3
// wrapper, which creates the processor before its message manager; a host
// restoring from a thread of its own). Unforced, the audio side drops it as
// older than that load and the oscilloscope never captures.
constexpr uint8_t editorOpenChangeFlags = StateUpdateContext::noDirty | StateUpdateContext::forceApply;

// The text forms of the OpenGL preference. Code that reads it compares with yes only, so anything
// else, including the empty text readPreference() gives without a preferences service, means off.
const juce::String yes ("yes"), no ("no");
} // namespace

// Looks up no services: the pointers stay null until constructor() has filled the editor domain
// and read them from it.
AudioEditorBase::AudioEditorBase (juce::AudioProcessor& processor, ProductFactoryBase& factory)
    : ServiceProviderCarrier (factory),
      juce::AudioProcessorEditor (processor),
      productFactory (factory)
{
}

AudioEditorBase::~AudioEditorBase()
{
    initialised = false;
    openGlCountdown.reset();
    juce::PopupMenu::dismissAllActiveMenus();
    // removeChildComponent() only detaches a child and returns it, so the delete here is what
    // frees it. Direct children therefore have to be heap objects that nobody else deletes.
    while (getNumChildComponents() > 0)
        delete removeChildComponent (getNumChildComponents() - 1);
    // The document was looked up through the editor domain, so the flag is written before that
    // domain is cleared.
    markEditorOpen (false);
    serviceProvider->getData().clearDomain (ServiceDomain::editor);
    // Deleting the context detaches it, which has to happen while this editor is still a live
    // component.
    openGlContext.reset();
    if (eventDispatcher != nullptr && getDispatcher() == eventDispatcher)
        eventDispatcher->removeListener (this);
}

// The stored zoom, the fitting limit and the menu all ask here, so an override changes the three
// together.
const std::vector<int>& AudioEditorBase::getZoomLevels() const
{
    return ZoomFit::levels();
}

//==============================================================================
// Start-up

void AudioEditorBase::constructor()
{
    // The lookups below read from the domain this fills; made earlier, they would miss the
    // editor's own services.
    productFactory.initEditorDomain();

    constexpr auto e = ServiceDomain::editor;
    const auto& p = *serviceProvider;
    eventDispatcher = p.getService<AbstractEventDispatcher> (e);
    updateCheck = p.getService<UpdateCheck> (ServiceDomain::instance);
    factoryService = p.getService<ProductFactoryBase> (ServiceDomain::instance);
    preferences = p.getService<Preferences> (ServiceDomain::instance);
    audioProcessor = p.getService<AudioProcessorBase> (ServiceDomain::audio);
    parameterHandler = p.getService<DawParameterHandler> (ServiceDomain::audio);
    eventFactory = p.getService<EventFactory> (e);
    uiFactory = p.getService<UiFactory> (e);
    dialogs = p.getService<Dialogs> (e);
    timerSlaves = p.getService<TimerSlaves> (e);
    mainMenuBuilder = p.getService<MainMenuBuilder> (e);
    openGlHandler = p.getService<OpenGlHandler> (e);
    document = p.getService<PluginStateBase> (e);
    initialised = false;
    hostScale = 1.0f;
    zoomPercent = 100;

    // Only the handler's flag is set here. startUp() reads it later to decide whether a context is
    // made.
    if (openGlHandler != nullptr)
        openGlHandler->setOpenGlActive (readPreference (PreferenceKeys::useOpenGl()) == yes);
    if (dialogs != nullptr)
        openGlPromptFactory = CountDownOpenGlSwitchDialog::promptFactory (*dialogs);

    if (mainMenuBuilder != nullptr)
    {
        juce::Component::SafePointer<AudioEditorBase> safe (this);
        mainMenuBuilder->addItemProvider (scalingSection, [safe] (CallbackPopupMenu& menu)
        {
            if (safe != nullptr)
                safe->addScalingItems (menu);
        });
        // The settings section has the OpenGL switch as its one item, so it is left out altogether
        // when OpenGL is not offered.
        if (openGlHandler != nullptr && openGlHandler->isOpenGlOffered())
            mainMenuBuilder->addItemProvider (settingsSection, [safe] (CallbackPopupMenu& menu)
            {
                if (safe != nullptr)
                    safe->addSettingsItems (menu);
            });
    }

    markEditorOpen (true);
}

void AudioEditorBase::init (std::function<void()> createUi)
{
    jassert (createUi != nullptr);
    // Gives the window its size before the constructor returns, as JUCE expects of an editor,
    // although the content is still to come.
    applyStoredZoom();

    juce::Component::SafePointer<AudioEditorBase> safe (this);
    // By the time the message runs, the derived editor's constructor has returned, so createUi can
    // use the complete object.
    juce::MessageManager::callAsync ([safe, createUi = std::move (createUi)]
    {
        if (auto* editor = safe.getComponent())
            editor->startUp (createUi);
    });
}

void AudioEditorBase::startUp (const std::function<void()>& createUi)
{
    Texts::getInstance().load();

    if (openGlHandler != nullptr && openGlHandler->isOpenGlActive())
    {
        auto context = std::make_unique<juce::OpenGLContext>();
        // JUCE takes the required version into account when the context is attached, so it is set
        // before attachTo().
        context->setOpenGLVersionRequired (juce::OpenGLContext::openGL3_2);
        openGlContext = std::move (context);
        openGlContext->attachTo (*this);
    }

    if (uiFactory != nullptr)
        uiFactory->applyAccentColour();

    if (createUi)
        createUi();
}

void AudioEditorBase::completeInit()
{
    // setZoom() transforms only the children present when it runs. The call in init() came before
    // the content was built, so without this one the content would stay at 100% inside a window of
    // the zoomed size.
    applyStoredZoom();
    serviceProvider->fillService (ServiceDomain::editor, this);
    initialised = true;

    if (eventFactory != nullptr)
        eventFactory->postStringEvent (EventIds::hint, startUpHint());

    // Once per instance, not once per editor.
    if (updateCheck != nullptr)
        updateCheck->startOnce();
}

juce::String AudioEditorBase::startUpHint() const
{
    // Base name N, version V and suffix S give "N V. S"; an empty suffix leaves "N V".
    auto hint = productBaseName() + " " + JucePlugin_VersionString;
    const auto& suffix = productFactory.getProductInfo().versionSuffix;
    if (suffix.isNotEmpty())
        hint << ". " << suffix;
    return hint;
}

void AudioEditorBase::markEditorOpen (bool open)
{
    auto* state = dynamic_cast<PluginState*> (document);
    // An editor domain without a usable document falls back to the one in the message domain; if
    // that fails too, the flag is not written.
    if (state == nullptr)
        state = dynamic_cast<PluginState*> (serviceProvider->getService<PluginStateBase> (ServiceDomain::message));
    if (state == nullptr)
        return;

    auto context = StateUpdateContext::ofKind (StateUpdateContext::unspecified);
    context.flags = editorOpenChangeFlags;
    state->metaData.editorOpen.getSimpleModifier().set (open, context);
}

//==============================================================================
// Zoom

void AudioEditorBase::applyStoredZoom()
{
    // setZoom() may lower the stored level to fit but does not write it back, so the user's choice
    // returns when a larger display has room for it.
    setZoom (ZoomFit::fromStoredText (readPreference (PreferenceKeys::scaling()), getZoomLevels()));
}

int AudioEditorBase::getLargestFittingZoom() const
{
    // The window's middle decides which display counts when it straddles two: at 100, 50 with a
    // size of 600 x 400 the point is 400, 250.
    const auto centre = getScreenPosition() + juce::Point<int> (getWidth() / 2, getHeight() / 2);

    // Stays empty when no display is found; ZoomFit is then left to pick the level.
    std::optional<juce::Rectangle<int>> userArea;
    if (auto* display = juce::Desktop::getInstance().getDisplays().getDisplayForPoint (centre))
        userArea = display->userArea;

    return ZoomFit::largestFitting (userArea, getDefaultSize(), hostScale, getZoomLevels());
}

void AudioEditorBase::setZoom (int percent)
{
    // Fractions of a pixel are cut off: a default size of 600 x 321 at 125% becomes 750 x 401.
    const int zoom = juce::jmin (percent, getLargestFittingZoom());
    const float scale = (float) zoom / 100.0f;
    const auto defaultSize = getDefaultSize();
    const int width = (int) ((float) defaultSize.x * scale);
    const int height = (int) ((float) defaultSize.y * scale);

    const auto oldSize = getBounds().getBottomRight() - getPosition();
    setBounds (getX(), getY(), width, height);

    // A size that should have changed but is still the old one means the resize was refused. The
    // children then keep their transform and zoomPercent its value, so content and window still
    // match. When the wanted size equals the old one nothing counts as refused and the transforms
    // are still applied, which completeInit() needs for content just built in a window already of
    // the right size.
    const bool wanted = juce::Point<int> (width, height) != oldSize;
    const bool refused = wanted && getWidth() == oldSize.x && getHeight() == oldSize.y;
    if (refused)
    {
        resized();
        return;
    }

    // Holds the level after fitting, not the one asked for, so the menu ticks what is really
    // shown.
    zoomPercent = zoom;
    const auto transform = juce::AffineTransform::scale (scale);
    for (auto* child : getChildren())
        child->setTransform (transform);
}

void AudioEditorBase::setScaleFactor (float newScale)
{
    juce::AudioProcessorEditor::setScaleFactor (newScale);
    // Set before setZoom(), because getLargestFittingZoom() reads it to find the limit.
    hostScale = newScale;
    setZoom (zoomPercent);

    // JUCE's plug-in wrappers give the editor its previous size back right
    // after this call, undoing a zoom that the new scale made smaller; the
    // zoom's size is applied once more when they are done.
    juce::Component::SafePointer<AudioEditorBase> safe (this);
    juce::MessageManager::callAsync ([safe]
    {
        if (safe != nullptr)
            safe->setZoom (safe->zoomPercent);
    });
}

void AudioEditorBase::addScalingItems (CallbackPopupMenu& menu)
{
    // Levels that do not fit stay in the list but disabled: with 150 as the largest, 175 and 200
    // cannot be picked.
    const int largest = getLargestFittingZoom();
    for (const int level : getZoomLevels())
    {
        juce::Component::SafePointer<AudioEditorBase> safe (this);
        menu.addItem ([safe, level]
                      {
                          if (safe == nullptr)
                              return;
                          safe->storePreference (PreferenceKeys::scaling(), juce::String (level));
                          safe->setZoom (level);
                      },
                      juce::String (level) + "%", level <= largest, level == zoomPercent);
    }
}

//==============================================================================
// OpenGL

void AudioEditorBase::addSettingsItems (CallbackPopupMenu& menu)
{
    juce::Component::SafePointer<AudioEditorBase> safe (this);
    // The tick follows the stored preference, not the current drawing mode, so it does not appear
    // until the countdown's question has been answered yes.
    menu.addItem ([safe]
                  {
                      if (safe != nullptr)
                          safe->switchOpenGl();
                  },
                  "Use OpenGL Graphics", true, readPreference (PreferenceKeys::useOpenGl()) == yes);
}

void AudioEditorBase::setOpenGlEnabled (bool on)
{
    if (on)
    {
        auto* topLevel = static_cast<juce::Component*> (this);
        while (auto* parent = topLevel->getParentComponent())
            topLevel = parent;

        // The old context goes before the new one is made, so two never compete for the window.
        openGlContext.reset();
        auto context = std::make_unique<juce::OpenGLContext>();
        context->setOpenGLVersionRequired (juce::OpenGLContext::openGL3_2);
        openGlContext = std::move (context);
        openGlContext->attachTo (*topLevel);
    }
    else
    {
        openGlContext.reset();
    }

    if (openGlHandler != nullptr)
        openGlHandler->setOpenGlActive (on);
}

void AudioEditorBase::switchOpenGl()
{
    // A question still open is answered by this switch.
    openGlCountdown.reset();

    const bool on = openGlHandler == nullptr || ! openGlHandler->isOpenGlActive();
    setOpenGlEnabled (on);

    if (! on)
    {
        storePreference (PreferenceKeys::useOpenGl(), no);
        return;
    }

    // OpenGL is already on while the question runs. No answer counts as a no in openGlAnswered(),
    // so a display that shows nothing readable recovers by itself.
    juce::Component::SafePointer<AudioEditorBase> safe (this);
    openGlCountdown = std::make_unique<OpenGlSwitchCountdown> (openGlPromptFactory, [safe] (int result)
    {
        if (safe != nullptr)
            safe->openGlAnswered (result);
    });
    openGlCountdown->start();
}

// Called from the running countdown, so openGlCountdown must not be reset in here: that would
// destroy the object whose callback is executing. A result other than yes, no or timedOut changes
// nothing.
void AudioEditorBase::openGlAnswered (int result)
{
    auto& texts = Texts::getInstance();
    if (result == OpenGlSwitchCountdown::yes)
    {
        storePreference (PreferenceKeys::useOpenGl(), yes);
        if (eventFactory != nullptr)
            eventFactory->postStringEvent (EventIds::message, texts.openGlActivated.get());
    }
    else if (result == OpenGlSwitchCountdown::no || result == OpenGlSwitchCountdown::timedOut)
    {
        storePreference (PreferenceKeys::useOpenGl(), no);
        openGlContext.reset();
        if (openGlHandler != nullptr)
            openGlHandler->setOpenGlActive (false);
        // A plain no was the user's own act and goes without a message; only a timeout is
        // reported.
        if (result == OpenGlSwitchCountdown::timedOut && eventFactory != nullptr)
            eventFactory->postStringEvent (EventIds::message, texts.openGlTimeout.get());
    }
}

//==============================================================================

void AudioEditorBase::paint (juce::Graphics& g)
{
    // This is what shows until the posted start-up has built the content.
    g.fillAll (juce::Colours::black);
}

// Tells the host which parameter lies under a component. The control's own index wins; failing
// that, the id of the model behind its adapter is looked up. -1 is JUCE's answer for "no
// parameter".
int AudioEditorBase::getControlParameterIndex (juce::Component& component)
{
    auto* control = dynamic_cast<ParameterControl*> (&component);
    if (control == nullptr)
        return -1;
    if (const auto own = control->parameterIndex())
        return *own;
    if (parameterHandler == nullptr)
        return -1;
    if (auto* adapter = control->valueAdapter())
        return parameterHandler->getParameterIndex (adapter->getModel().getId());
    return -1;
}

juce::String AudioEditorBase::readPreference (const PreferenceKey& key) const
{
    return preferences != nullptr ? preferences->get (key) : juce::String();
}

// Without a preferences service the value is dropped, and the choice lasts only as long as this
// editor.
void AudioEditorBase::storePreference (const PreferenceKey& key, const juce::String& value)
{
    if (preferences != nullptr)
        preferences->set (key, value);
}
