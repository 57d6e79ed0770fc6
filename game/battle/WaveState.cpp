/*
 * Resets the wave progress; recordIndex starts at -1 because loadCurrentWave adds 1 before
 * reading.
 */
#include "game/battle/WaveState.h"

void WaveState::restart()
{
    recordIndex = -1;
    count = -1;
    shown = 0;
    enemyKind = enemyCount = groupMark = groupLoaded = spawned = 0;
    startPending = true;
    dataEnded = false;
    lastPathChosen = -1;
}
