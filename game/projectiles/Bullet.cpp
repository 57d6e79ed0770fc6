/*
 * Flies a homing shot and settles its hit. Two chains run side by side: the legs of movement,
 * where runToTarget queues a short move and bulletMoveCallBack re-aims and starts the next, and
 * the per-frame update, which measures the distance to m_endPoint and ends the flight. They share
 * m_endPoint and m_target. The speed comes from setTowerData, so createSprite must run before
 * runToTarget, or the legs have no length.
 */
#include "game/projectiles/Bullet.h"

#include "engine/core/Animate.h"
#include "engine/core/Animation.h"
#include "engine/core/AnimationCache.h"
#include "engine/core/CallFunc.h"
#include "engine/core/MoveBy.h"
#include "engine/core/RepeatForever.h"
#include "engine/core/Sequence.h"
#include "engine/core/Sprite.h"
#include "game/data/Globals.h"
#include "game/data/TowerCatalogue.h"
#include "game/entities/GameMapObject.h"
#include "game/projectiles/BulletGeometry.h"
#include "game/projectiles/BulletHits.h"
#include "game/services/KeptNames.h"
#include "game/services/TowerPictures.h"
#include "game/world/BattleStats.h"
#include "game/world/BattleWorld.h"
#include "game/world/ListSnapshot.h"

#include <cstdio>

Bullet::~Bullet()
{
    BattleStats::shared().forget(this);
}

Bullet* Bullet::create()
{
    return finishCreate(new Bullet());
}

bool Bullet::init()
{
    m_updateCount = 0;
    m_power = 0;
    m_target = nullptr;
    m_bulletSprite = nullptr;
    return true;
}

void Bullet::createSprite(int towerId, int towerLevel, float power)
{
    setTowerData(towerId, towerLevel, power);
    // Every shot makes one: the names are put together on the stack and the animation is shared.
    char prefix[96];
    // The trailing underscore lets a frame number follow: prefix P at level 2 gives P_bullet_2_,
    // and the still fallback below is P_bullet_2_0.png. snprintf cuts a longer name to 95
    // characters instead of overrunning the buffer.
    std::snprintf(prefix, sizeof prefix, "%s_bullet_%d_", TowerPictures::prefixOf(towerId), towerLevel);
    const int frames = TowerCatalogue::bulletFrames(towerId);
    engine::Animation* animation = engine::AnimationCache::shared().numbered(prefix, frames, kFrameSec);
    const auto& shown = animation->getFrames();
    // The first shared frame serves only when the animation has its full count; with none expected
    // or some absent, the picture is loaded by name, and whatever frames exist still play over it.
    m_bulletSprite = frames > 0 && static_cast<int>(shown.size()) == frames
                         ? engine::Sprite::createWithSpriteFrame(shown.front().get())
                         : engine::Sprite::create(std::string(prefix) + "0.png");
    if (!animation->getFrames().empty()) {
        m_bulletSprite->runAction(engine::RepeatForever::create(engine::Animate::create(animation)));
    }
    addChild(m_bulletSprite, 0);
}

void Bullet::useStillPicture(const char* literal)
{
    useStillPicture(KeptNames::of(literal));
}

void Bullet::useStillPicture(const std::string& name)
{
    // Without this the replaced picture would stay on as a second child.
    if (m_bulletSprite) {
        m_bulletSprite->removeFromParent(true);
    }
    m_bulletSprite = engine::Sprite::create(name);
    addChild(m_bulletSprite, 0);
}

void Bullet::setStartEndPoint(const engine::Vec2& start, ToBeatObject* target, const engine::Vec2& end)
{
    m_startPoint = start;
    m_target = target;
    m_endPoint = end;
}

void Bullet::runToTarget()
{
    // The leg starts from the current position, so the bullet must be placed before the first
    // call. At speed 300 a leg covers 30 points.
    const int angle = BulletGeometry::aimAngle(getPosition(), m_endPoint);
    setRotation(static_cast<float>(angle));
    const engine::Vec2 leg = BulletGeometry::velocity(static_cast<float>(angle), m_bulletSpeed) * kLegSec;
    runAction(engine::Sequence::create(
        {engine::MoveBy::create(kLegSec, leg), engine::CallFunc::create([this] { bulletMoveCallBack(); })}));
}

void Bullet::bulletMoveCallBack()
{
    // Once the target is dead or off the stage, m_endPoint keeps its last middle and the bullet
    // flies there without dealing damage.
    if (isTargetAlive()) {
        m_endPoint = m_target->getTargetMiddlePosition();
    }
    runToTarget();
}

bool Bullet::isTargetAlive() const
{
    // m_target holds a reference, so the flags can be read even after the target has left the
    // stage.
    return m_target && m_target->isRunning() && !m_target->m_isDead;
}

engine::Vec2 Bullet::bulletMiddle() const
{
    return m_bulletSprite ? BulletGeometry::spriteMiddle(m_bulletSprite)
                          : convertToWorldSpace(engine::Vec2());
}

void Bullet::raiseDrawingOrderOnThirdFrame()
{
    // The counter rises twice a call, so the check sees 1, 3, then 5 on the third frame, and no
    // later value matches.
    ++m_updateCount;
    if (m_updateCount == 5) {
        if (engine::Node* parent = getParent()) {
            parent->reorderChild(this, getZOrder() + kRaiseZ);
        }
    }
    ++m_updateCount;
}

void Bullet::removeSelf()
{
    removeFromParent(true);
}

void Bullet::setTowerData(int towerId, int towerLevel, float power)
{
    m_towerId = towerId;
    m_towerLevel = towerLevel;
    m_power = power;
    m_bulletSpeed = TowerCatalogue::bulletSpeed(towerId);
}

void Bullet::hurtMapObjectsInBlast(const engine::Node* blast)
{
    if (!m_target || m_target->m_targetKind != ToBeatObject::kTargetKindMapObject ||
        !BulletHits::focusMapObject()) {
        return;
    }
    // Hurting an object may change the battle's list, so the walk goes over a snapshot.
    const ListSnapshot<GameMapObject> objects(BattleWorld::current().mapObjects());
    for (const engine::RefPtr<GameMapObject>& object : objects) {
        if (object && BulletHits::isInBlast(blast, object.get())) {
            object->showHurtEffect(m_towerId, m_towerLevel);
            object->hurt(m_power);
        }
    }
}

void Bullet::update(float /*dtSec*/)
{
    raiseDrawingOrderOnThirdFrame();
    // With cells 80 wide, arrival means closer than 60 points.
    if (bulletMiddle().distance(m_endPoint) >=
        kHitDistanceCells * static_cast<float>(BattleWorld::current().grid().cellWidth())) {
        return;
    }
    // The last reference may be the layer's: keep this bullet alive to the end of the call.
    engine::RefPtr<Bullet> self(this);
    if (isTargetAlive()) {
        engine::RefPtr<ToBeatObject> target = m_target;
        target->showHurtEffect(m_towerId, m_towerLevel);
        target->showDebuff(m_towerId, m_towerLevel);
        target->hurt(m_power);
    }
    removeSelf();
}
