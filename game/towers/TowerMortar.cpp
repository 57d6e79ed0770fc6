/*
 * Launches shells at the aimed point and counts its own shots towards a super shell. Charging
 * starts only once fullLevelAction has set m_superEnabled; from then on createBullet alone raises,
 * spends and resets m_superCharge, and the bar merely shows it.
 */
#include "game/towers/TowerMortar.h"

#include "engine/platform/JsonValue.h"
#include "game/projectiles/BulletMortar.h"
#include "game/services/M3AudioManager.h"
#include "game/towers/TowerChargeBar.h"
#include "game/world/BattleStats.h"

#include <algorithm>

TowerMortar* TowerMortar::create()
{
    return finishCreate(new TowerMortar());
}

bool TowerMortar::init()
{
    m_cellKind = kCellKindTower;
    m_towerId = kTowerId;
    if (!TowerWithRotate::init()) {
        return false;
    }
    m_superCharge = 0;
    m_superEnabled = false;
    return true;
}

void TowerMortar::fullLevelAction()
{
    m_superEnabled = true;
    TowerChargeBar::build(this, TowerChargeBar::kShotBarHeight);
}

void TowerMortar::timerForSuperAttack()
{
    TowerChargeBar::show(this, m_superCharge);
}

void TowerMortar::createBullet(ToBeatObject* target)
{
    BulletMortar* shell = BulletMortar::create();
    shell->setStartEndPoint(getPosition(), target, m_firePoint);
    // The charge is tested before this shot adds to it. At 5 a shot, the 20th ordinary shell fills
    // the bar to 100 and still goes out as an ordinary one; the 21st is the super shell.
    const bool super = m_superEnabled && m_superCharge >= 100;
    if (super) {
        BattleStats::shared().superFired(this);
        m_superCharge = 0;
        TowerChargeBar::remove(this);
        shell->createSuperBullet(kTowerId, m_towerLevel, m_attackPower);
        launchBullet(shell);
        // The old bar was removed above, so a new one is built for the charge that restarts at
        // zero.
        fullLevelAction();
    } else {
        if (m_superEnabled) {
            m_superCharge = std::min(100.0f, m_superCharge + kChargeStep);
            timerForSuperAttack();
        }
        shell->createSprite(kTowerId, m_towerLevel, m_attackPower);
        launchBullet(shell);
    }
    M3AudioManager::shareInstance()->playTowerEffect(kTowerId);
}

void TowerMortar::dumpFamily(engine::JsonValue& entry) const
{
    entry.set("superCharge", m_superCharge);
    entry.set("superEnabled", m_superEnabled);
    entry.set("hasTarget", m_rotateTarget != nullptr);
}
