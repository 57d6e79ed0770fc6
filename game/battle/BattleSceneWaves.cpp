#include "engine/core/Animate.h"
#include "engine/core/Animation.h"
#include "engine/core/CallFuncN.h"
#include "engine/core/Log.h"
#include "engine/core/Sequence.h"
#include "engine/core/Sprite.h"
#include "game/world/BattleRandom.h"
#include "game/battle/BattleScene.h"
#include "game/battle/TopBar.h"

#include <algorithm>
#include <limits>
#include <string>

namespace {

const char* const kCreateEnemysKey = "createEnemys";
const char* const kLoadWaveExKey = "loadWaveEx";
constexpr int kRecordLength = 9;
constexpr int kCloudFrames = 5;
constexpr float kCloudFrameSec = 0.12f;
constexpr float kNextTickSec = std::numeric_limits<float>::min();

} // namespace

void BattleScene::loadEnemyData()
{
    m_waveCount = getGameDataValue(0);
}

void BattleScene::loadCurrentWave(float /*dtSec*/)
{
    m_waveRecordIndex += 1;
    const int base = kRecordLength * m_waveRecordIndex;
    m_waveGroupMark = getGameDataValue(base + 1);
    m_waveEnemyCount = getGameDataValue(base + 2);
    m_waveEnemyKind = getGameDataValue(base + 3);
    m_waveEnemyLife = scaleEnemyLife(getGameDataValue(base + 4), battleTheme, battleDifficulty);
    m_waveEnemySpeed = getGameDataValue(base + 5);
    m_waveInterval = static_cast<float>(getGameDataValue(base + 6)) / 10.0f;
    m_waveFirstDelay = static_cast<float>(getGameDataValue(base + 7));
    const int selector = getGameDataValue(base + 8);
    m_pathIndex = selector;
    if (selector > 10 && selector < 100) {
        m_pathChoiceCount = selector - 10;
        m_pathMode = 1;
    } else if (selector > 100) {
        m_pathChoiceCount = selector - 100;
        m_pathMode = 2;
    } else {
        m_pathMode = 0;
        m_lastPathChosen = -1;
        m_pathChoiceCount = 0;
    }
    m_waveEnemyReward = getGameDataValue(base + 9);

    unschedule(kCreateEnemysKey);
    if (m_waveEnemyCount > 0) {
        // A first delay of 0 sends the first enemy at the next tick; the scheduler would read a
        // zero delay as "none" and wait a whole interval.
        const float firstDelay = m_waveFirstDelay > 0 ? m_waveFirstDelay : kNextTickSec;
        schedule(
            kCreateEnemysKey, [this](float dtSec) { createEnemys(dtSec); }, m_waveInterval,
            static_cast<unsigned>(m_waveEnemyCount - 1), firstDelay);
    } else {
        ENGINE_LOG_ERROR("stage record %d has %d enemies; it spawns nothing", m_waveRecordIndex,
                         m_waveEnemyCount);
    }
    m_waveSpawned = 0;
    m_waveGroupLoaded += 1;
    if (m_waveGroupMark == -1 && getGameDataValue(base + kRecordLength + 1) != -1) {
        // The last record of its wave.
        m_waveGroupMark = m_waveGroupLoaded;
    }
}

void BattleScene::createEnemys(float /*dtSec*/)
{
    if (m_waveStartPending) {
        m_waveStartPending = false;
        if (m_topBar && m_topBar->isRunning()) {
            m_waveShown += 1;
            m_topBar->updateWaveInfo();
        }
    }
    if (m_pathMode == 1) {
        if (m_lastPathChosen == -1) {
            m_lastPathChosen = static_cast<int>(battleRandom() % static_cast<unsigned>(m_pathChoiceCount));
            m_pathIndex = m_lastPathChosen;
        } else {
            m_pathIndex = m_lastPathChosen < m_pathChoiceCount - 1 ? m_lastPathChosen + 1 : 0;
            m_lastPathChosen = m_pathIndex;
        }
    } else if (m_pathMode == 2) {
        m_lastPathChosen = static_cast<int>(battleRandom() % static_cast<unsigned>(m_pathChoiceCount));
        m_pathIndex = m_lastPathChosen;
    }

    if (m_pathIndex < 0 || m_pathIndex >= static_cast<int>(m_paths.size()) || m_paths[m_pathIndex].empty()) {
        ENGINE_LOG_ERROR("stage record %d names path %d; the level has %zu paths", m_waveRecordIndex,
                         m_pathIndex, m_paths.size());
        m_pathIndex = 0;
    }
    if (!m_paths.empty() && !m_paths[0].empty()) {
        const engine::Vec2 spawn = m_paths[static_cast<std::size_t>(m_pathIndex)].front();
        Enemy* enemy = Enemy::create();
        enemy->createEnemy(m_waveEnemyKind, m_waveEnemyLife, m_waveEnemySpeed, m_waveEnemyReward);
        enemy->m_startX = spawn.x;
        enemy->m_startY = spawn.y;
        enemy->setPosition(spawn);
        enemy->runInRoad();
        addChild(enemy, static_cast<int>(static_cast<float>(kZEnemyBase) - spawn.y));
        m_enemies.emplace_back(enemy);
    }
    m_waveSpawned += 1;

    if (m_waveGroupMark != 1 && m_waveSpawned == m_waveEnemyCount &&
        getGameDataValue(kRecordLength * (m_waveRecordIndex + 1) + 1) == -1) {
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

void BattleScene::checkLoadNextWave()
{
    if (m_waveSpawned != m_waveEnemyCount) {
        return;
    }
    unschedule(kCreateEnemysKey);
    if (m_waveGroupMark != m_waveGroupLoaded || !m_enemies.empty()) {
        return;
    }
    if (m_waveShown != m_waveCount) {
        m_waveGroupLoaded = 0;
        m_waveStartPending = true;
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
    cloud->runAction(engine::Sequence::create(
        {engine::Animate::create(animation),
         engine::CallFuncN::create([this](engine::Node* node) { removeFromLayer(node); })}));
}
