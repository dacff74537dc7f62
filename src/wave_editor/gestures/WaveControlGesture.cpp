/*
 * Gives each gesture its own context copy and a transaction that starts closed.
 */
#include "wave_editor/gestures/WaveControlGesture.h"

WaveControlGesture::WaveControlGesture (const WaveControlGestureContext& contextToUse)
    : context (contextToUse), transaction (contextToUse.wave)
{
}

WaveControlGesture::~WaveControlGesture() = default;
