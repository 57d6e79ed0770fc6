/*
 * Keeps a lasting beam on one target instead of launching bullets. attackLogic hands a newly set
 * target to toFire, which loops the fire frames and, through createBullet, schedules
 * bulletCheckHurt. Each tick with a running target aims the beam again, hurts the target and, once
 * fullLevelAction has switched charging on, adds to the bar. The tick after the bar is full resets
 * the charge, fires superAttack and builds a new bar.
 */
#include "game/towers/TowerBall.h"

#include "engine/core/Animate.h"
#include "engine/core/Animation.h"
#include "engine/core/CallFunc.h"
#include "engine/core/RepeatForever.h"
#include "engine/core/Sequence.h"
#include "engine/core/Sprite.h"
#include "engine/platform/JsonValue.h"
#include "game/data/Globals.h"
#include "game/data/TowerCatalogue.h"
#include "game/entities/Enemy.h"
#include "game/projectiles/BulletGeometry.h"
#include "game/projectiles/BulletHits.h"
#include "game/services/KeptNames.h"
#include "game/services/M3AudioManager.h"
#include "game/towers/TowerBeam.h"
#include "game/towers/TowerChargeBar.h"
#include "game/world/BattleStats.h"
#include "game/world/BattleWorld.h"
#include "game/world/ListSnapshot.h"

#include <algorithm>

TowerBall* TowerBall::create()
{
    return finishCreate(new TowerBall());
}

bool TowerBall::init()
{
    m_cellKind = kCellKindTower;
    m_towerId = kTowerId;
    if (!TowerWithBeam::init()) {
        return false;
    }
    m_superCharge = 0;
    m_superEnabled = false;
    return true;
}

void TowerBall::attackLogic(ToBeatObject* target)
{
    if (target) {
        if (setTarget(target) == 1) {
            toFire(target, target->getTargetMiddlePosition());
        }
        return;
    }
    clearTarget();
    stopFiring();
    setFirstFrame();
}

void TowerBall::toFire(ToBeatObject* target, const engine::Vec2& aim)
{
    m_firePoint = aim;
    if (m_bodySprite) {
        // The previous fire animation repeats forever and would not end by itself, so it is
        // stopped before the new one starts.
        m_bodySprite->stopAllActions();
        m_bodySprite->runAction(
            engine::RepeatForever::create(engine::Animate::create(fireAnimation(m_towerLevel))));
    }
    createBullet(target);
}

void TowerBall::createBullet(ToBeatObject* /*target*/)
{
    schedule(
        kBulletCheckHurtKey, [this](float dtSec) { bulletCheckHurt(dtSec); }, kHurtTickSec);
}

void TowerBall::bulletCheckHurt(float /*dtSec*/)
{
    if (!m_beamTarget || !m_beamTarget->isRunning()) {
        return;
    }
    // This local reference keeps the target alive to the end of the tick, even if hurt() leads to
    // m_beamTarget being dropped.
    engine::RefPtr<ToBeatObject> target = m_beamTarget;
    if (!m_beamSprite) {
        m_beamSprite = TowerBeam::create(this, kBeamFrameSec, getPosition(), getZOrder() + 1);
    }
    M3AudioManager::shareInstance()->playTowerEffect(kTowerId);
    // Aims at the target's present middle, not at the stored m_firePoint, so the beam follows a
    // moving target.
    TowerBeam::pointAt(m_beamSprite, target->getTargetMiddlePosition(), 1.0f);
    // Ticks 0, 10, 20 and so on show the effect, about once a second at 0.1 s per tick.
    if (m_beamTicks % kHitEffectEvery == 0) {
        target->showHurtEffect(kTowerId, m_towerLevel);
    }
    target->hurt(m_attackPower);
    ++m_beamTicks;
    if (!m_superEnabled) {
        return;
    }
    if (m_superCharge < 100) {
        // 66 ticks bring the charge to 99 and the 67th is capped at 100 instead of reaching 100.5;
        // the burst comes on the 68th.
        m_superCharge = std::min(100.0f, m_superCharge + kChargeStep);
        TowerChargeBar::show(this, m_superCharge);
    } else {
        m_superCharge = 0;
        TowerChargeBar::remove(this);
        superAttack();
        fullLevelAction();
    }
}

void TowerBall::fullLevelAction()
{
    m_superEnabled = true;
    TowerChargeBar::build(this, TowerChargeBar::kShotBarHeight);
}

void TowerBall::superAttack()
{
    BattleStats::shared().superFired(this);
    engine::Sprite* burst = engine::Sprite::create(KeptNames::of("tower_ball_super_bullet_0.png"));
    addChild(burst, 1, kTagSuperSprite);
    burst->runAction(engine::Sequence::create(
        {BulletHits::framesOf("tower_ball_super_bullet_", kSuperFrames, kSuperFrameSec),
         engine::CallFunc::create([this] { superAttackOver(); })}));
    // The box is in the tower's own space because the burst is its child, so the enemy rectangles
    // are asked for relative to the tower too.
    const engine::Rect area = burst->getBoundingBox();
    const ListSnapshot<Enemy> enemies(BattleWorld::current().enemies());
    for (const engine::RefPtr<Enemy>& enemy : enemies) {
        if (enemy && enemy->isRunning() && BulletHits::targetRectIn(this, enemy.get()).intersectsRect(area)) {
            enemy->showDebuff(kTowerId, m_towerLevel);
        }
    }
    M3AudioManager::shareInstance()->playBigSkill(kTowerId);
}

void TowerBall::superAttackOver()
{
    removeChildByTag(kTagSuperSprite, true);
}

void TowerBall::towerUpdate()
{
    // A beam takes its frames from the tower's level when it is created, and bulletCheckHurt does
    // not replace an existing one; a beam kept across an upgrade would go on showing the old
    // level.
    clearTarget();
    Tower::towerUpdate();
}

void TowerBall::dumpFamily(engine::JsonValue& entry) const
{
    entry.set("superCharge", m_superCharge);
    entry.set("superEnabled", m_superEnabled);
    dumpBeam(entry);
}
