/*
 * Fires star shells and, once full level is reached, counts shots towards a super shell.
 * fullLevelAction switches the counting on and puts up the bar, and createBullet then does the
 * counting. The charge runs from 0 to 100 and moves only with shots, never with time.
 */
#include "game/towers/TowerStar.h"

#include "engine/platform/JsonValue.h"
#include "game/projectiles/BulletStar.h"
#include "game/services/M3AudioManager.h"
#include "game/towers/TowerChargeBar.h"
#include "game/world/BattleStats.h"

#include <algorithm>

TowerStar* TowerStar::create()
{
    return finishCreate(new TowerStar());
}

bool TowerStar::init()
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

void TowerStar::attackLogic(ToBeatObject* target)
{
    fireOrStop(target);
}

void TowerStar::fullLevelAction()
{
    m_superEnabled = true;
    TowerChargeBar::build(this, TowerChargeBar::kShotBarHeight);
}

void TowerStar::timerForSuperAttack()
{
    TowerChargeBar::show(this, m_superCharge);
}

void TowerStar::createBullet(ToBeatObject* target)
{
    BulletStar* star = BulletStar::create();
    star->setStartEndPoint(getPosition(), target, m_firePoint);
    bool super = false;
    if (m_superEnabled) {
        // The charge is tested before it is raised, so the shot that fills the bar is still a
        // normal one: shots 1 to 15 lift it from 0 to 100 and shot 16 is super.
        if (m_superCharge >= 100) {
            super = true;
        } else {
            m_superCharge = std::min(100.0f, m_superCharge + kChargeStep);
            // Fifteen thirds of 20 make a full bar; single-precision steps fall just short.
            if (m_superCharge > 100.0f - kChargeRoundingSlack) {
                m_superCharge = 100.0f;
            }
            timerForSuperAttack();
        }
    }
    if (super) {
        BattleStats::shared().superFired(this);
        // Emptied before fullLevelAction builds the new bar below. The super shell adds no charge
        // itself, so the next one again needs fifteen normal shots.
        m_superCharge = 0;
        TowerChargeBar::remove(this);
        star->createSuperBullet(kTowerId, m_towerLevel, m_attackPower);
        launchBullet(star);
        fullLevelAction();
    } else {
        star->createSprite(kTowerId, m_towerLevel, m_attackPower);
        launchBullet(star);
    }
    M3AudioManager::shareInstance()->playTowerEffect(kTowerId);
}

void TowerStar::dumpFamily(engine::JsonValue& entry) const
{
    entry.set("superCharge", m_superCharge);
    entry.set("superEnabled", m_superEnabled);
}
