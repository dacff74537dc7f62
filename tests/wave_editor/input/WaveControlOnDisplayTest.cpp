#include "support/DisplayRig.h"
#include "support/XTestPointer.h"
#include "wave_editor/WaveEditorRig.h"
#include "wave_editor/control/WaveControl.h"
#include "wave_editor/input/WaveControlMouseInput.h"

#include <gtest/gtest.h>

// A wave control with its input on, in a real window: a point dragged with
// the display's own pointer and button (XTEST), so every event comes from the
// window system, moves as the pointer goes and the drag is one undo step.
TEST (WaveControlOnDisplay, aPointIsDraggedWithTheRealPointer)
{
    if (! DesktopMouse::hasDisplay())
        GTEST_SKIP() << "needs a display (run under xvfb-run)";

    XTestPointer pointer;
    if (! pointer.ok())
        GTEST_SKIP() << "needs the XTEST extension";

    DisplayRig rig;
    auto& provider = rig.services.provider;
    WaveSettingsState settings { provider };
    PenProvider pens;
    LoggedWave logged ({ { 2048, 0.0f, 3 }, { 6144, 0.5f, 3 } });
    auto control = std::make_unique<WaveControl> (provider, logged.wave, settings, pens, false, nullptr);
    control->setInput (WaveControlMouseInput::createFor (*control));
    control->setCurveMargins ({ 8, 0, 8, 0 });
    control->setBounds (20, 10, 256, 180); // curve area 256 x 164: 32 wave units per pixel
    rig.window.addAndMakeVisible (*control);
    rig.show();
    ASSERT_TRUE (control->isShowing());
    pointer.watch (rig.window);

    auto& gui = control->getGuiUtil();
    const auto onScreen = [&] (juce::Point<int> inControl) { return control->localPointToGlobal (inControl); };
    const auto start = gui.pointToPixel (*logged.wave.getPoints()[0]); // (64, 90)

    pointer.moveTo (onScreen (start + juce::Point<int> (0, 3))); // hover: the point is under the pointer
    ASSERT_TRUE (DisplayRig::waitFor ([&] { return control->getPointsController().hovered.get() != nullptr; }, 2000));
    EXPECT_EQ (control->getPointsController().hovered.get(), logged.wave.getPoints()[0].get());

    pointer.moveTo (onScreen (start));
    pointer.setButton (true);
    EXPECT_TRUE (control->getInput()->showsCrosshairs()); // the point drag has begun
    for (int i = 1; i <= 5; ++i)
        pointer.moveTo (onScreen (start + juce::Point<int> (6 * i, -8 * i)));
    const auto end = start + juce::Point<int> (30, -40);

    const auto& moved = *logged.wave.getPoints()[0];
    EXPECT_EQ (moved.x, gui.pixelToValueX (end.x));
    EXPECT_NEAR (moved.y, gui.pixelToValueY (end.y), 1e-6);
    EXPECT_EQ (logged.steps(), 0); // still one open transaction

    pointer.setButton (false);
    EXPECT_EQ (logged.steps(), 1);
    EXPECT_TRUE (control->getInput()->isDefaultGesture());
    // The release puts the pointer on the point it dragged.
    const auto onPoint = control->localPointToGlobal (gui.pointToPixel (moved));
    EXPECT_TRUE (DisplayRig::waitFor ([&] { return DesktopMouse::shared().getScreenPosition().roundToInt() == onPoint; }, 5000))
        << "the pointer is at " << DesktopMouse::shared().getScreenPosition().toString() << ", not on the point at "
        << onPoint.toString();

    logged.log().undo();
    EXPECT_EQ (logged.wave.getPoints()[0]->x, 2048);
    rig.window.removeAllChildren();
    control.reset();
}
