#pragma once

#include "wave_editor/edit/WaveGestureTransaction.h"
#include "wave_editor/gestures/WaveControlGestureContext.h"

#include <juce_gui_basics/juce_gui_basics.h>

class StateModelModification;

// One press of the left mouse button on the wave control, from the press to
// the release: what dragging and releasing do, what the control paints
// meanwhile and what is committed. The control keeps a default gesture
// between presses and makes another one current when a press asks for it.
// A gesture that opens a transaction (a drag) closes it when it is
// destroyed, so a drag ends as one undo step or none. Held by shared
// pointers; message thread.
class WaveControlGesture
{
public:
    explicit WaveControlGesture (const WaveControlGestureContext& contextToUse);
    virtual ~WaveControlGesture();

    WaveControlGesture (const WaveControlGesture&) = delete;
    WaveControlGesture& operator= (const WaveControlGesture&) = delete;

    virtual bool isDefault() const { return false; }
    virtual bool isPen() const { return false; }
    virtual bool highlightsActivePoint() const { return false; }
    virtual bool mayStartSelection (const juce::MouseEvent&) const { return false; }
    virtual bool showsCrosshairs() const { return false; }
    virtual void mouseDrag (const juce::MouseEvent&) {}
    // An undo-log marker to hand to a new selection; null here.
    virtual const StateModelModification* logMarker (const juce::MouseEvent&) const { return nullptr; }
    virtual void mouseUp (const juce::MouseEvent&) {}
    virtual void mouseDoubleClick (const juce::MouseEvent&) {}

    // Opens a transaction on the wave (a second one replaces the snapshot).
    void beginTransaction() { transaction.begin(); }
    void endTransaction() { transaction.end(); }
    bool hasOpenTransaction() const { return transaction.isOpen(); }

protected:
    WaveControlGestureContext context;

private:
    WaveGestureTransaction transaction;
};
