#pragma once

#include "editor/window/OpenGlSwitchCountdown.h"
#include "framework/events/EventResponder.h"
#include "framework/services/ServiceProviderCarrier.h"

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_opengl/juce_opengl.h>

#include <functional>
#include <memory>
#include <vector>

class AbstractEventDispatcher;
class AudioProcessorBase;
class CallbackPopupMenu;
class DawParameterHandler;
class Dialogs;
class EventFactory;
class MainMenuBuilder;
class OpenGlHandler;
class PreferenceKey;
class PluginStateBase;
class Preferences;
class ProductFactoryBase;
class TimerSlaves;
class UiFactory;
class UpdateCheck;

// Product-independent part of the editor window the host shows.
//
// Built in two phases and started asynchronously: the product editor's
// constructor calls constructor() (fills the editor domain, reads the OpenGL
// preference, registers the SCALING and SETTINGS sections of the main menu,
// marks the document's "editorOpen"), then init() with the function that
// builds its content. init() applies the stored zoom at once and posts the
// rest: the texts are loaded again, the OpenGL context made when OpenGL is
// on, the product's accent colour applied, then the content built; the
// content's builder ends with completeInit() (zoom again, "AudioEditorBase"
// registered in the editor domain, initialised, start-up hint, update check
// started once per instance). An editor deleted before the posted call runs
// builds nothing.
//
// The zoom scales the children of the editor (the content is laid out at the
// default size); the host's scale factor scales the editor itself.
//
// Closing, in this order: not initialised any more, popup menus dismissed,
// the children deleted (the last first), "editorOpen" false, the editor
// domain cleared, the OpenGL context deleted, the event dispatcher left.
// Message thread.
class AudioEditorBase : public ServiceProviderCarrier,
                        public juce::AudioProcessorEditor,
                        public juce::DragAndDropContainer,
                        public EventResponder,
                        public Service
{
public:
    static const juce::Identifier& serviceKey() { return ServiceKeys::audioEditorBase(); }

    // Main-menu sections of the editor window.
    static constexpr int scalingSection = 6;
    static constexpr int settingsSection = 7;

    AudioEditorBase (juce::AudioProcessor& processor, ProductFactoryBase& factory);
    ~AudioEditorBase() override;

    // The unzoomed size of the content.
    virtual juce::Point<int> getDefaultSize() const = 0;
    // Called by the processor's 50 ms timer while the editor is initialised.
    virtual void startTriggerHintTimers() {}
    // Ascending percentages: 75, 100, 125, 150, 175, 200.
    virtual const std::vector<int>& getZoomLevels() const;

    // True once the start-up has finished; the processor's timer drives the
    // editor's timers only then.
    bool isSetUp() const { return initialised; }

    // The zoom in percent that is applied, and the last scale factor the host
    // reported.
    int getZoomPercent() const { return zoomPercent; }
    float getHostScale() const { return hostScale; }

    // Zooms to `percent`, at most to the largest level that fits the display.
    void setZoom (int percent);
    // The "Scaling" preference's level, or 100.
    void applyStoredZoom();
    // The largest level that fits the display the editor is on; see ZoomFit.
    int getLargestFittingZoom() const;

    // Switches OpenGL drawing on (a new context attached to the top-level
    // component) or off (the context deleted).
    void setOpenGlEnabled (bool on);
    // The "Use OpenGL Graphics" item: switching off is stored at once,
    // switching on only once the countdown's question is answered yes.
    void switchOpenGl();
    juce::OpenGLContext* getOpenGlContext() const { return openGlContext.get(); }
    // The running or last finished confirmation, if any.
    OpenGlSwitchCountdown* getOpenGlCountdown() const { return openGlCountdown.get(); }
    // How the confirmation's question is shown: by default a
    // CountDownOpenGlSwitchDialog through the Dialogs service; without one
    // only the countdown runs.
    void setOpenGlPromptFactory (OpenGlSwitchCountdown::PromptFactory factory) { openGlPromptFactory = std::move (factory); }

    // The start-up hint: product base name, version and the record's suffix.
    juce::String startUpHint() const;

    void paint (juce::Graphics& g) override;
    int getControlParameterIndex (juce::Component& component) override;
    void setScaleFactor (float newScale) override;

protected:
    // Second construction phase; fills the editor domain first.
    void constructor();
    // Applies the stored zoom and posts the start-up; `createUi` builds the
    // content and ends with completeInit(). Called once.
    void init (std::function<void()> createUi);
    // The last start-up step.
    void completeInit();

    ProductFactoryBase& productFactory;

private:
    void startUp (const std::function<void()>& createUi);
    void markEditorOpen (bool open);
    void addScalingItems (CallbackPopupMenu& menu);
    void addSettingsItems (CallbackPopupMenu& menu);
    void openGlAnswered (int result);
    void storePreference (const PreferenceKey& key, const juce::String& value);
    juce::String readPreference (const PreferenceKey& key) const;

    AbstractEventDispatcher* eventDispatcher = nullptr;
    std::unique_ptr<juce::OpenGLContext> openGlContext;

    UpdateCheck* updateCheck = nullptr;
    ProductFactoryBase* factoryService = nullptr;
    Preferences* preferences = nullptr;
    AudioProcessorBase* audioProcessor = nullptr;
    DawParameterHandler* parameterHandler = nullptr;
    EventFactory* eventFactory = nullptr;
    UiFactory* uiFactory = nullptr;
    Dialogs* dialogs = nullptr;
    TimerSlaves* timerSlaves = nullptr;
    MainMenuBuilder* mainMenuBuilder = nullptr;
    OpenGlHandler* openGlHandler = nullptr;
    PluginStateBase* document = nullptr;

    bool initialised = false;
    float hostScale = 1.0f;
    int zoomPercent = 100;

    OpenGlSwitchCountdown::PromptFactory openGlPromptFactory;
    std::unique_ptr<OpenGlSwitchCountdown> openGlCountdown;
};
