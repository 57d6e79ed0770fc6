/*
 * Turns the stage's flat table of numbers into timed enemies and decides when the level is won.
 * Each record describes one group, and a wave is one group or several. Loading a record starts a
 * timer that sends its enemies one by one; the last of them loads the next record if that belongs
 * to the same wave, while a new wave waits until the field is empty. Progress is kept in m_waves,
 * which these steps share, and a table that runs out early switches it to a state where only the
 * remaining enemies matter.
 */
#include "engine/core/Animate.h"
#include "engine/core/Animation.h"
#include "engine/core/CallFuncN.h"
#include "engine/core/Log.h"
#include "engine/core/Sequence.h"
#include "engine/core/Sprite.h"
#include "game/battle/BattleScene.h"
#include "game/battle/TopBar.h"
#include "game/world/BattleRandom.h"

#include <algorithm>
#include <limits>
#include <string>

namespace {

const char* const kCreateEnemysKey = "createEnemys";
const char* const kLoadWaveExKey = "loadWaveEx";
// Value 0 of the table is the wave count, so record r fills places 9r + 1 to 9r + 9: record 0 has
// 1 to 9 and record 1 has 10 to 18.
constexpr int kRecordLength = 9;
constexpr int kCloudFrames = 5;
constexpr float kCloudFrameSec = 0.12f;
// The smallest normal positive float: above zero for the scheduler, yet over by the next tick.
constexpr float kNextTickSec = std::numeric_limits<float>::min();

} // namespace

void BattleScene::loadEnemyData()
{
    m_waves.count = getGameDataValue(0);
}

void BattleScene::loadCurrentWave(float /*dtSec*/)
{
    // Moved on before reading, so the index names the record in play until the next load.
    m_waves.recordIndex += 1;
    const int base = kRecordLength * m_waves.recordIndex;
    // The record's last value is at base + 9 and has to exist. With 19 values, record 1 ends at 18
    // and is read; record 2 would end at 27, so the waves end.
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
    // The interval is stored in tenths, so 15 means 1.5 seconds; the first delay is stored in
    // whole seconds.
    m_waves.interval = static_cast<float>(getGameDataValue(base + 6)) / 10.0f;
    m_waves.firstDelay = static_cast<float>(getGameDataValue(base + 7));
    const int selector = getGameDataValue(base + 8);
    m_waves.pathIndex = selector;
    // One number holds both the mode and the path. 2 is always path 2, 13 takes 3 paths in turn,
    // and 103 draws one of 3 for each enemy. The values 10 and 100 themselves count as plain path
    // numbers. Both choosing modes have at least 1 choice, so the modulo in createEnemys never
    // divides by zero.
    if (selector > 10 && selector < 100) {
        m_waves.pathChoiceCount = selector - 10;
        m_waves.pathMode = 1;
    } else if (selector > 100) {
        m_waves.pathChoiceCount = selector - 100;
        m_waves.pathMode = 2;
    } else {
        m_waves.pathMode = 0;
        m_waves.lastPathChosen = -1;
        m_waves.pathChoiceCount = 0;
    }
    m_waves.enemyReward = getGameDataValue(base + 9);

    // The previous group's timer uses the same key and must be gone before this record starts its
    // own. The repeat count below is one less than the enemies, since the first run is not a
    // repeat: 5 enemies need 4 repeats.
    unschedule(kCreateEnemysKey);
    if (m_waves.enemyCount > 0) {
        // A first delay of 0 sends the first enemy at the next tick; the scheduler would read a
        // zero delay as "none" and wait a whole interval.
        const float firstDelay = m_waves.firstDelay > 0 ? m_waves.firstDelay : kNextTickSec;
        schedule(
            kCreateEnemysKey, [this](float dtSec) { createEnemys(dtSec); }, m_waves.interval,
            static_cast<unsigned>(m_waves.enemyCount - 1), firstDelay);
    } else {
        ENGINE_LOG_ERROR("stage record %d has %d enemies; it spawns nothing", m_waves.recordIndex,
                         m_waves.enemyCount);
    }
    m_waves.spawned = 0;
    m_waves.groupLoaded += 1;
    // Further groups of a wave are marked -1. If the next record is not, this one closes the wave,
    // and setting its mark to the number of groups loaded gives the equality that
    // checkLoadNextWave waits for. The third group of a three-group wave ends with both at 3.
    if (m_waves.groupMark == -1 && getGameDataValue(base + kRecordLength + 1) != -1) {
        // The last record of its wave.
        m_waves.groupMark = m_waves.groupLoaded;
    }
}

void BattleScene::createEnemys(float /*dtSec*/)
{
    // The displayed wave number moves on with the wave's first enemy, not when its record is
    // loaded.
    if (m_waves.startPending) {
        m_waves.startPending = false;
        if (m_topBar && m_topBar->isRunning()) {
            m_waves.shown += 1;
            m_topBar->updateWaveInfo(m_waves);
        }
    }
    if (m_waves.pathMode == 1) {
        // The rotation starts at a random path and then goes round. With 3 choices and a start at
        // 1, the enemies take 1, 2, 0, 1.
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
        // The enemy is sent along path 0 instead of being left out.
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
        addChild(enemy, static_cast<int>(static_cast<float>(kZEnemyBase) - spawn.y));
        m_enemies.emplace_back(enemy);
    }
    // Counted even when there was no path to send an enemy on; otherwise the group would never be
    // complete and the waves could not end.
    m_waves.spawned += 1;

    // The next record's mark sits at 9 * (r + 1) + 1, which is place 10 after record 0. Loading is
    // left to a one-shot timer, because loadCurrentWave removes the very timer this call is
    // running in.
    if (m_waves.groupMark != 1 && m_waves.spawned == m_waves.enemyCount &&
        getGameDataValue(kRecordLength * (m_waves.recordIndex + 1) + 1) == -1) {
        // The next record belongs to the same wave: it starts after its own first delay.
        scheduleOnce(
            kLoadWaveExKey, [this](float dtSec) { loadWaveEx(dtSec); }, 0);
    }
}

void BattleScene::loadWaveEx(float /*dtSec*/)
{
    unschedule(kLoadWaveExKey);
    loadCurrentWave(0);
}

void BattleScene::endWavesEarly()
{
    // A stage file cut short, empty, or announcing more waves than it holds: the waves end with
    // the last whole record, and the level is won once the enemies already sent are gone.
    unschedule(kCreateEnemysKey);
    unschedule(kLoadWaveExKey);
    if (!m_waves.dataEnded) {
        m_waves.dataEnded = true;
        ENGINE_LOG_WARNING("stage data ends after %d whole records (wave %d of %d); the waves end there",
                           m_waves.recordIndex, m_waves.shown, m_waves.count);
    }
    // Takes back the step loadCurrentWave made before it found no record. The counts below are
    // brought level, so that no enemy or wave is still expected.
    m_waves.recordIndex -= 1;
    m_waves.enemyCount = 0;
    m_waves.spawned = 0;
    m_waves.count = m_waves.shown;
    if (m_topBar && m_topBar->isRunning()) {
        m_topBar->updateWaveInfo(m_waves);
    }
    // If the last enemy is already gone, no later removal would trigger the check, so it is made
    // here.
    checkLoadNextWave();
}

void BattleScene::checkLoadNextWave()
{
    if (m_waves.dataEnded) {
        if (m_enemies.empty() && !m_levelOver) {
            showLevelSuccessed();
        }
        return;
    }
    if (m_waves.spawned != m_waves.enemyCount) {
        return;
    }
    unschedule(kCreateEnemysKey);
    // Two things hold a new wave back: the current one still has groups to load, or enemies are
    // still alive.
    if (m_waves.groupMark != m_waves.groupLoaded || !m_enemies.empty()) {
        return;
    }
    if (m_waves.shown != m_waves.count) {
        // Back to 0, so the first group of the new wave counts as 1 again.
        m_waves.groupLoaded = 0;
        m_waves.startPending = true;
        loadCurrentWave(0);
    } else if (!m_levelOver) {
        showLevelSuccessed();
    }
}

void BattleScene::removeEnemy(Enemy* enemy)
{
    if (!enemy) {
        return;
    }
    // Erasing the list entry may drop the last other reference, and the enemy is still needed to
    // take it off the layer.
    engine::RefPtr<Enemy> keep(enemy);
    m_enemies.erase(std::remove_if(m_enemies.begin(), m_enemies.end(),
                                   [enemy](const engine::RefPtr<Enemy>& e) { return e.get() == enemy; }),
                    m_enemies.end());
    removeFromLayer(enemy);
}

void BattleScene::createEnemyCloud(float x, float y, int /*kind*/)
{
    engine::Sprite* cloud = engine::Sprite::create("enemy_dead_cloud_0_0.png");
    cloud->setPosition(x, y);
    cloud->setAnchorPoint(engine::Vec2(0.5f, 0.25f));
    addChild(cloud, kZHud);
    engine::Animation* animation = engine::Animation::create();
    for (int i = 0; i < kCloudFrames; ++i) {
        animation->addSpriteFrameWithName("enemy_dead_cloud_0_" + std::to_string(i) + ".png");
    }
    animation->setDelayPerUnit(kCloudFrameSec);
    // The cloud removes itself once its 5 frames of 0.12 seconds, 0.6 in all, have played.
    cloud->runAction(engine::Sequence::create(
        {engine::Animate::create(animation),
         engine::CallFuncN::create([this](engine::Node* node) { removeFromLayer(node); })}));
}
