/*
 * Flies an arrow along a fixed line and tests it against enemies, then map objects.
 * setStartEndPoint or createSuper turns the aim into an angle and a velocity, and runToTarget
 * repeats the same straight leg without re-aiming, while update looks for hits and for the screen
 * edge. m_isSuper decides whether the first hit ends the flight. The velocity must be set before
 * runToTarget is called.
 */
#include "game/projectiles/BulletArrow.h"

#include "engine/core/CallFunc.h"
#include "engine/core/MoveBy.h"
#include "engine/core/RepeatForever.h"
#include "engine/core/RotateBy.h"
#include "engine/core/Sequence.h"
#include "engine/core/Sprite.h"
#include "game/data/TowerCatalogue.h"
#include "game/entities/Enemy.h"
#include "game/entities/GameMapObject.h"
#include "game/projectiles/BulletGeometry.h"
#include "game/projectiles/BulletHits.h"
#include "game/projectiles/EnemyHitGrid.h"
#include "game/world/BattleWorld.h"
#include "game/world/ListSnapshot.h"

BulletArrow* BulletArrow::create()
{
    return finishCreate(new BulletArrow());
}

bool BulletArrow::init()
{
    if (!Bullet::init()) {
        return false;
    }
    // createSuper works out its velocity before setTowerData runs, so the speed has to be known
    // from the start; a zero here would leave that arrow standing.
    m_bulletSpeed = TowerCatalogue::bulletSpeed(kTowerId);
    m_isSuper = false;
    return true;
}

void BulletArrow::setStartEndPoint(int index, int towerLevel, const engine::Vec2& start,
                                   const engine::Vec2& aim)
{
    m_startPoint = start;
    const float base = static_cast<float>(BulletGeometry::aimAngle(start, aim));
    // Level 1 has three arrows at +18, 0 and −18 degrees from the base; level 2 has four at +27,
    // +9, −9 and −27. The result may fall below 0 or pass 359, which sine and cosine take as they
    // are.
    m_flightAngle =
        base + kFanStep / 2 * static_cast<float>(towerLevel + 1) - kFanStep * static_cast<float>(index);
    const engine::Vec2 velocity = BulletGeometry::velocity(m_flightAngle, m_bulletSpeed);
    m_velocityX = velocity.x;
    m_velocityY = velocity.y;
}

void BulletArrow::createSprite(int towerId, int towerLevel, float power)
{
    m_isSuper = false;
    Bullet::createSprite(towerId, towerLevel, power);
    m_bulletSprite->runAction(engine::RepeatForever::create(engine::RotateBy::create(kTurnSec, 360)));
}

void BulletArrow::createSuper(int towerId, int towerLevel, float power, const engine::Vec2& start,
                              const engine::Vec2& aim)
{
    m_isSuper = true;
    m_startPoint = start;
    m_flightAngle = static_cast<float>(BulletGeometry::aimAngle(start, aim));
    const engine::Vec2 velocity = BulletGeometry::velocity(m_flightAngle, m_bulletSpeed);
    m_velocityX = velocity.x;
    m_velocityY = velocity.y;
    // A power of 50 becomes 5 for each frame of overlap.
    setTowerData(towerId, towerLevel, kSuperPowerFactor * power);
    useStillPicture("tower_arrow_super_bullet_0.png");
    m_bulletSprite->setRotation(m_flightAngle);
    m_bulletSprite->runAction(
        engine::RepeatForever::create(BulletHits::framesOf("tower_arrow_super_bullet_", 2, kSuperFrameSec)));
}

void BulletArrow::runToTarget()
{
    // The callback queues the next equal leg, so the arrow flies on until endFlight removes it.
    const engine::Vec2 leg(m_velocityX * kStraightLegSec, m_velocityY * kStraightLegSec);
    runAction(engine::Sequence::create(
        {engine::MoveBy::create(kStraightLegSec, leg), engine::CallFunc::create([this] { runToTarget(); })}));
}

void BulletArrow::endFlight()
{
    unscheduleUpdate();
    removeSelf();
}

void BulletArrow::update(float /*dtSec*/)
{
    raiseDrawingOrderOnThirdFrame();
    // endFlight may drop the last reference to the arrow while this method is still running.
    engine::RefPtr<BulletArrow> self(this);
    if (BulletHits::hasLeftScreen(this)) {
        endFlight();
        return;
    }
    BattleWorld& world = BattleWorld::current();
    // The sprite is a child of the arrow, so this rectangle is in the arrow's own space, and
    // targets have to be brought into that space before the comparison.
    const engine::Rect own = BulletGeometry::centredPictureRect(m_bulletSprite);
    if (!m_isSuper) {
        // A plain arrow stops at the first enemy it meets.
        const engine::RefPtr<Enemy> enemy =
            EnemyHitGrid::shared().firstHit(world.enemies(), this, own, [this, &own](const Enemy* candidate) {
                return candidate && !candidate->m_isDead && candidate->isRunning() &&
                       BulletHits::targetRectIn(this, candidate).intersectsRect(own);
            });
        if (enemy) {
            enemy->showHurtEffect(m_towerId, m_towerLevel);
            enemy->hurt(m_power);
            endFlight();
            return;
        }
    } else {
        // A super arrow flies on through every enemy it meets; a hit may take one off the list.
        const ListSnapshot<Enemy> enemies(world.enemies());
        for (const engine::RefPtr<Enemy>& enemy : enemies) {
            if (!enemy || enemy->m_isDead || !enemy->isRunning() ||
                !BulletHits::targetRectIn(this, enemy.get()).intersectsRect(own)) {
                continue;
            }
            enemy->showHurtEffect(m_towerId, m_towerLevel);
            enemy->hurt(m_power);
        }
    }
    // A plain arrow gets here only if it hit no enemy, so it hurts one target at most; the super
    // arrow goes through both lists.
    const ListSnapshot<GameMapObject> objects(world.mapObjects());
    for (const engine::RefPtr<GameMapObject>& object : objects) {
        if (!object || !object->isRunning() ||
            !BulletHits::targetRectIn(this, object.get()).intersectsRect(own)) {
            continue;
        }
        object->showHurtEffect(m_towerId, m_towerLevel);
        object->hurt(m_power);
        if (!m_isSuper) {
            endFlight();
            return;
        }
    }
}
