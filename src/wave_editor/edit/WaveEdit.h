#pragma once

#include "plugin_state/wave/WaveStateModel.h"
#include "state/modify/StateModelModificationLogCarrier.h"

#include <functional>

// The one way the wave editor changes a wave. An edit runs on a scratch wave
// through that wave's own direct modifier; the result is committed whole
// through the live wave's modifier, and only when something changed. On the
// message side that modifier records each commit as one undo step, so one
// command, click or factor change is one step and an edit that changes
// nothing leaves none. Message thread.
using WaveEditFunction = std::function<void (WaveStateModel&)>;

// Runs the edit on a copy of the wave (sharing its data until the first
// change) and commits the copy when it differs. An empty function throws
// std::bad_function_call and commits nothing.
void modifyWave (WaveStateModel& wave, const WaveEditFunction& edit);

// Runs the edit on an empty wave (the edit builds the new wave, and may read
// the live one) and commits the result when it differs: any point it makes
// is a new object, so a replacement with points always commits.
void replaceWave (WaveStateModel& wave, const WaveEditFunction& edit);

// The undo log that records the wave's commits: the one its modifier's data
// carries; null for a wave outside the message side's document.
StateModelModificationLog* findModificationLog (WaveStateModel& wave);
