/*
 * Keeps the editor's controls and the document in step through state listeners. The document's
 * speed type is the leading value: the mode buttons and the loop toggle write it, and its listener
 * then derives the mode, the loop flag, the toggle's visibility and the armed hints from it.
 * createUi looks up the services, builds the content and only then registers the listeners,
 * because registration already runs several handlers against the controls. The controls are held
 * through safe pointers, which turn null when a control is deleted.
 */
#include "editor/AudioEditor.h"

#include "audio/math/AudioMath.h"
#include "editor/StateListeners.h"
#include "editor/screen/MainScreen.h"
#include "editor/text/Texts.h"
#include "ui/Dialogs.h"
#include "plugin_state/document/PluginState.h"
#include "plugin_state/transmit/TidewellStateTransmitter.h"
#include "plugin_state/wave/IndexedWaveStateModel.h"
#include "ui/controls/TipClientHolder.h"
#include "ui/controls/click/ClickControl.h"
#include "ui/controls/click/FlipControl.h"
#include "ui/controls/move/MoveControl.h"
#include "ui/tips/TipClient.h"
#include "wave_editor/control/WaveControl.h"
#include "wave_editor/phase/WavePhaseSlider.h"
#include "wave_editor/predefined/WavePredefinedSelection.h"

using SpeedType = OscControllerBeatRetriggeredSpeedType;

namespace
{
// Marks the editor's own write of the mode, which its listener does not
// write back.
constexpr uint8_t fromSpeedTypeFlag = 0x01;

int speedTypeOf (const PluginState& document) { return static_cast<int> (document.speedType.getValue()); }
} // namespace

void AudioEditor::TriggerHint::timerCallback()
{
    if (hintBox != nullptr)
        hintBox->setVisible (true);
    // A juce::Timer repeats until it is stopped, so this makes it fire once per start. The hint
    // stays armed, and a later start can show it again.
    stopTimer();
}

void AudioEditor::TriggerHint::disarm()
{
    stopTimer();
    armed = false;
    if (hintBox != nullptr)
        hintBox->setVisible (false);
}

AudioEditor::AudioEditor (juce::AudioProcessor& processor, ProductFactoryBase& factory)
    : AudioEditorBase (processor, factory)
{
    constructor();
    init ([this] { createUi(); });
}

AudioEditor::~AudioEditor()
{
    // The content first, then what listens to the document for it.
    while (getNumChildComponents() > 0)
        delete removeChildComponent (getNumChildComponents() - 1);
    waveDifferenceListener.reset();
    oneShotVisibilityListener.reset();
    // Going from the back destroys the listeners in reverse order of registration and keeps the
    // remaining indices valid.
    for (int i = listeners.size(); --i >= 0;)
        listeners.remove (i);
    midiTriggerHint.stopTimer();
    audioTriggerHint.stopTimer();
}

// This getter and those below return null until the control has been built and again after it is
// deleted, so callers check the result.
MainScreen* AudioEditor::getMainScreen() const { return mainScreen.getComponent(); }
FlipControl* AudioEditor::getLoopToggle() const { return loopToggle.getComponent(); }
ClickControl* AudioEditor::getResetButton() const { return resetButton.getComponent(); }
ReactiveControl* AudioEditor::getWaveOverlay() const { return waveOverlay.getComponent(); }
MoveControl* AudioEditor::getBandSlider() const { return bandSlider.getComponent(); }
CompositeControl* AudioEditor::getBandValueLabel() const { return bandValueLabel.getComponent(); }
FlipControl* AudioEditor::getBandSolo() const { return bandSolo.getComponent(); }

WaveControl* AudioEditor::getWaveControl() const { return waveControl.getComponent(); }
WavePredefinedSelection* AudioEditor::getPredefinedSelection() const { return predefinedSelection.getComponent(); }
WavePhaseSlider* AudioEditor::getOneShotSlider() const { return oneShotSlider.getComponent(); }
OscilloscopeView* AudioEditor::getOscilloscopeView() const { return oscilloscopeView.getComponent(); }
juce::Component* AudioEditor::getContent() const { return mainScreen.getComponent(); }

void AudioEditor::createUi()
{
    jassert (mainScreen == nullptr);
    audioMath = serviceProvider->getService<AudioMath> (ServiceDomain::instance);
    transmitter = dynamic_cast<TidewellStateTransmitter*> (serviceProvider->getService<PluginStateTransmitter> (ServiceDomain::instance));
    document = dynamic_cast<PluginState*> (serviceProvider->getService<PluginStateBase> (ServiceDomain::editor));
    // Without a document of the expected type there is no content and no listener, but the
    // start-up is still completed below.
    if (document != nullptr)
    {
        createContent();
        registerStateListeners();
    }
    completeInit();
}

void AudioEditor::startTriggerHintTimers()
{
    if (audioMath == nullptr || ! audioMath->isPlaying())
        return;
    // A running timer is left alone, since starting it again would restart its two seconds and
    // frequent calls could keep the hint from ever appearing.
    for (auto* hint : { &midiTriggerHint, &audioTriggerHint })
        if (hint->armed && ! hint->isTimerRunning())
            hint->startTimer (2000);
}

void AudioEditor::registerStateListeners()
{
    auto& d = *document;

    // The array owns the listeners, hence release(). Load changes are left to the document
    // listener below, which rebuilds the wave area from the loaded value.
    listeners.add (StateListeners::listenTo (d.usedWave, [this] (const StateUpdateContext& context, StateModel&)
    {
        if (context.changeKind != StateUpdateContext::loadChange)
            setLfoWave (document->usedWave.getValue());
    }).release());
    if (d.usedWave.getDefaultChangeKind() != StateUpdateContext::loadChange)
        setLfoWave (d.usedWave.getValue());

    listeners.add (StateListeners::listenTo (d, [this] (const StateUpdateContext& context, StateModel&)
    {
        if (context.changeKind == StateUpdateContext::loadChange)
            setLfoWave (document->usedWave.getValue());
    }).release());

    // Speed types 1 and 2 arm the MIDI hint, 3 and 4 the audio hint; 0 disarms both. Arming starts
    // no timer, which is left to startTriggerHintTimers. The lambda is copied into its listener
    // because this local one ends with the method.
    const auto onSpeedType = [this]
    {
        updateTriggerControls();
        const int speedType = speedTypeOf (*document);
        if (speedType == 1 || speedType == 2)
            midiTriggerHint.armed = true;
        else
            midiTriggerHint.disarm();
        if (speedType == 3 || speedType == 4)
            audioTriggerHint.armed = true;
        else
            audioTriggerHint.disarm();
    };
    listeners.add (StateListeners::listenTo (d.speedType, [onSpeedType] (const StateUpdateContext&, StateModel&) { onSpeedType(); }).release());
    onSpeedType();

    listeners.add (StateListeners::listenTo (retriggeredMode, [this] (const StateUpdateContext& context, StateModel&)
    {
        // Without this check a write from updateTriggerControls would come back before the loop
        // flag is updated. Going from speed type 0 to 1 sets the mode to midi while the flag is
        // still false, so writeSpeedTypeFromMode would replace the 1 with 2.
        if ((context.flags & fromSpeedTypeFlag) == 0)
            writeSpeedTypeFromMode (retriggeredMode.getValue());
    }).release());

    listeners.add (StateListeners::listenTo (d.triggerIndicator, [this] (const StateUpdateContext& context, StateModel&)
    {
        if (context.changeKind == StateUpdateContext::loadChange)
            return;
        // A trigger has arrived, so neither hint is needed; both stay disarmed until the speed
        // type handler runs again.
        midiTriggerHint.disarm();
        audioTriggerHint.disarm();
    }).release());

    const auto onBandOn = [this]
    {
        const bool on = document->bandOn.getValue();
        if (bandSlider != nullptr)
            bandSlider->setEnabled (on);
        if (bandSolo != nullptr)
            bandSolo->setVisible (on);
        if (bandValueLabel != nullptr)
            bandValueLabel->setAlpha (on ? 1.0f : 0.5f);
    };
    listeners.add (StateListeners::listenTo (d.bandOn, [onBandOn] (const StateUpdateContext&, StateModel&) { onBandOn(); }).release());
    onBandOn();

    // Both switching the band on and switching it off clear the solo. This is kept out of
    // onBandOn, so the direct call above leaves the stored solo value as it is.
    listeners.add (StateListeners::listenTo (d.bandOn, [this] (const StateUpdateContext&, StateModel&)
    {
        document->bandSolo.getSimpleModifier().set (false, {});
    }).release());
}

void AudioEditor::updateTriggerControls()
{
    const int speedType = speedTypeOf (*document);
    // A value outside 0 to 4 leaves the mode unchanged, while the loop flag and the toggle are
    // still updated below.
    if (speedType >= 0 && speedType <= 4)
    {
        const auto mode = speedType == 0 ? RetriggeredMode::sync
                                         : (speedType <= 2 ? RetriggeredMode::midi : RetriggeredMode::audio);
        StateUpdateContext context;
        context.flags = fromSpeedTypeFlag;
        retriggeredMode.getSimpleModifier().set (mode, context);
    }
    // The odd speed types are the looping ones: 1 for midi and 3 for audio.
    if (loopState != nullptr)
        loopState->getSimpleModifier().set (speedType == 1 || speedType == 3, {});
    if (loopToggle != nullptr)
        loopToggle->setVisible (speedType != 0);
}

// Combines the chosen mode with the loop flag. Coming from sync, the result is the type without
// loop, 2 or 4; between midi and audio the loop is kept, so 1 becomes 3 and 2 becomes 4 when audio
// is chosen.
void AudioEditor::writeSpeedTypeFromMode (RetriggeredMode mode)
{
    const int current = speedTypeOf (*document);
    const bool looping = loopState != nullptr && loopState->getValue();
    int next = -1;
    switch (mode)
    {
        case RetriggeredMode::sync: next = 0; break;
        case RetriggeredMode::midi: next = current == 0 ? 2 : (looping ? 1 : 2); break;
        case RetriggeredMode::audio: next = current == 0 ? 4 : (looping ? 3 : 4); break;
        default: return;
    }
    document->speedType.getSimpleModifier().set (static_cast<SpeedType> (next), {});
}

void AudioEditor::onLoopToggleClicked()
{
    // Indexed by the current speed type, it swaps 1 with 2 and 3 with 4. The -1 only fills place
    // 0, which the range check below rejects. The loop flag is not written here but follows
    // through the speed type listener.
    static constexpr int toggled[] = { -1, 2, 1, 4, 3 };
    const int speedType = speedTypeOf (*document);
    if (speedType < 1 || speedType > 4)
        return;
    document->speedType.getSimpleModifier().set (static_cast<SpeedType> (toggled[speedType]), {});
}

WaveStateModel* AudioEditor::shownWaveModel() const
{
    if (document == nullptr || shownWave < 0 || shownWave >= document->waves.numElements)
        return nullptr;
    return document->waves.getElement (shownWave);
}

// The returned wave still belongs to the transmitter; null means no transmitter, an id out of
// range or an empty entry.
const WaveStateModel* AudioEditor::referenceWave (int id) const
{
    if (transmitter == nullptr)
        return nullptr;
    const auto& references = transmitter->getReferenceWaves();
    return id >= 0 && id < (int) references.size() ? references[(size_t) id].get() : nullptr;
}

void AudioEditor::shiftWave (bool right, bool fine)
{
    auto* wave = shownWaveModel();
    if (wave == nullptr)
        return;
    const int step = fine ? (right ? 32 : -32) : (right ? 512 : -512);

    // The shifted points are collected in a separate model, so the loop does not change the data
    // it walks through, and the wave is then replaced in one assignment.
    IndexedWaveStateModel shifted;
    for (const auto& point : wave->getIndexedData())
    {
        // With x limited to the cycle and a step of at most 512, one correction is enough: 8000 +
        // 512 = 8512 wraps to 320, and 100 - 512 = -412 wraps to 7780. Exactly 8192 is kept and
        // does not become 0.
        int x = step + juce::jlimit (0, 8192, point->x);
        if (x > 8192)
            x -= 8192;
        if (x < 0)
            x += 8192;
        shifted.getWaveModifier().addPoint (WavePoint { x, point->y, point->factor }, {});
    }
    wave->getModifier()->assignFrom (shifted, {});
}

void AudioEditor::showAudioTriggerHelp()
{
    auto& texts = Texts::getInstance();
    if (auto* dialogs = serviceProvider->getService<Dialogs> (ServiceDomain::editor))
        dialogs->showMessageDialog (texts.tidewellTriggerHintAudioDialogTitle.get(), texts.tidewellTriggerHintAudioDialogText.get(), {},
                                    texts.tidewellTriggerHintAudioDialogButton.get());
}

// Handles the root's own tip first, then descends into its children, so it reaches only components
// already in the tree. Repeated stops all go: "Wait..." becomes "Wait", while stops inside the
// text remain.
void AudioEditor::trimTipFullStops (juce::Component& root)
{
    if (auto* holder = dynamic_cast<TipClientHolder*> (&root))
        if (auto* tip = holder->tipClient())
        {
            auto text = tip->getText();
            while (text.endsWithChar ('.'))
                text = text.dropLastCharacters (1);
            tip->setText (text);
        }
    for (auto* child : root.getChildren())
        trimTipFullStops (*child);
}
