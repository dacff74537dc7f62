#include "wave_editor/WaveDisplayRig.h"

#include "state/model/FloatState.h"
#include "wave_editor/control/WaveControl.h"
#include "wave_editor/display/WaveCurve.h"
#include "wave_editor/grid/WaveGrid.h"
#include "wave_editor/phase/WavePhaseSlider.h"
#include "wave_editor/predefined/WavePredefinedSelection.h"

// The wave area as the editor builds it over a dark background: the wave
// control as a display, the predefined selection (highlighted, as while the
// mouse is over the area) and the end-phase slider at 0.8, drawn in that
// order and kept as a picture.
TEST (WaveArea, theDisplayWithItsControlsInTheEditorsOrder)
{
    WaveDisplayServices display;
    WaveSettingsState settings { display.provider };
    PenProvider pens;
    LoggedWave logged (factoryWave (0));
    IndexedWaveStateModel reference;
    ASSERT_TRUE (reference.loadPoints (factoryWave (0)).wasOk());
    FloatState endPhase { 0.8f, 1.0f };

    juce::Component area;
    area.setSize (381, 179);
    area.setVisible (true);

    WaveControl control (display.provider, logged.wave, settings, pens, false, nullptr);
    control.configure (display.style (display.product.waveControl()));
    control.getCurve().configure (display.style (display.product.waveCurve()));
    control.setInterceptsMouseClicks (false, false);
    control.setBounds (0, 0, 381, 179);
    control.setCurveMargins ({ 8, 0, 8, 0 });
    control.setEnabled (false);
    control.getGrid().setVisible (false);
    area.addAndMakeVisible (control);

    WavePredefinedSelection selection (display.provider, control.getGuiUtil(), logged.wave, reference, *WavePredefinedRange::forWave (0),
                                       display.style (display.product.wavePredefinedSelection()));
    selection.setBounds (0, 0, 381, 179);
    area.addAndMakeVisible (selection);
    selection.setHighlighted (true);

    WavePhaseSlider slider (display.provider, ValueAdapterCarrier (endPhase), display.style (display.product.wavePhaseSlider()));
    slider.setBounds (0, 0, 381, 179);
    area.addAndMakeVisible (slider);

    juce::Image image (juce::Image::ARGB, 381, 179, true);
    {
        juce::Graphics g (image);
        g.fillAll (juce::Colour (0xff1e1e1e));
        area.paintEntireComponent (g, false);
    }
    keepPicture (image, "wave-area");

    // Left of the marker the curve is the accent; right of it the overlay
    // halves it. The group's band is tinted by the accent.
    const auto marker = slider.markerBounds();
    EXPECT_EQ (marker.getX(), (int) (381 * 0.8f) - 20);
    WaveControlPoints list;
    WaveSpline::buildControlPoints (list, logged.wave.getPoints(), 1);
    const auto curveY = [&list] (int column) { return (int) (89.5f - WaveSpline::valueAt (list, (int) ((float) column * 8192.0f / 381.0f)) * 81.0f); };
    const auto lit = image.getPixelAt (100, curveY (100));
    const auto dimmed = image.getPixelAt (340, curveY (340));
    EXPECT_GT (lit.getRed(), 200);
    EXPECT_LT (dimmed.getRed(), 160);
    EXPECT_GT (dimmed.getRed(), 90);

    const int a = selection.pixelOf (WavePredefinedSelection::positionOf (selection.getGroup().front(), logged.wave));
    const auto band = image.getPixelAt (a + 5, 150);
    const auto plain = image.getPixelAt (300, 150);
    EXPECT_GT (band.getRed(), plain.getRed());
    EXPECT_EQ (plain, juce::Colour (0xff1e1e1e));

    area.removeAllChildren();
}
