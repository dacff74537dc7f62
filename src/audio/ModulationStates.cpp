/*
 * Gives each wave its starting state: a one-shot end phase at its default and a single point
 * rendered as a flat line.
 */
#include "audio/ModulationStates.h"

ModulationStates::ModulationStates()
{
    for (size_t i = 0; i < endPhases.size(); ++i)
    {
        const float endPhase = Defs::defaultOneShotEndPhases[i];
        endPhases[i] = std::make_unique<FloatState> (endPhase, endPhase);
    }

    for (int i = 0; i < numWaves; ++i)
        setWavePoints (i, { { 0, 1.0f, 3 } });
}

void ModulationStates::setWavePoints (int wave, const std::vector<WavePoint>& points)
{
    waveData (wave).render (points);
}
