#include "editor/EditorRig.h"

#include "wave_editor/control/WaveControl.h"
#include "wave_editor/edit/WaveEdit.h"
#include "wave_editor/input/WaveControlMouseInput.h"
#include "wave_editor/predefined/WavePredefinedSelection.h"
#include "wave_editor/selection/WaveSelectionController.h"
#include "framework/services/SharedObjects.h"
#include "support/SyntheticMouseEvents.h"
#include "ui/controls/click/ClickControl.h"

#include <tuple>

// Wave edits made in the editor reach the audio copy of the document: the
// audio side plays them and a saved state (built from the audio copy) keeps
// them.
namespace
{
using Points = std::vector<std::tuple<int, float, int>>;

Points pointsOf (const WaveStateModel& wave)
{
    Points points;
    for (const auto& p : wave.getIndexedData())
        points.emplace_back (p->x, p->y, p->factor);
    return points;
}

void runBlocks (AudioProcessor& processor, int blocks = 5)
{
    processor.prepareToPlay (48000.0, 512);
    juce::MidiBuffer midi;
    juce::AudioBuffer<float> buffer (2, 512);
    for (int b = 0; b < blocks; ++b)
    {
        buffer.clear();
        processor.processBlock (buffer, midi);
    }
}

// The points of wave `index` in a fresh processor loaded with the state
// `processor` saves now.
Points savedPoints (AudioProcessor& processor, int index)
{
    juce::MemoryBlock saved;
    processor.getStateInformation (saved);
    AudioProcessor fresh;
    fresh.setStateInformation (saved.getData(), (int) saved.getSize());
    runBlocks (fresh, 1);
    return pointsOf (*fresh.getAudioDocument()->waves.getElement (index));
}

void useWave (EditorRig& rig, int index)
{
    rig.document->usedWave.getSimpleModifier().set (static_cast<Defs::WaveId> (index), {});
    EXPECT_EQ (rig.editor->getShownWave(), index);
}

// Shows wave `index` and gives it with the undo log of its commits.
std::pair<WaveStateModel&, StateModelModificationLog*> shownWithLog (EditorRig& rig, int index)
{
    useWave (rig, index);
    auto& wave = *rig.document->waves.getElement (index);
    return { wave, findModificationLog (wave) };
}

// The mouse input of the editor's wave control, set on it when the editor
// has not set one yet, as the wave control's own input is made.
WaveControlMouseInput& mouseInput (EditorRig& rig)
{
    auto* control = rig.editor->getWaveControl();
    EXPECT_NE (control, nullptr);
    if (dynamic_cast<WaveControlMouseInput*> (control->getInput()) == nullptr)
        control->setInput (WaveControlMouseInput::createFor (*control));
    return *dynamic_cast<WaveControlMouseInput*> (control->getInput());
}
} // namespace

// Each way the editor changes a wave, followed by blocks and a save: the
// audio copy holds the message copy's points and a reload brings them back.
TEST (WaveEditSave, everyWaveEditIsHeardAndSaved)
{
    // The paste below copies through the instance's clipboard file, which
    // lies in the home folder's configuration: a home of the test's own.
    TemporaryFolder home;
    ScopedEnvironmentVariable homeVariable { "HOME", home.get().getFullPathName().toStdString() };
    EditorRig rig;
    auto* shared = rig.provider().getService<SharedObjects> (ServiceDomain::instance);
    ASSERT_NE (shared, nullptr);
    ASSERT_TRUE (shared->getWaveClipboard().getPath().isAChildOf (home.get()));
    auto& d = *rig.document;
    auto& editor = *rig.editor;

    struct Case
    {
        const char* name;
        int wave;
        std::function<void()> edit;
    };

    const std::vector<Case> cases {
        { "fine shift", 2, [&] { editor.shiftWave (true, true); } },
        { "coarse shift", 2, [&] { editor.shiftWave (false, false); } },
        { "reset", 2, [&] { editor.getResetButton()->click ({}); } },
        { "predefined selection", 3, [&]
          {
              auto* selection = editor.getPredefinedSelection();
              ASSERT_NE (selection, nullptr);
              const float start = selection->getValue();
              selection->applyValue (start < 0.5f ? start + 0.3f : start - 0.3f);
          } },
        { "point edit", 4, [&]
          {
              auto& wave = *d.waves.getElement (4);
              auto first = wave.getIndexedData().front();
              wave.getWaveModifier().changePoint (first.get(), { first->x + 100, -first->y, first->factor }, {});
          } },
        { "flip horizontal", 5, [&]
          {
              mouseInput (rig).getSelectionController().selectAll();
              mouseInput (rig).getEditUtil().flipHorizontal();
          } },
        { "flip vertical", 5, [&] { mouseInput (rig).getEditUtil().flipVertical(); } },
        { "paste", 6, [&]
          {
              useWave (rig, 5);
              mouseInput (rig).getSelectionController().destroySelection();
              mouseInput (rig).getEditUtil().copyWave();
              useWave (rig, 6);
              mouseInput (rig).getEditUtil().wavePaste();
          } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        useWave (rig, c.wave);
        auto& wave = *d.waves.getElement (c.wave);
        const auto before = pointsOf (wave);
        c.edit();
        const auto after = pointsOf (wave);
        ASSERT_NE (after, before);

        runBlocks (rig.processor);
        EXPECT_EQ (pointsOf (*rig.processor.getAudioDocument()->waves.getElement (c.wave)), after);
        EXPECT_EQ (savedPoints (rig.processor, c.wave), after);
    }
}

// An undo of a wave edit reaches the audio copy as well: the saved state is
// the one before the edit again.
TEST (WaveEditSave, anUndoneWaveEditIsUndoneInTheSavedState)
{
    EditorRig rig;
    const auto shown = shownWithLog (rig, 2);
    auto& wave = shown.first;
    auto* log = shown.second;
    ASSERT_NE (log, nullptr);
    const auto before = pointsOf (wave);

    rig.editor->shiftWave (true, true);
    const auto shifted = pointsOf (wave);
    ASSERT_NE (shifted, before);
    runBlocks (rig.processor);
    EXPECT_EQ (savedPoints (rig.processor, 2), shifted);

    log->undo();
    EXPECT_EQ (pointsOf (wave), before);
    runBlocks (rig.processor);
    EXPECT_EQ (pointsOf (*rig.processor.getAudioDocument()->waves.getElement (2)), before);
    EXPECT_EQ (savedPoints (rig.processor, 2), before);
}

// The predefined selection of every wave, slid to both ends of its zone: the
// audio copy and a reload keep the points under their numbers (the group
// names points by number), and the control shown for the reloaded wave
// stands where it was left.
TEST (WaveEditSave, everyPredefinedMoveIsHeardAndSavedUnderItsPointNumbers)
{
    EditorRig rig;
    auto& d = *rig.document;

    for (int id = 0; id < 16; ++id)
    {
        for (const float value : { 0.0f, 1.0f })
        {
            SCOPED_TRACE (juce::String (id) + " to " + juce::String (value));
            useWave (rig, id);
            auto* selection = rig.editor->getPredefinedSelection();
            ASSERT_NE (selection, nullptr);
            selection->applyValue (value);
            const auto after = pointsOf (*d.waves.getElement (id));

            runBlocks (rig.processor);
            EXPECT_EQ (pointsOf (*rig.processor.getAudioDocument()->waves.getElement (id)), after);
            EXPECT_EQ (savedPoints (rig.processor, id), after);

            useWave (rig, id == 0 ? 1 : 0);
            useWave (rig, id);
            ASSERT_NE (rig.editor->getPredefinedSelection(), nullptr);
            EXPECT_NEAR (rig.editor->getPredefinedSelection()->getValue(), value, 0.002f);
        }
    }
}

// A state loaded while a point is being dragged (the drag's transaction
// open): a load clears the undo log, so afterwards nothing may undo it.
TEST (WaveEditSave, aLoadDuringADragLeavesNothingToUndo)
{
    EditorRig rig;
    const auto shown = shownWithLog (rig, 2);
    auto& wave = shown.first;
    auto* log = shown.second;
    ASSERT_NE (log, nullptr);

    juce::MemoryBlock saved;
    rig.processor.getStateInformation (saved);
    const auto savedWave = pointsOf (wave);
    // An edit before the drag: undoing across the load would bring it back.
    rig.editor->shiftWave (true, false);

    auto& input = mouseInput (rig);
    auto& control = *rig.editor->getWaveControl();
    const auto p = control.getGuiUtil().pointToPixel (*wave.getPoints()[1]).toFloat();
    SyntheticMouseEvents events (control);
    events.downPosition = p;
    input.mouseDown (events.at (p, SyntheticMouseEvents::left(), 0));
    input.mouseDrag (events.at (p + juce::Point<float> (0.0f, 30.0f), SyntheticMouseEvents::left(), 50));
    input.mouseDrag (events.at (p + juce::Point<float> (0.0f, 40.0f), SyntheticMouseEvents::left(), 60));
    ASSERT_NE (pointsOf (wave), savedWave);

    rig.processor.setStateInformation (saved.getData(), (int) saved.getSize());
    EditorRig::pumpUntil ([&] { return pointsOf (wave) == savedWave; });
    EditorRig::pump (100);
    EXPECT_EQ (pointsOf (wave), savedWave);
    EXPECT_FALSE (log->canUndo());
    EXPECT_TRUE (log->enabled);
    EXPECT_FALSE (log->pending);
    log->undo();
    EXPECT_EQ (pointsOf (wave), savedWave);

    // And the log records the next edit again.
    rig.editor->shiftWave (true, true);
    EXPECT_EQ (log->getNumSteps(), 1);
}
