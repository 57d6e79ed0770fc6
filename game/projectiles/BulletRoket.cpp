/*
 * Flies a rocket in a straight line through whatever it meets, with direct hits and splashes
 * handled at different times. update strikes at most one new enemy per frame and leaves a blast
 * there; the splash follows when that blast's animation ends and calls removeBulletBlast. Several
 * blasts can be waiting at once, so they share m_blastHitList, apart from m_hitList for direct
 * hits. createSprite, setStartEndPoint and runToTarget have to come in that order, as each uses
 * what the one before has set.
 */
#include "game/projectiles/BulletRoket.h"

#include "engine/core/CallFunc.h"
#include "engine/core/MoveBy.h"
#include "engine/core/Sequence.h"
#include "engine/core/Sprite.h"
#include "game/entities/Enemy.h"
#include "game/entities/GameMapObject.h"
#include "game/entities/ToBeatObject.h"
#include "game/projectiles/BlastArea.h"
#include "game/projectiles/BulletGeometry.h"
#include "game/projectiles/EnemyHitGrid.h"
#include "game/world/BattleWorld.h"
#include "game/world/ListSnapshot.h"

BulletRoket* BulletRoket::create()
{
    return finishCreate(new BulletRoket());
}

bool BulletRoket::init()
{
    if (!Bullet::init()) {
        return false;
    }
    m_bulletSpeed = kSpeed;
    m_flightAngle = 0;
    m_isTurned = false;
    return true;
}

void BulletRoket::createSprite(int towerId, int towerLevel, float power, ToBeatObject* /*target*/)
{
    Bullet::createSprite(towerId, towerLevel, power);
    // Set again after the base call, so that setStartEndPoint works with 240 whatever speed the
    // base chose.
    m_bulletSpeed = kSpeed;
}

void BulletRoket::setStartEndPoint(const engine::Vec2& start, const engine::Vec2& aim)
{
    m_startPoint = start;
    m_aimPoint = aim;
    // This whole-degree angle turns the picture; the flight uses the exact difference of the
    // points below.
    m_flightAngle = static_cast<float>(BulletGeometry::aimAngle(start, aim));
    const float distance = start.distance(aim);
    engine::Vec2 velocity;
    if (distance > 0) {
        // From (0, 0) to (300, 400) the distance is 500 and the factor 240 / 500 = 0.48, which
        // gives (144, 192), a velocity of length 240.
        velocity = (aim - start) * (m_bulletSpeed / distance);
    } else {
        // Aimed at its own start: it flies along the aim angle rather than hanging there.
        velocity = BulletGeometry::velocity(m_flightAngle, m_bulletSpeed);
    }
    m_velocityX = velocity.x;
    m_velocityY = velocity.y;
    m_hitList.clear();
    m_blastHitList.clear();
}

void BulletRoket::runToTarget()
{
    // Later legs keep the same direction, so the picture is turned once only. The angle must be
    // known by the first leg.
    if (!m_isTurned) {
        if (m_bulletSprite) {
            m_bulletSprite->setRotation(m_flightAngle);
        }
        m_isTurned = true;
    }
    const engine::Vec2 leg(m_velocityX * kStraightLegSec, m_velocityY * kStraightLegSec);
    runAction(engine::Sequence::create({engine::MoveBy::create(kStraightLegSec, leg),
                                        engine::CallFunc::create([this] { bulletMoveCallBack(); })}));
}

void BulletRoket::bulletMoveCallBack()
{
    runToTarget();
}

void BulletRoket::endFlight()
{
    unscheduleUpdate();
    m_hitList.clear();
    m_blastHitList.clear();
    removeSelf();
}

void BulletRoket::update(float /*dtSec*/)
{
    // Keeps the rocket alive until the method returns, even when endFlight removes it.
    engine::RefPtr<BulletRoket> self(this);
    if (BulletHits::hasLeftScreen(this)) {
        endFlight();
        return;
    }
    BattleWorld& world = BattleWorld::current();
    const engine::Rect own = BulletGeometry::pictureRect(m_bulletSprite);
    // The first enemy met, held only while it is hit.
    if (const engine::RefPtr<Enemy> enemy =
            EnemyHitGrid::shared().firstHit(world.enemies(), this, own, [this, &own](const Enemy* candidate) {
                // Both tests only ask: the rectangle goes first, the hit list (long by the end of
                // a flight) after.
                return candidate && candidate->isRunning() &&
                       BulletHits::targetRectIn(this, candidate).intersectsRect(own) &&
                       !BulletHits::contains(m_hitList, candidate);
            })) {
        enemy->showHurtEffect(m_towerId, m_towerLevel);
        enemy->hurt(m_power);
        // The list holds a reference, so the enemy's memory cannot be reused during the flight by
        // a new enemy that would then pass for one already hit.
        m_hitList.emplace_back(enemy.get());
        // The blast stays where the hit happened and lasts 6 x 0.075 = 0.45 s. By the time it
        // splashes, the rocket has flown about 108 points further.
        BulletHits::createBlast(
            "tower_roket_blast_effect_", kBlastFrames, kBlastFrameSec, getPosition(), getZOrder(),
            [this](engine::Node* blast) { removeBulletBlast(blast); }, this);
    }
    // Map objects go into the same list as enemies and take half the power, 50 for a rocket of
    // 100.
    const engine::Vec2 point = m_bulletSprite ? m_bulletSprite->getPosition() : engine::Vec2();
    const engine::RefPtr<GameMapObject> object =
        BulletHits::hitMapObjectAt(this, point, m_hitList, kMapObjectShare * m_power);
    // Asked after the damage, so only a focused object that is still on stage ends the flight.
    if (object && world.focusTarget() == object.get() && object->isRunning()) {
        endFlight();
    }
}

void BulletRoket::removeBulletBlast(engine::Node* blast)
{
    // A blast that ends after its rocket has gone splashes nobody.
    if (isRunning()) {
        // The area is taken from the blast, not from the rocket, and has to be read before the
        // blast is removed below.
        const BlastArea area(blast);
        const ListSnapshot<Enemy> enemies = area.enemiesNear();
        for (const engine::RefPtr<Enemy>& enemy : enemies) {
            // Both tests only ask: the cheap one on the area goes first.
            if (!enemy || !enemy->isRunning() || !area.covers(enemy.get()) ||
                BulletHits::contains(m_blastHitList, enemy.get())) {
                continue;
            }
            // A direct hit does not exempt an enemy, because it is noted in the other list: with a
            // power of 100 it can take 100 and later 30. The entry below keeps this rocket's other
            // blasts from splashing it again.
            enemy->hurt(kSplashShare * m_power);
            m_blastHitList.emplace_back(enemy.get());
        }
    }
    // Done in either case, since createBlast leaves the removal to the call-back it was given.
    blast->removeFromParent(true);
}
