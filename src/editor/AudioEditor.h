#pragma once

#include "editor/AudioEditorBase.h"
#include "state/model/DocumentEnums.h"
#include "state/model/IntBasedState.h"

#include "editor/scope/OscilloscopeView.h"
#include "wave_editor/pen/PenProvider.h"

#include <functional>
#include <memory>
#include <vector>

class AudioMath;
class BoolState;
class ClickControl;
class CompositeControl;
class FlipControl;
class MainScreen;
class MoveControl;
class PluginState;
class ReactiveControl;
class StateListener;
class TidewellStateTransmitter;
class OscilloscopeView;
class WaveControl;
class WavePhaseSlider;
class WavePredefinedSelection;
class WaveStateModel;

// The three trigger-mode buttons of the editor (AudioEditor::RetriggeredMode).
enum class AudioEditorRetriggeredMode : int
{
    audio = 0,
    midi = 1,
    sync = 2
};

template <>
struct EnumStateTraits<AudioEditorRetriggeredMode>
{
    static constexpr int numValues = 3;
    static constexpr AudioEditorRetriggeredMode defaultValue = AudioEditorRetriggeredMode::audio;
};

// The product's editor window: 604 x 308 at 100 %, zoomable from 75 % to
// 200 %. Its constructor runs the base's two construction phases; the
// content, the main screen with the product's controls, is built once by
// createUi() when the base's asynchronous start-up runs, and kept in step
// with the document: the trigger mode as three buttons and a loop toggle for the
// document's five speed types, the wave area of the wave in use, the wave
// shift, the trigger hints and the main menu's trigger section. Message
// thread.
class AudioEditor : public AudioEditorBase
{
public:
    static constexpr int defaultWidth = 604;
    static constexpr int defaultHeight = 308;

    using RetriggeredMode = AudioEditorRetriggeredMode;

    // A box shown when the transport has played for two seconds in a
    // triggered mode without a trigger.
    class TriggerHint : public juce::Timer
    {
    public:
        ~TriggerHint() override { stopTimer(); }
        void timerCallback() override;
        // Stops, disarms and hides.
        void disarm();

        bool armed = false;
        juce::Component::SafePointer<juce::Component> hintBox;
    };

    AudioEditor (juce::AudioProcessor& processor, ProductFactoryBase& factory);
    ~AudioEditor() override;

    juce::Point<int> getDefaultSize() const override { return { defaultWidth, defaultHeight }; }

    // The content (the main screen), once the start-up has built it.
    juce::Component* getContent() const;

    void startTriggerHintTimers() override;

    // Rebuilds the wave area for the wave.
    void setLfoWave (Defs::WaveId id);
    // The mode buttons, the loop flag and the loop toggle follow "speedType".
    void updateTriggerControls();
    // The shown wave moves by 32 (fine) or 512 positions, wrapping around the
    // cycle of 8192; one undo step.
    void shiftWave (bool right, bool fine);
    void onLoopToggleClicked();
    void showAudioTriggerHelp();

    // Every tip text of the tree loses its trailing full stops.
    static void trimTipFullStops (juce::Component& root);

    // What tests and the host's scripts look at.
    MainScreen* getMainScreen() const;
    EnumState<RetriggeredMode>& getRetriggeredMode() { return retriggeredMode; }
    BoolState* getLoopState() const { return loopState; }
    FlipControl* getLoopToggle() const;
    ClickControl* getResetButton() const;
    ReactiveControl* getWaveOverlay() const;
    WaveControl* getWaveControl() const;
    WavePredefinedSelection* getPredefinedSelection() const;
    WavePhaseSlider* getOneShotSlider() const;
    OscilloscopeView* getOscilloscopeView() const;
    MoveControl* getBandSlider() const;
    CompositeControl* getBandValueLabel() const;
    FlipControl* getBandSolo() const;
    TriggerHint& getMidiTriggerHint() { return midiTriggerHint; }
    TriggerHint& getAudioTriggerHint() { return audioTriggerHint; }
    int getShownWave() const { return shownWave; }
    // How often the wave area was built.
    int getWaveAreaBuilds() const { return waveAreaBuilds; }

    // The area of the wave display, its overlay and its sliders.
    static juce::Rectangle<int> waveArea() { return { 216, 33, 381, 179 }; }

private:
    // Builds the content, registers the state listeners, then completes the
    // start-up. Runs once per editor.
    void createUi();
    // The main screen and everything in it.
    void createContent();
    void registerStateListeners();
    void createTriggerHint (TriggerHint& hint, juce::Component& parent, const juce::String& text,
                            const juce::String& helpTip, std::function<void()> onHelp);
    void writeSpeedTypeFromMode (RetriggeredMode mode);
    WaveStateModel* shownWaveModel() const;
    const WaveStateModel* referenceWave (int id) const;

    AudioMath* audioMath = nullptr;
    TidewellStateTransmitter* transmitter = nullptr;
    PluginState* document = nullptr;

    juce::Component::SafePointer<MainScreen> mainScreen;
    EnumState<RetriggeredMode> retriggeredMode;
    BoolState* loopState = nullptr;
    juce::Component::SafePointer<FlipControl> loopToggle;
    juce::Component::SafePointer<WaveControl> waveControl;
    juce::Component::SafePointer<ReactiveControl> waveOverlay;
    juce::Component::SafePointer<WavePredefinedSelection> predefinedSelection;
    TriggerHint midiTriggerHint, audioTriggerHint;
    juce::OwnedArray<StateListener> listeners;
    std::unique_ptr<StateListener> oneShotVisibilityListener;
    PenProvider pens; // none in this product
    int shownWave = 0;
    juce::Component::SafePointer<ClickControl> resetButton;
    std::unique_ptr<StateListener> waveDifferenceListener;
    juce::Component::SafePointer<WavePhaseSlider> oneShotSlider;
    juce::Component::SafePointer<OscilloscopeView> oscilloscopeView;
    std::vector<std::unique_ptr<OscilloscopeView::Layer>> scopeLayers; // outlive the view
    juce::Component::SafePointer<MoveControl> bandSlider;
    juce::Component::SafePointer<CompositeControl> bandValueLabel;
    juce::Component::SafePointer<FlipControl> bandSolo;
    int waveAreaBuilds = 0;
};
