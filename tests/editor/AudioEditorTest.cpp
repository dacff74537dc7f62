#include "editor/EditorRig.h"

#include "audio/math/AudioMath.h"
#include "editor/midi/MidiSetupDialogExtended.h"
#include "editor/midi/MidiSetupSelection.h"
#include "wave_editor/control/WaveControl.h"
#include "wave_editor/grid/WaveGrid.h"
#include "wave_editor/phase/WavePhaseSlider.h"
#include "wave_editor/predefined/WavePredefinedSelection.h"
#include "ui/controls/click/SelectControl.h"
#include "plugin_state/transmit/TidewellStateTransmitter.h"
#include "wave_editor/edit/WaveEdit.h"
#include "support/TestPlayHead.h"
#include "ui/controls/click/ClickControl.h"
#include "ui/controls/click/FlipControl.h"
#include "ui/controls/move/MoveControl.h"
#include "ui/graphics/SvgElement.h"
#include "ui/style/ElementNames.h"
#include "ui/text/RegionClickControl.h"
#include "ui/tips/TipClient.h"

namespace
{
using SpeedType = OscControllerBeatRetriggeredSpeedType;
using Mode = AudioEditor::RetriggeredMode;

void setSpeedType (PluginState& d, int value) { d.speedType.getSimpleModifier().set (static_cast<SpeedType> (value), {}); }
int speedType (const PluginState& d) { return static_cast<int> (d.speedType.getValue()); }

std::vector<int> positions (const WaveStateModel& wave)
{
    std::vector<int> xs;
    for (const auto& point : wave.getIndexedData())
        xs.push_back (point->x);
    return xs;
}
} // namespace

// The five speed types shown as mode plus loop flag, in both directions.
TEST (AudioEditor, speedTypesMapToTheModeButtonsAndTheLoopToggle)
{
    EditorRig rig;
    auto& d = *rig.document;
    auto& editor = *rig.editor;

    struct Row
    {
        int speedType;
        Mode mode;
        bool loop;
        bool toggleShown;
    };
    const Row rows[] = { { 0, Mode::sync, false, false },
                         { 1, Mode::midi, true, true },
                         { 2, Mode::midi, false, true },
                         { 3, Mode::audio, true, true },
                         { 4, Mode::audio, false, true } };
    for (const auto& row : rows)
    {
        SCOPED_TRACE (row.speedType);
        setSpeedType (d, row.speedType);
        EXPECT_EQ (editor.getRetriggeredMode().getValue(), row.mode);
        EXPECT_EQ (editor.getLoopState()->getValue(), row.loop);
        EXPECT_EQ (editor.getLoopToggle()->isVisible(), row.toggleShown);
        EXPECT_EQ (speedType (d), row.speedType); // the mode's update is not written back
        auto* button = rig.setControl (editor.getRetriggeredMode(), static_cast<int> (row.mode));
        ASSERT_NE (button, nullptr);
        EXPECT_TRUE (button->isOn());
    }

    // From SYNC a triggered mode starts as one-shot; the loop flag stays
    // between MIDI and AUDIO.
    setSpeedType (d, 0);
    const auto click = [&] (Mode mode) { rig.setControl (editor.getRetriggeredMode(), static_cast<int> (mode))->click ({}); };
    click (Mode::midi);
    EXPECT_EQ (speedType (d), 2);
    editor.getLoopToggle()->click ({});
    EXPECT_EQ (speedType (d), 1);
    EXPECT_TRUE (editor.getLoopState()->getValue());
    click (Mode::audio);
    EXPECT_EQ (speedType (d), 3);
    editor.getLoopToggle()->click ({});
    EXPECT_EQ (speedType (d), 4);
    click (Mode::midi);
    EXPECT_EQ (speedType (d), 2);
    click (Mode::sync);
    EXPECT_EQ (speedType (d), 0);
    EXPECT_FALSE (editor.getLoopToggle()->isVisible());
}

// A loaded state with speed type 4 (audio, one-shot) selects AUDIO with the
// loop flag off.
TEST (AudioEditor, aLoadedAudioOneShotSelectsAudioWithTheLoopOff)
{
    EditorRig rig;
    auto& d = *rig.document;
    d.speedType.getSimpleModifier().set (SpeedType::audioOneShot, StateUpdateContext::ofKind (StateUpdateContext::loadChange));
    EXPECT_EQ (rig.editor->getRetriggeredMode().getValue(), Mode::audio);
    EXPECT_FALSE (rig.editor->getLoopState()->getValue());
    EXPECT_TRUE (rig.editor->getLoopToggle()->isVisible());
}

// Band off disables the slider, hides solo, dims the read-out and clears solo.
TEST (AudioEditor, bandOffDisablesItsSliderAndClearsSolo)
{
    EditorRig rig;
    auto& d = *rig.document;
    auto& editor = *rig.editor;
    d.bandOn.getSimpleModifier().set (true, {});
    d.bandSolo.getSimpleModifier().set (true, {});
    EXPECT_TRUE (editor.getBandSlider()->isEnabled());
    EXPECT_TRUE (editor.getBandSolo()->isVisible());
    EXPECT_FLOAT_EQ (editor.getBandValueLabel()->getAlpha(), 1.0f);

    d.bandOn.getSimpleModifier().set (false, {});
    EXPECT_FALSE (editor.getBandSlider()->isEnabled());
    EXPECT_FALSE (editor.getBandSolo()->isVisible());
    EXPECT_NEAR (editor.getBandValueLabel()->getAlpha(), 0.5f, 0.01f);
    EXPECT_FALSE (d.bandSolo.getValue());

    d.bandOn.getSimpleModifier().set (true, {});
    EXPECT_FALSE (d.bandSolo.getValue());
    EXPECT_TRUE (editor.getBandSolo()->isVisible());
}

// Shifts by 32 and 512 wrap modulo 8192, each one undo step; the reset
// button shows after a shift and goes after a reset.
TEST (AudioEditor, waveShiftWrapsIsOneUndoStepAndShowsTheResetButton)
{
    EditorRig rig;
    auto& d = *rig.document;
    auto& editor = *rig.editor;
    d.usedWave.getSimpleModifier().set (static_cast<Defs::WaveId> (2), {});
    ASSERT_EQ (editor.getShownWave(), 2);
    auto& wave = *d.waves.getElement (2);
    const auto before = positions (wave);
    ASSERT_FALSE (before.empty());
    EXPECT_FALSE (editor.getResetButton()->isVisible());

    auto* log = findModificationLog (wave);
    ASSERT_NE (log, nullptr);
    const int steps = log->getNumSteps();

    const auto expectShifted = [&] (int by)
    {
        const auto now = positions (wave);
        ASSERT_EQ (now.size(), before.size());
        for (size_t i = 0; i < now.size(); ++i)
        {
            int x = by + before[i];
            if (x > 8192)
                x -= 8192;
            if (x < 0)
                x += 8192;
            EXPECT_EQ (now[i], x) << i;
        }
    };

    editor.shiftWave (true, true);
    expectShifted (32);
    EXPECT_EQ (log->getNumSteps(), steps + 1);
    EXPECT_TRUE (editor.getResetButton()->isVisible());
    editor.shiftWave (false, true);
    expectShifted (0);
    EXPECT_EQ (log->getNumSteps(), steps + 2);

    editor.shiftWave (true, false);
    expectShifted (512);
    EXPECT_EQ (log->getNumSteps(), steps + 3);
    for (int i = 0; i < 15; ++i)
        editor.shiftWave (true, false);
    // Sixteen coarse shifts make a whole cycle: the same positions modulo 8192.
    const auto round = positions (wave);
    for (size_t i = 0; i < round.size(); ++i)
        EXPECT_EQ (round[i] % 8192, before[i] % 8192) << i;

    editor.getResetButton()->click ({});
    EXPECT_TRUE (wave.equals (*dynamic_cast<TidewellStateTransmitter*> (rig.provider().getService<PluginStateTransmitter> (ServiceDomain::instance))->getReferenceWaves()[2]));
    EXPECT_FALSE (editor.getResetButton()->isVisible());
}

// The MIX pointer turns from -135 degrees through upright to +135.
TEST (AudioEditor, theMixPointerFollowsTheMix)
{
    EditorRig rig;
    auto& d = *rig.document;
    auto* knob = rig.controlOf<MoveControl> (d.mix);
    ASSERT_NE (knob, nullptr);
    auto* pointer = dynamic_cast<TransformableSvgElement*> (knob->find (ElementNames::FRONT));
    ASSERT_NE (pointer, nullptr);
    const auto pivot = pointer->getLocalBounds().toFloat().getCentre();

    for (auto [mix, degrees] : { std::pair { 0.0f, -135.0f }, std::pair { 0.5f, 0.0f }, std::pair { 1.0f, 135.0f } })
    {
        SCOPED_TRACE (mix);
        d.mix.getSimpleModifier().set (mix, {});
        const auto expected = juce::AffineTransform::rotation (degrees * 0.017453292f, pivot.x, pivot.y);
        EXPECT_NEAR (pointer->transform.mat00, expected.mat00, 1e-5);
        EXPECT_NEAR (pointer->transform.mat01, expected.mat01, 1e-5);
        EXPECT_NEAR (pointer->transform.mat02, expected.mat02, 1e-3);
        EXPECT_NEAR (pointer->transform.mat12, expected.mat12, 1e-3);
    }
}

// In a MIDI mode the hint shows after two seconds of playing transport and
// a trigger hides it until the speed type changes.
TEST (AudioEditor, theMidiHintShowsAfterTwoSecondsOfPlayingAndATriggerHidesIt)
{
    EditorRig rig;
    auto& d = *rig.document;
    auto& editor = *rig.editor;
    setSpeedType (d, 2);
    auto& hint = editor.getMidiTriggerHint();
    ASSERT_NE (hint.hintBox, nullptr);
    EXPECT_TRUE (hint.armed);
    EXPECT_FALSE (editor.getAudioTriggerHint().armed);

    editor.startTriggerHintTimers(); // stopped transport: nothing starts
    EXPECT_FALSE (hint.isTimerRunning());

    auto* math = rig.provider().getService<AudioMath> (ServiceDomain::instance);
    TestPlayHead head;
    head.play (120.0, 0.0);
    math->setSampleRate (48000.0, 512);
    math->beginBlock (&head, false, 512, 0);
    ASSERT_TRUE (math->isPlaying());
    editor.startTriggerHintTimers();
    EXPECT_TRUE (hint.isTimerRunning());
    EditorRig::pump (1500);
    EXPECT_FALSE (hint.hintBox->isVisible());
    EXPECT_TRUE (EditorRig::pumpUntil ([&] { return hint.hintBox->isVisible(); }, 1500));

    d.triggerIndicator.getSimpleModifier().set (! d.triggerIndicator.getValue(), {});
    EXPECT_FALSE (hint.hintBox->isVisible());
    EXPECT_FALSE (hint.armed);
    editor.startTriggerHintTimers();
    EXPECT_FALSE (hint.isTimerRunning());

    setSpeedType (d, 1);
    EXPECT_TRUE (hint.armed);
    math->stopTransport();
}

// The wave area is built for the wave in use, again for every change of it,
// and exactly once for a load of a whole state.
TEST (AudioEditor, aLoadRebuildsTheWaveAreaOnce)
{
    EditorRig rig;
    auto& d = *rig.document;
    auto& editor = *rig.editor;
    const int builds = editor.getWaveAreaBuilds();
    d.usedWave.getSimpleModifier().set (static_cast<Defs::WaveId> (5), {});
    EXPECT_EQ (editor.getWaveAreaBuilds(), builds + 1);
    EXPECT_EQ (editor.getShownWave(), 5);

    juce::MemoryBlock saved;
    rig.processor.getStateInformation (saved);
    d.usedWave.getSimpleModifier().set (static_cast<Defs::WaveId> (9), {});
    const int beforeLoad = editor.getWaveAreaBuilds();
    rig.processor.setStateInformation (saved.getData(), (int) saved.getSize());
    EditorRig::pumpUntil ([&] { return editor.getShownWave() == 5; });
    EditorRig::pump (200);
    EXPECT_EQ (editor.getShownWave(), 5);
    EXPECT_EQ (editor.getWaveAreaBuilds(), beforeLoad + 1);
}

// Where the controls are, in the editor's 604 x 308.
TEST (AudioEditor, controlsSitWhereTheLayoutPutsThem)
{
    EditorRig rig;
    auto& d = *rig.document;
    auto& editor = *rig.editor;
    const auto at = [] (juce::Component* c) { return c != nullptr ? c->getBounds() : juce::Rectangle<int>(); };

    EXPECT_EQ (at (rig.setControl (d.usedWave, 0)), juce::Rectangle<int> (216, 246, 45, 26));
    EXPECT_EQ (at (rig.setControl (d.usedWave, 1)), juce::Rectangle<int> (216, 275, 45, 26));
    EXPECT_EQ (at (rig.setControl (d.usedWave, 2)), juce::Rectangle<int> (264, 246, 45, 26));
    EXPECT_EQ (at (rig.setControl (d.usedWave, 15)), juce::Rectangle<int> (552, 275, 45, 26));
    EXPECT_EQ (at (rig.setControl (d.loopLength, 1)), juce::Rectangle<int> (255, 8, 37, 19));
    EXPECT_EQ (at (rig.setControl (d.loopLength, 3)), juce::Rectangle<int> (333, 8, 37, 19));
    EXPECT_EQ (at (rig.setControl (editor.getRetriggeredMode(), 0)), juce::Rectangle<int> (487, 8, 56, 19));
    EXPECT_EQ (at (rig.setControl (editor.getRetriggeredMode(), 1)), juce::Rectangle<int> (440, 8, 45, 19));
    EXPECT_EQ (at (rig.setControl (editor.getRetriggeredMode(), 2)), juce::Rectangle<int> (389, 8, 49, 19));
    EXPECT_EQ (at (editor.getLoopToggle()), juce::Rectangle<int> (548, 8, 14, 19));
    EXPECT_EQ (at (rig.controlOf<MoveControl> (d.mix)), juce::Rectangle<int> (0, 51, 210, 208));
    EXPECT_EQ (at (editor.getBandSlider()), juce::Rectangle<int> (4, 283, 205, 25));
    EXPECT_EQ (at (editor.getBandValueLabel()), juce::Rectangle<int> (122, 263, 80, 16));
    EXPECT_EQ (at (editor.getWaveOverlay()), AudioEditor::waveArea());
    EXPECT_EQ (at (editor.getResetButton()).getPosition(), juce::Point<int> (564, 184));
    EXPECT_EQ (at (editor.getMainScreen()), juce::Rectangle<int> (0, 0, 604, 308));

    auto shifts = EditorRig::find<ClickControl> (*editor.getMainScreen(), [] (ClickControl& c)
    {
        return c.getY() == 218 && c.getHeight() == 20;
    });
    ASSERT_EQ (shifts.size(), 4u);
    EXPECT_EQ (shifts[0]->getX(), 216);
    EXPECT_EQ (shifts[1]->getX(), 264);
    EXPECT_EQ (shifts[2]->getX(), 504);
    EXPECT_EQ (shifts[3]->getX(), 552);

    // The band value read-out shows only while the pointer is on the slider.
    EXPECT_FALSE (editor.getBandValueLabel()->isVisible());
}

// Tips lose their trailing full stops and keep inner ones.
TEST (AudioEditor, tipsLoseTrailingFullStops)
{
    EditorRig rig;
    auto* wave0 = rig.setControl (rig.document->usedWave, 0);
    ASSERT_NE (wave0, nullptr);
    wave0->setTip ("a.b...");
    AudioEditor::trimTipFullStops (*rig.editor);
    EXPECT_EQ (wave0->tipClient()->getText(), "a.b");
    for (auto* holder : EditorRig::find<ReactiveControl> (*rig.editor))
    {
        if (auto* tip = holder->tipClient())
        {
            EXPECT_FALSE (tip->getText().endsWithChar ('.')) << tip->getText();
        }
    }
}

// A click on a wave button sets the wave in use and shows that wave.
TEST (AudioEditor, waveButtonsSetTheUsedWave)
{
    EditorRig rig;
    for (int i : { 3, 15, 0 })
    {
        rig.setControl (rig.document->usedWave, i)->click ({});
        EXPECT_EQ (static_cast<int> (rig.document->usedWave.getValue()), i);
        EXPECT_EQ (rig.editor->getShownWave(), i);
    }
}

// The wave area of the shown wave: the display behind the selection, the
// scope behind the display, the one-shot slider only in the one-shot types.
TEST (AudioEditor, theWaveAreaShowsTheWaveAndItsSliders)
{
    EditorRig rig;
    auto& d = *rig.document;
    auto& editor = *rig.editor;
    auto* screen = editor.getMainScreen();
    auto* control = editor.getWaveControl();
    ASSERT_NE (control, nullptr);
    EXPECT_EQ (control->getBounds(), AudioEditor::waveArea());
    EXPECT_FALSE (control->isEnabled());
    EXPECT_FALSE (control->getGrid().isVisible());
    bool self = true, children = true;
    control->getInterceptsMouseClicks (self, children);
    EXPECT_FALSE (self);
    EXPECT_FALSE (children);
    EXPECT_EQ (&control->getWave(), d.waves.getElement (editor.getShownWave()));

    auto* scope = editor.getOscilloscopeView();
    ASSERT_NE (scope, nullptr);
    EXPECT_EQ (scope->getBounds(), juce::Rectangle<int> (216, 41, 381, 163));
    EXPECT_EQ (scope->getNumLayers(), 3);
    EXPECT_LT (screen->getIndexOfChildComponent (scope), screen->getIndexOfChildComponent (control));

    auto* selection = editor.getPredefinedSelection();
    ASSERT_NE (selection, nullptr);
    EXPECT_EQ (selection->getBounds(), AudioEditor::waveArea());
    EXPECT_GT (screen->getIndexOfChildComponent (selection), screen->getIndexOfChildComponent (control));

    for (int type = 0; type < 5; ++type)
    {
        setSpeedType (d, type);
        ASSERT_NE (editor.getOneShotSlider(), nullptr);
        EXPECT_EQ (editor.getOneShotSlider()->isVisible(), type == 2 || type == 4) << type;
    }

    // Another wave: a new area for it, the slider bound to its end phase.
    d.usedWave.getSimpleModifier().set (static_cast<Defs::WaveId> (11), {});
    ASSERT_NE (editor.getWaveControl(), nullptr);
    EXPECT_EQ (&editor.getWaveControl()->getWave(), d.waves.getElement (11));
    EXPECT_EQ (editor.getOneShotSlider()->valueAdapter(), d.oneShotEndPhase.getElement (11));
    EXPECT_TRUE (editor.getOneShotSlider()->isVisible()); // still type 4
}

// The MIDI set-up dialog opens over the main screen with the document's
// MIDI settings and closes with "Done".
TEST (AudioEditor, theMidiSetupDialogOpensAndCloses)
{
    EditorRig rig;
    auto* layer = rig.editor->getMainScreen()->getDialogLayer();
    ASSERT_NE (layer, nullptr);
    auto* dialog = MidiSetupDialogExtended::open (rig.provider());
    ASSERT_NE (dialog, nullptr);
    EditorRig::pump (50);
    ASSERT_NE (dialog->getSelection(), nullptr);
    EXPECT_EQ (dialog->getSelection()->getY(), 28);
    EXPECT_EQ (dialog->getSelection()->getWidth(), 459);
    EXPECT_EQ (dialog->getPanelWidth(), 585);
    EXPECT_EQ (dialog->getPanelHeight(), 290);
    ASSERT_EQ (dialog->getButtons().size(), 1u);
    EXPECT_TRUE (layer->isParentOf (dialog->getSelection()));
    // The rows at their places, each whole inside the content area (a
    // taller text would be cut off at its bottom).
    const std::pair<juce::Component*, int> rows[] = { { dialog->getPromptRow(), 0 }, { dialog->getSelection(), 28 },
                                                      { dialog->getInfoRow(), 81 }, { dialog->getLinkRow(), 142 } };
    for (const auto& [row, y] : rows)
    {
        ASSERT_NE (row, nullptr) << y;
        EXPECT_EQ (row->getPosition(), juce::Point<int> (0, y));
        EXPECT_TRUE (row->getParentComponent()->getLocalBounds().contains (row->getBounds()))
            << row->getBounds().toString() << " in " << row->getParentComponent()->getLocalBounds().toString();
    }

    rig.document->midi.inOctave.getSimpleModifier().set (static_cast<MidiOctave> (0), {});
    EXPECT_FALSE (dialog->getSelection()->getNote()->isEnabled());

    // The shade goes with the dialog: the layer is empty again.
    dialog->getButtons()[0]->click ({});
    EditorRig::pump (50);
    EXPECT_EQ (layer->getNumChildComponents(), 0);
}

// A slide of the predefined selection is one undo step of the shown wave and
// shows the reset button; the reset brings the reference form back, hides
// the button and puts the selection back at the wave's value.
TEST (AudioEditor, aSlideOfThePredefinedSelectionShowsTheResetButton)
{
    EditorRig rig;
    auto& d = *rig.document;
    auto& editor = *rig.editor;
    d.usedWave.getSimpleModifier().set (static_cast<Defs::WaveId> (3), {});
    auto* selection = editor.getPredefinedSelection();
    ASSERT_NE (selection, nullptr);
    ASSERT_TRUE (selection->isUsable());
    auto& wave = *d.waves.getElement (3);
    auto* log = findModificationLog (wave);
    ASSERT_NE (log, nullptr);
    const int steps = log->getNumSteps();
    EXPECT_FALSE (editor.getResetButton()->isVisible());

    const float start = selection->getValue();
    selection->applyValue (start < 0.5f ? start + 0.3f : start - 0.3f);
    EXPECT_EQ (log->getNumSteps(), steps + 1);
    EXPECT_TRUE (editor.getResetButton()->isVisible());

    editor.getResetButton()->click ({});
    EXPECT_FALSE (editor.getResetButton()->isVisible());
    EXPECT_NEAR (selection->getValue(), start, 1e-4);
    EXPECT_NEAR (selection->valueOfEditedWave(), start, 1e-4);

}
