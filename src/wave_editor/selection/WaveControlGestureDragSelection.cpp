/*
 * Ends the drag's transaction on destruction if it is still open.
 */
#include "wave_editor/selection/WaveControlGestureDragSelection.h"

WaveControlGestureDragSelection::~WaveControlGestureDragSelection()
{
    if (hasOpenTransaction())
        endTransaction();
}
