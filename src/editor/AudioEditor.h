#pragma once

#include "editor/AudioEditorBase.h"
#include "state/model/DocumentEnums.h"
#include "state/model/IntBasedState.h"

#include <functional>
#include <memory>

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

// The product's editor window: 604 x 308 at 100 %. Its content is the main
// screen with the product's controls (built by createUi), kept in step with
// the document: the trigger mode as three buttons and a loop toggle for the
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

    juce::Point<int> getDefaultSize() const { return { defaultWidth, defaultHeight }; }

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

    void paint (juce::Graphics& g) override;

protected:
    void buildUserInterface() override;

private:
    void createUi();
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
    juce::Component::SafePointer<ReactiveControl> waveOverlay;
    TriggerHint midiTriggerHint, audioTriggerHint;
    juce::OwnedArray<StateListener> listeners;
    std::unique_ptr<StateListener> oneShotVisibilityListener;
    int shownWave = 0;
    juce::Component::SafePointer<ClickControl> resetButton;
    std::unique_ptr<StateListener> waveDifferenceListener;
    juce::Component::SafePointer<MoveControl> bandSlider;
    juce::Component::SafePointer<CompositeControl> bandValueLabel;
    juce::Component::SafePointer<FlipControl> bandSolo;
    int waveAreaBuilds = 0;
};
