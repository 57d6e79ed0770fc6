#pragma once

#include "engine/core/Geometry.h"
#include "engine/core/RefPtr.h"
#include "game/battle/WaveState.h"

#include <functional>
#include <vector>

namespace engine {
class Node;
}
class Enemy;
class TopBar;

/// Sends the level's waves: it reads each record of the stage data, spawns its enemies on their
/// road at the record's pace, and tells when the last wave is over. Its timers run on the battle
/// layer (so they stop with the layer's), its enemies join the battle's list; what the HUD shows
/// and what winning does it learns through its hooks.
class WaveSpawner
{
public:
    struct Hooks
    {
        /// The top bar while the HUD has one, else null; the wave counter moves only while it runs.
        std::function<TopBar*()> topBar;
        /// True once the battle is won or lost.
        std::function<bool()> levelOver;
        /// The last wave is gone: the level is won.
        std::function<void()> wavesWon;
    };

    WaveSpawner(engine::Node& layer, std::vector<engine::RefPtr<Enemy>>& enemies,
                const std::vector<std::vector<engine::Vec2>>& paths);

    void setHooks(Hooks hooks) { m_hooks = std::move(hooks); }

    /// Where the waves stand; back to before the first wave with restart().
    const WaveState& waves() const { return m_waves; }
    WaveState& waves() { return m_waves; }
    void restart() { m_waves.restart(); }

    /// The number of waves, from the stage data just read.
    void loadEnemyData();
    /// The next record of the stage data: its enemies start after its first delay.
    void loadCurrentWave(float dtSec);
    /// An enemy died or escaped: the next wave starts once this one is sent and gone.
    void checkLoadNextWave();

private:
    void createEnemys(float dtSec);
    void loadWaveEx(float dtSec);
    /// The stage data has no whole record left: no more waves; won once the map is clear.
    void endWavesEarly();
    /// How many numbers the loaded stage data holds.
    static int gameDataCount();
    TopBar* shownTopBar() const;

    engine::Node& m_layer;
    std::vector<engine::RefPtr<Enemy>>& m_enemies;
    const std::vector<std::vector<engine::Vec2>>& m_paths;
    Hooks m_hooks;
    WaveState m_waves;
};
