/*
 * Fires several arrows per shot and, from the full level on, saves up for a super arrow. Tower
 * plays the fire frames and calls createBullet(), which either adds to m_superCharge and sends the
 * usual arrows or, with the charge full, sends the super one instead.
 */
#include "game/towers/TowerArrow.h"

#include "engine/platform/JsonValue.h"
#include "game/projectiles/BulletArrow.h"
#include "game/services/M3AudioManager.h"
#include "game/towers/TowerChargeBar.h"
#include "game/world/BattleStats.h"

#include <algorithm>

TowerArrow* TowerArrow::create()
{
    return finishCreate(new TowerArrow());
}

bool TowerArrow::init()
{
    m_cellKind = kCellKindTower;
    m_towerId = kTowerId;
    if (!Tower::init()) {
        return false;
    }
    m_superCharge = 0;
    m_superEnabled = false;
    return true;
}

void TowerArrow::attackLogic(ToBeatObject* target)
{
    fireOrStop(target);
}

// Also run after each super shot, to build anew the bar that createBullet() removed.
void TowerArrow::fullLevelAction()
{
    m_superEnabled = true;
    TowerChargeBar::build(this, TowerChargeBar::kShotBarHeight);
}

void TowerArrow::timerForSuperAttack()
{
    TowerChargeBar::show(this, m_superCharge);
}

void TowerArrow::createBullet(ToBeatObject* /*target*/)
{
    M3AudioManager::shareInstance()->playTowerEffect(kTowerId);
    if (m_superEnabled) {
        if (m_superCharge >= 100) {
            m_superCharge = 0;
            TowerChargeBar::remove(this);
            BattleStats::shared().superFired(this);
            createSuperBullet();
            fullLevelAction();
            return;
        }
        // The cap lets the bar fill to exactly 100. The shot that fills it still sends the usual
        // arrows; the next is the super one.
        m_superCharge = std::min(100.0f, m_superCharge + kChargeStep);
        timerForSuperAttack();
    }
    // Level 0 sends 2 arrows (i = 0 and 1), level 3 sends 5.
    for (int i = 0; i <= m_towerLevel + 1; ++i) {
        BulletArrow* arrow = BulletArrow::create();
        arrow->setStartEndPoint(i, m_towerLevel, getPosition(), m_firePoint);
        arrow->createSprite(kTowerId, m_towerLevel, m_attackPower);
        launchBullet(arrow);
    }
}

void TowerArrow::createSuperBullet()
{
    BulletArrow* arrow = BulletArrow::create();
    arrow->createSuper(kTowerId, m_towerLevel, m_attackPower, getPosition(), m_firePoint);
    launchBullet(arrow);
    M3AudioManager::shareInstance()->playBigSkill(kTowerId);
}

void TowerArrow::dumpFamily(engine::JsonValue& entry) const
{
    entry.set("superCharge", m_superCharge);
    entry.set("superEnabled", m_superEnabled);
}
