/*
 * Turns stage records into timed spawns. loadCurrentWave copies a record into m_waves and
 * schedules createEnemys, which sends one enemy per tick; after a record's last enemy, loadWaveEx
 * brings in the next record of the same wave. Between waves nothing runs on a timer:
 * checkLoadNextWave has to be called as enemies go, and it either loads the next wave or reports
 * the win. When the data runs out, endWavesEarly leaves only the wait for a clear map.
 */
#include "game/battle/WaveSpawner.h"

#include "engine/core/Log.h"
#include "game/battle/BattleLayerTags.h"
#include "game/battle/BattleRules.h"
#include "game/battle/BattleSettings.h"
#include "game/battle/TopBar.h"
#include "game/data/GameData.h"
#include "game/data/ReadFile.h"
#include "game/entities/Enemy.h"
#include "game/world/BattleRandom.h"

#include <limits>

namespace {

const char* const kCreateEnemysKey = "createEnemys";
const char* const kLoadWaveExKey = "loadWaveEx";
// Entry 0 of the data is the number of waves, and record r fills entries 9r + 1 to 9r + 9, so
// record 2 takes 19 to 27.
constexpr int kRecordLength = 9;
constexpr float kNextTickSec = std::numeric_limits<float>::min();

} // namespace

// Only references are kept, so the layer, the enemy list and the paths must outlive the spawner.
WaveSpawner::WaveSpawner(engine::Node& layer, std::vector<engine::RefPtr<Enemy>>& enemies,
                         const std::vector<std::vector<engine::Vec2>>& paths)
    : m_layer(layer), m_enemies(enemies), m_paths(paths)
{
}

int WaveSpawner::gameDataCount()
{
    return static_cast<int>(ReadFile::shareReadFile()->getDataArray().size());
}

TopBar* WaveSpawner::shownTopBar() const
{
    TopBar* bar = m_hooks.topBar ? m_hooks.topBar() : nullptr;
    return bar && bar->isRunning() ? bar : nullptr;
}

void WaveSpawner::loadEnemyData()
{
    m_waves.count = getGameDataValue(0);
}

void WaveSpawner::loadCurrentWave(float /*dtSec*/)
{
    m_waves.recordIndex += 1;
    const int base = kRecordLength * m_waves.recordIndex;
    // The record's last entry, base + 9, must exist. Data of 19 entries holds records 0 and 1:
    // record 1 ends at 18, while record 2 would need 27.
    if (base + kRecordLength >= gameDataCount()) {
        endWavesEarly();
        return;
    }
    m_waves.groupMark = getGameDataValue(base + 1);
    m_waves.enemyCount = getGameDataValue(base + 2);
    m_waves.enemyKind = getGameDataValue(base + 3);
    m_waves.enemyLife =
        BattleRules::scaleEnemyLife(getGameDataValue(base + 4), battleTheme, battleDifficulty);
    m_waves.enemySpeed = getGameDataValue(base + 5);
    // Stored in tenths of a second: 8 becomes 0.8.
    m_waves.interval = static_cast<float>(getGameDataValue(base + 6)) / 10.0f;
    m_waves.firstDelay = static_cast<float>(getGameDataValue(base + 7));
    const int selector = getGameDataValue(base + 8);
    m_waves.pathIndex = selector;
    // 13 means three paths taken in turn, 103 three paths drawn at random, and a small number such
    // as 0 is the path itself. In the first two modes createEnemys replaces pathIndex before using
    // it.
    if (selector > 10 && selector < 100) {
        m_waves.pathChoiceCount = selector - 10;
        m_waves.pathMode = 1;
    } else if (selector > 100) {
        m_waves.pathChoiceCount = selector - 100;
        m_waves.pathMode = 2;
    } else {
        m_waves.pathMode = 0;
        // Reset only for a fixed path, so records in mode 1 that follow one another carry on the
        // same rotation.
        m_waves.lastPathChosen = -1;
        m_waves.pathChoiceCount = 0;
    }
    m_waves.enemyReward = getGameDataValue(base + 9);

    // Drops the previous record's timer before the same key is used again.
    m_layer.unschedule(kCreateEnemysKey);
    if (m_waves.enemyCount > 0) {
        // A first delay of 0 sends the first enemy at the next tick; the scheduler would read a
        // zero delay as "none" and wait a whole interval.
        const float firstDelay = m_waves.firstDelay > 0 ? m_waves.firstDelay : kNextTickSec;
        m_layer.schedule(
            kCreateEnemysKey, [this](float dtSec) { createEnemys(dtSec); }, m_waves.interval,
            static_cast<unsigned>(m_waves.enemyCount - 1), firstDelay);
    } else {
        ENGINE_LOG_ERROR("stage record %d has %d enemies; it spawns nothing", m_waves.recordIndex,
                         m_waves.enemyCount);
    }
    m_waves.spawned = 0;
    m_waves.groupLoaded += 1;
    // A wave of several records opens with a mark other than 1 or -1 and goes on with -1. For
    // marks 2, -1, -1, 1 the third record gets groupMark 3, equal to groupLoaded, which tells
    // checkLoadNextWave that the wave is complete. Past the end of the data the next mark reads 0,
    // so the final record closes its wave too.
    if (m_waves.groupMark == -1 && getGameDataValue(base + kRecordLength + 1) != -1) {
        // The last record of its wave.
        m_waves.groupMark = m_waves.groupLoaded;
    }
}

void WaveSpawner::createEnemys(float /*dtSec*/)
{
    // checkLoadNextWave sets the flag once per wave, so the wave's later records leave the counter
    // alone.
    if (m_waves.startPending) {
        m_waves.startPending = false;
        if (TopBar* bar = shownTopBar()) {
            m_waves.shown += 1;
            bar->updateWaveInfo(m_waves);
        }
    }
    if (m_waves.pathMode == 1) {
        // Only the first path is drawn, then they follow in turn: with three choices and a draw of
        // 1 the enemies take 1, 2, 0, 1. Mode 2 draws for each enemy. The number and order of
        // draws decide how a journal replays, so changing them calls for a new
        // kBattleRulesVersion.
        if (m_waves.lastPathChosen == -1) {
            m_waves.lastPathChosen =
                static_cast<int>(battleRandom() % static_cast<unsigned>(m_waves.pathChoiceCount));
            m_waves.pathIndex = m_waves.lastPathChosen;
        } else {
            m_waves.pathIndex =
                m_waves.lastPathChosen < m_waves.pathChoiceCount - 1 ? m_waves.lastPathChosen + 1 : 0;
            m_waves.lastPathChosen = m_waves.pathIndex;
        }
    } else if (m_waves.pathMode == 2) {
        m_waves.lastPathChosen =
            static_cast<int>(battleRandom() % static_cast<unsigned>(m_waves.pathChoiceCount));
        m_waves.pathIndex = m_waves.lastPathChosen;
    }

    // A level without any path (its map was rejected, and said so) sends nobody, quietly: one
    // line per spawn would only repeat what the map's line said.
    if (!m_paths.empty() && (m_waves.pathIndex < 0 || m_waves.pathIndex >= static_cast<int>(m_paths.size()) ||
                             m_paths[m_waves.pathIndex].empty())) {
        ENGINE_LOG_ERROR("stage record %d names path %d; the level has %zu paths", m_waves.recordIndex,
                         m_waves.pathIndex, m_paths.size());
        // For a fixed path the 0 stays for the rest of the record; modes 1 and 2 choose again at
        // the next spawn.
        m_waves.pathIndex = 0;
    }
    if (!m_paths.empty() && !m_paths[0].empty()) {
        const engine::Vec2 spawn = m_paths[static_cast<std::size_t>(m_waves.pathIndex)].front();
        Enemy* enemy = Enemy::create();
        enemy->createEnemy(m_waves.enemyKind, m_waves.enemyLife, m_waves.enemySpeed, m_waves.enemyReward);
        enemy->m_startX = spawn.x;
        enemy->m_startY = spawn.y;
        enemy->setPosition(spawn);
        enemy->runInRoad();
        // A lower y gives a higher order, so enemies nearer the bottom are drawn in front.
        m_layer.addChild(enemy, static_cast<int>(static_cast<float>(BattleLayerTags::kZEnemyBase) - spawn.y));
        m_enemies.emplace_back(enemy);
    }
    // Counted even when nobody was sent, so that a level without paths can still finish its waves.
    m_waves.spawned += 1;

    // The load goes through a timer of its own because loadCurrentWave unschedules the timer this
    // method is running on.
    if (m_waves.groupMark != 1 && m_waves.spawned == m_waves.enemyCount &&
        getGameDataValue(kRecordLength * (m_waves.recordIndex + 1) + 1) == -1) {
        // The next record belongs to the same wave: it starts after its own first delay.
        m_layer.scheduleOnce(
            kLoadWaveExKey, [this](float dtSec) { loadWaveEx(dtSec); }, 0);
    }
}

void WaveSpawner::loadWaveEx(float /*dtSec*/)
{
    m_layer.unschedule(kLoadWaveExKey);
    loadCurrentWave(0);
}

void WaveSpawner::endWavesEarly()
{
    // A stage file cut short, empty, or announcing more waves than it holds: the waves end with
    // the last whole record, and the level is won once the enemies already sent are gone.
    m_layer.unschedule(kCreateEnemysKey);
    m_layer.unschedule(kLoadWaveExKey);
    if (!m_waves.dataEnded) {
        m_waves.dataEnded = true;
        ENGINE_LOG_WARNING("stage data ends after %d whole records (wave %d of %d); the waves end there",
                           m_waves.recordIndex, m_waves.shown, m_waves.count);
    }
    // Takes back the step loadCurrentWave made before it found no whole record.
    m_waves.recordIndex -= 1;
    m_waves.enemyCount = 0;
    m_waves.spawned = 0;
    // The counter then shows the current wave as the last, for example "4:4".
    m_waves.count = m_waves.shown;
    if (TopBar* bar = shownTopBar()) {
        bar->updateWaveInfo(m_waves);
    }
    // The map may already be clear, and then no further enemy would trigger the check.
    checkLoadNextWave();
}

void WaveSpawner::checkLoadNextWave()
{
    const bool levelOver = m_hooks.levelOver && m_hooks.levelOver();
    // Also ends the recursion when loadCurrentWave, called from below, runs into the end of the
    // data.
    if (m_waves.dataEnded) {
        if (m_enemies.empty() && !levelOver && m_hooks.wavesWon) {
            m_hooks.wavesWon();
        }
        return;
    }
    if (m_waves.spawned != m_waves.enemyCount) {
        return;
    }
    m_layer.unschedule(kCreateEnemysKey);
    // The caller must have taken the dead or escaped enemy off the list first, or the wave never
    // counts as gone.
    if (m_waves.groupMark != m_waves.groupLoaded || !m_enemies.empty()) {
        return;
    }
    if (m_waves.shown != m_waves.count) {
        // Both are set before the load, which counts its first record up from 0.
        m_waves.groupLoaded = 0;
        m_waves.startPending = true;
        loadCurrentWave(0);
    } else if (!levelOver && m_hooks.wavesWon) {
        m_hooks.wavesWon();
    }
}
