/*
 * Flies a bolt along a fixed line in endless half-second legs and tests it for hits every frame.
 * The order of calls matters: init sets the speed, setStartEndPoint turns it into a velocity, and
 * runToTarget moves by that velocity. Enemies and map objects share one hit list, which lets the
 * bolt pass through them and still hurt each only once. Both ways to finish, the screen edge and
 * the focused map object, go through endFlight.
 */
#include "game/projectiles/BulletLz.h"

#include "engine/core/Animate.h"
#include "engine/core/CallFunc.h"
#include "engine/core/MoveBy.h"
#include "engine/core/RepeatForever.h"
#include "engine/core/Sequence.h"
#include "engine/core/Sprite.h"
#include "game/data/TowerCatalogue.h"
#include "game/entities/Enemy.h"
#include "game/entities/GameMapObject.h"
#include "game/entities/ToBeatObject.h"
#include "game/projectiles/BulletGeometry.h"
#include "game/projectiles/EnemyHitGrid.h"
#include "game/services/M3AudioManager.h"
#include "game/world/BattleWorld.h"

BulletLz* BulletLz::create()
{
    return finishCreate(new BulletLz());
}

BulletLz::BulletLz(int towerId)
{
    // Stored ahead of init, which reads it to choose the speed.
    m_towerId = towerId;
}

bool BulletLz::init()
{
    // Read before the base init and written back after it, so the result does not depend on what
    // the base leaves in m_towerId. Zero means that no id was given: a plain bolt becomes 4, a
    // lantern keeps its 17.
    const int towerId = m_towerId != 0 ? m_towerId : kTowerId;
    if (!Bullet::init()) {
        return false;
    }
    m_towerId = towerId;
    m_bulletSpeed = TowerCatalogue::bulletSpeed(towerId);
    return true;
}

void BulletLz::setStartEndPoint(const engine::Vec2& start, const engine::Vec2& aim)
{
    m_startPoint = start;
    const int angle = BulletGeometry::aimAngle(m_startPoint, aim);
    const engine::Vec2 velocity = BulletGeometry::velocity(static_cast<float>(angle), m_bulletSpeed);
    m_velocityX = velocity.x;
    m_velocityY = velocity.y;
    m_hitList.clear();
}

void BulletLz::createSuperBullet(int towerId, int towerLevel, float power)
{
    // The factor is applied before the power is stored, so the hit test needs no super case: a
    // power of 100 is handed on as 150.
    setTowerData(towerId, towerLevel, kSuperPowerFactor * power);
    useStillPicture("tower_lz_super_bullet_0.png");
    m_bulletSprite->runAction(
        engine::RepeatForever::create(BulletHits::framesOf("tower_lz_super_bullet_", 2, kSuperFrameSec)));
    M3AudioManager::shareInstance()->playBigSkill(4);
}

void BulletLz::runToTarget()
{
    // A velocity of (400, 0) gives a leg of (200, 0). The call-back starts the next leg with the
    // same velocity, so the bolt never aims again.
    const engine::Vec2 leg(m_velocityX * kStraightLegSec, m_velocityY * kStraightLegSec);
    runAction(engine::Sequence::create({engine::MoveBy::create(kStraightLegSec, leg),
                                        engine::CallFunc::create([this] { bulletMoveCallBack(); })}));
}

void BulletLz::bulletMoveCallBack()
{
    runToTarget();
}

void BulletLz::endFlight()
{
    // Stops the hit tests before the bolt is taken down; clearing the list releases the objects it
    // was holding.
    unscheduleUpdate();
    m_hitList.clear();
    removeSelf();
}

void BulletLz::update(float /*dtSec*/)
{
    raiseDrawingOrderOnThirdFrame();
    straightHitTest();
}

void BulletLz::straightHitTest()
{
    // endFlight may drop the last other reference to the bolt while this method is still running.
    engine::RefPtr<BulletLz> self(this);
    if (BulletHits::hasLeftScreen(this)) {
        endFlight();
        return;
    }
    BattleWorld& world = BattleWorld::current();
    const engine::Rect own = BulletGeometry::centredPictureRect(m_bulletSprite);
    // The first enemy met, held only while it is hit.
    if (const engine::RefPtr<Enemy> enemy =
            EnemyHitGrid::shared().firstHit(world.enemies(), this, own, [this, &own](const Enemy* candidate) {
                // Both tests only ask: the rectangle goes first, the hit list after.
                return candidate && candidate->isRunning() && !candidate->m_isDead &&
                       BulletHits::targetRectIn(this, candidate).intersectsRect(own) &&
                       !BulletHits::contains(m_hitList, candidate);
            })) {
        // One enemy is taken per frame. Of two that overlap the bolt, the second is hit in the
        // next frame if it still overlaps, since the first is then turned away by the list.
        m_hitList.emplace_back(enemy.get());
        enemy->showHurtEffect(m_towerId, m_towerLevel);
        enemy->hurt(m_power);
    }
    // Map objects are tested against the middle point of the picture, not its rectangle; without a
    // picture the bullet's own origin serves.
    const engine::Vec2 point = m_bulletSprite ? m_bulletSprite->getPosition() : engine::Vec2();
    const engine::RefPtr<GameMapObject> object = BulletHits::hitMapObjectAt(this, point, m_hitList, m_power);
    // isRunning is asked after the damage: a focused object that this hit took off the stage no
    // longer stops the bolt, which flies on.
    if (object && world.focusTarget() == object.get() && object->isRunning()) {
        endFlight();
    }
}
