#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

class WaveControl;

// The mouse-editing side of a wave control: its gestures, its selection and
// the popup commands. The control owns one (set with WaveControl::setInput)
// and hands it the presses, drags, releases and double clicks it receives
// (drags, releases and double clicks only while the control does not ignore
// the mouse after a wave change), and asks it what the current gesture wants
// painted. Without one the control only shows its wave, hovers points and
// follows the pen, which is all a display needs. Message thread.
class WaveControlInput
{
public:
    virtual ~WaveControlInput() = default;

    // Mouse events of the control (control coordinates). The control has
    // cleared its ignore flag before a press reaches here.
    virtual void mouseDown (const juce::MouseEvent&) {}
    virtual void mouseDrag (const juce::MouseEvent&) {}
    virtual void mouseUp (const juce::MouseEvent&) {}
    virtual void mouseDoubleClick (const juce::MouseEvent&) {}

    // The current gesture, as painting and the pen mode ask about it.
    virtual bool showsCrosshairs() const { return false; }
    virtual bool highlightsActivePoint() const { return false; }
    virtual bool isPenGesture() const { return false; }
    virtual bool isDefaultGesture() const { return true; }
    // Makes the default gesture current.
    virtual void resetGesture() {}

    // Whether a selection is shown over the wave.
    virtual bool isSelectionShown() const { return false; }

    // The wave changed (after the control ended the gesture, when the
    // change ends it): follow the wave, e.g. re-read the selection.
    virtual void waveChanged() {}
    // The control's size or enablement changed.
    virtual void controlResized() {}
    virtual void enablementChanged (bool /*enabled*/) {}
};
