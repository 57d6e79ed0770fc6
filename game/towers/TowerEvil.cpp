/*
 * Picks one victim for the whole map and turns the choice into a short beam strike. A check leads
 * through attackLogic to toFire, whose one-off timer runs createBullet, which starts a repeating
 * tick. The ticks share m_beamTarget, m_beamSprite and m_beamTicks: they draw the beam, follow the
 * target and count up to the one tick that hurts. Both ways out of that tick, target lost or
 * strike landed, zero the count and put the tower back to rest.
 */
#include "game/towers/TowerEvil.h"

#include "engine/core/Animate.h"
#include "engine/core/Animation.h"
#include "engine/core/RepeatForever.h"
#include "engine/core/Sprite.h"
#include "engine/platform/JsonValue.h"
#include "game/data/TowerCatalogue.h"
#include "game/entities/Enemy.h"
#include "game/entities/ToBeatObject.h"
#include "game/services/M3AudioManager.h"
#include "game/towers/TowerBeam.h"
#include "game/world/BattleWorld.h"

const char* const TowerEvil::kCreateBulletKey = "createBullet";

TowerEvil* TowerEvil::create()
{
    return finishCreate(new TowerEvil());
}

bool TowerEvil::init()
{
    m_cellKind = kCellKindSpecialTower;
    m_towerId = kTowerId;
    if (!TowerWithBeam::init()) {
        return false;
    }
    return true;
}

void TowerEvil::checkAttack(float /*dtSec*/)
{
    BattleWorld& world = BattleWorld::current();
    engine::RefPtr<ToBeatObject> focus = world.focusTarget();
    if (focus && focus->isRunning() && distanceTo(focus.get()) <= m_attackRange) {
        attackLogic(focus.get());
        return;
    }
    if (!world.hasBattleData()) {
        return;
    }
    // Ties go to the earlier enemy.
    float best = 100000.0f;
    engine::RefPtr<Enemy> found;
    for (const engine::RefPtr<Enemy>& enemy : world.enemies()) {
        // The search starts from 100000, so an enemy that has walked that far or further is not
        // picked.
        if (enemy && !enemy->m_isDead && enemy->m_walkDis < best) {
            best = enemy->m_walkDis;
            found = enemy;
        }
    }
    attackLogic(found && found->isRunning() ? found.get() : nullptr);
}

void TowerEvil::stopAndRest()
{
    stopFiring();
    setFirstFrame();
}

void TowerEvil::attackLogic(ToBeatObject* target)
{
    if (target) {
        // A result of 1 starts a new strike; with another result this call changes nothing
        // further.
        if (setTarget(target) == 1) {
            toFire(target, target->getTargetMiddlePosition());
        }
        return;
    }
    clearTarget();
    stopAndRest();
}

void TowerEvil::toFire(ToBeatObject* target, const engine::Vec2& aim)
{
    m_firePoint = aim;
    if (m_bodySprite) {
        // The previous animation has to end first, or two of them would set frames on the same
        // sprite.
        m_bodySprite->stopAllActions();
        // The evil tower's own, slower frame time.
        m_bodySprite->runAction(engine::RepeatForever::create(
            engine::Animate::create(fireAnimation(m_towerLevel, TowerEvil::kFireFrameSec))));
    }
    // The target is held by the timer (not captured, so that the call-back allocates nothing).
    scheduleOnce(
        kCreateBulletKey, [this, target](float) { createBullet(target); }, kBeamStartSec, target);
}

void TowerEvil::createBullet(ToBeatObject* /*target*/)
{
    unschedule(kCreateBulletKey);
    schedule(
        kBulletCheckHurtKey, [this](float dtSec) { bulletCheckHurt(dtSec); }, kHurtTickSec);
}

float TowerEvil::strikeDamage(const ToBeatObject* target) const
{
    // The kind is tested before the cast because strikes can also land on targets that are not
    // enemies. An ordinary enemy with a maximum life of 200 loses 90; a boss facing a power of 100
    // loses 10.
    if (target->m_targetKind == ToBeatObject::kTargetKindEnemy) {
        const auto* enemy = static_cast<const Enemy*>(target);
        return enemy->m_isBoss ? m_attackPower * kBossPowerShare : kLifeShare * enemy->m_maxLife;
    }
    return m_attackPower * kBossPowerShare;
}

void TowerEvil::bulletCheckHurt(float /*dtSec*/)
{
    if (!m_beamTarget || !m_beamTarget->isRunning()) {
        m_beamTicks = 0;
        clearTarget();
        stopAndRest();
        return;
    }
    // This counted reference keeps the target alive through the damage call below, whatever
    // happens to m_beamTarget meanwhile.
    engine::RefPtr<ToBeatObject> target = m_beamTarget;
    // Only a strike's first tick builds the beam, starting half the body's height above the tower;
    // later ticks just turn it.
    if (!m_beamSprite) {
        const float bodyHeight = m_bodySprite ? m_bodySprite->getContentSize().height : 0.0f;
        m_beamSprite = TowerBeam::create(this, kBeamFrameSec, getPosition() + engine::Vec2(0, bodyHeight / 2),
                                         getZOrder() + 1);
    }
    M3AudioManager::shareInstance()->playTowerEffect(kTowerId);
    TowerBeam::pointAt(m_beamSprite, target->getTargetMiddlePosition(), kBeamThickness);
    ++m_beamTicks;
    if (m_beamTicks != TowerCatalogue::bulletFrames(kTowerId)) {
        return;
    }
    m_beamTicks = 0;
    target->hurt(strikeDamage(target.get()));
    clearTarget();
    stopAndRest();
}

void TowerEvil::dumpFamily(engine::JsonValue& entry) const
{
    dumpBeam(entry);
}
