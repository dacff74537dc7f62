#pragma once

#include "framework/events/EventDispatcher.h"
#include "framework/events/EventFactory.h"
#include "framework/events/EventResponder.h"
#include "framework/preferences/PreferenceKeys.h"
#include "framework/preferences/Preferences.h"
#include "platform/LinuxPreferenceStore.h"
#include "plugin_state/clipboard/WaveClipboard.h"
#include "support/SyntheticMouseEvents.h"
#include "support/TemporaryFolder.h"
#include "ui/components/DmComponent.h"
#include "ui/services/UiModifierState.h"
#include "wave_editor/WaveEditorRig.h"
#include "wave_editor/WaveSelectionData.h"
#include "wave_editor/input/WaveControlMouseInput.h"
#include "wave_editor/pen/WavePenController.h"
#include "wave_editor/points/WavePointsController.h"

#include <juce_events/juce_events.h>

// Keeps the string events it receives: (id, text).
struct PostedTexts : public EventResponder
{
    void handleEvent (const Event& e) override { posted.push_back ({ e.id, e.getText() }); }
    std::vector<std::pair<int, juce::String>> posted;
};

// The services a wave control's commands reach beyond the toolkit's test
// set: the editor's event factory (events go to `texts` when the rig's queue
// runs), preferences and a wave clipboard in a folder of their own, and the
// modifier-key states.
struct WaveCommandServices
{
    explicit WaveCommandServices (UiTestServices& services)
    {
        auto& provider = services.provider;
        auto owned = std::make_unique<EventFactory> (dispatcher);
        factory = owned.get();
        services.queue->addTaskFactory (std::move (owned));
        provider.fillService (ServiceDomain::editor, factory);
        dispatcher.addListener (&texts, WaveGuiUtil::hintEventId);
        dispatcher.addListener (&texts, WaveEditUtil::userMessageEventId);

        provider.fillServiceOwned (ServiceDomain::instance,
                                   std::make_unique<Preferences> (provider, product, std::make_shared<LinuxPreferenceStore> (folder.get())));
        preferences = provider.getService<Preferences> (ServiceDomain::instance);
        clipboard = std::make_unique<WaveClipboard> (folder.get().getChildFile ("Drovemark").getChildFile ("WaveClipboard.json"));
        provider.fillService (ServiceDomain::instance, clipboard.get());
        provider.fillServiceOwned (ServiceDomain::editor, std::make_unique<UiModifierState> (provider));
        modifiers = provider.getService<UiModifierState> (ServiceDomain::editor);
    }

    TemporaryFolder folder;
    ProductInfo product;
    EventDispatcher dispatcher;
    EventFactory* factory = nullptr;
    PostedTexts texts;
    Preferences* preferences = nullptr;
    std::unique_ptr<WaveClipboard> clipboard;
    UiModifierState* modifiers = nullptr;
};

// A wave control's editing side around the rig's 128 x 100 control (64 wave
// units per pixel, level 0 on row 50): points, pen and the mouse input, which
// follows the wave as the control would (syncing the selection after every
// change). Events are made by hand with times relative to `events.base`; the
// pointer is the rig's recording mouse. Menus are caught, not shown.
struct WaveInputRig : public WaveControlRig
{
    WaveCommandServices commands { services };
    // The editor the control sits in, so that cursor changes made through
    // the control reach the recording mouse.
    DmComponent editor { provider };
    LevelCurve curve { 0.0f };
    PenProvider pens;
    bool penMode = false;
    juce::int64 now = 1000;
    std::unique_ptr<WavePointsController> points;
    std::unique_ptr<WavePenController> pen;
    std::unique_ptr<WaveControlMouseInput> input;
    std::unique_ptr<StateModel::FunctionListener<std::function<void (const StateUpdateContext&, StateModel&)>>> follower;
    SyntheticMouseEvents events { control };
    WaveMenuEntries lastMenu;
    int menusShown = 0;

    explicit WaveInputRig (const std::vector<WavePoint>& initial = {}) : WaveControlRig (initial)
    {
        editor.setSize (control.getWidth(), control.getHeight());
        editor.addAndMakeVisible (control);
        // Again, now that the editor's event factory and the clipboard exist.
        auto formatter = gui->textFormatter;
        gui = std::make_unique<WaveGuiUtil> (WaveGuiUtil::Setup { provider, logged.wave, control, nullptr, {}, {}, {} });
        gui->textFormatter = formatter;
        pens.pens.push_back ({ 0, { { 0.0f, 0.0f, 3 }, { 1.0f, 1.0f, 3 } }, {} });
        points = std::make_unique<WavePointsController> (wave(), curve, *gui, snap, [this] (juce::ModifierKeys) { return penMode; });
        points->clock = [this] { return now; };
        pen = std::make_unique<WavePenController> (WavePenController::Parts { pens, curve, wave(), *gui, grid, *points, settings });
        input = std::make_unique<WaveControlMouseInput> (WaveControlMouseInput::Parts {
            provider, control, wave(), settings, *gui, grid, snap, *points, *pen, [this] (juce::ModifierKeys) { return penMode; }, {} });
        input->getEditUtil().menuPresenter = [this] (WaveMenuEntries entries, juce::Component&, std::optional<juce::Rectangle<int>>, std::function<void()> closed)
        {
            lastMenu = std::move (entries);
            ++menusShown;
            if (closed)
                closed();
        };
        std::function<void (const StateUpdateContext&, StateModel&)> follow = [this] (const StateUpdateContext&, StateModel&)
        {
            if (input != nullptr)
                input->waveChanged();
        };
        follower = std::make_unique<StateModel::FunctionListener<decltype (follow)>> (wave(), follow);
        wave().addListener (follower.get());
    }

    ~WaveInputRig()
    {
        commands.dispatcher.removeListener (&commands.texts);
        follower.reset();
        input.reset();
        editor.removeChildComponent (&control);
    }

    juce::MouseEvent at (juce::Point<int> p, juce::ModifierKeys mods, juce::int64 ms = 0, int clicks = 1)
    {
        return events.at (p.toFloat(), mods, ms, clicks);
    }

    static juce::ModifierKeys left (int extra = 0) { return SyntheticMouseEvents::left (extra); }

    // A press at `from`, then drags through `path`, then a release at the
    // last position; one event every `stepMs` after the press.
    void press (juce::Point<int> from, int extra = 0, juce::int64 ms = 0)
    {
        events.downPosition = from.toFloat();
        pressTime = ms;
        input->mouseDown (at (from, left (extra), ms));
    }

    void drag (juce::Point<int> to, int extra = 0, juce::int64 ms = 50) { input->mouseDrag (atPressed (to, left (extra), ms)); }
    void release (juce::Point<int> to, int extra = 0, juce::int64 ms = 60) { input->mouseUp (atPressed (to, left (extra), ms)); }

    // An event whose press happened at the last press time.
    juce::MouseEvent atPressed (juce::Point<int> p, juce::ModifierKeys mods, juce::int64 ms)
    {
        const juce::Time down (events.base + pressTime);
        const juce::Time time (events.base + ms);
        return juce::MouseEvent (juce::Desktop::getInstance().getMainMouseSource(), p.toFloat(), mods,
                                 juce::MouseInputSource::defaultPressure, 0.0f, 0.0f, 0.0f, 0.0f, &control, &control, time,
                                 events.downPosition, down, 1, false);
    }

    void click (juce::Point<int> p, int extra = 0)
    {
        press (p, extra);
        release (p, extra, 30);
    }

    // Holds these keys (ModifierSample bits) in the modifier states.
    void holdKeys (bool shift, bool control, bool alt)
    {
        services.mouse->keys.shift = shift;
        services.mouse->keys.control = control;
        services.mouse->keys.alt = alt;
        commands.modifiers->run();
    }

    // Delivers what was posted; the texts posted so far.
    const std::vector<std::pair<int, juce::String>>& posted()
    {
        services.queue->runPending();
        return commands.texts.posted;
    }

    const WavePoint* point (int i) const { return logged.wave.getPoints()[(size_t) i].get(); }
    WaveSelection* selection() const { return input->getSelectionController().getSelection(); }
    juce::int64 pressTime = 0;
};
