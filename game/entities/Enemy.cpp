/*
 * Builds a walking enemy, sends it along the battle's path and takes it out of play. After create,
 * createEnemy must run before runInRoad, because the walk's durations come from the speed it
 * stores. The walk is one action sequence inside a Speed action, whose factor the debuffs change.
 * It ends in escape, while a fatal hurt pays the reward; both pass through removeEnemy, which
 * hides the enemy and leaves the actual removal to a timer. In between, m_isDead makes further
 * hits and debuffs harmless.
 */
#include "game/entities/Enemy.h"

#include "engine/core/Animate.h"
#include "engine/core/Animation.h"
#include "engine/core/AnimationCache.h"
#include "engine/core/CallFunc.h"
#include "engine/core/Log.h"
#include "engine/core/MoveTo.h"
#include "engine/core/RepeatForever.h"
#include "engine/core/Sequence.h"
#include "engine/core/Speed.h"
#include "engine/core/Sprite.h"
#include "game/services/M3AudioManager.h"
#include "game/world/BattleRandom.h"
#include "game/world/BattleStats.h"
#include "game/world/BattleWorld.h"

#include <cstdio>
#include <string>
#include <vector>

namespace {

constexpr float kWalkFrameSec = 0.15f;
constexpr float kWalkSampleSec = 0.1f;
constexpr int kDeathSoundCount = 15;
const char* const kCountWalkDisKey = "countWalkDis";
const char* const kDelayRemoveKey = "delayRemove";

// The walk's parts, reused from one enemy to the next (enemies arrive several a second).
std::vector<engine::FiniteTimeAction*>& walkSteps()
{
    // The same vector is handed out on each call, emptied but with its capacity kept, so a caller
    // must be done with it before walkSteps runs again.
    static std::vector<engine::FiniteTimeAction*> steps;
    steps.clear();
    return steps;
}

} // namespace

Enemy* Enemy::create()
{
    Enemy* enemy = new Enemy();
    if (!enemy->init()) {
        delete enemy;
        return nullptr;
    }
    enemy->autorelease();
    return enemy;
}

Enemy::Enemy() = default;
Enemy::~Enemy() = default;

bool Enemy::init()
{
    if (!ToBeatObject::init()) {
        return false;
    }
    m_targetKind = kTargetKindEnemy;
    m_targetSprite = nullptr;
    // Bullets find the enemies near them through a grid of where enemies stand: every move
    // tells it.
    setCountsMoves(true);
    m_speedAction = nullptr;
    m_isSlowed = m_isIceSlowed = m_isDizzy = m_isWeak = false;
    m_slowEffect = m_fireEffect = m_iceEffect = m_dizzyEffect = m_transEffect = m_weakEffect = nullptr;
    return true;
}

int Enemy::checkframeNum(int kind)
{
    switch (kind) {
    case 14:
    case 15:
    case 20:
    case 21:
    case 107:
    case 108:
        return 4;
    default:
        return 2;
    }
}

bool Enemy::isSlowImmuneKind(int kind)
{
    return kind == 20 || kind == 21 || kind == 107;
}

void Enemy::createEnemy(int kind, int life, int speed, int cash)
{
    m_walkSpeed = static_cast<float>(speed);
    m_maxLife = m_life = static_cast<float>(life);
    m_cashReward = cash;
    m_enemyKind = kind;
    // Kinds from 100 up are bosses, so 107 is one and 21 is not; escape passes the flag on when
    // the base is hit.
    m_isBoss = kind > 99;

    // Every enemy of a kind walks the same frames: the animation is made once and shared.
    char prefix[48];
    std::snprintf(prefix, sizeof prefix, "enemy_%d_move_", kind);
    const int frames = checkframeNum(kind);
    engine::Animation* walk = engine::AnimationCache::shared().numbered(prefix, frames, kWalkFrameSec);
    const auto& shown = walk->getFrames();
    // The cached first frame is used only if the whole set was found. Kind 14 needs 4 frames; with
    // fewer, the picture is loaded by name as enemy_14_move_0.png.
    m_targetSprite = static_cast<int>(shown.size()) == frames
                         ? engine::Sprite::createWithSpriteFrame(shown.front().get())
                         : engine::Sprite::create(std::string(prefix) + "0.png");
    m_targetSprite->setCountsMoves(true);
    m_targetSprite->setAnchorPoint(engine::Vec2(0.5f, 0.1f));
    addChild(m_targetSprite, 0);
    m_targetSprite->runAction(engine::RepeatForever::create(engine::Animate::create(walk)));

    createLifeBar();

    // The samples measure from m_lastPosition, which runInRoad sets, so the walk should be started
    // before the first sample falls due.
    m_walkDis = 0;
    schedule(
        kCountWalkDisKey, [this](float dtSec) { countWalkDis(dtSec); }, kWalkSampleSec);
}

void Enemy::runInRoad()
{
    BattleWorld& world = BattleWorld::current();
    const int pathIndex = world.pathIndex();
    // Returning here leaves m_speedAction null on a new enemy, so getWalkSpeedFactor reports 1 and
    // slows find no walk to act on.
    if (pathIndex < 0 || pathIndex >= static_cast<int>(world.paths().size())) {
        ENGINE_LOG_ERROR("enemy of kind %d: the level has no path %d; it stands still", m_enemyKind,
                         pathIndex);
        return;
    }
    const std::vector<engine::Vec2>& path = world.paths()[pathIndex];
    // The distance count starts at the spawn point, which the spawner has just set.
    m_lastPosition = getPosition();
    m_currentPosition = getPosition();

    std::vector<engine::FiniteTimeAction*>& steps = walkSteps();
    // Point 0 is where the walk begins, so the first move goes to point 1.
    for (std::size_t i = 1; i < path.size(); ++i) {
        // An entry with x of -1 is no place but an order to flip the picture, which takes no
        // walking time.
        if (static_cast<int>(path[i].x) == -1) {
            steps.push_back(engine::CallFunc::create([this] { spriteFlipX(); }));
            continue;
        }
        engine::Vec2 from = path[i - 1];
        // A move after a flip marker is measured from the point before the marker. With points
        // (0,100), marker, (200,100) and speed 50, the distance is 200 and the move lasts 4 s.
        // Only one marker is looked past, so the path must not hold two in a row.
        if (from.x == -1.0f && i >= 2) {
            from = path[i - 2];
        }
        const float distance = from.distance(path[i]);
        // A speed of 0 or less gives a duration of 0 instead of a division by zero.
        const float duration = m_walkSpeed > 0 ? distance / m_walkSpeed : 0;
        steps.push_back(engine::MoveTo::create(duration, path[i]));
    }
    steps.push_back(engine::CallFunc::create([this] { escape(); }));
    // Wrapping the whole sequence lets one factor slow or halt the rest of the walk and later
    // resume it from the same spot.
    m_speedAction = engine::Speed::create(engine::Sequence::create(steps), 1.0f);
    runAction(m_speedAction.get());
}

void Enemy::countWalkDis(float /*dtSec*/)
{
    m_currentPosition = getPosition();
    // Adds the straight line between two samples, so a corner turned between them counts slightly
    // short.
    m_walkDis += m_lastPosition.distance(m_currentPosition);
    m_lastPosition = m_currentPosition;
}

void Enemy::spriteFlipX()
{
    if (m_targetSprite) {
        m_targetSprite->setFlipX(!m_targetSprite->isFlipX());
    }
}

void Enemy::escape()
{
    BattleWorld::current().checkFishCrash(m_isBoss);
    removeEnemy();
}

void Enemy::removeEnemy()
{
    m_isDead = true;
    if (m_isPointShown) {
        BattleWorld::current().clearTarget();
    }
    scheduleOnce(
        kDelayRemoveKey, [this](float dtSec) { delayRemove(dtSec); }, kRemoveDelaySec);
    setVisible(false);
    stopAllActions();
}

void Enemy::delayRemove(float /*dtSec*/)
{
    // The battle drops its reference below; the pool keeps the enemy until this frame is over.
    retain();
    autorelease();
    removeAllChildren(true);
    cleanup();
    BattleWorld& world = BattleWorld::current();
    // The enemy leaves the list before the next wave is considered, so that check runs without it.
    world.removeEnemy(this);
    world.checkLoadNextWave();
}

void Enemy::hurt(float damage)
{
    // The body stays in the battle for a while and its burn may still tick; without this return a
    // second death would pay the reward again.
    if (m_isDead) {
        return;
    }
    if (m_isWeak) {
        damage *= m_weakFactor;
    }
    ToBeatObject::hurt(damage);
    // Only a life of exactly 0 counts as death here; a negative value would not.
    if (m_life != 0) {
        return;
    }
    M3AudioManager::shareInstance()->playMonsterDeadEffect(
        static_cast<int>(battleRandom() % kDeathSoundCount));
    m_isDead = true;
    BattleWorld& world = BattleWorld::current();
    world.updateCashInfo();
    const engine::Vec2 position = getPosition();
    world.createEnemyCloud(position.x, position.y, 0);
    BattleStats::shared().cashEarned(BattleStats::CashSource::kills, m_cashReward);
    world.showGetCash(position.x, position.y, m_cashReward);
    world.checkEnemyDropDiamond(position);
    removeEnemy();
}

void Enemy::showHurtEffect(int towerId, int towerLevel)
{
    ToBeatObject::showHurtEffect(towerId, towerLevel);
}

void Enemy::showPoint()
{
    ToBeatObject::showPoint();
    // Moves the marker, if there is one, a quarter of the picture's height above the enemy's
    // position: a height of 80 gives 20.
    if (engine::Node* marker = getChildByTag(kPointTag)) {
        const float height = m_targetSprite ? m_targetSprite->getContentSize().height : 0;
        marker->setPosition(0, 0.25f * height);
    }
}

float Enemy::getWalkSpeedFactor() const
{
    return m_speedAction ? m_speedAction->getSpeed() : 1.0f;
}
