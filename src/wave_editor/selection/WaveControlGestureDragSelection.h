#pragma once

#include "wave_editor/gestures/WaveControlGesture.h"

// A drag of a selection handle or of the selection body. The selection does
// the drag steps itself; this gesture only holds the transaction that the
// wave control opens with it, so the whole drag is one undo step, closed
// when the gesture goes. Message thread.
class WaveControlGestureDragSelection : public WaveControlGesture
{
public:
    using WaveControlGesture::WaveControlGesture;
    ~WaveControlGestureDragSelection() override;
};
