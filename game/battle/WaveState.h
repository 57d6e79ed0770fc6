#pragma once

/// Where the battle stands in its list of waves: the record being spawned, its enemies, and the
/// road they take. The battle scene owns one; its waves code is the only writer.
struct WaveState
{
    /// Back to before the first wave. The enemy values and the road are set as each wave loads.
    void restart();

    int recordIndex = -1; // entry of the stage data's wave list; −1 before the first
    int count = -1;       // waves in the level; −1 until the stage data is read
    int shown = 0;        // the wave number the HUD shows
    int enemyKind = 0;
    int enemyCount = 0; // enemies in the current group
    int groupMark = 0;
    int groupLoaded = 0;
    int spawned = 0;          // enemies of the current group already walking
    bool startPending = true; // the next wave waits for its first delay
    bool dataEnded = false;   // the stage data has no whole record left: no more waves
    int enemyLife = 0;
    int enemySpeed = 0;
    int enemyReward = 0;
    float interval = 0;   // seconds between two spawns
    float firstDelay = 0; // seconds before the first spawn of a wave
    int pathIndex = 0;    // the road new enemies take
    int pathMode = 0;
    int pathChoiceCount = 0;
    int lastPathChosen = -1;
};
