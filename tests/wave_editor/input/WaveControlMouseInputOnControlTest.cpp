/*
 * Drives a real control through its own mouse methods, to check that it passes events to its input
 * and that a whole drag becomes one undo step. The rig builds the control on a logged wave, hands
 * it the input and lays it out. Tests then send press, drag and release in turn, and compare the
 * wave and the step count.
 */
#include "wave_editor/WaveDisplayRig.h"

#include "wave_editor/control/WaveControl.h"
#include "wave_editor/input/WaveControlMouseInput.h"

namespace
{
// A wave control with its input on, as the editor lays it out (381 x 179,
// margins 8), events delivered by hand.
struct InputOnControl
{
    // Member order matters: the control is built from the services, settings, pens and wave above
    // it, and the events from the control. The points passed to the constructor are in the wave
    // before the control sees it.
    WaveDisplayServices display;
    WaveSettingsState settings { display.provider };
    PenProvider pens;
    LoggedWave logged;
    std::unique_ptr<WaveControl> control { std::make_unique<WaveControl> (display.provider, logged.wave, settings, pens, false, nullptr) };
    // Not owned: the control takes the input over in the constructor, and this pointer stays for
    // the tests' direct calls.
    WaveControlMouseInput* input = nullptr;
    SyntheticMouseEvents events { *control };

    explicit InputOnControl (const std::vector<WavePoint>& points) : logged (points)
    {
        auto owned = WaveControlMouseInput::createFor (*control);
        input = owned.get();
        control->setInput (std::move (owned));
        control->setCurveMargins ({ 8, 0, 8, 0 });
        control->setBounds (0, 0, 381, 179);
    }

    // The event is made in the control's coordinates and then converted to the target's. Its press
    // position is events.downPosition, which a test must set before the first event of a drag.
    juce::MouseEvent at (juce::Component& target, juce::Point<int> inControl, juce::int64 ms)
    {
        const juce::Time time (events.base + ms);
        const juce::MouseEvent e (juce::Desktop::getInstance().getMainMouseSource(), inControl.toFloat(), SyntheticMouseEvents::left(),
                                  juce::MouseInputSource::defaultPressure, 0.0f, 0.0f, 0.0f, 0.0f, control.get(), control.get(), time,
                                  events.downPosition, juce::Time (events.base), 1, false);
        return e.getEventRelativeTo (&target);
    }
};
} // namespace

TEST (WaveControlMouseInputOnControl, theControlHandsItsEventsToTheInputAndAPointDragIsOneStep)
{
    InputOnControl rig ({ { 2048, 0.0f, 3 }, { 6144, 0.5f, 3 } });
    auto& control = *rig.control;
    // Asked from the control, since its margins shift the curve.
    const auto start = control.getGuiUtil().pointToPixel (*rig.logged.wave.getPoints()[0]);
    rig.events.downPosition = start.toFloat();

    control.mouseMove (rig.at (control, start, 0));
    control.mouseDown (rig.at (control, start, 0));
    EXPECT_TRUE (control.getInput()->showsCrosshairs());
    // Four moves of 5 pixels right and up end at (20, -20), where the release follows.
    for (int i = 1; i <= 4; ++i)
        control.mouseDrag (rig.at (control, start + juce::Point<int> (5 * i, -5 * i), 10 * i));
    control.mouseUp (rig.at (control, start + juce::Point<int> (20, -20), 50));

    EXPECT_EQ (rig.logged.wave.getPoints()[0]->x, control.getGuiUtil().pixelToValueX (start.x + 20));
    EXPECT_EQ (rig.logged.steps(), 1);
    EXPECT_TRUE (rig.input->isDefaultGesture());
}

TEST (WaveControlMouseInputOnControl, aSelectionDragOnTheControlIsOneStepAndTheSelectionFollowsUndo)
{
    InputOnControl rig ({ { 1024, 0.5f, 3 }, { 4096, -0.5f, 3 }, { 6144, 0.0f, 3 } });
    auto& control = *rig.control;
    rig.input->getSelectionController().selectAll();
    auto* selection = rig.input->getSelectionController().getSelection();
    ASSERT_NE (selection, nullptr);
    EXPECT_EQ (selection->getParentComponent(), &control);
    EXPECT_FALSE (control.isPenMode ({})); // a shown selection keeps the pen away
    // Read after selectAll, which is a step of its own and is undone separately below.
    const int steps = rig.logged.steps();

    const auto start = control.getLocalPoint (selection, selection->getLocalBounds().getCentre());
    rig.events.downPosition = start.toFloat();
    selection->mouseDown (rig.at (*selection, start, 0));
    // The first event has no offset, so the drag gets its origin before the moves of 3 pixels
    // begin.
    for (int i = 0; i <= 4; ++i)
        rig.input->getSelectionController().getSelection()->mouseDrag (rig.at (*selection, start + juce::Point<int> (3 * i, 0), 10 + 10 * i));
    selection->mouseUp (rig.at (*selection, start + juce::Point<int> (12, 0), 60));

    EXPECT_EQ (rig.logged.steps(), steps + 1);
    EXPECT_GT (rig.logged.wave.getPoints()[0]->x, 1024);
    EXPECT_TRUE (rig.input->isDefaultGesture());

    rig.logged.log().undo(); // the drag
    EXPECT_EQ (rig.logged.wave.getPoints()[0]->x, 1024);
    rig.logged.log().undo(); // the selection
    EXPECT_EQ (rig.logged.wave.getSelection(), nullptr);
    EXPECT_EQ (rig.input->getSelectionController().getSelection(), nullptr); // the control followed the wave
}
